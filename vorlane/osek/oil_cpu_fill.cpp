// Parameters of CPU objects: creating one per definition, filling them from
// a parameter list, the parameter builds (value, AUTO, value test) and the
// resolution of references.
//
// Filling keeps the written order of repeated values: directly consecutive
// clauses naming one definition add a parameter each (A A A gives three
// parameters, found by find_element_at 0, 1, 2 in that order), while a name
// repeated after a different name refills the first parameter of that name
// (A B A: the second A replaces the value of the first, no error). A second
// consecutive value of a definition that is not multiple is reported as a
// redefinition at that parameter. The extra parameters are collected per
// definition and spliced in behind it once, so long runs of one multiple
// attribute fill in linear time.
#include <unordered_map>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane {
namespace osek {

namespace {

/// Keeps or drops one filled parameter, then registers a kept one; false
/// when it is dropped.
bool keep_parameter(oil_element& owner, const std::shared_ptr<oil_element>& element) {
  auto* p = dynamic_cast<oil_cpu::parameter*>(element.get());
  VORLANE_INVARIANT(p != 0);
  VORLANE_INVARIANT(p->definition() != nullptr);
  auto* attr = dynamic_cast<oil_cpu::attr_param*>(p);
  if (p->value().empty() && !is_string_like(p->definition()->type_name())) {
    // A multiple attribute without values has no parameter.
    if (p->definition()->multiple()) return false;
    if (attr == nullptr || !attr->is_auto()) {
      const context& where = p->location().has_location() ? p->location() : owner.location();
      error(where, "`%1%' does not have a parameter `%2%'", owner.name(), p->name());
    }
  } else if (attr != nullptr) {
    attr->set_auto(p->value() == "AUTO");
  }
  if (p->parent() == nullptr) {
    p->set_parent(&owner);
    p->set_root(owner.root());
  }
  if (!owner.root()->register_element(element)) error(p->location(), "redefinition of `%1%'", p->name());
  return true;
}

}  // namespace

void oil_cpu::create_parameters(const oil_element_list& definitions, element_list& list) {
  osek_dravel_factory& factory = run_of(definitions).factory();
  list.reserve(list.size() + definitions.size());
  for (const auto& child : definitions.children()) {
    auto definition = std::dynamic_pointer_cast<oil_implementation::def>(child);
    VORLANE_INVARIANT(definition != nullptr);
    std::shared_ptr<parameter> p = factory.create_parameter(definition);
    VORLANE_INVARIANT(p != nullptr);
    list.push_back(p);
  }
}

void oil_cpu::fill_parameters(oil_element& owner, const syntax::tree_array& clause, element_list& list) {
  oil_cpu* cpu = cpu_of(&owner);
  // The first parameter of each name, by position in `list`.
  std::unordered_map<std::string, std::size_t> first_of;
  first_of.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) first_of.emplace(list[i]->name(), i);
  // Parameters added by consecutive repetitions, behind the one at the index.
  std::vector<element_list> added(list.size());
  std::size_t added_count = 0;
  const std::size_t none = static_cast<std::size_t>(-1);
  std::size_t last_filled = none;

  const syntax::tree_array* rest = &clause;
  while (!rest->empty()) {
    const syntax::value& item = rest->front();
    const syntax::tree_array& parameter_clause = array_of(item);
    VORLANE_INVARIANT(parameter_clause.size() >= 4);
    const syntax::token* t = value_token(parameter_clause[0]);
    VORLANE_INVARIANT(t != 0);
    auto found = first_of.find(t->value_);
    if (found == first_of.end()) {
      error(t->location, "undefined attribute `%1%'", t->value_);
    } else {
      const std::size_t index = found->second;
      std::shared_ptr<oil_element> used = list[index];
      if (index == last_filled) {
        auto definition = static_cast<parameter*>(used.get())->definition();
        used = run_of(owner).factory().create_parameter(definition);
        VORLANE_INVARIANT(used != nullptr);
        added[index].push_back(used);
        ++added_count;
      }
      last_filled = index;
      used->set_location(t->location);
      used->attach(&owner, item);
      if (cpu != nullptr) {
        if (auto r = std::dynamic_pointer_cast<ref_param>(used)) cpu->add_reference(r->value(), r);
      }
    }
    if (rest->size() < 2) break;
    rest = &array_of((*rest)[1]);
  }

  element_list kept;
  kept.reserve(list.size() + added_count);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (keep_parameter(owner, list[i])) kept.push_back(list[i]);
    for (const auto& extra : added[i]) {
      if (keep_parameter(owner, extra)) kept.push_back(extra);
    }
  }
  list.swap(kept);
}

// ---------------------------------------------------------------- parameter

void oil_cpu::parameter::set_definition(const std::shared_ptr<oil_implementation::def>& definition) {
  definition_ = definition;
  if (!definition) return;
  set_name(definition->name());
  const auto* attr = dynamic_cast<const oil_implementation::attr_def*>(definition.get());
  if (attr != nullptr && !attr->multiple()) {
    if (std::optional<std::string> d = attr->default_value()) value_ = *d;
  }
}

const syntax::token& oil_cpu::parameter::value_token_of(const syntax::tree_array& clause) {
  VORLANE_INVARIANT(clause.size() > 2);
  const syntax::tree_array& value_part = array_of(clause[2]);
  VORLANE_INVARIANT(!value_part.empty());
  const syntax::token* t = value_token(value_part.front());
  VORLANE_INVARIANT(t != 0);
  return *t;
}

void oil_cpu::parameter::build(const syntax::tree_array& clause) {
  VORLANE_INVARIANT(clause.size() >= 4);
  const syntax::token* token = value_token(clause[0]);
  VORLANE_INVARIANT(token != 0);
  VORLANE_INVARIANT(token->value_ == name());
  set_location(token->location);
  VORLANE_INVARIANT(syntax::get_token(clause[1]) != 0);
  // A number arrives wrapped in its number clause; its text is taken as for
  // every other written value. AUTO keeps the default.
  const syntax::token& v = value_token_of(clause);
  if (v.value_ != "AUTO") value_ = v.value_;
  set_description(clause[3]);
}

// ---------------------------------------------------------------- attr_param

const oil_implementation::attr_def* oil_cpu::attr_param::attr_definition() const {
  return dynamic_cast<const oil_implementation::attr_def*>(definition().get());
}

void oil_cpu::attr_param::build(const syntax::tree_array& clause) {
  parameter::build(clause);
  const syntax::token& t = value_token_of(clause);
  const oil_implementation::attr_def* d = attr_definition();
  VORLANE_INVARIANT(d != 0);
  auto_ = t.value_ == "AUTO";
  if (auto_) {
    if (!d->with_auto()) {
      error(t.location, "cannot specify `AUTO' without `WITH_AUTO'");
    } else {
      set_value(std::string());
    }
  } else if (!d->accepts_value(t)) {
    error(t.location, "`%1%' is out of range", t.value_);
  }
}

std::shared_ptr<oil_element_list> oil_cpu::attr_param::sub_parameters() const { return nullptr; }

// ---------------------------------------------------------------- ref_param

void oil_cpu::ref_param::build(const syntax::tree_array& clause) {
  const std::string before = value();
  parameter::build(clause);
  const syntax::tree_array& value_part = array_of(clause[2]);
  if (syntax::get_token(value_part.front()) == nullptr) set_value(before);
}

std::shared_ptr<oil_element> oil_cpu::ref_param::target() const {
  std::shared_ptr<oil_element> found = target_.lock();
  if (!found) {
    const oil_cpu* cpu = cpu_of(this);
    if (cpu != nullptr && root() != nullptr) found = root()->find_element(cpu->qualified_name() + "." + value());
    target_ = found;
  }
  return found;
}

std::shared_ptr<oil_cpu::object> oil_cpu::ref_param::target_object() const {
  return std::dynamic_pointer_cast<object>(target());
}

long oil_cpu::ref_param::target_id() const {
  const auto* o = dynamic_cast<const object*>(target().get());
  return o != nullptr ? o->id() : -1;
}

}  // namespace osek
}  // namespace vorlane
