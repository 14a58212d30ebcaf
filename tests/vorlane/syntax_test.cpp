// Tests of the grammar engine: parse-tree values, the matcher's commit rule,
// optional rules, clause sizes, the end-of-input location, the iterative
// list helpers and the character helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"
#include "vorlane/syntax_list.hpp"

namespace vorlane {
namespace syntax {
namespace {

/// Diagnostics go into `err`; the reporter is restored afterwards.
class SyntaxEngine : public ::testing::Test {
protected:
  void SetUp() override {
    reset_reporter_for_tests();
    set_diagnostic_stream(&err);
  }
  void TearDown() override { reset_reporter_for_tests(); }
  std::ostringstream err;
};

/// Tokens of the kinds A = 1, B = 2, C = 3, X = 4, one per line of t.oil.
token_sequence tokens(const std::string& letters) {
  token_sequence result;
  long line = 1;
  for (char c : letters) {
    token t;
    t.kind = c == 'X' ? 4 : c - 'A' + 1;
    t.value_ = std::string(1, c);
    t.location = context("t.oil", line++);
    result.emplace_back(t);
  }
  return result;
}

/// The letters held by a clause, tree arrays in parentheses.
std::string shape(const value& v) {
  if (const token* t = v.get_token()) return t->value_;
  std::string s = "(";
  for (const value& child : *v.get_tree_array()) s += shape(child);
  return s + ")";
}
std::string shape(const tree_array& clause) { return shape(value(clause)); }

constexpr pattern_element end_element = {0, nullptr, nullptr, false};

// A B C, committed at B.
const pattern_element abc[] = {{1, nullptr, nullptr, false}, {2, nullptr, nullptr, true},
                               {3, nullptr, nullptr, false}, end_element};

/// Runs a pattern over the letters; the result flag, the clause and the
/// number of tokens consumed.
struct run_result {
  bool matched;
  std::string clause;
  long consumed;
};
run_result run(pattern p, const std::string& letters) {
  const token_sequence seq = tokens(letters);
  match_input input(seq.begin(), seq.end());
  token_iterator first = seq.begin();
  tree_array clause;
  const bool matched = match(p, first, input.end(), clause);
  return {matched, shape(clause), static_cast<long>(first - seq.begin())};
}

TEST_F(SyntaxEngine, CompletePatternAppendsOneClauseAndAdvances) {
  const run_result r = run(abc, "ABCA");
  EXPECT_TRUE(r.matched);
  EXPECT_EQ(r.clause, "((ABC))");
  EXPECT_EQ(r.consumed, 3);
  EXPECT_EQ(err.str(), "");
}

TEST_F(SyntaxEngine, MismatchBeforeCommitFailsSilentlyAndKeepsPosition) {
  const run_result r = run(abc, "XBC");
  EXPECT_FALSE(r.matched);
  EXPECT_EQ(r.clause, "()");
  EXPECT_EQ(r.consumed, 0);
  EXPECT_EQ(err.str(), "");
}

TEST_F(SyntaxEngine, MismatchAfterCommitIsASyntaxErrorAtTheToken) {
  EXPECT_THROW(run(abc, "AX"), reporter::terminator);
  EXPECT_EQ(err.str(), "dravel: t.oil:2: error: syntax error before `X'\n");
}

TEST_F(SyntaxEngine, EndOfInputInCommittedPatternIsReportedOneLineBelowTheLastToken) {
  EXPECT_THROW(run(abc, "A"), reporter::terminator);
  EXPECT_EQ(err.str(), "dravel: t.oil:2: error: syntax error before `EOF'\n");
}

TEST_F(SyntaxEngine, EndOfInputBeforeCommitReturnsThePartialClause) {
  const pattern_element late[] = {{1, nullptr, nullptr, false}, {2, nullptr, nullptr, false},
                                  {3, nullptr, nullptr, true}, end_element};
  const run_result r = run(late, "A");
  EXPECT_TRUE(r.matched);
  EXPECT_EQ(r.clause, "((A))");
  EXPECT_EQ(r.consumed, 1);
  EXPECT_EQ(err.str(), "");
}

TEST_F(SyntaxEngine, EmptySequenceAtCommittedFirstElementHasNoLocation) {
  const pattern_element root[] = {{1, nullptr, nullptr, true}, end_element};
  EXPECT_THROW(run(root, ""), reporter::terminator);
  EXPECT_EQ(err.str(), "dravel: error: syntax error before `EOF'\n");
}

TEST_F(SyntaxEngine, WrongTextAfterCommitIsMissingWithUnquotedSecondArgument) {
  const pattern_element cpu[] = {{1, nullptr, nullptr, true}, {2, "CPU", nullptr, false}, end_element};
  token_sequence seq = tokens("AB");
  seq[1].value_ = "FOO";
  match_input input(seq.begin(), seq.end());
  token_iterator first = seq.begin();
  tree_array clause;
  EXPECT_THROW(match(cpu, first, input.end(), clause), reporter::terminator);
  EXPECT_EQ(err.str(), "dravel: t.oil:2: error: missing `CPU' before FOO\n");
}

// Rules over the small tables: opt = B | (empty); head = A opt C, committed at A.
const pattern_element b_only[] = {{2, nullptr, nullptr, false}, end_element};
const pattern_element empty_pattern[] = {end_element};
const pattern optional_b[] = {b_only, empty_pattern, nullptr};
bool rule_opt(token_iterator& f, token_end l, tree_array& c) { return match_any(optional_b, f, l, c); }
const pattern_element head[] = {{1, nullptr, nullptr, true}, {-1, nullptr, rule_opt, false},
                                {3, nullptr, nullptr, false}, end_element};

TEST_F(SyntaxEngine, OptionalRuleContributesAnEmptyArrayAndFixesTheClauseSize) {
  EXPECT_EQ(run(head, "ABC").clause, "((A(B)C))");
  EXPECT_EQ(run(head, "AC").clause, "((A()C))");
}

TEST_F(SyntaxEngine, OptionalRuleAtEndOfInputSucceedsWithEmptyArray) {
  const token_sequence seq = tokens("A");
  match_input input(seq.begin(), seq.end());
  token_iterator first = seq.end();
  tree_array clause;
  EXPECT_TRUE(rule_opt(first, input.end(), clause));
  EXPECT_EQ(shape(clause), "(())");
  // Inside a pattern the tokens run out before the rule is reached.
  const pattern_element tail[] = {{1, nullptr, nullptr, false}, {-1, nullptr, rule_opt, false}, end_element};
  EXPECT_EQ(run(tail, "A").clause, "((A))");
}

const pattern b_required[] = {b_only, nullptr};
bool rule_b(token_iterator& f, token_end l, tree_array& c) { return match_any(b_required, f, l, c); }
const pattern_element c_only[] = {{3, nullptr, nullptr, false}, end_element};
const pattern c_required[] = {c_only, nullptr};
bool rule_c(token_iterator& f, token_end l, tree_array& c) { return match_any(c_required, f, l, c); }

TEST_F(SyntaxEngine, FailingRuleElementNeverReportsEvenWhenCommitted) {
  const pattern_element committed_rule[] = {{-1, nullptr, rule_b, true}, {3, nullptr, nullptr, false},
                                            end_element};
  const run_result r = run(committed_rule, "CC");
  EXPECT_FALSE(r.matched);
  EXPECT_EQ(r.consumed, 0);
  EXPECT_EQ(err.str(), "");
  // At the end of input the rule element's own commit mark reports.
  EXPECT_THROW(run(committed_rule, ""), reporter::terminator);
  EXPECT_EQ(err.str(), "dravel: error: syntax error before `EOF'\n");
}

TEST_F(SyntaxEngine, FirstMatchingAlternativeWins) {
  const pattern_element ab[] = {{1, nullptr, nullptr, false}, {2, nullptr, nullptr, false}, end_element};
  const pattern_element a[] = {{1, nullptr, nullptr, false}, end_element};
  const pattern both[] = {ab, a, nullptr};
  const token_sequence seq = tokens("AC");
  match_input input(seq.begin(), seq.end());
  token_iterator first = seq.begin();
  tree_array clause;
  EXPECT_TRUE(match_any(both, first, input.end(), clause));
  EXPECT_EQ(shape(clause), "((A))");
  EXPECT_EQ(first - seq.begin(), 1);
}

TEST_F(SyntaxEngine, DroppedTokensFoldedClausesAndGivenBackBlocks) {
  pattern_element dropped_b{2, nullptr, nullptr, false};
  dropped_b.dropped = true;
  const pattern_element a_b_c[] = {{1, nullptr, nullptr, false}, dropped_b, {3, nullptr, nullptr, false}, end_element};
  EXPECT_EQ(run(a_b_c, "ABC").clause, "((AC))");

  // B C, or nothing: folded to the C token itself, the empty clause stays.
  pattern_element shared_b{2, nullptr, nullptr, false};
  shared_b.shared = true;
  const pattern_element b_c[] = {shared_b, {3, nullptr, nullptr, true}, end_element};
  const pattern b_c_or_empty[] = {b_c, empty_pattern, nullptr};
  for (const auto& [letters, folded] : {std::pair<std::string, std::string>{"BC", "(C)"}, {"A", "(())"}}) {
    const token_sequence seq = tokens(letters);
    match_input input(seq.begin(), seq.end());
    token_iterator first = seq.begin();
    tree_array clause;
    EXPECT_TRUE(match_any_token(b_c_or_empty, 2, 1, first, input.end(), clause));
    EXPECT_EQ(shape(clause), folded) << letters;
    if (const token* t = clause[0].get_token()) {
      EXPECT_EQ(t->location.line_, 2);  // a located copy
    }
  }

  // Either rule: the matched rule's clause itself, not wrapped.
  const token_sequence seq = tokens("B");
  match_input input(seq.begin(), seq.end());
  token_iterator first = seq.begin();
  tree_array clause;
  EXPECT_TRUE(match_either(rule_c, rule_b, first, input.end(), clause));
  EXPECT_EQ(shape(clause), "((B))");

  // A failing alternative leaves the storage as it found it.
  tree_storage storage;
  tree_storage::allocate(8);  // its first chunk
  const pattern_element a_b[] = {{1, nullptr, nullptr, false}, {2, nullptr, nullptr, false}, end_element};
  const token_sequence ac = tokens("AC");
  match_input ac_input(ac.begin(), ac.end());
  token_iterator at = ac.begin();
  tree_array none;
  const tree_storage::mark before = tree_storage::place();
  EXPECT_FALSE(match(a_b, at, ac_input.end(), none));
  EXPECT_EQ(tree_storage::place().next_, before.next_);
}

// nest = A nest C | B: deeply nested input ends with the nesting fatal error.
bool rule_nest(token_iterator& f, token_end l, tree_array& c);
const pattern_element nest_open[] = {{1, nullptr, nullptr, false}, {-1, nullptr, rule_nest, false},
                                     {3, nullptr, nullptr, false}, end_element};
const pattern nest_l[] = {nest_open, b_only, nullptr};
bool rule_nest(token_iterator& f, token_end l, tree_array& c) { return match_any(nest_l, f, l, c); }

TEST_F(SyntaxEngine, NestingBeyondTheLimitIsAFatalErrorAtTheCurrentToken) {
  const std::string deep = std::string(100000, 'A') + "B" + std::string(100000, 'C');
  const token_sequence seq = tokens(deep);
  match_input input(seq.begin(), seq.end());
  token_iterator first = seq.begin();
  tree_array clause;
  EXPECT_THROW(rule_nest(first, input.end(), clause), reporter::terminator);
  const std::string line = std::to_string(max_nesting_depth() + 1);
  EXPECT_EQ(err.str(), "dravel: t.oil:" + line + ": fatal error: too much nesting level for definitions\n");

  // Within the limit the same rule matches, and the engine is usable again.
  err.str("");
  const token_sequence shallow = tokens("AAABCCC");
  match_input shallow_input(shallow.begin(), shallow.end());
  first = shallow.begin();
  tree_array ok;
  EXPECT_TRUE(rule_nest(first, shallow_input.end(), ok));
  EXPECT_EQ(shape(ok), "((A(A(A(B)C)C)C))");
}

// Iterative list helpers against their recursive table forms.
const pattern_element a_only[] = {{1, nullptr, nullptr, false}, end_element};
bool rule_a(token_iterator& f, token_end l, tree_array& c) { return match(a_only, f, l, c); }
bool rule_plain_table(token_iterator& f, token_end l, tree_array& c);
const pattern_element plain_p1[] = {{-1, nullptr, rule_a, false}, {-1, nullptr, rule_plain_table, false},
                                    end_element};
const pattern_element plain_p2[] = {{-1, nullptr, rule_a, false}, end_element};
const pattern plain_l[] = {plain_p1, plain_p2, empty_pattern, nullptr};
bool rule_plain_table(token_iterator& f, token_end l, tree_array& c) { return match_any(plain_l, f, l, c); }

// sep_list = A B sep_list | A, with or without the commit mark on the rest;
// the separator B is not held.
bool rule_sep_table(token_iterator& f, token_end l, tree_array& c);
bool rule_sep_commit_table(token_iterator& f, token_end l, tree_array& c);
constexpr pattern_element dropped_separator = {2, nullptr, nullptr, false, false, true};
const pattern_element sep_p1[] = {{-1, nullptr, rule_a, false}, dropped_separator,
                                  {-1, nullptr, rule_sep_table, false}, end_element};
const pattern_element sep_commit_p1[] = {{-1, nullptr, rule_a, false}, dropped_separator,
                                         {-1, nullptr, rule_sep_commit_table, true}, end_element};
const pattern sep_l[] = {sep_p1, plain_p2, nullptr};
const pattern sep_commit_l[] = {sep_commit_p1, plain_p2, nullptr};
bool rule_sep_table(token_iterator& f, token_end l, tree_array& c) { return match_any(sep_l, f, l, c); }
bool rule_sep_commit_table(token_iterator& f, token_end l, tree_array& c) {
  return match_any(sep_commit_l, f, l, c);
}
bool rule_plain_loop(token_iterator& f, token_end l, tree_array& c) { return match_list(rule_a, f, l, c); }
bool rule_sep_loop(token_iterator& f, token_end l, tree_array& c) {
  return match_separated_list(rule_a, 2, false, f, l, c);
}
bool rule_sep_commit_loop(token_iterator& f, token_end l, tree_array& c) {
  return match_separated_list(rule_a, 2, true, f, l, c);
}

/// Result, clause, position and diagnostics of a rule over the letters.
std::string outcome(rule_function rule, const std::string& letters) {
  std::ostringstream diagnostics;
  set_diagnostic_stream(&diagnostics);
  const token_sequence seq = tokens(letters);
  match_input input(seq.begin(), seq.end());
  token_iterator first = seq.begin();
  tree_array clause;
  std::string result;
  try {
    result = rule(first, input.end(), clause) ? "true " : "false ";
    result += shape(clause) + " at " + std::to_string(first - seq.begin());
  } catch (const reporter::terminator&) {
    result = "terminated";
  }
  reset_reporter_for_tests();
  return result + " " + diagnostics.str();
}

TEST_F(SyntaxEngine, IterativeListsBuildTheTreesOfTheRecursiveTables) {
  const char* const inputs[] = {"", "A", "AA", "AAA", "AC", "AAC", "C", "AB", "ABA", "ABAB", "ABABA",
                                "ABC", "ABAC", "ABABC", "AABA", "ABB", "ABAAB", "B"};
  for (const char* in : inputs) {
    SCOPED_TRACE(in);
    EXPECT_EQ(outcome(rule_plain_loop, in), outcome(rule_plain_table, in));
    EXPECT_EQ(outcome(rule_sep_loop, in), outcome(rule_sep_table, in));
    EXPECT_EQ(outcome(rule_sep_commit_loop, in), outcome(rule_sep_commit_table, in));
  }
  // Spot checks of the shapes themselves.
  EXPECT_EQ(outcome(rule_plain_loop, "AAC"), "true (((A)((A)()))) at 2 ");
  EXPECT_EQ(outcome(rule_plain_loop, "AA"), "true (((A)((A)))) at 2 ");
  EXPECT_EQ(outcome(rule_sep_loop, "ABAC"), "true (((A)((A)))) at 3 ");
  EXPECT_EQ(outcome(rule_sep_loop, "ABC"), "true (((A))) at 1 ");
  EXPECT_EQ(outcome(rule_sep_loop, "AB"), "true (((A))) at 2 ");
  EXPECT_EQ(outcome(rule_sep_commit_loop, "AB"), "terminated dravel: t.oil:3: error: syntax error before `EOF'\n");
}

TEST_F(SyntaxEngine, LongListsNeedNoStack) {
  const token_sequence seq = tokens(std::string(100000, 'A') + "C");
  match_input input(seq.begin(), seq.end());
  token_iterator first = seq.begin();
  tree_array clause;
  ASSERT_TRUE(rule_plain_loop(first, input.end(), clause));
  EXPECT_EQ(first - seq.begin(), 100000);
  long levels = 0;
  const tree_array* level = clause.front().get_tree_array();
  while (!level->empty()) {
    ASSERT_EQ(level->size(), 2u);
    ++levels;
    level = (*level)[1].get_tree_array();
  }
  EXPECT_EQ(levels, 100000);
  value copy(clause);  // deep copy and both destructions walk the chain without recursion
  EXPECT_NE(copy.get_tree_array(), nullptr);
}

// Tokens that are read twice: an alternative reads a long list and fails
// behind it, the next one reads the list again; a separated list goes back
// to its last separator. item = A-list X | A-list C | A-B-list B C.
const pattern_element long_x[] = {{-1, nullptr, rule_plain_loop, false}, {4, nullptr, nullptr, false}, end_element};
const pattern_element long_c[] = {{-1, nullptr, rule_plain_loop, false}, {3, nullptr, nullptr, false}, end_element};
const pattern_element long_sep[] = {{-1, nullptr, rule_sep_loop, false}, {2, nullptr, nullptr, false},
                                    {3, nullptr, nullptr, false}, end_element};
const pattern long_l[] = {long_x, long_c, long_sep, nullptr};
bool rule_long_item(token_iterator& f, token_end l, tree_array& c) { return match_any(long_l, f, l, c); }

/// The kinds and lines of the tokens of a tree, in order, as one number;
/// walks the tree without recursion.
std::uint64_t digest(const value& root, std::size_t& count) {
  std::uint64_t h = 1469598103934665603u;
  std::vector<const value*> stack{&root};
  while (!stack.empty()) {
    const value* v = stack.back();
    stack.pop_back();
    if (const token* t = v->get_token()) {
      h = (h ^ static_cast<std::uint64_t>(t->kind)) * 1099511628211u;
      h = (h ^ static_cast<std::uint64_t>(t->location.line_)) * 1099511628211u;
      ++count;
      continue;
    }
    const tree_array& a = *v->get_tree_array();
    for (std::size_t i = a.size(); i > 0; --i) stack.push_back(&a[i - 1]);
  }
  return h;
}

/// The digest, token count and end position of the tree rule_long_item
/// makes of `letters`, with or without the tokens given up behind the
/// matcher.
std::string long_item(const std::string& letters, bool give_up) {
  tree_storage storage;  // given-up pages serve as its chunks
  token_sequence seq = tokens(letters);
  match_input input(seq.begin(), seq.end());
  if (give_up) input.give_up_behind(seq);
  token_iterator first = seq.begin();
  tree_array clause;
  if (!rule_long_item(first, input.end(), clause)) return "failed";
  std::size_t count = 0;
  const std::uint64_t h = digest(value::refer(clause), count);
  return std::to_string(h) + " " + std::to_string(count) + " at " + std::to_string(first - seq.begin());
}

TEST_F(SyntaxEngine, TokensGivenUpBehindTheMatcherAreNotReadAgain) {
  // Each list takes well over 4 MB of tokens, so that pages are given up
  // while it is read.
  const std::size_t n = 800000;
  std::string ab;
  for (std::size_t i = 0; i < n / 2; ++i) ab += "AB";
  for (const std::string& letters : {std::string(n, 'A') + "C", ab + "ABC"}) {
    const std::string kept = long_item(letters, false);
    EXPECT_EQ(kept, long_item(letters, true));
    const std::string at_end = " at " + std::to_string(letters.size());
    EXPECT_EQ(kept.substr(kept.size() - std::min(kept.size(), at_end.size())), at_end) << kept;
  }
}

TEST(SyntaxTokenSequence, GrowsWithoutLosingTokens) {
  token_sequence seq;
  const std::size_t n = 1000000;  // past several remappings and present pieces
  for (std::size_t i = 0; i < n; ++i) {
    token t;
    t.kind = static_cast<int>(i % 7) + 1;
    t.location.line_ = static_cast<std::int32_t>(i + 1);
    seq.push_back(t);
  }
  ASSERT_EQ(seq.size(), n);
  for (std::size_t i = 0; i < n; i += 997) {
    EXPECT_EQ(seq[i].kind, static_cast<int>(i % 7) + 1);
    EXPECT_EQ(seq[i].location.line_, static_cast<std::int32_t>(i + 1));
  }
  token_sequence moved(std::move(seq));
  EXPECT_EQ(moved.size(), n);
  EXPECT_EQ(moved.back().location.line_, static_cast<std::int32_t>(n));
  EXPECT_TRUE(seq.empty());
}

// ---------------------------------------------------------------- values

TEST(SyntaxValue, AccessorsTellTokensFromArrays) {
  token t;
  t.kind = 5;
  t.value_ = "x";
  const value tv(t);
  const value av;
  ASSERT_NE(get_token(tv), nullptr);
  EXPECT_EQ(get_token(tv)->value_, "x");
  EXPECT_EQ(get_tree_array(tv), nullptr);
  EXPECT_EQ(get_token(av), nullptr);
  ASSERT_NE(get_tree_array(av), nullptr);
  EXPECT_TRUE(get_tree_array(av)->empty());
}

/// A chain of `depth` nested arrays, each holding a token and the next array.
value chain(long depth) {
  value root;
  tree_array* inner = root.get_tree_array();
  token t;
  t.value_ = "x";
  for (long i = 0; i < depth; ++i) {
    inner->emplace_back(t);
    inner->emplace_back(tree_array());
    inner = inner->back().get_tree_array();
  }
  return root;
}

TEST(SyntaxValue, DeepChainsCopyAssignAndDestroyWithoutRecursion) {
  value a = chain(200000);
  value b(a);  // deep copy
  const tree_array* inner = b.get_tree_array();
  long depth = 0;
  while (!inner->empty()) {
    ++depth;
    inner = (*inner)[1].get_tree_array();
  }
  EXPECT_EQ(depth, 200000);
  b = a;                       // copy assignment over a deep value
  a = value();                 // destroys the old chain
  EXPECT_TRUE(a.get_tree_array()->empty());
  value c = chain(3);
  c = std::move((*c.get_tree_array())[1]);  // assigning a descendant keeps it alive
  EXPECT_EQ(shape(c), "(x(x()))");
  c = (*c.get_tree_array())[1];
  EXPECT_EQ(shape(c), "(x())");
}

// A copied clause holds its own values: changing the copy leaves the
// original alone (the nested clauses are shared, as trees are not changed
// once built).
TEST(SyntaxValue, CopiedClausesHoldTheirOwnValues) {
  value a = chain(2);
  tree_array b = *a.get_tree_array();
  token y;
  y.kind = 1;
  y.value_ = "y";
  b[0] = value(y);
  EXPECT_EQ(shape(a), "(x(x()))");
  EXPECT_EQ(shape(value(b)), "(y(x()))");
}

// ---------------------------------------------------------------- sections

TEST(SyntaxSection, AKeptPartLastsUntilReleasedAndTheClauseAroundItOutlivesIt) {
  tree_storage outer;
  const std::size_t before = tree_section::kept();
  value part;
  {
    tree_section section;
    part = chain(3);  // every block of the part lies in the section
    section.keep(part);
  }
  tree_array holder;  // made after keep(): in `outer`
  holder.push_back(part);
  holder.push_back(chain(2));
  EXPECT_EQ(tree_section::kept(), before + 1);
  EXPECT_EQ(shape(holder[0]), "(x(x(x())))");
  EXPECT_TRUE(tree_section::release(holder[0]));
  EXPECT_EQ(tree_section::kept(), before);
  EXPECT_FALSE(tree_section::release(part));  // released once only
  EXPECT_EQ(holder.size(), 2u);
  EXPECT_EQ(shape(holder[1]), "(x(x()))");
}

TEST(SyntaxSection, ASectionNotKeptGoesAtOnceAndAKeeperFreesTheSectionsItStillKeeps) {
  const std::size_t before = tree_section::kept();
  value part;
  {
    tree_storage outer;
    {
      tree_section failed;  // a part that did not match
      (void)chain(2);
    }
    const value after = chain(1);  // in `outer` again
    {
      tree_section unused;
      unused.keep(value());  // took nothing: nothing to keep
    }
    {
      tree_section empty;
      (void)chain(1);
      empty.keep(value());  // the shared empty clause is no part of it
    }
    EXPECT_EQ(tree_section::kept(), before);
    {
      tree_section section;
      part = chain(2);
      section.keep(part);
    }
    EXPECT_EQ(tree_section::kept(), before + 1);
    EXPECT_EQ(shape(after), "(x())");
  }  // closing `outer` frees the section it keeps
  EXPECT_EQ(tree_section::kept(), before);
  EXPECT_FALSE(tree_section::release(part));
}

#if defined(__SANITIZE_ADDRESS__)
#define SYNTAX_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SYNTAX_TEST_ADDRESS_SANITIZER 1
#endif
#endif

// A released section's memory is given back at once: a value read after its
// release reads unmapped memory (a block too large for a chunk of the
// section has a mapping of its own) or, under the address sanitizer, freed
// memory.
TEST(SyntaxSectionDeathTest, AValueReadAfterItsSectionWasReleasedIsAFault) {
  tree_storage outer;
  value part;
  const value* in_large_block = nullptr;
  const token* in_small_chunk = nullptr;
  {
    tree_section section;
    tree_array* list = part.get_tree_array();
    list->reserve(200000);  // one block larger than any chunk
    token t;
    t.kind = 1;
    t.value_ = "x";
    list->emplace_back(t);
    in_large_block = &(*list)[0];
    in_small_chunk = list->back().get_token();
    section.keep(part);
  }
  EXPECT_EQ(in_small_chunk->kind, 1);
  ASSERT_TRUE(tree_section::release(part));
  EXPECT_DEATH(
      {
        const volatile char* byte = reinterpret_cast<const volatile char*>(in_large_block);
        std::exit(*byte == 0 ? 2 : 3);
      },
      "");
#if defined(SYNTAX_TEST_ADDRESS_SANITIZER)
  EXPECT_DEATH(
      {
        const volatile std::uint8_t* kind = &in_small_chunk->kind;
        std::exit(*kind == 1 ? 2 : 3);
      },
      "use-after-free");
#endif
}

// ---------------------------------------------------------------- helpers

TEST(SyntaxHelpers, FindWordIsExact) {
  const char* const words[] = {"CPU", "OS", nullptr};
  EXPECT_TRUE(find_word(words, "OS"));
  EXPECT_FALSE(find_word(words, "os"));
  EXPECT_FALSE(find_word(words, "CP"));
}

TEST(SyntaxHelpers, DigraphsAndTrigraphs) {
  const struct {
    const char* text;
    int digraph;
    int trigraph;
  } cases[] = {{"<%", '{', -1}, {"%>", '}', -1}, {"<:", '[', -1}, {":>", ']', -1}, {"%:", '#', -1},
               {"<", -1, -1},   {"?\?=", -1, '#'}, {"?\?(", -1, '['}, {"?\?/", -1, '\\'}, {"?\?)", -1, ']'},
               {"?\?'", -1, '^'}, {"?\?<", -1, '{'}, {"?\?!", -1, '|'}, {"?\?>", -1, '}'}, {"?\?-", -1, '~'},
               {"?\?", -1, -1},  {"?\?a", -1, -1},  {"?=", -1, -1}};
  for (const auto& c : cases) {
    const std::string s = c.text;
    EXPECT_EQ(digraph(s.data(), s.data() + s.size()), c.digraph) << s;
    EXPECT_EQ(trigraph(s.data(), s.data() + s.size()), c.trigraph) << s;
  }
}

TEST(SyntaxHelpers, UniversalCharacterNames) {
  const struct {
    const char* text;
    long code;
    std::size_t length;
  } cases[] = {{"\\u00C0x", 0xC0, 6},     {"\\U0001F600", 0x1F600, 10}, {"?\?/u00e9", 0xE9, 8},
               {"\\u0024", 0x24, 6},      {"\\u0040", 0x40, 6},         {"\\u0060", 0x60, 6},
               {"\\u0041", -1, 0},        {"\\u009F", -1, 0},           {"\\uD800", -1, 0},
               {"\\uDFFF", -1, 0},        {"\\uE000", 0xE000, 6},       {"\\u00C", -1, 0},
               {"\\u00G0", -1, 0},        {"\\x00C0", -1, 0},           {"?u00C0", -1, 0},
               {"\\", -1, 0},             {"\\U000000C", -1, 0}};
  for (const auto& c : cases) {
    const std::string s = c.text;
    const char* stop = nullptr;
    EXPECT_EQ(universal_character(s.data(), s.data() + s.size(), stop), c.code) << s;
    if (c.code >= 0) {
      EXPECT_EQ(static_cast<std::size_t>(stop - s.data()), c.length) << s;
    }
  }
}

/// A separator that returns every non-blank character as a token of kind 1.
class char_separator : public separator {
public:
  int resets = 0;
  void reset() override { ++resets; }
  bool operator()(text::const_iterator& next, text::const_iterator end, token& result) override {
    while (next != end && (*next == ' ' || *next == '\n')) ++next;
    if (next == end) return false;
    result.kind = 1;
    result.value_ = std::string(1, *next);
    ++next;
    result.location = next.location();
    return true;
  }
};

TEST(SyntaxTokenize, RunsTheSeparatorOverTheWholeTextAfterOneReset) {
  const std::string chars = "a b\nc";
  const text source(chars.begin(), chars.end());
  char_separator sep;
  token_sequence seq;
  tokenize(source, sep, seq);
  EXPECT_EQ(sep.resets, 1);
  ASSERT_EQ(seq.size(), 3u);
  EXPECT_EQ(seq[2].value_, "c");
  EXPECT_EQ(seq[2].location.line_, 2);
}

}  // namespace
}  // namespace syntax
}  // namespace vorlane

namespace vorlane {
namespace syntax {
namespace {

TEST(SyntaxTokenText, DecimalNumbersAreHeldAsTheirValues) {
  struct row {
    const char* text;
    bool held;
    std::uint32_t value;
  } const rows[] = {{"0", true, 0},           {"7", true, 7},         {"2147483647", true, 2147483647u},
                    {"2147483648", false, 0}, {"007", false, 0},      {"12a", false, 0},
                    {"-1", false, 0},         {"99999999999", false, 0}};
  for (const row& r : rows) {
    const token_text t(r.text);
    std::uint32_t value = 1;
    EXPECT_EQ(t.is_number(value), r.held) << r.text;
    if (r.held) {
      EXPECT_EQ(value, r.value) << r.text;
    }
    // Either way the text reads as written, and equal texts are equal.
    EXPECT_EQ(t.str(), r.text);
    EXPECT_EQ(t, token_text(std::string(r.text)));
    token_text found;
    EXPECT_TRUE(token_text::find(r.text, std::strlen(r.text), found)) << r.text;
    EXPECT_EQ(found, t);
  }
  EXPECT_NE(token_text("10"), token_text("010"));
}

}  // namespace
}  // namespace syntax
}  // namespace vorlane
