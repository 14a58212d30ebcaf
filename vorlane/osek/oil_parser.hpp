// The OIL parser: runs the grammar engine over the OIL grammar tables.
#ifndef VORLANE_OSEK_OIL_PARSER_HPP
#define VORLANE_OSEK_OIL_PARSER_HPP

#include "vorlane/parser.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {
namespace osek {

/// Parses an OIL token sequence: OIL_VERSION, IMPLEMENTATION and CPU.
class oil_parser : public vorlane::parser {
public:
  ~oil_parser() override;
  /// Matches the rule `file`; on success `tree` holds the tree array of the
  /// whole file (3 values). Tokens after the CPU section are ignored.
  bool parse(syntax::token_iterator first, syntax::token_iterator last, syntax::value& tree) override;
  /// Cuts the text into OIL tokens with the main factory's separator.
  void tokenize(const syntax::text& source, syntax::token_sequence& tokens) override;
  /// Matches the rule `object_definition` alone; on success `tree` holds its
  /// clause (6 values with a body, 3 without).
  bool parse_object_definition(syntax::token_iterator first, syntax::token_iterator last,
                               syntax::value& tree);
};

}  // namespace osek
}  // namespace vorlane

#endif
