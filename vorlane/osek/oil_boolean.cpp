// The BOOLEAN attribute type: TRUE and FALSE branches with nested
// definitions, the value test, and the nested parameters of the chosen
// branch.
#include "vorlane/osek/oil_boolean.hpp"

#include "vorlane/osek/oil_clauses.hpp"

namespace vorlane {
namespace osek {

namespace {

/// Creates a branch spec named `name` located at the branch's keyword and
/// builds it from its nested definitions, then reads its description.
std::shared_ptr<oil_boolean::def::boolean_spec> make_branch(oil_boolean::def* owner, const char* name,
                                                            const bool_values_clause::branch& part) {
  auto branch = std::make_shared<oil_boolean::def::boolean_spec>();
  branch->set_name(name);
  if (const syntax::token* t = syntax::get_token(part.keyword)) branch->set_location(t->location);
  branch->attach(owner, part.definitions);
  branch->set_description(part.description);
  return branch;
}

}  // namespace

// ---------------------------------------------------------------- definition

void oil_boolean::def::boolean_spec::build(const syntax::tree_array& clause) {
  const nested_definitions_clause nested(clause);
  if (nested.has_definitions()) set_children(nested.definitions());
}

void oil_boolean::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  const attr_def_clause parts(clause);
  set_name_from(parts.name_part());
  true_spec_.reset();
  false_spec_.reset();
  const bool_values_clause branches(parts.type_part());
  if (branches.empty()) return;
  // Branch specs are not entered into the name index; their nested
  // definitions are.
  true_spec_ = make_branch(this, "TRUE", branches.true_branch());
  false_spec_ = make_branch(this, "FALSE", branches.false_branch());
}

std::string oil_boolean::def::type_name() const { return "BOOLEAN"; }

bool oil_boolean::def::accepts_value(const syntax::token& value) const {
  return value.value_ == "TRUE" || value.value_ == "FALSE";
}

// ---------------------------------------------------------------- parameter

void oil_boolean::build(const syntax::tree_array& clause) {
  attr_param::build(clause);
  const syntax::token& t = value_token_of(clause);
  if (t.value_ == "TRUE" || t.value_ == "FALSE") {
    sub_list_ = std::make_shared<boolean_parameter>();
    const value_part_clause part(parameter_clause(clause).value_part());
    sub_list_->attach(this, part.value());
  } else if (t.value_ != "AUTO") {
    error(t.location, "invalid attribute value `%1%'", t.value_);
  }
}

std::shared_ptr<oil_element_list> oil_boolean::sub_parameters() const {
  if (sub_list_ && sub_list_->size() > 0) return sub_list_;
  return nullptr;
}

void oil_boolean::boolean_parameter::build(const syntax::tree_array& clause) {
  const attribute_value_clause part(clause);
  const syntax::token* t = part.value();
  VORLANE_INVARIANT(t != 0);
  VORLANE_INVARIANT(t->value_ == "TRUE" || t->value_ == "FALSE");
  set_name(t->value_);
  VORLANE_INVARIANT(!part.has_nested() || (part.open() != 0 && part.open()->value_ == "{"));
  set_children(part.parameters());
}

void oil_boolean::boolean_parameter::build_children(const syntax::tree_array& clause, element_list& list) {
  const oil_boolean::def* d = nullptr;
  if (const auto* p = element_cast<const oil_cpu::parameter>(parent()))
    d = dynamic_cast<const oil_boolean::def*>(p->definition().get());
  if (d == nullptr) return;
  const std::shared_ptr<def::boolean_spec>& branch = name() == "TRUE" ? d->true_spec() : d->false_spec();
  // A definition without branches ignores nested parameters written for it.
  if (!branch) return;
  oil_cpu::create_parameters(*branch, list);
  oil_cpu::fill_parameters(*this, clause, list);
}

}  // namespace osek
}  // namespace vorlane
