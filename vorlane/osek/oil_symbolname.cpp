// The SYMBOLNAME attribute type: string literals checked like OIL names.
#include "vorlane/osek/oil_symbolname.hpp"

#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_reserved_words.hpp"
#include "vorlane/osek/oil_string.hpp"

namespace vorlane {
namespace osek {

// ---------------------------------------------------------------- SYMBOLNAME

void oil_symbolname::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  set_name_from(attr_def_clause(clause).name_part());
}

std::string oil_symbolname::def::type_name() const { return "SYMBOLNAME"; }

bool oil_symbolname::def::accepts_value(const syntax::token& value) const {
  require_string_literal(value);
  check_reserved_name(value);
  return true;
}

}  // namespace osek
}  // namespace vorlane
