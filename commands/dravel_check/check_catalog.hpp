// The messages of dravel-check that dravel does not have, in English and
// Japanese: the usage text, the option errors, and the explanations that it
// adds to dravel's own messages.
#ifndef COMMANDS_DRAVEL_CHECK_CHECK_CATALOG_HPP
#define COMMANDS_DRAVEL_CHECK_CHECK_CATALOG_HPP

namespace vorlane::check {

/// The English usage text of dravel-check (the catalog key of its Japanese
/// form).
extern const char* const check_usage_text;

/// The catalog of dravel-check, in the form of a module catalog: the
/// translation of `text` for `language`, or `text` itself.
const char* check_catalog(const char* text, int language);

}  // namespace vorlane::check

#endif
