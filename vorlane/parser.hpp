// The abstract parser: tokenizes a located text and parses a token sequence.
#ifndef VORLANE_PARSER_HPP
#define VORLANE_PARSER_HPP

#include "vorlane/syntax.hpp"

namespace vorlane {

class parser {
public:
  virtual ~parser();
  /// Matches the root rule over [first, last); on success `tree` holds the
  /// tree array of the whole input.
  virtual bool parse(syntax::token_iterator first, syntax::token_iterator last, syntax::value& tree) = 0;
  /// Cuts the text into tokens.
  virtual void tokenize(const syntax::text& source, syntax::token_sequence& tokens) = 0;
  /// Cuts the text into tokens and spends it: its memory goes back as it
  /// is read (here: once it is read), and it is empty afterwards.
  virtual void tokenize(syntax::text&& source, syntax::token_sequence& tokens);
};

}  // namespace vorlane

#endif
