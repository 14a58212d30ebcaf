// The OIL lexer: the 21 token kinds of OIL and the separator that cuts a
// located text into OIL tokens, with the number, string and reserved-name
// diagnostics of the OIL dialect.
#ifndef VORLANE_OSEK_OIL_SYNTAX_HPP
#define VORLANE_OSEK_OIL_SYNTAX_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "vorlane/syntax.hpp"

namespace vorlane {
namespace osek {
namespace oil_syntax {

/// The OIL token kinds; the numbers are stored in syntax::token::kind.
enum token_kind {
  dec_number = 1,        ///< decimal integer, optionally signed
  hex_number = 2,        ///< hexadecimal integer with the prefix "0x"
  float_number = 3,      ///< number with a fraction or an exponent
  string_literal = 4,    ///< text between double quotes (value without quotes)
  name = 5,              ///< any other identifier
  left_brace = 6,        ///< "{"
  right_brace = 7,       ///< "}"
  left_bracket = 8,      ///< "["
  right_bracket = 9,     ///< "]"
  comma = 10,            ///< ","
  colon = 11,            ///< ":"
  semicolon = 12,        ///< ";"
  range_dots = 13,       ///< ".."
  assign = 14,           ///< "="
  boolean = 15,          ///< "TRUE", "FALSE"
  oil_version_keyword = 16,  ///< "OIL_VERSION"
  section_keyword = 17,  ///< "IMPLEMENTATION", "CPU"
  object_type = 18,      ///< an object-type keyword registered by a module
  attribute_type = 19,   ///< "UINT32", "INT32", ... "SYMBOLNAME"
  reference_type = 20,   ///< a reference-type keyword registered by a module
  other = 21             ///< any other single character
};

/// The lower-case name of a token kind ("dec_number" ...), "unknown" otherwise.
const char* token_kind_name(int kind);

/// The words the lexer classifies beyond the fixed ones: the object-type and
/// reference-type keywords of a run's modules. It remembers what it has
/// learnt about each identifier text, so one lexicon serves one run (or any
/// number of texts read with the same keywords).
class lexicon {
public:
  /// No module keywords.
  lexicon() = default;
  /// The keywords of a run's modules.
  lexicon(std::vector<std::string> object_types, std::vector<std::string> reference_types);

  /// The object-type keywords.
  const std::vector<std::string>& object_types() const { return object_types_; }
  /// The reference-type keywords.
  const std::vector<std::string>& reference_types() const { return reference_types_; }

  /// What is known of the identifier `text`: its kind, and the bit
  /// `reserved` for a `name` that the reserved-name checks report.
  std::uint8_t classify(const syntax::token_text& text) const;
  /// The bit of classify for a reserved name.
  static constexpr std::uint8_t reserved = 0x80;

private:
  std::vector<std::string> object_types_;     ///< object-type keywords
  std::vector<std::string> reference_types_;  ///< reference-type keywords
  mutable std::vector<std::uint8_t> known_;   ///< classify's answers by text number, 0 while unknown
};

/// The OIL lexer. It has no state between calls.
///
/// A "?" or backslash that does not begin a valid universal character name
/// is consumed: after a non-empty name it is dropped (abc? yields the name
/// abc); with no name character before it the token is `other` holding the
/// character itself.
///
/// Object-type and reference-type keywords come from the lexicon it is
/// given; with -sjis (`shift_jis`) a backslash after a Shift-JIS lead byte in
/// a string is the second byte of a double-byte character, not an escape.
class separator : public syntax::separator {
public:
  /// A lexer without module keywords or Shift-JIS.
  separator();
  /// A lexer of the keywords of `words` (which must outlive it).
  explicit separator(const lexicon& words, bool shift_jis = false);
  /// Appends every token of `source` to `tokens`: the tokens, locations and
  /// diagnostics of running this separator over the text token by token,
  /// with the common tokens read straight from each line. With `spent`
  /// (the same text), the memory of the text read is given back on the way.
  void tokenize(const syntax::text& source, syntax::token_sequence& tokens, syntax::text* spent = nullptr);
  /// Skips white space and reads one token; false at the end of the text.
  bool operator()(syntax::text::const_iterator& next, syntax::text::const_iterator end,
                  syntax::token& result) override;
  /// Reads the token at `next`, which is no white space (operator() less
  /// the white space before and the token's column).
  bool read_token(syntax::text::const_iterator& next, syntax::text::const_iterator end, syntax::token& result);
  /// Reads a number starting at a decimal digit.
  virtual bool read_number(syntax::text::const_iterator& next, syntax::text::const_iterator end,
                           syntax::token& result);
  /// Reads a string starting at its opening double quote.
  virtual bool read_string(syntax::text::const_iterator& next, syntax::text::const_iterator end,
                           syntax::token& result);
  /// Reads a name (letter, "_", "?" or backslash first) and classifies it.
  virtual bool read_identifier(syntax::text::const_iterator& next, syntax::text::const_iterator end,
                               syntax::token& result);

private:
  friend class token_reader;
  const lexicon* words_;  ///< the keywords, not owned
  bool shift_jis_;        ///< -sjis
};

/// The tokens of a text read a line at a time by a separator, as a source
/// for a parse that matches while it reads: the tokens, locations and
/// diagnostics of separator::tokenize, which reads with it. With `spent`
/// (the same text), the memory of the text read is given back on the way.
/// The separator and the text must outlive it.
class token_reader : public syntax::token_source {
public:
  token_reader(separator& sep, const syntax::text& source, syntax::text* spent = nullptr);
  /// Appends the tokens of the next lines (a few hundred at the least,
  /// unless the text ends before); false at the end of the text.
  bool read(syntax::token_sequence& tokens) override;
  /// Reads the rest, keeping no token.
  bool read_rest(syntax::token_location& last) override;
  /// One token a character, and one more.
  std::size_t most_tokens() const override;

private:
  /// Reads the tokens of the lines to come into `sink` (those that lie
  /// within a line at once, the others one by one through the separator)
  /// until the sink is full or the text ends.
  template <class Sink>
  void read_lines(Sink& sink);

  separator& sep_;                      ///< the lexer
  syntax::text::const_iterator next_;   ///< where the next token is read
  syntax::text::const_iterator end_;    ///< the end of the text
  std::size_t size_;                    ///< the characters of the text
  syntax::text* spent_;                 ///< the text, spent as it is read (null: kept)
  std::size_t unreleased_ = 0;          ///< bytes read since memory was last given back
};

/// The kind of an identifier: a keyword kind (the module keywords of
/// `words`), or `name` for any other word.
int classify_identifier(const std::string& word, const lexicon& words);

}  // namespace oil_syntax
}  // namespace osek
}  // namespace vorlane

#endif
