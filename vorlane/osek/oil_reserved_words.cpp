// The reserved-name checks of OIL names: a name that is a C keyword or a
// predefined name is an error, other reserved names of C and C++ and the
// names of the standard C library give warnings.
#include "vorlane/osek/oil_reserved_words.hpp"

#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {

bool is_reserved_name(const std::string& word) {
  return (!word.empty() && word[0] == '_') || word.find("__") != std::string::npos || reserved_lists_of(word) != 0;
}

void check_reserved_name(const syntax::token& t) {
  const std::string& word = t.value_;
  const context where = t.where();
  const unsigned lists = reserved_lists_of(word);

  if (lists & reserved_list::c_keyword) error(where, "`%1%' is reserved word in language C", word);
  if (lists & reserved_list::c_predefined_macro) error(where, "`%1%' is pre-defined macro name in language C", word);
  if (word == "__cplusplus") error(where, "`%1%' is pre-defined macro name in language C++", word);

  if (lists & reserved_list::cplusplus_keyword) {
    warning(where, "`%1%' is reserved word in language C++", word);
  } else if (word == "__func__" || word == "__VA_ARGS__") {
    error(where, "`%1%' is pre-defined identifier in language C", word);
  } else if (!word.empty() && word[0] == '_') {
    warning(where, "`%1%' is reserved identifier in language C", word);
  } else if (lists & reserved_list::c_library_name) {
    warning(where, "`%1%' is identifier of standard C library", word);
  } else if (word.find("__") != std::string::npos) {
    warning(where, "`%1%' is reserved identifier in language C++", word);
  }
}

}  // namespace osek
}  // namespace vorlane
