// The OIL_VERSION statement element.
#include "vorlane/osek/oil_version.hpp"

#include "vorlane/reporter.hpp"

namespace vorlane::osek {

void oil_version::build(const syntax::tree_array& clause) {
  VORLANE_INVARIANT(clause.size() == 5);
  const syntax::token* keyword = syntax::get_token(clause[0]);
  VORLANE_INVARIANT(keyword != 0 && keyword->value_ == "OIL_VERSION");
  const syntax::token* assign = syntax::get_token(clause[1]);
  VORLANE_INVARIANT(assign != 0 && assign->value_ == "=");
  const syntax::token* version = syntax::get_token(clause[2]);
  VORLANE_INVARIANT(version != 0);
  VORLANE_INVARIANT(syntax::get_tree_array(clause[3]) != 0);
  const syntax::token* semicolon = syntax::get_token(clause[4]);
  VORLANE_INVARIANT(semicolon != 0 && semicolon->value_ == ";");
  set_name(version->value_);
  set_description(clause[3]);
}

void oil_version::dump(std::ostream&) const {}

}  // namespace vorlane::osek
