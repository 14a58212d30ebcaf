// The BOOLEAN attribute type: TRUE and FALSE branches with nested
// definitions, the value test, and the nested definitions a value opens.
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

const oil_implementation::spec* oil_boolean::def::nested_definitions(const syntax::token& value,
                                                                     context& owner_location) const {
  owner_location = context();
  return value.value_ == "TRUE" ? true_spec_.get() : false_spec_.get();
}

const oil_implementation::spec* oil_boolean::def::nested_definitions_named(const syntax::token_text& value) const {
  if (value == "TRUE") return true_spec_.get();
  if (value == "FALSE") return false_spec_.get();
  return nullptr;
}

}  // namespace osek
}  // namespace vorlane
