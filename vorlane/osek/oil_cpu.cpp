// The CPU section and its objects: building objects from their clauses, the
// -os= steps, the reference check and the object numbering.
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
    if (const auto* i = element_cast<const oil_implementation>(child.get())) return i;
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

/// Reports a reference that names no numbered object of its type while
/// its module needs it.
void check_reference(const oil_cpu& cpu, const oil_cpu::parameter_value& r) {
  // A reference that is not written was reported missing (a checker that
  // goes on after that error comes here).
  if (!r.location().has_location()) return;
  const auto& definition = static_cast<const oil_implementation::ref_def&>(r.definition());
  const auto* rule = element_cast<const oil_cpu::ref_param>(definition.rule());
  VORLANE_INVARIANT(rule != 0);
  if (!rule->resolves(cpu.target_of(r).get()) && rule->must_resolve())
    error(r.location(), "object `%1%' is undefined", r.value());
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
  for_each_item(clause, list_form::plain, [&](const syntax::value& definition) { add_object(definition, list); });
  close_objects(list);
}

void oil_cpu::open(const syntax::token& name) {
  set_name(name.value_);
  children().clear();
  references_.clear();
  implementation_ = implementation_of(root());
}

void oil_cpu::add_object(const syntax::value& definition, element_list& list) {
  // A checker that reports every error goes on with the next object after
  // an error in one, which is left out.
  go_on_after_error([&] { return object_definition_clause(array_of(definition)).name().value_.str(); }, [&] {
    std::shared_ptr<object> o = build_object(definition);
    list.push_back(o);
    root()->register_element(o);
  });
}

void oil_cpu::close_objects(element_list& list) {
  if (run_of(*this).options().has_option("-os")) run_os_steps(list);
}

void oil_cpu::check_references() const {
  for (const auto& child : children()) {
    if (const auto* o = element_cast<const object>(child.get())) check_object_references(*o);
  }
}

bool oil_cpu::ref_param::resolves(const object* target) const {
  if (target == nullptr || target->id() == -1) return false;
  return target_type() == nullptr || target->type_keyword() == target_type();
}

void assign_ids(element_iterator first, element_iterator last, const std::string& keyword, long start_id,
                long max_count) {
  // Every object is numbered before the count is reported (the first
  // object beyond it), so that a checker that goes on finds them all.
  const oil_cpu::object* beyond = nullptr;
  for (; first != last; ++first) {
    auto* o = element_cast<oil_cpu::object>(first->get());
    if (o == nullptr || o->type_keyword() != keyword) continue;
    o->set_id(start_id++);
    if (--max_count < 0 && beyond == nullptr) beyond = o;
  }
  if (beyond != nullptr) error_about(beyond->location(), "too many %1% objects", spec_name_of(*beyond));
}

std::shared_ptr<oil_cpu::object> oil_cpu::build_object(const syntax::value& definition) {
  const object_definition_clause clause(array_of(definition));
  const syntax::token& type = clause.type();
  const syntax::token& name = clause.name();

  std::shared_ptr<oil_element> created =
      create_by_builders(run_of(*this).factory().object_builders(), clause.object_name());
  if (!created) error(type.where(), "no builder for `%1%'", type.value_);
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
    error(name.where(), "redefinition of `%1%'", name.value_);
  o->attach(this, definition);
  return o;
}

void oil_cpu::run_os_steps(element_list& list) {
  std::shared_ptr<object> os = find_os_in(list);
  if (references_to("RES_SCHEDULER", 0) && os) {
    const std::optional<parameter_value> flag = os->value_at("USERESSCHEDULER");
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
  o.for_each_reference([this](const parameter_value& r) { go_on_after_error([&] { check_reference(*this, r); }); });
}

std::shared_ptr<oil_cpu::object> oil_cpu::find_os_object() const { return find_os_in(children()); }

const context* oil_cpu::references_to(const std::string& object_name, long index) const {
  if (index < 0) return nullptr;
  auto range = references_.equal_range(object_name);
  for (auto it = range.first; it != range.second; ++it, --index) {
    if (index == 0) return &it->second;
  }
  return nullptr;
}

void oil_cpu::add_reference(const std::string& object_name, const context& where) {
  references_.emplace(object_name, where);
}

std::shared_ptr<oil_cpu::object> oil_cpu::target_of(const parameter_value& reference) const {
  if (root() == nullptr) return nullptr;
  return element_cast<object>(root()->find_child_element(*this, reference.value()));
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

bool oil_cpu::object::select_os(const std::string&) { return true; }


}  // namespace osek
}  // namespace vorlane
