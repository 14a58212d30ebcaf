// The abstract parser: only its destructor lives here.
#include "vorlane/parser.hpp"

namespace vorlane {

parser::~parser() = default;

}  // namespace vorlane
