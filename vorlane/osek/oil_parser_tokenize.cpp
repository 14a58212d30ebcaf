// Tokenizing for the OIL parser with a fresh OIL lexer.
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"

#include <utility>

namespace vorlane {
namespace osek {

namespace {

/// Runs a separator with the parser's keywords (none without) over `source`,
/// spending `spent` when it is given.
void run_separator(const oil_syntax::lexicon* words, bool shift_jis, const syntax::text& source,
                   syntax::token_sequence& tokens, syntax::text* spent) {
  if (words == nullptr) {
    oil_syntax::separator sep;
    sep.tokenize(source, tokens, spent);
    return;
  }
  oil_syntax::separator sep(*words, shift_jis);
  sep.tokenize(source, tokens, spent);
}

}  // namespace

void oil_parser::tokenize(const syntax::text& source, syntax::token_sequence& tokens) {
  run_separator(words_, shift_jis_, source, tokens, nullptr);
}

void oil_parser::tokenize(syntax::text&& source, syntax::token_sequence& tokens) {
  run_separator(words_, shift_jis_, source, tokens, &source);
  const syntax::text spent(std::move(source));  // gives the buffer back (clearing would keep it)
}

}  // namespace osek
}  // namespace vorlane
