// The BOOLEAN attribute type: TRUE and FALSE branches with nested
// definitions, the value test, and the nested parameters of the chosen
// branch.
#include "vorlane/osek/oil_boolean.hpp"

namespace vorlane {
namespace osek {

namespace {

/// Creates a branch spec named `name` located at `keyword` and builds it
/// from its branch part, then reads its description.
std::shared_ptr<oil_boolean::def::boolean_spec> make_branch(oil_boolean::def* owner, const char* name,
                                                            const syntax::value& keyword,
                                                            const syntax::value& part,
                                                            const syntax::value& description) {
  auto branch = std::make_shared<oil_boolean::def::boolean_spec>();
  branch->set_name(name);
  if (const syntax::token* t = syntax::get_token(keyword)) branch->set_location(t->location);
  branch->attach(owner, part);
  branch->set_description(description);
  return branch;
}

}  // namespace

// ---------------------------------------------------------------- definition

void oil_boolean::def::boolean_spec::build(const syntax::tree_array& clause) {
  if (clause.empty()) return;
  const syntax::token* brace = syntax::get_token(clause[0]);
  if (brace == nullptr || brace->value_ != "{") return;
  VORLANE_INVARIANT(clause.size() == 3);
  set_children(array_of(clause[1]));
}

void oil_boolean::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  VORLANE_INVARIANT(clause.size() == 8);
  set_name_from(clause[3]);
  true_spec_.reset();
  false_spec_.reset();
  const syntax::tree_array& part = array_of(clause[2]);
  if (part.empty()) return;
  VORLANE_INVARIANT(part.size() == 9);
  // Branch specs are not entered into the name index; their nested
  // definitions are.
  true_spec_ = make_branch(this, "TRUE", part[1], part[2], part[3]);
  false_spec_ = make_branch(this, "FALSE", part[5], part[6], part[7]);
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
    sub_list_->attach(this, clause[2]);
  } else if (t.value_ != "AUTO") {
    error(t.location, "invalid attribute value `%1%'", t.value_);
  }
}

std::shared_ptr<oil_element_list> oil_boolean::sub_parameters() const {
  if (sub_list_ && sub_list_->size() > 0) return sub_list_;
  return nullptr;
}

void oil_boolean::boolean_parameter::build(const syntax::tree_array& clause) {
  VORLANE_INVARIANT(!clause.empty());
  const syntax::token* t = syntax::get_token(clause[0]);
  VORLANE_INVARIANT(t != 0);
  VORLANE_INVARIANT(t->value_ == "TRUE" || t->value_ == "FALSE");
  set_name(t->value_);
  if (clause.size() < 2) {
    set_children(syntax::tree_array());
    return;
  }
  VORLANE_INVARIANT(clause.size() == 4);
  VORLANE_INVARIANT(syntax::get_token(clause[1]) != 0 && syntax::get_token(clause[1])->value_ == "{");
  set_children(array_of(clause[2]));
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
