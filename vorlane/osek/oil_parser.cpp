// The OIL parser: the root rule `file` and the rule `object_definition`
// over a token sequence, and the root rule over a text read while it is
// matched (tokenizing is in oil_parser_tokenize.cpp).
#include "vorlane/osek/oil_parser.hpp"

#include <utility>

#include "vorlane/osek/oil_grammar.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {

namespace {

/// Runs one rule over `input` and hands its single value to `tree`.
bool parse_with(syntax::rule_function rule, syntax::match_input& input, syntax::value& tree) {
  syntax::tree_array result;
  syntax::token_iterator first = input.begin();
  if (!rule(first, input.end(), result)) return false;
  VORLANE_INVARIANT(result.size() == 1);
  tree = std::move(result.front());
  return true;
}

}  // namespace

oil_parser::oil_parser() : words_(nullptr), shift_jis_(false) {}

oil_parser::oil_parser(const oil_syntax::lexicon& words, bool shift_jis) : words_(&words), shift_jis_(shift_jis) {}

oil_parser::~oil_parser() = default;

bool oil_parser::parse(syntax::token_iterator first, syntax::token_iterator last, syntax::value& tree) {
  syntax::match_input input(first, last);
  return parse(input, tree);
}

bool oil_parser::parse(syntax::match_input& input, syntax::value& tree) {
  return parse_with(oil_grammar::rule_file, input, tree);
}

bool oil_parser::parse_object_definition(syntax::token_iterator first, syntax::token_iterator last,
                                         syntax::value& tree) {
  syntax::match_input input(first, last);
  return parse_with(oil_grammar::rule_object_definition, input, tree);
}

bool oil_parser::parse_while_reading(syntax::text&& source, syntax::part_receiver& receiver) {
  oil_syntax::separator sep = words_ != nullptr ? oil_syntax::separator(*words_, shift_jis_) : oil_syntax::separator();
  sep.reset();
  bool matched;
  {
    oil_syntax::token_reader reader(sep, source, &source);
    syntax::token_sequence tokens;
    syntax::match_input input(tokens, reader);
    input.set_receiver(&receiver);
    syntax::value tree;
    matched = parse_with(oil_grammar::rule_file, input, tree);
    // The tokens behind the CPU section are read for their diagnostics.
    input.read_rest();
  }
  const syntax::text spent(std::move(source));  // gives the buffer back
  return matched;
}

}  // namespace osek
}  // namespace vorlane
