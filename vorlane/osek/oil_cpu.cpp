// The CPU section and its objects: building objects from their clauses, the
// -os= steps, the reference check, the object numbering and the accessors
// through which the modules read values.
#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_cpu.hpp"

#include <iterator>

#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane {
namespace osek {

namespace {

/// The IMPLEMENTATION among the root's children, or null.
const oil_implementation* implementation_of(const oil_root* root) {
  if (root == nullptr) return nullptr;
  for (const auto& child : root->children()) {
    if (const auto* i = dynamic_cast<const oil_implementation*>(child.get())) return i;
  }
  return nullptr;
}

/// The first object of `list` whose spec is named "OS".
std::shared_ptr<oil_cpu::object> find_os_in(const oil_element_list::element_list& list) {
  for (const auto& child : list) {
    const auto* o = element_cast<const oil_cpu::object>(child.get());
    if (o && o->spec() && o->spec()->name() == "OS") return std::static_pointer_cast<oil_cpu::object>(child);
  }
  return nullptr;
}

/// Reports a reference that names no object of its type while its module
/// needs it.
void check_reference(const oil_cpu::ref_param& r) {
  if (!r.resolves() && r.must_resolve()) error(r.location(), "object `%1%' is undefined", r.value());
}

/// The object definition that the -os= step adds when the OS uses the
/// scheduler resource.
const char* const res_scheduler_text = "RESOURCE RES_SCHEDULER { RESOURCEPROPERTY = STANDARD; };\n";

}  // namespace

std::string spec_name_of(const oil_cpu::object& o) { return o.spec() ? o.spec()->name() : std::string(); }

// ---------------------------------------------------------------- oil_cpu

void oil_cpu::build(const syntax::tree_array& clause) {
  const section_clause section(clause);
  set_name(section.name().value_);
  set_description(section.description());
  set_children(section.list());
}

void oil_cpu::build_children(const syntax::tree_array& clause, element_list& list) {
  references_.clear();
  // The root's sections stay as they are while the objects are built.
  implementation_ = implementation_of(root());
  // The object list is a right-nested chain, walked with a loop; an empty
  // list builds nothing.
  for_each_item(clause, list_form::plain, [&](const syntax::value& definition) {
    std::shared_ptr<object> o = build_object(definition);
    list.push_back(o);
    root()->register_element(o);
  });
  if (run_of(*this).options().has_option("-os")) run_os_steps(list);
}

void oil_cpu::check_references() const {
  for (const auto& child : children()) {
    if (const auto* o = element_cast<const object>(child.get())) check_object_references(*o);
  }
}

bool oil_cpu::ref_param::resolves() const {
  const auto* o = element_cast<const object>(target().get());
  if (o == nullptr || o->id() == -1) return false;
  return target_type() == nullptr || o->type_keyword() == target_type();
}

void assign_ids(element_iterator first, element_iterator last, const std::string& keyword, long start_id,
                long max_count) {
  for (; first != last; ++first) {
    auto* o = element_cast<oil_cpu::object>(first->get());
    if (o == nullptr || o->type_keyword() != keyword) continue;
    o->set_id(start_id++);
    if (--max_count < 0) error("too many %1% objects", spec_name_of(*o));
  }
}

std::shared_ptr<oil_cpu::object> oil_cpu::build_object(const syntax::value& definition) {
  const object_definition_clause clause(array_of(definition));
  const syntax::token& type = clause.type();
  const syntax::token& name = clause.name();

  std::shared_ptr<oil_element> created =
      create_by_builders(run_of(*this).factory().object_builders(), clause.object_name());
  if (!created) error(type.location, "no builder for `%1%'", type.value_);
  VORLANE_INVARIANT(created->has_tag(tag_object));
  std::shared_ptr<object> o = std::static_pointer_cast<object>(std::move(created));

  const oil_implementation* implementation = implementation_;
  std::shared_ptr<oil_element> spec;
  if (implementation != nullptr && !implementation->name().empty())
    spec = root()->find_child_element(*implementation, type.value_);
  else
    spec = root()->find_element("." + (implementation ? implementation->name() : std::string()) + "." + type.value_);
  o->set_spec(spec && spec->has_tag(tag_spec) ? std::static_pointer_cast<oil_implementation::spec>(spec) : nullptr);

  if (root()->find_child_element(*this, name.value_))
    error(name.location, "redefinition of `%1%'", name.value_);
  o->attach(this, definition);
  return o;
}

void oil_cpu::run_os_steps(element_list& list) {
  std::shared_ptr<object> os = find_os_in(list);
  if (references_to("RES_SCHEDULER", 0) && os) {
    auto flag = std::dynamic_pointer_cast<parameter>(root()->find_element(os->qualified_name() + ".USERESSCHEDULER"));
    if (flag && flag->value() == "TRUE") {
      const std::string text_chars(res_scheduler_text);
      syntax::text source(text_chars.begin(), text_chars.end());
      const std::shared_ptr<oil_parser> parser = run_of(*this).factory().create_parser();
      syntax::token_sequence tokens;
      parser->tokenize(source, tokens);
      syntax::value tree;
      // Without a module that registers RESOURCE as an object type the
      // definition does not parse and no resource is added.
      if (parser->parse_object_definition(tokens.cbegin(), tokens.cend(), tree)) {
        std::shared_ptr<object> resource = build_object(tree);
        list.push_back(resource);
        root()->register_element(resource);
      }
    }
  }

  if (!find_os_in(list)) error("there is not OS object");
  std::string os_name;
  run_of(*this).options().option_value("-os", os_name);
  if (os_name.empty()) return;
  for (const auto& child : list) {
    if (auto* o = element_cast<object>(child.get())) o->select_os(os_name);
  }
}

void oil_cpu::check_object_references(const object& o) const {
  for (const auto& child : o.children()) {
    if (const auto* r = element_cast<const ref_param>(child.get())) {
      check_reference(*r);
    } else if (child->has_tag(tag_attr_param)) {
      o.check_references(*child);
    }
  }
}

std::shared_ptr<oil_cpu::object> oil_cpu::find_os_object() const { return find_os_in(children()); }

std::shared_ptr<oil_cpu::ref_param> oil_cpu::references_to(const std::string& object_name, long index) const {
  if (index < 0) return nullptr;
  auto range = references_.equal_range(object_name);
  for (auto it = range.first; it != range.second; ++it, --index) {
    if (index == 0) return it->second;
  }
  return nullptr;
}

void oil_cpu::add_reference(const std::string& object_name, const std::shared_ptr<ref_param>& reference) {
  references_.emplace(object_name, reference);
}

oil_cpu* oil_cpu::cpu_of(const oil_element* element) {
  for (const oil_element* e = element; e != nullptr; e = e->parent()) {
    if (const auto* cpu = element_cast<const oil_cpu>(e)) return const_cast<oil_cpu*>(cpu);
  }
  return nullptr;
}

// ---------------------------------------------------------------- object

void oil_cpu::object::build(const syntax::tree_array& clause) {
  const object_definition_clause definition(clause);
  type_keyword_ = definition.type().value_;
  set_name(definition.name().value_);
  set_description(definition.description());
  // A definition without a body has no parameters written.
  set_children(definition.parameters());
}

void oil_cpu::object::dump(std::ostream& out) const { out << "        " << name() << '\n'; }

void oil_cpu::object::build_children(const syntax::tree_array& clause, element_list& list) {
  if (!spec_) error(location(), "object type `%1%' is not defined in IMPLEMENTATION", type_keyword_);
  create_parameters(*spec_, list);
  fill_parameters(*this, clause, list);
}

bool oil_cpu::object::check_references(const oil_element& element) const {
  // Depth first, nested parameters in order, with an explicit stack. An
  // unresolved reference ends the run, so reaching the end means true. An
  // attribute without nested parameters (nearly every one) needs no stack.
  if (const auto* a = element_cast<const attr_param>(&element)) {
    if (!element.has_tag(tag_ref_param) && !a->sub_parameters()) return true;
  }
  std::vector<const oil_element*> pending{&element};
  while (!pending.empty()) {
    const oil_element* e = pending.back();
    pending.pop_back();
    if (const auto* r = element_cast<const ref_param>(e)) {
      check_reference(*r);
      continue;
    }
    const auto* a = element_cast<const attr_param>(e);
    if (a == nullptr) continue;
    std::shared_ptr<oil_element_list> sub = a->sub_parameters();
    if (!sub) continue;
    const element_list& nested = sub->children();
    for (auto it = nested.rbegin(); it != nested.rend(); ++it) pending.push_back(it->get());
  }
  return true;
}

bool oil_cpu::object::select_os(const std::string&) { return true; }

long oil_cpu::object::registered(const std::string& name, bool& sure) const {
  sure = true;
  const oil_root* r = root();
  if (r == nullptr) return -1;
  sure = false;
  // The object's name and place do not change once it is built, so its
  // node, once there, is kept.
  if (read_node_ < 0) read_node_ = this->name().empty() ? -1 : r->index_node(*this);
  if (read_node_ < 0) return -1;
  const long found = r->node_below(read_node_, name);
  // A dotted path that names nothing from here may still name something
  // through the whole qualified name's other readings.
  sure = found >= 0 || name.find('.') == std::string::npos;
  return found;
}

oil_element* oil_cpu::object::registered_at(const std::string& name, std::size_t index) const {
  bool sure = false;
  const long found = registered(name, sure);
  if (sure) return found < 0 ? nullptr : root()->element_at(found, static_cast<long>(index)).get();
  return root()->find_child_element(*this, name, static_cast<long>(index)).get();
}

const std::string& oil_cpu::object::attribute_value(const std::string& attribute_name,
                                                    const std::string& expected_type) const {
  const auto* p = element_cast<const attr_param>(registered_at(attribute_name));
  if (p == nullptr || p->is_auto())
    error(spec_ ? spec_->location() : context(), "attribute `%1%.%2%' is undefined", spec_name_of(*this), attribute_name);
  if (!expected_type.empty()) {
    const std::string actual = p->definition()->type_name();
    const bool matches = expected_type == "STRING" ? is_string_like(actual) : actual == expected_type;
    if (!matches)
      error(p->location(), "type of attribute `%1%.%2%' is not `%3%'", spec_name_of(*this), name(), expected_type);
  }
  return p->value();
}

const oil_cpu::ref_param& oil_cpu::object::reference_named(const std::string& reference_name,
                                                           const std::string& expected_type) const {
  const auto* r = element_cast<const ref_param>(registered_at(reference_name));
  if (r == nullptr)
    error(spec_ ? spec_->location() : context(), "attribute `%1%.%2%' is undefined", spec_name_of(*this), reference_name);
  if (!expected_type.empty() && r->definition()->type_name() != expected_type)
    error(r->location(), "type of reference `%1%.%2%' is not `%3%'", spec_name_of(*this), name(), expected_type);
  return *r;
}

std::string oil_cpu::object::get_attribute(const std::string& attribute_name, const std::string& expected_type) const {
  return attribute_value(attribute_name, expected_type);
}

std::string oil_cpu::object::get_reference(const std::string& reference_name, const std::string& expected_type) const {
  return reference_named(reference_name, expected_type).value();
}

}  // namespace osek
}  // namespace vorlane
