// Tests of the clause views and the list walker: a file holding every
// clause form is parsed (by the iterative list rules and by the recursive
// tables) and read back through the views alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_grammar.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {
namespace {

using syntax::tree_array;
using syntax::value;

/// " : text" for a written description, nothing otherwise.
std::string described(const value& v) {
  const description_clause d(v);
  return d.empty() ? "" : " : " + d.text()->value_.str();
}

// Declared early because list_nested and list_definitions call each other: definitions may hold
// enumerators or branches that hold definitions again.
void list_definitions(const tree_array& list, const std::string& indent, std::ostream& out);

/// The nested definitions of an enumerator or branch, when written.
void list_nested(const tree_array& part, const std::string& indent, std::ostream& out) {
  const nested_definitions_clause nested(part);
  // An enumerator or branch may be written without nested definitions, and the list is read only
  // when it is there.
  if (nested.has_definitions()) list_definitions(nested.definitions(), indent + "  ", out);
}

void list_definitions(const tree_array& list, const std::string& indent, std::ostream& out) {
  for_each_item(list, list_form::plain, [&](const value& item) {
    const tree_array& d = array_of(item);
    // The kind of the first token tells the two forms apart. It must be tested before a view is
    // made, as references and attributes are read through different views.
    if (required_token(d).kind == oil_syntax::reference_type) {
      const ref_def_clause r(d);
      out << indent << r.keyword().value_ << ' ' << r.name().value_
          << (array_of(r.multiple()).empty() ? "" : "[]") << described(r.description()) << '\n';
      // Ends the handling of this item only; the walk goes on with the next definition.
      return;
    }
    const attr_def_clause a(d);
    const std::string& type = required_token(d).value_;
    // WITH_AUTO and the brackets are optional parts that hold an empty array when they are not
    // written, so each test for emptiness stands for "was it written".
    out << indent << type << (a.with_auto().empty() ? "" : " WITH_AUTO") << ' '
        << required_token(a.name_part()).value_ << (array_of(a.multiple()).empty() ? "" : "[]");
    if (const syntax::token* t = a.default_token()) out << " = " << t->value_;
    out << described(a.description());
    // The type part is read only for definitions of seven parts, and the type's name then picks
    // the view: enumeration, branches or, for the remaining types, a range. The line break comes
    // before the walk because each enumerator gets a line of its own.
    if (d.size() == 7 && type == "ENUM") {
      out << '\n';
      for_each_item(enumeration_clause(a.type_part()).enumerators(), list_form::separated, [&](const value& e) {
        const enumerator_clause en(array_of(e));
        out << indent << "  " << en.name()->value_ << described(en.description()) << '\n';
        // The pointer is null for an enumerator without nested definitions, such as B in the test
        // input.
        if (en.nested() != nullptr) list_nested(*en.nested(), indent + "  ", out);
      });
    } else if (d.size() == 7 && type == "BOOLEAN") {
      out << '\n';
      const bool_values_clause b(a.type_part());
      // A BOOLEAN without branches is done after its own line, which has already been ended above.
      if (b.empty()) return;
      for (const auto& branch : {b.true_branch(), b.false_branch()}) {
        out << indent << "  " << required_token(branch.keyword).value_ << described(branch.description) << '\n';
        list_nested(array_of(branch.definitions), indent + "  ", out);
      }
    } else if (d.size() == 7) {
      const range_clause range(a.type_part());
      // A range has three forms: bounds such as [0 .. 0x7], a list such as [1, 0x2, -3], or
      // nothing. Numbers are printed as they were written, so 0x7 is not turned into 7. The range
      // comes after default and description because it is listed last.
      if (range.has_bounds()) {
        out << " [" << range.lower().value_ << ' ' << range.dots().value_ << ' ' << range.upper().value_ << ']';
      } else if (!range.empty()) {
        out << " [";
        // Each number brings its own leading blank and the commas are not printed, so the list
        // reads "[ 1 0x2 -3 ]".
        for_each_item(range.numbers(), list_form::separated,
                      [&](const value& n) { out << ' ' << required_token(n).value_; });
        out << " ]";
      }
      out << '\n';
    } else {
      out << '\n';
    }
  });
}

void list_parameters(const tree_array& list, const std::string& indent, std::ostream& out) {
  for_each_item(list, list_form::parameters, [&](const value& item) {
    const parameter_clause p(array_of(item));
    out << indent << p.name()->value_ << " = " << required_token(p.value_part()).value_
        << (p.holds_number() ? " (number)" : "") << described(p.description()) << '\n';
    const syntax::token* t = p.value();
    // Only a name or a boolean can carry nested parameters, so other values end here, before the
    // views that look inside the value are made.
    if (t->kind != oil_syntax::name && t->kind != oil_syntax::boolean) return;
    const value_part_clause part(p.value_part());
    const attribute_value_clause v(array_of(part.value()));
    // Calls itself for parameters inside a chosen enumerator or branch, two blanks further in:
    // KIND = A is followed by X = 4.
    if (v.has_nested()) list_parameters(v.parameters(), indent + "  ", out);
  });
}

/// The file read back through the views, one line per clause.
std::string listing(const std::string& input) {
  const std::string chars = "#        1 t.oil\n" + input;
  const syntax::text source(chars.begin(), chars.end());
  oil_syntax::separator sep(dravel_test::program_words());
  syntax::token_sequence tokens;
  syntax::tokenize(source, sep, tokens);
  oil_parser parser;
  value tree;
  // The word matches no expected listing, so a parse error shows up as an ordinary failed
  // comparison.
  if (!parser.parse(tokens.begin(), tokens.end(), tree)) return "failed";

  std::ostringstream out;
  const file_clause file(array_of(tree));
  const version_clause version(array_of(file.version()));
  // The '=' and ';' are printed from their tokens, unlike the fixed " = " of the other lines, so
  // the views onto the punctuation are tested as well.
  out << version.keyword()->value_ << ' ' << version.assign()->value_ << ' ' << version.version()->value_
      << described(version.description()) << version.semicolon()->value_ << '\n';
  const section_clause implementation(array_of(file.implementation()));
  out << implementation.keyword().value_ << ' ' << implementation.name().value_
      << described(implementation.description()) << '\n';
  for_each_item(implementation.list(), list_form::plain, [&](const value& item) {
    const spec_clause spec(array_of(item));
    out << "  " << spec.keyword().value_ << described(spec.description()) << '\n';
    list_definitions(spec.definitions(), "    ", out);
  });
  const section_clause cpu(array_of(file.cpu()));
  out << cpu.keyword().value_ << ' ' << cpu.name().value_ << described(cpu.description()) << '\n';
  for_each_item(cpu.list(), list_form::plain, [&](const value& item) {
    const object_definition_clause o(array_of(item));
    // The object name part and the type both yield the type's keyword, which is why the listing
    // shows CANDRV twice before the object's own name.
    out << "  " << required_token(o.object_name()).value_ << ' ' << o.type().value_ << ' ' << o.name().value_
        << (o.has_body() ? " {}" : "") << described(o.description()) << '\n';
    // Also called for an object without a body, such as e. Its parameter list then has no items
    // and nothing is printed.
    list_parameters(o.parameters(), "    ", out);
  });
  return out.str();
}

class OilClauses : public ::testing::Test {
protected:
  void SetUp() override {
    reset_reporter_for_tests();
  }
  void TearDown() override {
    // The switch is shared by the whole process. It is put back here so that later tests parse
    // with the iterative rules again, whatever the last test did.
    oil_grammar::use_recursive_lists(false);
    reset_reporter_for_tests();
  }
};

TEST_F(OilClauses, EveryFormReadsBackThroughTheViews) {
  // Covers the three range forms, nested definitions in enumerators and branches, and descriptions
  // at each level. The object keyword CANDRV also serves as an attribute name, which the parser
  // has to accept.
  const std::string input =
      "OIL_VERSION = \"2.5\" : \"v\";\n"
      "IMPLEMENTATION Standard {\n"
      "  CANDRV {\n"
      "    UINT32 WITH_AUTO [0 .. 0x7] BAUD[] = 3 : \"baud\";\n"
      "    INT64 [1, 0x2, -3] J = AUTO;\n"
      "    FLOAT [1.0 .. 2.5] F = 2;\n"
      "    ENUM [A { UINT32 X = 1; } : \"a\", B] KIND = A;\n"
      "    BOOLEAN [TRUE { STRING S; CANDRV_TYPE R; } : \"t\", FALSE : \"f\"] FLAG = TRUE;\n"
      "    BOOLEAN PLAIN;\n"
      "    STRING NAME = NO_DEFAULT;\n"
      "    SYMBOLNAME CANDRV[];\n"
      "    CANDRV_TYPE LINK[] : \"l\";\n"
      "  } : \"spec\";\n"
      "};\n"
      "CPU c {\n"
      "  CANDRV d { BAUD = 0x2 : \"two\"; KIND = A { X = 4; }; FLAG = TRUE { S = \"s\"; R = e; }; LINK = e; };\n"
      "  CANDRV e : \"bare\";\n"
      "} : \"cpu\";\n";
  // The listing drops quotes and commas and puts each range behind the default, so it is not a
  // copy of the input. It shows what the views return, which makes a wrongly chosen part visible.
  const std::string expected =
      "OIL_VERSION = 2.5 : v;\n"
      "IMPLEMENTATION Standard\n"
      "  CANDRV : spec\n"
      "    UINT32 WITH_AUTO BAUD[] = 3 : baud [0 .. 0x7]\n"
      "    INT64 J = AUTO [ 1 0x2 -3 ]\n"
      "    FLOAT F = 2 [1.0 .. 2.5]\n"
      "    ENUM KIND = A\n"
      "      A : a\n"
      "        UINT32 X = 1\n"
      "      B\n"
      "    BOOLEAN FLAG = TRUE\n"
      "      TRUE : t\n"
      "        STRING S\n"
      "        CANDRV_TYPE R\n"
      "      FALSE : f\n"
      "    BOOLEAN PLAIN\n"
      "    STRING NAME = NO_DEFAULT\n"
      "    SYMBOLNAME CANDRV[]\n"
      "    CANDRV_TYPE LINK[] : l\n"
      "CPU c : cpu\n"
      "  CANDRV CANDRV d {}\n"
      "    BAUD = 0x2 (number) : two\n"
      "    KIND = A\n"
      "      X = 4 (number)\n"
      "    FLAG = TRUE\n"
      "      S = s\n"
      "      R = e\n"
      "    LINK = e\n"
      "  CANDRV CANDRV e : bare\n";
  EXPECT_EQ(listing(input), expected);
  // The same text is read again with the other set of list rules. Since the expected listing is
  // shared, both sets must give trees that look alike through the views.
  oil_grammar::use_recursive_lists(true);
  EXPECT_EQ(listing(input), expected);
}

TEST_F(OilClauses, EmptyListsWalkNoItem) {
  // The braces hold nothing in the spec and in the object, but the object still counts as having a
  // body and prints " {}".
  const std::string expected = "OIL_VERSION = 2.5;\nIMPLEMENTATION S\n  CANDRV\nCPU c\n  CANDRV CANDRV d {}\n";
  const std::string input = "OIL_VERSION = \"2.5\";\nIMPLEMENTATION S { CANDRV { }; };\nCPU c { CANDRV d { }; };\n";
  EXPECT_EQ(listing(input), expected);
  // An empty list could easily take a different shape in the recursive tables, so it is read with
  // both sets of rules too.
  oil_grammar::use_recursive_lists(true);
  EXPECT_EQ(listing(input), expected);
}

}  // namespace
}  // namespace osek
}  // namespace vorlane
