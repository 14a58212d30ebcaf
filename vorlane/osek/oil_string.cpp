// The STRING attribute type, and the parts that the string-like types
// STRING, SYMBOLNAME and DATATYPE share.
#include "vorlane/osek/oil_string.hpp"

#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_syntax.hpp"

namespace vorlane {
namespace osek {

void require_string_literal(const syntax::token& value) {
  if (value.kind != oil_syntax::string_literal)
    error(value.where(), "missing string literal before `%1%'", value.value_);
}

// ---------------------------------------------------------------- STRING

void oil_string::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  set_name_from(attr_def_clause(clause).name_part());
}

std::string oil_string::def::type_name() const { return "STRING"; }

bool oil_string::def::accepts_value(const syntax::token& value) const {
  require_string_literal(value);
  return true;
}

}  // namespace osek
}  // namespace vorlane
