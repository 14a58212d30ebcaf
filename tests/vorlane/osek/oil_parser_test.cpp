// Tests of the OIL grammar and parser: clause shapes of the tables, the
// syntax errors of the grammar's edge cases, the iterative list rules
// against the recursive tables, and very long and very deep inputs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_grammar.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax_list.hpp"

namespace vorlane {
namespace osek {
namespace {

using syntax::token;
using syntax::token_sequence;
using syntax::tree_array;
using syntax::value;

const std::string marker = "#        1 t.oil\n";

// Lexes a text for the parser. The text and the separator end with the call while the tokens are
// returned, so the tokens must stand without them. A lexical error throws from here, and
// parse_text therefore calls it inside its try block.
token_sequence lex(const std::string& input) {
  const std::string chars = marker + input;
  const syntax::text source(chars.begin(), chars.end());
  oil_syntax::separator sep(dravel_test::program_words());
  token_sequence seq;
  syntax::tokenize(source, sep, seq);
  return seq;
}

/// A value as text: tokens by their value, arrays in parentheses with the
/// values separated by blanks; a level of one-token parameters held as
/// token pairs is written as the levels it stands for, one a parameter
/// ("(NAME VALUE () rest)"). Walks the tree without recursion.
std::string shape(const value& root, bool lines = false) {
  std::string out;
  // With `lines`, a token is followed by "@" and its line (a shared token,
  // which has none, by "@0").
  const auto text = [lines](const token& t) {
    return lines ? t.value_.str() + "@" + std::to_string(t.location.line_) : t.value_.str();
  };
  // An array that is being written. A list keeps its rest inside its own level, so a long list is
  // also a deep tree; a stack of frames holds the open levels where recursion could exhaust the
  // call stack.
  struct frame {
    const tree_array* array;
    std::size_t next;
    std::size_t closers;  ///< the parentheses that close the frame
  };
  if (const token* t = root.get_token()) return text(*t);
  std::vector<frame> stack;
  // Writes the start of an array and leaves the rest to the main loop. For a level holding the
  // pairs A 1 and B 2 it writes "(A 1 () (B 2 ()" and leaves two parentheses to be closed by the
  // frame.
  const auto open = [&](const tree_array* a) {
    const syntax::token_pairs* pairs = a->empty() ? nullptr : a->front().get_token_pairs();
    out += "(";
    if (pairs == nullptr) {
      stack.push_back({a, 0, 1});
      return;
    }
    for (std::size_t i = 0; i < pairs->size(); ++i) {
      if (i > 0) out += " (";
      // A pair holds two tokens only, so the third value of the level it stands for is written as
      // the empty "()".
      out += text(pairs->first(i)) + " " + text(pairs->second(i)) + " ()";
    }
    // The rest follows the last pair's values.
    out += a->size() > 1 ? " " : "";
    // Value 0, the pairs, is already written, so the frame goes on at value 1. It owes one closing
    // parenthesis for each pair, as one was opened for each.
    stack.push_back({a, 1, pairs->size()});
  };
  open(root.get_tree_array());
  while (!stack.empty()) {
    frame& f = stack.back();
    // An empty array meets this test as soon as its frame is read, which writes it as "()".
    if (f.next == f.array->size()) {
      out += std::string(f.closers, ')');
      stack.pop_back();
      continue;
    }
    // A level with a single pair has one closer, just as a plain array has, so the first value
    // must be looked at too. front() is valid here because the array still has an unread value.
    // open() already wrote the blank before the rest of a pairs level, and the test below keeps a
    // second one out.
    const bool pairs_level = f.closers > 1 || f.array->front().get_token_pairs() != nullptr;
    if (f.next > 0 && !(pairs_level && f.next == 1)) out += " ";
    // The position moves on before open() runs, because open() pushes onto the stack and may move
    // the frames, after which f must not be used. v refers into the tree and stays valid.
    const value& v = (*f.array)[f.next++];
    if (const token* t = v.get_token()) {
      out += text(*t);
    } else {
      open(v.get_tree_array());
    }
  }
  return out;
}

/// The outcome of a parse: "ok " and the tree, or "failed", or "stopped",
/// followed by the diagnostics.
std::string parse_text(const std::string& input, bool object_definition = false, bool lines = false) {
  std::ostringstream err;
  set_diagnostic_stream(&err);
  std::string result;
  try {
    const token_sequence seq = lex(input);
    oil_parser p;
    value tree;
    const bool ok = object_definition ? p.parse_object_definition(seq.begin(), seq.end(), tree)
                                      : p.parse(seq.begin(), seq.end(), tree);
    // A false return means that the pattern did not match and nothing was thrown. Keeping "failed"
    // apart from "stopped" lets a test tell a quiet mismatch from an error that ended the parse.
    result = ok ? "ok " + shape(tree, lines) : "failed";
  } catch (const reporter::terminator&) {
    result = "stopped";
  }
  // The reporter holds a pointer to the local err, so the reset comes while that stream still
  // exists. The collected text is read from err afterwards.
  reset_reporter_for_tests();
  return result + (err.str().empty() ? "" : " | " + err.str());
}

// The grammar switches are static and outlive a test. TearDown puts them back to iterative lists
// and quick definitions, so a test that changes them cannot affect the next one, even when it ends
// early.
class OilParser : public ::testing::Test {
protected:
  void SetUp() override {
    reset_reporter_for_tests();
  }
  void TearDown() override {
    oil_grammar::use_recursive_lists(false);
    oil_grammar::use_quick_definitions(true);
    reset_reporter_for_tests();
  }
};

const std::string head = "OIL_VERSION = \"2.5\";\n";

TEST_F(OilParser, ClauseShapesOfAWholeFile) {
  const std::string input = head +
                            "IMPLEMENTATION Standard {\n"
                            "  CANDRV {\n"
                            "    UINT32 WITH_AUTO [0..7] BAUD[] = 3 : \"d\";\n"
                            "    CANDRV_TYPE LINK;\n"
                            "  };\n"
                            "};\n"
                            "CPU c {\n"
                            "  CANDRV d { BAUD = AUTO; LINK = e; };\n"
                            "  CANDRV e;\n"
                            "} : \"cpu\";\n";
  // An item of a definition list is type, WITH_AUTO, range, name, brackets, default and
  // description, with "()" for a part left out; the `=`, `:` and `;` of a definition are not kept.
  // Thus `CANDRV_TYPE LINK;` gives "(CANDRV_TYPE LINK () ())". Lists nest to the right: each level
  // holds an item and the rest, and the last rest is "()".
  EXPECT_EQ(parse_text(input),
            "ok ((OIL_VERSION = 2.5 () ;) "
            "(IMPLEMENTATION Standard { "
            "((CANDRV { "
            "((UINT32 (WITH_AUTO) (0 .. 7) BAUD ([ ]) 3 d) "
            "((CANDRV_TYPE LINK () ()) ())) "
            "} () ;) ()) } () ;) "
            "(CPU c { "
            "(((CANDRV d) { (BAUD AUTO () (LINK e () ())) } () ;) "
            "(((CANDRV e) () ;) ())) } cpu ;))");
}

TEST_F(OilParser, EnumAndBooleanDefinitions) {
  const std::string input = head +
                            "IMPLEMENTATION S {\n"
                            "  CANDRV {\n"
                            "    ENUM [A, B] KIND = A;\n"
                            "    BOOLEAN [TRUE { UINT32 X; }, FALSE] B;\n"
                            "  };\n"
                            "};\n"
                            "CPU c { };\n";
  // The enumerator list ends differently from the definition lists: its last level holds the item
  // alone, so `[A, B]` gives "((A () ()) ((B () ())))" without a closing "()". The boolean form is
  // flat: TRUE, its definitions and description, the comma, then the same for FALSE.
  EXPECT_EQ(parse_text(input),
            "ok ((OIL_VERSION = 2.5 () ;) (IMPLEMENTATION S { ((CANDRV { "
            "((ENUM () ([ ((A () ()) ((B () ()))) ]) KIND () A ()) "
            "((BOOLEAN () ([ TRUE ((UINT32 () () X () () ()) ()) () , FALSE () () ]) "
            "B () () ()) ())) } () ;) ()) } () ;) (CPU c { () } () ;))");
}

TEST_F(OilParser, SyntaxErrorsOfTheGrammar) {
  const std::string impl = "IMPLEMENTATION S {\n  CANDRV {\n";
  const struct {
    std::string input;
    std::string outcome;
  } cases[] = {
      {"", "stopped | dravel: error: syntax error before `EOF'\n"},
      {head + "CPU c { };\n", "stopped | dravel: t.oil:2: error: missing `IMPLEMENTATION' before CPU\n"},
      {"OIL_VERSION = 2.5;", "stopped | dravel: t.oil:1: error: syntax error before `2.5'\n"},
      {head + impl + "  };\n};\nCPU c {\n  CANDRV d { A = 1\n  };\n};\n",
       "stopped | dravel: t.oil:8: error: syntax error before `}'\n"},
      {head + impl + "    UINT32 [1 X] A;\n", "stopped | dravel: t.oil:4: error: syntax error before `X'\n"},
      // The range form fails silently at X (a failing rule element never
      // reports); the list form then commits at its closing bracket.
      {head + impl + "    UINT32 [1 .. X] A;\n", "stopped | dravel: t.oil:4: error: syntax error before `..'\n"},
      {head + impl + "    UINT32 [1, 2,\n", "stopped | dravel: t.oil:5: error: syntax error before `EOF'\n"},
      {head + impl + "    FLOAT [1 .. 2] A;\n", "stopped | dravel: t.oil:4: error: syntax error before `1'\n"},
      {head + impl + "    UINT32 A[ 1;\n", "stopped | dravel: t.oil:4: error: syntax error before `1'\n"},
      // A definition that fails inside (silently) ends the list; the
      // committed object-type spec then expects its closing brace.
      {head + impl + "    STRING = \"x\";\n", "stopped | dravel: t.oil:4: error: syntax error before `STRING'\n"},
      {head + impl + "    BOOLEAN [FALSE, TRUE] B;\n",
       "stopped | dravel: t.oil:4: error: missing `TRUE' before FALSE\n"},
      {head + impl + "    CANDRV_TYPE ;\n", "stopped | dravel: t.oil:4: error: syntax error before `CANDRV_TYPE'\n"},
      {head + impl + "    ENUM A;\n", "stopped | dravel: t.oil:4: error: syntax error before `A'\n"},
      {head + "IMPLEMENTATION S { CANDRV };", "stopped | dravel: t.oil:2: error: syntax error before `}'\n"},
      {head + "IMPLEMENTATION S { };\nCPU c {\n  CANDRV d {\n",
       "stopped | dravel: t.oil:5: error: syntax error before `EOF'\n"},
      {head + "IMPLEMENTATION S { };\nCPU c {\n  CANDRV ;\n", "stopped | dravel: t.oil:4: error: syntax error before `;'\n"},
      {head + "IMPLEMENTATION S { };\nCPU c {\n  CANDRV d { A = B { C = 1; }; }\n",
       "stopped | dravel: t.oil:5: error: syntax error before `EOF'\n"},
      {head + "IMPLEMENTATION S { };\nCPU c { } : ;", "stopped | dravel: t.oil:3: error: syntax error before `;'\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_text(c.input), c.outcome) << c.input;
}

// The trailing tokens would be a syntax error anywhere inside the file. The parse must end at the
// semicolon of the CPU section, giving the same tree as without them and no diagnostic.
TEST_F(OilParser, TokensAfterTheCpuSectionAreIgnored) {
  EXPECT_EQ(parse_text(head + "IMPLEMENTATION S { };\nCPU c { };\n} ] CPU x"),
            "ok ((OIL_VERSION = 2.5 () ;) (IMPLEMENTATION S { () } () ;) (CPU c { () } () ;))");
}

TEST_F(OilParser, AttributeValuesAndDefaults) {
  const std::string input = head +
                            "IMPLEMENTATION S { CANDRV {\n"
                            "  FLOAT [1.0 .. 2.5] F = 3;\n"
                            "  STRING S = NO_DEFAULT;\n"
                            "  INT64 [1, 0x2, -3] J = AUTO;\n"
                            "  SYMBOLNAME CANDRV[];\n"
                            "}; };\n"
                            "CPU c { CANDRV d { A = TRUE { B = 1.5; }; C = \"s\"; D = FALSE; E = N { }; F = 0x1; }; };\n";
  // A value list has one more level than a range: `[1, 0x2, -3]` gives "((1 (0x2 (-3))))" where
  // `[1.0 .. 2.5]` gives "(1.0 .. 2.5)". A value with braces becomes a group such as "(N { () })",
  // while a plain value stays a bare token. An object type word may also serve as an attribute
  // name, as in `SYMBOLNAME CANDRV[]`.
  EXPECT_EQ(parse_text(input),
            "ok ((OIL_VERSION = 2.5 () ;) (IMPLEMENTATION S { ((CANDRV { "
            "((FLOAT () (1.0 .. 2.5) F () 3 ()) "
            "((STRING () S () NO_DEFAULT ()) "
            "((INT64 () ((1 (0x2 (-3)))) J () AUTO ()) "
            "((SYMBOLNAME () CANDRV ([ ]) () ()) ())))) } () ;) ()) } () ;) "
            "(CPU c { (((CANDRV d) { (A (TRUE { (B 1.5 () ()) }) () "
            "(C s () (D FALSE () (E (N { () }) () "
            "(F 0x1 () ()))))) } () ;) ()) } () ;))");
}

TEST_F(OilParser, ObjectDefinitionAlone) {
  EXPECT_EQ(parse_text("CANDRV d { A = 1; } : \"x\";", true),
            "ok ((CANDRV d) { (A 1 () ()) } x ;)");
  EXPECT_EQ(parse_text("CANDRV d;", true), "ok ((CANDRV d) () ;)");
  // A plain name is no object type, so the pattern fails at its first token, before it commits,
  // and no diagnostic is written.
  EXPECT_EQ(parse_text("A = 1;", true), "failed");
  // The tokens end before the pattern commits: the part matched so far.
  EXPECT_EQ(parse_text("CANDRV d", true), "ok ((CANDRV d))");
  EXPECT_EQ(parse_text("CANDRV d {", true), "stopped | dravel: t.oil:2: error: syntax error before `EOF'\n");
}

// The recursive tables serve as the reference. Shapes are taken with line numbers, so the two ways
// must agree on the location of every token in the tree as well as on the outcome and the
// diagnostics.
TEST_F(OilParser, IterativeListsGiveTheTreesOfTheRecursiveTables) {
  const std::string impl = head + "IMPLEMENTATION S {\n";
  // Broken and cut-off inputs stand beside valid ones because the two ways must also stop at the
  // same token with the same message.
  const std::string inputs[] = {
      impl + "};\nCPU c { };",
      impl + "CANDRV { }; IPDU { UINT32 A; UINT32 [1, 2, 3] B; ENUM [X, Y { UINT32 Z; }, W] E; };\n};\nCPU c {\n"
             "CANDRV a; CANDRV b { }; IPDU i { A = 1; E = Y { Z = 2; }; B = 3; };\n};",
      impl + "CANDRV { UINT32 [1, 2,] A; };",
      impl + "CANDRV { UINT32 [1 2] A; };",
      impl + "CANDRV { ENUM [A, B,] E; };",
      impl + "CANDRV { ENUM [A, B, ] E; }; }; CPU c { };",
      impl + "CANDRV { ENUM [A,",
      impl + "CANDRV { UINT32 [1,",
      impl + "CANDRV { UINT32 A;",
      impl + "CANDRV { BOOLEAN [TRUE { UINT32 A; UINT32 B; }, FALSE { }] F; };\n}; CPU c { CANDRV d { F = TRUE { A = 1; }; }; };",
      impl + "}; CPU c { CANDRV d { A = 1; B = 2; } CANDRV e; };",
      // Every one-token value, and the forms beside them, as the quick path and the tables see them.
      impl + "}; CPU c { CANDRV d { A = 1; B = 0x2; C = N; D = TRUE; E = 1.5; F = \"s\"; G = AUTO; CANDRV = -3;\n"
             "H = N { }; I = 1 : \"d\"; J = FALSE { K = 2; }; }; };",
      impl + "}; CPU c { CANDRV d { A = 1; L = ; }; };",
      impl + "}; CPU c { CANDRV d { A = 1; M = 1 N = 2; }; };",
      impl + "}; CPU c { CANDRV d { A = 1; B = 2",
      impl + "}; CPU c { CANDRV d; CANDRV",
      // Every part of the definitions the quick path reads, and forms it leaves to the tables.
      impl + "CANDRV {\n UINT32 A;\n INT32 WITH_AUTO [0..0x7F] B[] = 3 : \"b\";\n UINT64 [1..\n2] C = 0x10;\n"
             " INT64 WITH_AUTO D = AUTO;\n UINT32 E = NO_DEFAULT : \"e\";\n STRING F = \"f\";\n"
             " DATATYPE WITH_AUTO G[] = AUTO;\n SYMBOLNAME H = NO_DEFAULT;\n STRING CANDRV : \"i\";\n"
             " UINT32 [1, 2] J;\n UINT32 [3] K;\n FLOAT N = 1.5;\n BOOLEAN O = TRUE;\n};\n};\nCPU c { };",
      impl + "CANDRV { UINT32 [1..2, 3] K; };\n}; CPU c { };",
      impl + "CANDRV { UINT32 L = \"l\"; };\n}; CPU c { };",
      impl + "CANDRV { STRING M = 1; };\n}; CPU c { };",
      impl + "CANDRV { UINT32 P[ ; };\n}; CPU c { };",
      impl + "CANDRV { UINT32 A = 1 : \"a\"",
      impl + "CANDRV { UINT32 WITH_AUTO [0..1] A",
      impl + "CANDRV { STRING A = ; };\n}; CPU c { };",
      // Enumerators, as the quick path and the tables read them.
      impl + "CANDRV { ENUM [\n A,\n B { UINT32 X; } : \"b\",\n C : \"c\",\n D { },\n"
             " E { UINT32 Y;\n ENUM [P { UINT32 Q; }, R] S; }\n] M : \"m\"; };\n}; CPU c { };",
      impl + "CANDRV { ENUM [A { UINT32 X; ] E; };\n}; CPU c { };",
      impl + "CANDRV { ENUM [A { UINT32 X; } : 5] E; };\n}; CPU c { };",
      impl + "CANDRV { ENUM [A { UINT32 X; } : \"a\"",
      impl + "CANDRV { ENUM [A { UINT32 X; }",
      impl + "CANDRV { ENUM [A { UINT32 X;",
      impl + "CANDRV { ENUM [A { B C }] E; };\n}; CPU c { };",
      // Values with nested parameters, as the quick path and the tables read them.
      impl + "}; CPU c { CANDRV d {\n A = X { B = 1; C = Y {\n D = 2; }; } : \"a\";\n E = TRUE { F = 1; };\n"
             " G = FALSE { };\n H = Z { I = J { }; K = 3; };\n}; };",
      impl + "}; CPU c { CANDRV d { A = X { B = 1; 5 }; }; };",
      impl + "}; CPU c { CANDRV d { A = X { B = 1; } C; }; };",
      impl + "}; CPU c { CANDRV d { A = X { B = 1; } : 7; }; };",
      impl + "}; CPU c { CANDRV d { A = X { B = 1; }",
      impl + "}; CPU c { CANDRV d { A = X { B = 1;",
      impl + "}; CPU c { CANDRV d { A = 1 { B = 1; }; }; };",
  };
  for (const std::string& in : inputs) {
    oil_grammar::use_recursive_lists(true);
    const std::string recursive = parse_text(in, false, true);
    oil_grammar::use_recursive_lists(false);
    EXPECT_EQ(parse_text(in, false, true), recursive) << in;
  }
  // The quick paths of the definitions reach the nesting limit at the same
  // token as the tables (one enumerator and its definitions a line).
  std::string deep = impl + "CANDRV {\n";
  // Each round opens two enumerators, A and B, so 1000 rounds nest 2000 deep. The second loop
  // closes B's enumeration as F and then A's as E.
  for (int i = 0; i < 1000; ++i) deep += "ENUM [A { UINT32 X; ENUM [B {\n";
  for (int i = 0; i < 1000; ++i) deep += "}] F; }] E;\n";
  oil_grammar::use_quick_definitions(false);
  const std::string tables = parse_text(deep, false, true);
  oil_grammar::use_quick_definitions(true);
  EXPECT_EQ(parse_text(deep, false, true), tables);
  // Equal outcomes alone would also hold if both ways stopped at some other error, so the test
  // makes sure that the limit was really reached.
  EXPECT_NE(tables.find("too much nesting level"), std::string::npos) << tables;
  std::string values = impl + "}; CPU c { CANDRV d {\n";
  // Each round nests two values, B and E, with the one-token parameter `C = 1` between them, so
  // plain and nested parameters take turns on the way to the limit.
  for (int i = 0; i < 1000; ++i) values += "A = B { C = 1; D = E {\n";
  for (int i = 0; i < 1000; ++i) values += "}; };\n";
  oil_grammar::use_quick_definitions(false);
  const std::string value_tables = parse_text(values, false, true);
  oil_grammar::use_quick_definitions(true);
  EXPECT_EQ(parse_text(values, false, true), value_tables);
  EXPECT_NE(value_tables.find("too much nesting level"), std::string::npos) << value_tables;
}

/// Counts the levels of a list chain (`width` values per level, the rest
/// last; empty at the end).
long chain_length(const value& list, std::size_t width = 2) {
  long n = 0;
  const tree_array* level = list.get_tree_array();
  // A level of another size ends the count: the empty rest of the last item does so for a list of
  // item and rest. A token in the place of the rest yields a null pointer and ends it too. For "(x
  // (y ()))" the result is 2.
  while (level != nullptr && level->size() == width) {
    ++n;
    level = (*level)[width - 1].get_tree_array();
  }
  return n;
}

TEST_F(OilParser, LongListsParseWithoutRecursion) {
  std::string cpu;
  cpu.reserve(200000 * 12);
  for (int i = 0; i < 200000; ++i) cpu += "P" + std::to_string(i) + " = 1;\n";
  std::string defs;
  for (int i = 0; i < 100000; ++i) defs += "UINT32 D" + std::to_string(i) + ";\n";
  const std::string input = head + "IMPLEMENTATION S { CANDRV {\n" + defs + "}; };\nCPU c { CANDRV d {\n" + cpu + "}; };\n";
  const token_sequence seq = lex(input);
  oil_parser p;
  value tree;
  // The lines below dereference parts of the tree without checks, so a failed parse must end the
  // test here.
  ASSERT_TRUE(p.parse(seq.begin(), seq.end(), tree));
  const tree_array& file = *tree.get_tree_array();
  // The indexes follow the clause shapes. In "(IMPLEMENTATION S { list } () ;)" value 3 is the
  // list and its value 0 the first object type, "(CANDRV { definitions } () ;)", whose value 2 is
  // the definition list.
  const tree_array& spec = *(*(*file[1].get_tree_array())[3].get_tree_array())[0].get_tree_array();
  EXPECT_EQ(chain_length(spec[2]), 100000);
  const tree_array& object = *(*(*file[2].get_tree_array())[3].get_tree_array())[0].get_tree_array();
  long parameters = 0;
  // Parameters are counted through for_each_item and not with chain_length, since one level may
  // hold many parameters as token pairs and levels would then not equal parameters.
  for_each_item(array_of(object[2]), list_form::parameters, [&](const value&) { ++parameters; });
  EXPECT_EQ(parameters, 200000);
}

TEST_F(OilParser, TokensOfALongObjectAreGivenUpAsItParses) {
  // 200,000 parameters of one object: over 12 MB of tokens, given up in
  // pieces behind the matcher inside the object (under the address
  // sanitizer a piece given up is unmapped, so reading it again faults).
  std::string cpu;
  // The names repeat after 97 but the values are all different, so a lost, doubled or misplaced
  // parameter changes the shape. The object e behind the long one shows that the parse goes on
  // correctly after it.
  for (int i = 0; i < 200000; ++i) cpu += "P" + std::to_string(i % 97) + " = " + std::to_string(i) + ";\n";
  const std::string input = head + "IMPLEMENTATION S { };\nCPU c { CANDRV d {\n" + cpu + "}; CANDRV e { X = 1; }; };\n";
  // The shape from an ordinary parse is the reference. It is kept as a string, so the tokens and
  // the tree of that run are gone before the second run starts.
  std::string kept;
  {
    token_sequence seq = lex(input);
    value tree;
    ASSERT_TRUE(oil_parser().parse(seq.begin(), seq.end(), tree));
    kept = shape(tree);
  }
  // The storage is declared before the tokens and the tree, so it is destroyed after both.
  syntax::tree_storage storage;
  token_sequence seq = lex(input);
  value tree;
  {
    syntax::match_input releasing(seq.begin(), seq.end());
    // This has to come before the parse and has to name the very sequence whose range the input
    // was built from, as its tokens are what is given up.
    releasing.give_up_behind(seq);
    ASSERT_TRUE(oil_parser().parse(releasing, tree));
  }
  // The shape is written after the input is gone and its tokens were given up, so it also shows
  // that the tree does not depend on them.
  EXPECT_EQ(shape(tree), kept);
}

// Neither text closes a brace, yet the parse must stop at the nesting limit long before it reaches
// the end. The message speaks of definitions for nested values too.
TEST_F(OilParser, DeepNestingEndsWithTheNestingError) {
  const int depth = 100000;
  std::string enums;
  for (int i = 0; i < depth; ++i) enums += "ENUM [A {\n";
  std::string values;
  for (int i = 0; i < depth; ++i) values += "A = B {\n";
  const std::string inputs[] = {
      head + "IMPLEMENTATION S { CANDRV {\n" + enums,
      head + "IMPLEMENTATION S { }; CPU c { CANDRV d {\n" + values,
  };
  for (const std::string& in : inputs) {
    const std::string outcome = parse_text(in);
    // Only the start and the message are compared, so the test does not fix the line at which the
    // limit is met. The 20 characters reach up to the "t." of t.oil.
    EXPECT_EQ(outcome.substr(0, 20), "stopped | dravel: t.") << outcome.substr(0, 200);
    EXPECT_NE(outcome.find(": fatal error: too much nesting level for definitions\n"), std::string::npos)
        << outcome.substr(0, 200);
  }
  // Nesting well inside the limit parses.
  std::string moderate = head + "IMPLEMENTATION S { CANDRV {\n";
  // Fifty enumerators are opened and closed again around a single definition. This guards against
  // a limit so low that it would refuse ordinary nesting.
  for (int i = 0; i < 50; ++i) moderate += "ENUM [A {\n";
  moderate += "UINT32 X;\n";
  for (int i = 0; i < 50; ++i) moderate += "}] E;\n";
  moderate += "}; };\nCPU c { };\n";
  EXPECT_EQ(parse_text(moderate).substr(0, 3), "ok ");
}

}  // namespace
}  // namespace osek
}  // namespace vorlane
