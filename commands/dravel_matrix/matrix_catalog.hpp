// The messages of dravel-matrix in English and Japanese.
#ifndef COMMANDS_DRAVEL_MATRIX_MATRIX_CATALOG_HPP
#define COMMANDS_DRAVEL_MATRIX_MATRIX_CATALOG_HPP

namespace vorlane::matrix {

/// The English usage text of dravel-matrix, also the key of its Japanese form.
extern const char* const matrix_usage_text;

/// The catalog of dravel-matrix: the Japanese text of an English message
/// for language 1, the English one for 0, or `text` itself when it is no key.
const char* matrix_message(const char* text, int language);

}  // namespace vorlane::matrix

#endif
