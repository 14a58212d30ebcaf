// Building the IMPLEMENTATION and CPU sections from parsed OIL texts: the
// diagnostics with their locations, defaults, AUTO, multiplicity, the fill
// of repeated values, nested ENUM and BOOLEAN parameters, references and
// the accessors the modules use.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <sstream>
#include <tuple>
#include <vector>

#include "tests/vorlane/osek/model_fixture.hpp"
#include "vorlane/osek/oil_boolean.hpp"
#include "vorlane/osek/oil_enum.hpp"
#include "vorlane/osek/oil_integer.hpp"

namespace model_test {
namespace {

using namespace vorlane;
using namespace vorlane::osek;

// One faulty text and the complete output it must give. The label becomes the test name; specs and
// objects are the bodies placed in the IMPLEMENTATION and CPU sections. The build stops at its
// first error, so each case expects a single message.
struct error_case {
  const char* label;
  const char* specs;
  const char* objects;
  const char* diagnostics;
};

// Spec lines start at line 3, object lines at the line after the specs
// and "};" and "CPU c {".
const error_case error_cases[] = {
    {"spec redefinition", "CANDRV { };\nCANDRV { };", "", "dravel: unknown:4: error: redefinition of `CANDRV'\n"},
    {"definition redefinition", "CANDRV {\n UINT32 X;\n UINT32 X;\n};", "",
     "dravel: unknown:5: error: redefinition of `X'\n"},
    {"default AUTO without WITH_AUTO", "CANDRV {\n UINT32 X =\n AUTO; };", "",
     "dravel: unknown:5: error: cannot specify `AUTO' without `WITH_AUTO'\n"},
    {"default outside range", "CANDRV { UINT32 [1..10] X =\n 20; };", "", "dravel: unknown:4: error: `20' is out of range\n"},
    {"default outside list", "CANDRV { UINT32 [1, 3, 5] X = 4; };", "", "dravel: unknown:3: error: `4' is out of range\n"},
    {"integer upper below lower", "CANDRV { UINT32 [10\n..\n1] X; };", "",
     "dravel: unknown:4: error: upper bound is less than lower bound\n"},
    {"float upper below lower", "CANDRV { FLOAT [1.5\n..\n0.5] X; };", "",
     "dravel: unknown:5: error: upper bound is less than lower bound\n"},
    {"float bound not representable", "CANDRV { FLOAT [1.0 .. 1e39] X; };", "",
     "dravel: unknown:3: error: `1e39' is out of range\n"},
    {"float default too large", "CANDRV { FLOAT X = 1e39; };", "", "dravel: unknown:3: error: `1e39' is out of range\n"},
    {"datatype reserved", "CANDRV {\n DATATYPE T =\n \"void\"; };", "",
     "dravel: unknown:4: error: `void' is reserved word in language C++\n"},
    {"datatype with space", "CANDRV {\n DATATYPE T =\n \"int x\"; };", "",
     "dravel: unknown:4: error: invalid datatype value `int x'\n"},
    {"datatype with digit first", "CANDRV {\n DATATYPE T =\n \"9abc\"; };", "",
     "dravel: unknown:4: error: invalid attribute value `9abc'\n"},
    {"enumerator redefinition", "CANDRV { ENUM [A,\n A] M; };", "", "dravel: error: redefinition of `A'\n"},
    {"nested definition redefinition", "CANDRV { ENUM [A { UINT32 X;\n UINT32 X; }] M; };", "",
     "dravel: unknown:4: error: redefinition of `X'\n"},
    {"keyword without builder", "CANDRV { };\nCANCOMMON { };", "", "dravel: unknown:4: error: no builder for `CANCOMMON'\n"},
    {"reference keyword without builder", "CANDRV {\n CANNM_TYPE N; };", "", "dravel: unknown:4: error: no builder for `CANNM_TYPE'\n"},
    {"undefined attribute", "CANDRV { UINT32 X = 1; };", "CANDRV d {\n X = 2;\n Y = 3; };",
     "dravel: unknown:8: error: undefined attribute `Y'\n"},
    {"missing parameter at the object", "CANDRV { UINT32 X; };", "CANDRV d {\n};",
     "dravel: unknown:6: error: `d' does not have a parameter `X'\n"},
    {"missing reference", "CANDRV { CANDRV_TYPE R; };", "CANDRV d;",
     "dravel: unknown:6: error: `d' does not have a parameter `R'\n"},
    {"single value repeated", "CANDRV { UINT32 B = 0; };", "CANDRV d {\n B = 1;\n B = 2; };",
     "dravel: unknown:8: error: redefinition of `B'\n"},
    {"object redefinition", "CANDRV { };\nCANNM { };", "CANDRV d { };\nCANNM\n d;",
     "dravel: unknown:9: error: redefinition of `d'\n"},
    {"object type without spec", "CANDRV { };", "CANNM n;",
     "dravel: unknown:6: error: object type `CANNM' is not defined in IMPLEMENTATION\n"},
    {"object type without builder", "CANDRV { };", "CANCOMMON x;", "dravel: unknown:6: error: no builder for `CANCOMMON'\n"},
    {"value AUTO without WITH_AUTO", "CANDRV { UINT32 X = 1; };", "CANDRV d { X =\n AUTO; };",
     "dravel: unknown:7: error: cannot specify `AUTO' without `WITH_AUTO'\n"},
    {"unsigned negative", "CANDRV { UINT32 X; };", "CANDRV d { X = -1; };", "dravel: unknown:6: error: `-1' is out of range\n"},
    {"signed overflow", "CANDRV { INT32 X; };", "CANDRV d { X = 2147483648; };",
     "dravel: unknown:6: error: `2147483648' is out of range\n"},
    {"integer given a float", "CANDRV { INT32 X; };", "CANDRV d { X = 1.5; };",
     "dravel: unknown:6: error: invalid attribute value `1.5'\n"},
    {"value outside list", "CANDRV { UINT32 [1, 3, 5] X; };", "CANDRV d { X = 4; };",
     "dravel: unknown:6: error: `4' is out of range\n"},
    {"float value written as integer", "CANDRV { FLOAT [1.0 .. 3.0] F = 2; };", "CANDRV d { F = 5; };",
     "dravel: unknown:6: error: `5' is out of range\n"},
    {"string given a name", "CANDRV { STRING S; };", "CANDRV d { S = abc; };",
     "dravel: unknown:6: error: missing string literal before `abc'\n"},
    {"symbolname reserved", "CANDRV { SYMBOLNAME S; };", "CANDRV d { S = \"auto\"; };",
     "dravel: unknown:6: error: `auto' is reserved word in language C\n"},
    {"enum value not an enumerator", "CANDRV { ENUM [A, B] M; };", "CANDRV d { M = C; };",
     "dravel: unknown:6: error: `C' is out of range\n"},
    {"enum value of the wrong kind", "CANDRV { ENUM [A, B] M; };", "CANDRV d { M = \"A\"; };",
     "dravel: unknown:6: error: invalid attribute value `A'\n"},
    {"boolean value not TRUE or FALSE", "CANDRV { BOOLEAN F; };", "CANDRV d { F = 1; };",
     "dravel: unknown:6: error: `1' is out of range\n"},
    {"nested parameter missing", "CANDRV { BOOLEAN [TRUE { UINT32 X; }, FALSE] FLAG; };", "CANDRV d { FLAG = TRUE; };",
     "dravel: error: `TRUE' does not have a parameter `X'\n"},
    {"nested enum parameter missing", "CANDRV { ENUM [A { UINT32 X; }, B] M; };", "CANDRV d { M =\n A; };",
     "dravel: unknown:7: error: `A' does not have a parameter `X'\n"},
    {"nested undefined attribute", "CANDRV { ENUM [A { UINT32 X = 1; }, B] M; };", "CANDRV d { M = A { Y = 2; }; };",
     "dravel: unknown:6: error: undefined attribute `Y'\n"},
};

// Joins the model fixture, which parses and builds a text, with the table above, so each row runs
// as a test with a fresh fixture.
class OilModelErrorTest : public model_fixture, public ::testing::WithParamInterface<error_case> {};

TEST_P(OilModelErrorTest, ReportsAtTheLocation) {
  const error_case& c = GetParam();
  build_result r = build(oil(c.specs, c.objects));
  EXPECT_TRUE(r.terminated);
  // The whole output is compared, so a second message, or a location where none is expected, fails
  // the case too.
  EXPECT_EQ(r.diagnostics, c.diagnostics);
}

INSTANTIATE_TEST_SUITE_P(Cases, OilModelErrorTest, ::testing::ValuesIn(error_cases),
                         [](const ::testing::TestParamInfo<error_case>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, and must be
                           // unique, so two labels must not differ in punctuation alone. "datatype
                           // with space" becomes datatype_with_space. The cast is needed because
                           // isalnum is undefined for negative char values.
                           for (const char* p = info.param.label; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// Helpers for the tests that read a finished model: one looks up a parameter by its full name, the
// other captures a listing as text.
class OilModelTest : public model_fixture {
protected:
  /// The value at `index` of the parameter with the qualified name `name`
  /// (".c.OBJECT.PATH").
  static std::optional<oil_cpu::parameter_value> param(const build_result& r, const std::string& name,
                                                       std::size_t index = 0) {
    // The search starts at 3 to skip the ".c." in front. For ".c.d.MODE.V0.X0" the next dot is at
    // 4, so the object is "d" and the path within it "MODE.V0.X0". The CPU must have a one-letter
    // name, and a path must follow the object.
    const std::size_t object_end = name.find('.', 3);
    const auto o = r.object(name.substr(3, object_end - 3));
    if (!o) return std::nullopt;
    // An index past the last value gives an empty optional, which the tests use to check where a
    // list ends.
    return o->value_at(name.substr(object_end + 1), index);
  }
  static std::string dump(const oil_element& e) {
    std::ostringstream out;
    e.dump(out);
    return out.str();
  }
};

// Sections without content are valid: both exist and have size 0. The section name, Standard, is
// the prefix of the definition names looked up in the other tests.
TEST_F(OilModelTest, EmptySectionsBuildNothing) {
  build_result r = build(oil("", ""));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  EXPECT_EQ(r.root->implementation()->size(), 0u);
  EXPECT_EQ(r.root->cpu()->size(), 0u);
  EXPECT_EQ(r.root->implementation()->qualified_name(), ".Standard");
}

TEST_F(OilModelTest, DefinitionListingAndDefaults) {
  // One attribute for each form the listing has to show: AUTO, multiple, an explicit NO_DEFAULT, a
  // reference with a description, a hexadecimal number, and a float written as an integer.
  build_result r = build(oil(
      "CANDRV {\n"
      "  UINT32 WITH_AUTO [0..100] A = AUTO;\n"
      "  UINT32 B[];\n"
      "  STRING S = NO_DEFAULT;\n"
      "  BOOLEAN F = TRUE;\n"
      "  CANDRV_TYPE R[] : \"refs\";\n"
      "  UINT32 H = 0x10;\n"
      "  FLOAT X = 2;\n"
      "};\nCANNM { };",
      ""));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  auto spec = std::dynamic_pointer_cast<oil_implementation::spec>(r.root->find_element(".Standard.CANDRV"));
  ASSERT_NE(spec, nullptr);
  // The listing repeats defaults as written, 0x10 and 2. The range of A and the description of R
  // are left out, a reference shows no default, and B, which has none, reads the same as the
  // explicit NO_DEFAULT of S.
  EXPECT_EQ(dump(*spec),
            "+--[CANDRV]\n"
            "   +--[A] : UINT32 WITH_AUTO = AUTO\n"
            "   +--[B] : UINT32 [] = NO_DEFAULT\n"
            "   +--[S] : STRING = NO_DEFAULT\n"
            "   +--[F] : BOOLEAN = TRUE\n"
            "   +--[R] : CANDRV_TYPE []\n"
            "   +--[H] : UINT32 = 0x10\n"
            "   +--[X] : FLOAT = 2\n");
  EXPECT_EQ(dump(*r.root->find_element(".Standard.CANNM")), "+--[CANNM]\n");
  auto h = std::dynamic_pointer_cast<oil_implementation::attr_def>(r.root->find_element(".Standard.CANDRV.H"));
  ASSERT_NE(h, nullptr);
  // A definition keeps the text of its default. The conversion to decimal happens in the
  // parameter: the next test reads the same default from an object as 16.
  EXPECT_EQ(h->default_value(), std::optional<std::string>("0x10"));
  auto b = std::dynamic_pointer_cast<oil_implementation::attr_def>(r.root->find_element(".Standard.CANDRV.B"));
  // Leaving the default out counts as having none, so default_value() is an empty optional and not
  // an empty string.
  EXPECT_TRUE(b->no_default());
  EXPECT_FALSE(b->default_value().has_value());
  EXPECT_EQ(r.root->find_element(".Standard.CANDRV.R")->description(), "refs");
}

TEST_F(OilModelTest, ParametersTakeDefaultsAndAuto) {
  build_result r = build(oil(
      "CANDRV {\n"
      "  UINT32 WITH_AUTO A = AUTO;\n"
      "  UINT32 WITH_AUTO N = 3;\n"
      "  UINT32 H = 0x10;\n"
      "  STRING S;\n"
      "  UINT32 M[];\n"
      "  ENUM WITH_AUTO [P, Q] E = P;\n"
      "};",
      "CANDRV d { N = AUTO; E = AUTO; };\nCANDRV e;"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  // Two ways to AUTO differ in their text. A is not written and takes the default, giving the
  // value "AUTO"; N and E are written as AUTO over a real default, giving an empty value.
  // is_auto() is true for both, so it is the one to ask.
  struct expectation {
    const char* name;
    const char* value;
    bool is_auto;
  } const expected[] = {
      {".c.d.A", "AUTO", true}, {".c.d.N", "", true}, {".c.d.H", "16", false},
      {".c.d.S", "", false},    {".c.d.E", "", true}, {".c.e.N", "3", false},
  };
  for (const auto& e : expected) {
    auto p = param(r, e.name);
    // An assertion and not an expectation, because the optional is dereferenced on the next lines.
    ASSERT_TRUE(p) << e.name;
    EXPECT_EQ(p->value(), e.value) << e.name;
    EXPECT_EQ(p->is_auto(), e.is_auto) << e.name;
  }
  // A parameter that is not written has no location.
  EXPECT_FALSE(param(r, ".c.d.H")->location().has_location());
  // A multiple attribute without values has no parameter.
  EXPECT_FALSE(param(r, ".c.d.M"));
  EXPECT_TRUE(r.object("e")->values_of("M").empty());
}

// "class" is reserved only in C++, and for a SYMBOLNAME that is a warning after which the build
// goes on; a word reserved in C, such as "auto" in the error table, stops it. Floats are not
// reformatted: 2 stays "2", written or taken from the default.
TEST_F(OilModelTest, StringLikeValuesAndFloatsKeepTheirText) {
  build_result r = build(oil("CANDRV { DATATYPE T; SYMBOLNAME S; STRING E; FLOAT F; FLOAT G = 2; };",
                             "CANDRV d {\n T = \"int\"; S =\n \"class\"; F = 2; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  EXPECT_EQ(r.diagnostics, "dravel: unknown:8: warning: `class' is reserved word in language C++\n");
  EXPECT_EQ(param(r, ".c.d.T")->value(), "int");
  EXPECT_EQ(param(r, ".c.d.S")->value(), "class");
  EXPECT_EQ(param(r, ".c.d.E")->value(), "");
  EXPECT_EQ(param(r, ".c.d.F")->value(), "2");
  EXPECT_EQ(param(r, ".c.d.G")->value(), "2");
}

TEST_F(OilModelTest, ConsecutiveRepetitionsAddValuesInOrder) {
  build_result r = build(oil("CANDRV { UINT32 A[]; UINT32 B = 0; };",
                             "CANDRV d { A = 1; A = 0x2; A = 3; B = 1; A = 4; B = 5; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  // A B A refills the first A; directly repeated values follow it in order.
  const char* values[] = {"4", "2", "3"};
  // Traced: A = 1 makes the first value, and 0x2 and 3 follow it directly. After B = 1, A = 4 does
  // not append but replaces the 1, which leaves 4, 2, 3 with the hexadecimal value in decimal.
  for (std::size_t i = 0; i < 3; ++i) {
    auto p = param(r, ".c.d.A", i);
    ASSERT_TRUE(p) << i;
    EXPECT_EQ(p->value(), values[i]) << i;
    EXPECT_EQ(p->name(), "A");
  }
  EXPECT_FALSE(param(r, ".c.d.A", 3));
  // B takes a single value and is still written twice without an error, because A = 4 stands
  // between; the later value wins. Written directly one after the other, the two would be a
  // redefinition, as in the error table.
  EXPECT_EQ(param(r, ".c.d.B")->value(), "5");
  EXPECT_EQ(r.object("d")->values_of("A").size(), 3u);
}

TEST_F(OilModelTest, LaterRunsOfRepetitionsComeBeforeEarlierOnes) {
  // Each run of repetitions follows the first value, the latest run first;
  // values left empty (AUTO, a reference written as a number) are dropped
  // once the object is complete, except for a string.
  build_result r = build(oil("CANDRV { UINT32 WITH_AUTO A[]; UINT32 B = 0; CANDRV_TYPE R[]; STRING WITH_AUTO S[]; };",
                             "CANDRV d { A = 1; A = 2; A = AUTO; B = 1; A = 4; A = 5; B = 2; A = AUTO; A = 7;\n"
                             " R = 1; R = d; S = AUTO; S = \"s\"; };\nCANDRV e { S = \"t\"; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  // Reads the values of a parameter in stored order, which here differs from the order in the
  // text.
  const auto texts = [&](const char* object, const char* name) {
    std::vector<std::string> out;
    for (const auto& v : r.object(object)->values_of(name)) out.push_back(v.value());
    return out;
  };
  // A: the first value refilled twice (4, then AUTO), the runs (7), (5), (2, AUTO).
  EXPECT_EQ(texts("d", "A"), (std::vector<std::string>{"7", "5", "2"}));
  EXPECT_EQ(texts("d", "R"), (std::vector<std::string>{"d"}));
  EXPECT_EQ(texts("d", "S"), (std::vector<std::string>{"", "s"}));
  EXPECT_EQ(texts("e", "S"), (std::vector<std::string>{"t"}));
  // A string that is not written has one empty value, written nowhere.
  build_result unwritten = build(oil("CANDRV { STRING S[]; };", "CANDRV d { };"));
  ASSERT_FALSE(unwritten.terminated) << unwritten.diagnostics;
  ASSERT_EQ(unwritten.object("d")->values_of("S").size(), 1u);
  EXPECT_FALSE(unwritten.object("d")->values_of("S")[0].location().has_location());
}

// Values repeated without another attribute between them must stay in written order, at any
// length, each with a location of its own.
TEST_F(OilModelTest, ManyValuesOfOneMultipleAttribute) {
  std::string values;
  for (int i = 0; i < 2000; ++i) values += "A = " + std::to_string(i) + ";\n";
  build_result r = build(oil("CANDRV { UINT32 A[]; };", "CANDRV d {\n" + values + "};"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  EXPECT_EQ(r.object("d")->values_of("A").size(), 2000u);
  EXPECT_EQ(param(r, ".c.d.A", 1999)->value(), "1999");
  EXPECT_EQ(param(r, ".c.d.A", 1234)->location().line_, 7 + 1234);
}

// Each object keeps its own lists, one for each attribute. Object e writes B before A, which must
// not move a value into the other list, and the position after the last value must be empty.
TEST_F(OilModelTest, ValuesOfTwoMultipleAttributesInTwoObjects) {
  build_result r = build(oil("CANDRV { UINT32 A[]; UINT32 B[]; };",
                             "CANDRV d { A = 1; A = 3; A = 5; B = 2; B = 4; };\nCANDRV e { B = 6; B = 8; A = 7; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  const struct {
    const char* name;
    std::vector<std::string> values;
  } expected[] = {{".c.d.A", {"1", "3", "5"}}, {".c.d.B", {"2", "4"}}, {".c.e.A", {"7"}}, {".c.e.B", {"6", "8"}}};
  for (const auto& e : expected) {
    for (std::size_t i = 0; i < e.values.size(); ++i) EXPECT_EQ(param(r, e.name, i)->value(), e.values[i]) << e.name << i;
    EXPECT_FALSE(param(r, e.name, e.values.size())) << e.name;
  }
}

TEST_F(OilModelTest, ManyEnumeratorsWithNestedDefinitions) {
  // Enough names to grow the text and name tables several times over, up to
  // the sizes that are mapped whole.
  std::string enumerators;
  // Each enumerator has a nested attribute with the same number in its name and as its default,
  // such as V7 { UINT32 X7 = 7; }, so a lookup that lands on the wrong entry can be seen.
  for (int i = 0; i < 12000; ++i) {
    if (i > 0) enumerators += ",\n";
    enumerators += "V" + std::to_string(i) + " { UINT32 X" + std::to_string(i) + " = " + std::to_string(i) + "; }";
  }
  build_result r = build(oil("CANDRV { ENUM [" + enumerators + "] MODE; };",
                             "CANDRV d { MODE = V2999 { X2999 = 7; }; };\nCANDRV e { MODE = V0; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  // Samples the first and the last entry and two between. The parent is compared too, since a
  // definition attached to the wrong enumerator could still be found by its name.
  for (int i : {0, 1234, 2999, 11999}) {
    const std::string n = std::to_string(i);
    const auto x = r.root->find_element(".Standard.CANDRV.MODE.V" + n + ".X" + n);
    ASSERT_NE(x, nullptr) << i;
    EXPECT_EQ(x->parent()->name(), "V" + n);
  }
  // X2 exists, but below V2. The lookup must respect the whole path.
  EXPECT_EQ(r.root->find_element(".Standard.CANDRV.MODE.V1.X2"), nullptr);
  // The object's own 7 replaces the default 2999. Object e names V0 without braces and still gets
  // the nested parameter with its default 0.
  EXPECT_EQ(param(r, ".c.d.MODE.V2999.X2999")->value(), "7");
  EXPECT_EQ(param(r, ".c.e.MODE.V0.X0")->value(), "0");
}

TEST_F(OilModelTest, IntegerRangesAndValueLists) {
  build_result r = build(oil("CANDRV { UINT32 [5, 1, 3] L = 3; UINT32 [2..9] R = 9; INT64 N = -4; };",
                             "CANDRV d { L = 5; R = 2; N = 7; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  const auto def = [&](const std::string& name) {
    return r.root->find_element(".Standard.CANDRV." + name);
  };
  // The casts also check which number type a keyword leads to: UINT32 to std::uint32_t and INT64
  // to std::int64_t. A wrong type gives null and stops at the assertion below.
  const auto* l = dynamic_cast<const oil_integer<std::uint32_t>::def*>(def("L").get());
  const auto* range = dynamic_cast<const oil_integer<std::uint32_t>::def*>(def("R").get());
  const auto* n = dynamic_cast<const oil_integer<std::int64_t>::def*>(def("N").get());
  ASSERT_TRUE(l != nullptr && range != nullptr && n != nullptr);
  EXPECT_FALSE(l->is_range());
  EXPECT_EQ(l->number_list(), (std::vector<std::uint32_t>{5, 1, 3}));  // as written
  EXPECT_TRUE(range->is_range());
  // A range is stored as its two bounds in the same list, so {2, 9} alone does not tell [2..9]
  // from the list [2, 9]; is_range() does. An attribute without limits has an empty list and
  // accepts every value tried below.
  EXPECT_EQ(range->number_list(), (std::vector<std::uint32_t>{2, 9}));
  EXPECT_TRUE(n->number_list().empty());
  syntax::token t;
  // Values are compared as numbers: "0x5" matches the 5 in the list and lies between 2 and 9. 4 is
  // in the range but not in the list, 1 is the reverse, and 9 shows that the upper bound is
  // included.
  for (const auto& [text, in_list, in_range] : std::vector<std::tuple<std::string, bool, bool>>{
           {"1", true, false}, {"3", true, true}, {"4", false, true}, {"0x5", true, true}, {"9", false, true},
           {"10", false, false}, {"0", false, false}}) {
    t.value_ = text;
    EXPECT_EQ(l->accepts_value(t), in_list) << text;
    EXPECT_EQ(range->accepts_value(t), in_range) << text;
    EXPECT_TRUE(n->accepts_value(t)) << text;
  }
  EXPECT_EQ(param(r, ".c.d.L")->value(), "5");
}

TEST_F(OilModelTest, NestedEnumParameters) {
  // The reference in d names e, which is defined after it, so a target has to be found whatever
  // the order of the objects.
  build_result r = build(oil("CANDRV { ENUM [A { UINT32 X = 1; CANDRV_TYPE R; }, B] MODE; ENUM [P, Q] K; };",
                             "CANDRV d { MODE = A { R = e; }; K = P; };\nCANDRV e { MODE = B; K = Q; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  EXPECT_NE(r.root->find_element(".Standard.CANDRV.MODE.A.X"), nullptr);
  auto d = r.object("d");
  EXPECT_EQ(d->get_enum("MODE"), "A");
  // The path to a nested parameter includes the chosen enumerator: attribute, enumerator,
  // parameter. X is not written in d, so its value is the default 1.
  EXPECT_EQ(d->get_uint32("MODE.A.X"), 1u);
  EXPECT_EQ(d->get_reference_target("MODE.A.R", "CANDRV_TYPE"), r.object("e"));
  EXPECT_EQ(r.object("e")->id(), 1);
  ASSERT_NE(r.root->cpu()->references_to("e", 0), nullptr);
  EXPECT_EQ(r.root->cpu()->references_to("e", 0)->line_, 6);
  EXPECT_EQ(r.root->cpu()->references_to("e", 1), nullptr);
  // The other enumerator's nested parameters are not there.
  EXPECT_TRUE(r.object("e")->values_of("MODE.A.X").empty());
  EXPECT_TRUE(d->values_of("MODE.B.X").empty());
  // A path that stops at the enumerator names no parameter, so it gives an empty list and no
  // error.
  EXPECT_TRUE(d->values_of("MODE.A").empty());
}

// Y has no brackets of its own but lies below X[], so it counts as multiple; Z lies below the
// single F and does not. The CPU section can stay empty, as only the definitions are looked at.
TEST_F(OilModelTest, NestedDefinitionsInheritMultiplicity) {
  build_result r = build(oil("CANDRV { ENUM [A { UINT32 Y; }, B] X[]; BOOLEAN [TRUE { UINT32 Z; }, FALSE] F; };", ""));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  auto y = std::dynamic_pointer_cast<oil_implementation::def>(r.root->find_element(".Standard.CANDRV.X.A.Y"));
  ASSERT_NE(y, nullptr);
  EXPECT_TRUE(y->multiple());
  auto z = std::dynamic_pointer_cast<oil_implementation::def>(r.root->find_element(".Standard.CANDRV.F.TRUE.Z"));
  ASSERT_NE(z, nullptr);
  EXPECT_FALSE(z->multiple());
  // Branch specs are not in the name index.
  EXPECT_EQ(r.root->find_element(".Standard.CANDRV.F.TRUE"), nullptr);
}

TEST_F(OilModelTest, BooleanBranches) {
  // F has nested parameters in both branches and G in neither. Object e names FALSE without braces
  // and must still get S from its default, and nothing from the TRUE branch.
  build_result r = build(oil("CANDRV { BOOLEAN [TRUE { UINT32 X; }, FALSE { STRING S = \"s\"; }] F; BOOLEAN G; };",
                             "CANDRV d { F = TRUE { X = 0x20; }; G = TRUE { X = 1; }; };\nCANDRV e { F = FALSE; G = FALSE; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  EXPECT_EQ(param(r, ".c.d.F.TRUE.X")->value(), "32");
  EXPECT_EQ(param(r, ".c.e.F.FALSE.S")->value(), "s");
  // A boolean without branches ignores the nested parameters written for it.
  EXPECT_TRUE(r.object("d")->values_of("G.TRUE.X").empty());
  EXPECT_TRUE(r.object("e")->values_of("F.TRUE.X").empty());
}

TEST_F(OilModelTest, ReferencesAreCheckedOnlyWhenTheModuleIsSelected) {
  const std::string text = oil("CANDRV { CANDRV_TYPE R; };", "CANDRV d { R =\n nowhere; };");
  // The fixture does not resolve references by default, so a name that no object has is accepted
  // and the build completes.
  build_result unselected = build(text);
  EXPECT_FALSE(unselected.terminated) << unselected.diagnostics;
  resolve_references = true;
  build_result selected = build(text);
  EXPECT_TRUE(selected.terminated);
  // The line is 6, where the parameter R starts, and not 7, where the name `nowhere' stands.
  EXPECT_EQ(selected.diagnostics, "dravel: unknown:6: error: object `nowhere' is undefined\n");
  build_result nested = build(oil("CANDRV { ENUM [A { CANDRV_TYPE R; }] M; };", "CANDRV d { M = A { R = d; }; };\n"
                                                                              "CANDRV e { M = A { R = gone; }; };"));
  EXPECT_EQ(nested.diagnostics, "dravel: unknown:7: error: object `gone' is undefined\n");
}

TEST_F(OilModelTest, AccessorsReportUndefinedAndMistypedValues) {
  // Of the four attributes only R is written in the object. A, T and N come from their defaults,
  // which decides the locations expected below.
  build_result r = build(oil("CANDRV {\n UINT32 WITH_AUTO A = AUTO; DATATYPE T = \"UINT8\"; UINT32 N = 1; CANDRV_TYPE R; };",
                             "CANDRV d { R = d; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  auto d = r.object("d");
  // A DATATYPE may be read as STRING, while the table below shows that a UINT32 read as INT32 is
  // refused.
  EXPECT_EQ(d->get_attribute("T", "STRING"), "UINT8");
  EXPECT_EQ(d->get_attribute("N", "UINT32"), "1");
  EXPECT_EQ(d->get_attribute("N", ""), "1");
  EXPECT_EQ(d->get_reference("R", "CANDRV_TYPE"), "d");
  // The calls differ in accessor and arguments, so each is kept as a function and run later,
  // inside the check for the exception.
  struct accessor_case {
    std::function<void()> call;
    const char* diagnostics;
  } const cases[] = {
      {[&] { d->get_attribute("A", "UINT32"); }, "dravel: unknown:3: error: attribute `CANDRV.A' is undefined\n"},
      {[&] { d->get_attribute("Q", ""); }, "dravel: unknown:3: error: attribute `CANDRV.Q' is undefined\n"},
      {[&] { d->get_attribute("R", ""); }, "dravel: unknown:3: error: attribute `CANDRV.R' is undefined\n"},
      {[&] { d->get_attribute("N", "INT32"); }, "dravel: error: type of attribute `CANDRV.d' is not `INT32'\n"},
      {[&] { d->get_reference("N", ""); }, "dravel: unknown:3: error: attribute `CANDRV.N' is undefined\n"},
      {[&] { d->get_reference("R", "CANNM_TYPE"); }, "dravel: unknown:7: error: type of reference `CANDRV.d' is not `CANNM_TYPE'\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    set_diagnostic_stream(&out);
    EXPECT_THROW(c.call(), reporter::terminator);
    set_diagnostic_stream(nullptr);
    // Clears what the error left in the reporter, so that each case starts from the same state and
    // the order of the table does not matter.
    reset_reporter_for_tests();
    EXPECT_EQ(out.str(), c.diagnostics);
  }
}

TEST_F(OilModelTest, ObjectsAreNumberedUpToTheLimit) {
  // The CANNM object stands between the two CANDRV objects but takes no number from them: a and b
  // are 0 and 1, and n, whose type is not numbered in this fixture, keeps -1.
  build_result r = build(oil("CANDRV { };\nCANNM { };", "CANDRV a;\nCANNM n;\nCANDRV b { };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  EXPECT_EQ(r.object("a")->id(), 0);
  EXPECT_EQ(r.object("b")->id(), 1);
  EXPECT_EQ(r.object("n")->id(), -1);
  EXPECT_EQ(r.object("a")->spec()->name(), "CANDRV");
  // The limit is set only now, so the build above is not affected. With room for one object, a
  // gets number 0 and b is the one too many.
  id_limit = 1;
  build_result over = build(oil("CANDRV { };", "CANDRV a;\nCANDRV b;"));
  EXPECT_EQ(over.diagnostics, "dravel: error: too many CANDRV objects\n");
}

// The same text is built twice, and only the option differs. Without it a system that has no OS
// object is accepted; with it the lack is an error that stops the build before an OS is selected.
TEST_F(OilModelTest, OsStepsRunOnlyWithTheOption) {
  build_result without = build(oil("CANDRV { };", "CANDRV a;"));
  EXPECT_FALSE(without.terminated) << without.diagnostics;
  build_result with = build(oil("CANDRV { };", "CANDRV a;"), {{"-os=", "x"}});
  EXPECT_EQ(with.diagnostics, "dravel: error: there is not OS object\n");
  EXPECT_TRUE(selected_os.empty());
}

TEST_F(OilModelTest, ObjectDump) {
  build_result r = build(oil("CANDRV { };", "CANDRV a : \"first\";"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  // The listing of an object is its indented name alone. The description is kept in the model but
  // not printed, and an object without parameters has size 0.
  EXPECT_EQ(dump(*r.object("a")), "        a\n");
  EXPECT_EQ(r.object("a")->description(), "first");
  EXPECT_EQ(r.object("a")->size(), 0u);
}

}  // namespace
}  // namespace model_test
