// The OIL parser: runs the grammar engine over the OIL grammar tables.
#ifndef VORLANE_OSEK_OIL_PARSER_HPP
#define VORLANE_OSEK_OIL_PARSER_HPP

#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/parser.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {
namespace osek {

/// Parses an OIL token sequence: OIL_VERSION, IMPLEMENTATION and CPU.
/// Lists of any length cost no stack; definitions or values nested too
/// deeply end with the fatal error "too much nesting level for definitions".
class oil_parser : public vorlane::parser {
public:
  /// A parser whose lexer knows no module keywords.
  oil_parser();
  /// A parser whose lexer classifies the keywords of `words` (which must
  /// outlive it), with -sjis when `shift_jis`.
  explicit oil_parser(const oil_syntax::lexicon& words, bool shift_jis = false);
  ~oil_parser() override;
  /// Matches the rule `file`; on success `tree` holds the tree array of the
  /// whole file (3 values). Tokens after the CPU section are ignored.
  bool parse(syntax::token_iterator first, syntax::token_iterator last, syntax::value& tree) override;
  /// parse() over `input` (its tokens, its recovery, its receiver).
  bool parse(syntax::match_input& input, syntax::value& tree);
  /// Matches the rule `file` while it reads the tokens of `source`, which is
  /// spent on the way: only a window of the tokens is held at any time, and
  /// the parts of the file go to `receiver` as they match (oil_grammar::part),
  /// the spec and object lists keeping none of their items. The lexer's
  /// diagnostics come as it reads (the whole text is read, also behind the
  /// CPU section and before a syntax error is reported). True when the
  /// file matched.
  bool parse_while_reading(syntax::text&& source, syntax::part_receiver& receiver);
  /// Cuts the text into OIL tokens with a fresh OIL separator.
  void tokenize(const syntax::text& source, syntax::token_sequence& tokens) override;
  /// The same, the text's memory given back as the separator passes it.
  void tokenize(syntax::text&& source, syntax::token_sequence& tokens) override;
  /// Matches the rule `object_definition` alone; on success `tree` holds its
  /// clause (6 values with a body, 3 without). Like every rule, it succeeds
  /// with the part matched so far when the tokens end before the pattern has
  /// committed ("CANDRV d" alone gives a clause of 1 value): callers check
  /// the clause size.
  bool parse_object_definition(syntax::token_iterator first, syntax::token_iterator last,
                               syntax::value& tree);

private:
  const oil_syntax::lexicon* words_;  ///< the lexer's keywords, not owned (null: none)
  bool shift_jis_;                    ///< -sjis
};

}  // namespace osek
}  // namespace vorlane

#endif
