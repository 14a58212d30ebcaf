// Tokenizing for the OIL parser: the lexer comes from the main factory.
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {

void oil_parser::tokenize(const syntax::text& source, syntax::token_sequence& tokens) {
  const std::shared_ptr<syntax::separator> sep = main_factory()->create_separator();
  VORLANE_INVARIANT(sep != nullptr);
  syntax::tokenize(source, *sep, tokens);
}

}  // namespace osek
}  // namespace vorlane
