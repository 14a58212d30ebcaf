// The OIL parser: the root rule `file` and the rule `object_definition`
// over a token sequence (tokenizing is in oil_parser_tokenize.cpp).
#include "vorlane/osek/oil_parser.hpp"

#include "vorlane/osek/oil_grammar.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {

namespace {

/// Runs one rule over [first, last) and hands its single value to `tree`.
bool parse_with(syntax::rule_function rule, syntax::token_iterator first, syntax::token_iterator last,
                syntax::value& tree) {
  syntax::set_match_sequence(first, last);
  syntax::tree_array result;
  if (!rule(first, last, result)) return false;
  VORLANE_INVARIANT(result.size() == 1);
  tree = std::move(result.front());
  return true;
}

}  // namespace

oil_parser::oil_parser() : words_(nullptr), shift_jis_(false) {}

oil_parser::oil_parser(const oil_syntax::lexicon& words, bool shift_jis) : words_(&words), shift_jis_(shift_jis) {}

oil_parser::~oil_parser() = default;

bool oil_parser::parse(syntax::token_iterator first, syntax::token_iterator last, syntax::value& tree) {
  return parse_with(oil_grammar::rule_file, first, last, tree);
}

bool oil_parser::parse_object_definition(syntax::token_iterator first, syntax::token_iterator last,
                                         syntax::value& tree) {
  return parse_with(oil_grammar::rule_object_definition, first, last, tree);
}

}  // namespace osek
}  // namespace vorlane
