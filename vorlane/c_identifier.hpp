// Identifiers that the C compilers take: which universal character names
// may stand in an identifier of a generated C file.
//
// An OIL name may hold a universal character name (\uXXXX, \UXXXXXXXX) of
// any character from U+00A0 on (and $, @, `), but C99 compilers take far
// fewer in an identifier, and not the same ones: GCC takes most of Unicode,
// Clang only the list of C99's annex D; GCC warns about a name that is not
// in Unicode normalization form C (on by default, an error under -Werror);
// both refuse some as the first character. The names the files declare
// must be taken by every compiler that the files are made for.
#ifndef VORLANE_C_IDENTIFIER_HPP
#define VORLANE_C_IDENTIFIER_HPP

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlane {

/// Characters that both compilers take in an identifier, as a universal
/// character name: `first_` to `last_`, also as the first character of a
/// name when `initial_`.
struct identifier_character_range {
  std::uint32_t first_;
  std::uint32_t last_;
  bool initial_;
};

/// The table of the characters an identifier may hold, sorted, and its
/// length (identifier_characters_size).
extern const identifier_character_range identifier_characters[];
extern const std::size_t identifier_characters_size;

/// The characters that both compilers take alone but that the table leaves
/// out because a name holding one may not be in normalization form C,
/// depending on the character before or after it (a combining mark out of
/// canonical order, a vowel sign that composes with the one before it);
/// sorted, with their count.
extern const std::uint32_t context_dependent_characters[];
extern const std::size_t context_dependent_characters_size;

/// Whether the character `code`, written as a universal character name,
/// may stand in an identifier: as its first character when `initial`.
bool is_identifier_character(std::uint32_t code, bool initial);

/// Whether `name`, the text of an identifier in a generated file (ASCII
/// letters, digits and `_', and universal character names), is one that
/// the C compilers take: a letter, `_' or a character of the table first,
/// then letters, digits, `_' and characters of the table.
bool is_portable_c_identifier(const std::string& name);

}  // namespace vorlane

#endif
