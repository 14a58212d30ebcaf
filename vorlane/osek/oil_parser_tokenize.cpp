// Tokenizing for the OIL parser with a fresh OIL lexer.
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"

#include <utility>

namespace vorlane {
namespace osek {

void oil_parser::tokenize(const syntax::text& source, syntax::token_sequence& tokens) {
  oil_syntax::separator sep;
  sep.tokenize(source, tokens);
}

void oil_parser::tokenize(syntax::text&& source, syntax::token_sequence& tokens) {
  oil_syntax::separator sep;
  sep.tokenize(source, tokens, &source);
  const syntax::text spent(std::move(source));  // gives the buffer back (clearing would keep it)
}

}  // namespace osek
}  // namespace vorlane
