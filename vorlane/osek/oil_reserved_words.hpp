// Reserved words of C and C++ and the names of the standard C library, and
// the check that keeps OIL names from colliding with them in generated C code.
#ifndef VORLANE_OSEK_OIL_RESERVED_WORDS_HPP
#define VORLANE_OSEK_OIL_RESERVED_WORDS_HPP

#include <string_view>

#include "vorlane/syntax.hpp"

namespace vorlane {
namespace osek {

/// The 38 C keywords, null-terminated.
extern const char* const c_keywords[];
/// The 10 predefined macro names of C, null-terminated.
extern const char* const c_predefined_macros[];
/// The 41 C++ keywords and alternative tokens that are not C keywords, null-terminated.
extern const char* const cplusplus_keywords[];
/// The 872 identifiers, macros and type names of the standard C library, null-terminated.
extern const char* const c_library_names[];

/// The lists a word is in, as bits of reserved_lists_of.
namespace reserved_list {
enum : unsigned {
  c_keyword = 1,
  c_predefined_macro = 2,
  cplusplus_keyword = 4,
  c_library_name = 8,
};
}
/// The reserved_list bits of the four lists above that hold `word`.
unsigned reserved_lists_of(std::string_view word);

/// The reserved-name checks of a name token, reported at the token's
/// location: C keywords, C predefined macros and "__cplusplus" are errors;
/// then the first of C++ keyword (warning), "__func__"/"__VA_ARGS__" (error),
/// leading "_" (warning), standard library name (warning), "__" inside
/// (warning). Also used for the values of SYMBOLNAME attributes.
void check_reserved_name(const syntax::token& t);
/// Whether check_reserved_name reports anything for the name.
bool is_reserved_name(const std::string& word);

}  // namespace osek
}  // namespace vorlane

#endif
