// The abstract parser: its destructor and the tokenizing that spends its text.
#include "vorlane/parser.hpp"

#include <utility>

namespace vorlane {

parser::~parser() = default;

void parser::tokenize(syntax::text&& source, syntax::token_sequence& tokens) {
  tokenize(static_cast<const syntax::text&>(source), tokens);
  const syntax::text spent(std::move(source));  // gives the buffer back (clearing would keep it)
}

}  // namespace vorlane
