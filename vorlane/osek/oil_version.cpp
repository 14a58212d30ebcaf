// The OIL_VERSION statement element.
#include "vorlane/osek/oil_version.hpp"

#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

// Turns one parsed OIL_VERSION clause into the element. A version_clause view picks out the parts,
// the invariants demand keyword, "=", version and ";", and only then are name and description set.
// The description goes through unchecked because the statement may omit it.
void oil_version::build(const syntax::tree_array& clause) {
  const version_clause statement(clause);
  const syntax::token* keyword = statement.keyword();
  VORLANE_INVARIANT(keyword != 0 && keyword->value_ == "OIL_VERSION");
  const syntax::token* assign = statement.assign();
  VORLANE_INVARIANT(assign != 0 && assign->value_ == "=");
  const syntax::token* version = statement.version();
  VORLANE_INVARIANT(version != 0);
  const syntax::token* semicolon = statement.semicolon();
  VORLANE_INVARIANT(semicolon != 0 && semicolon->value_ == ";");
  set_name(version->value_);
  set_description(statement.description());
}

void oil_version::dump(std::ostream&) const {}

}  // namespace vorlane::osek
