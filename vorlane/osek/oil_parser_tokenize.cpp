// Tokenizing for the OIL parser with a fresh OIL lexer.
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {

void oil_parser::tokenize(const syntax::text& source, syntax::token_sequence& tokens) {
  if (words_ == nullptr) {
    oil_syntax::separator sep;
    sep.tokenize(source, tokens);
    return;
  }
  oil_syntax::separator sep(*words_, shift_jis_);
  sep.tokenize(source, tokens);
}

}  // namespace osek
}  // namespace vorlane
