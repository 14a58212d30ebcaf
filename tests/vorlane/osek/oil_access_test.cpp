// The typed accessors through which module code reads an object's
// parameters: numbers, enumerators, booleans, strings, paths through nested
// values, references and the values of a multiple attribute, with exactly
// the diagnostics of get_attribute and get_reference.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tests/vorlane/osek/model_fixture.hpp"

namespace model_test {
namespace {

using namespace vorlane;
using namespace vorlane::osek;

using accessor_test = model_fixture;

/// Specs start at line 3, so CANDRV's spec is at line 3.
const char* const specs =
    "CANDRV {\n"
    " UINT32 N; UINT64 W; STRING S; SYMBOLNAME Y; DATATYPE T;\n"
    " ENUM [A { UINT32 X = 1; BOOLEAN B = FALSE; }, C { UINT32 X; }] M;\n"
    " BOOLEAN [TRUE { UINT32 P = 9; }, FALSE] F;\n"
    " UINT32 V[]; CANDRV_TYPE R; UINT32 WITH_AUTO Z = AUTO;\n"
    "};";

// X and W are the largest values of their types. M.A.B and F.TRUE.P are left out so that the
// defaults of the spec must supply them, V is given out of numeric order, and R refers to the
// object itself.
const char* const objects =
    "CANDRV d {\n"
    " N = 0x10; W = 18446744073709551615; S = \"text\"; Y = \"name_1\"; T = \"UINT8\";\n"
    " M = A { X = 4294967295; };\n"
    " F = TRUE;\n"
    " V = 3; V = 1; V = 2; R = d;\n"
    "};";

TEST_F(accessor_test, TypedValues) {
  build_result r = build(oil(specs, objects));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  auto d = r.object("d");
  EXPECT_EQ(d->get_uint32("N"), 16u);
  EXPECT_EQ(d->get_uint64("W"), 18446744073709551615u);
  EXPECT_EQ(d->get_enum("M"), "A");
  // A path names the attribute, then the chosen enumerator, then the attribute nested in it.
  EXPECT_EQ(d->get_uint32("M.A.X"), 4294967295u);
  // The object does not write B, so the FALSE comes from the spec's default. In the same way
  // F.TRUE.P below gives 9.
  EXPECT_FALSE(d->get_boolean("M.A.B"));
  EXPECT_TRUE(d->get_boolean("F"));
  EXPECT_EQ(d->get_uint32("F.TRUE.P"), 9u);
  EXPECT_EQ(d->get_reference_name("R", "CANDRV_TYPE"), "d");
  // The object refers to itself, so the target can be compared with the pointer already at hand.
  EXPECT_EQ(d->get_reference_target("R", "CANDRV_TYPE"), d);
  std::vector<std::string> values;
  for (const auto& p : d->values_of("V")) values.push_back(p.value());
  // The values come back in the order they were written, not sorted.
  EXPECT_EQ(values, (std::vector<std::string>{"3", "1", "2"}));
  // A name that the spec does not define gives an empty list here, without a diagnostic, whereas
  // get_uint32 ends the run for it.
  EXPECT_TRUE(d->values_of("Q").empty());
  // An attribute that is not multiple is treated as a list of one.
  EXPECT_EQ(d->values_of("N").size(), 1u);
}

TEST_F(accessor_test, StringSymbolnameAndDatatypeThroughTheStringAccessor) {
  build_result r = build(oil(specs, objects));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  auto d = r.object("d");
  // One accessor serves the three text-like types; a number such as N is refused, as the
  // diagnostics test below shows.
  EXPECT_EQ(d->get_string("S"), "text");
  EXPECT_EQ(d->get_string("Y"), "name_1");
  EXPECT_EQ(d->get_string("T"), "UINT8");
}

TEST_F(accessor_test, ManyDefinitionsAreFoundByName) {
  // Twenty definitions in the spec and in an enumerator: more than a spec
  // looks at one by one.
  std::string defs, values;
  // The same twenty names are defined at the top level and inside the enumerator. Each value is
  // three times its index, so A7 gives 21 and A19 gives 57, and a lookup that hit a neighbour
  // would show.
  for (int i = 0; i < 20; ++i) {
    defs += " UINT32 A" + std::to_string(i) + ";";
    values += " A" + std::to_string(i) + " = " + std::to_string(i * 3) + ";";
  }
  build_result r = build(oil("CANDRV {" + defs + " ENUM [E {" + defs + " }] M; };",
                             "CANDRV d {" + values + " M = E {" + values + " }; };"));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  auto d = r.object("d");
  EXPECT_EQ(d->get_uint32("A0"), 0u);
  EXPECT_EQ(d->get_uint32("A19"), 57u);
  EXPECT_EQ(d->get_uint32("M.E.A7"), 21u);
  EXPECT_EQ(d->get_uint32("M.E.A19"), 57u);
  std::ostringstream out;
  set_diagnostic_stream(&out);
  // A20 is one past the last definition, so the lookup by name must also be able to miss. The
  // message gives the full path and the line of the spec, which is 3.
  EXPECT_THROW(d->get_uint32("M.E.A20"), reporter::terminator);
  // The stream is a local of this test, so the reporter is detached from it before it goes out of
  // scope.
  set_diagnostic_stream(nullptr);
  reset_reporter_for_tests();
  EXPECT_EQ(out.str(), "dravel: unknown:3: error: attribute `CANDRV.M.E.A20' is undefined\n");
}

TEST_F(accessor_test, NumberConversion) {
  // Too large a number stops at the limit of its type and does not wrap: 4294967296 gives
  // 4294967295 as 32 bits but stays exact as 64 bits. An empty text gives 0, "0x" marks hex, a
  // leading 0 marks octal, so "010" is 8, and leading blanks are skipped.
  struct row {
    const char* text;
    std::uint32_t u32;
    std::uint64_t u64;
  } const rows[] = {
      {"", 0, 0},
      {"0", 0, 0},
      {"4294967295", 4294967295u, 4294967295u},
      {"4294967296", 4294967295u, 4294967296u},
      {"18446744073709551615", 4294967295u, 18446744073709551615u},
      {"18446744073709551616", 4294967295u, 18446744073709551615u},
      {"0x1f", 31, 31},
      {"010", 8, 8},
      {" 12", 12, 12},
  };
  for (const row& r : rows) {
    EXPECT_EQ(oil_cpu::object::to_uint32(r.text), r.u32) << r.text;
    EXPECT_EQ(oil_cpu::object::to_uint64(r.text), r.u64) << r.text;
  }
}

TEST_F(accessor_test, DiagnosticsAreThoseOfGetAttributeAndGetReference) {
  build_result r = build(oil(specs, objects));
  ASSERT_FALSE(r.terminated) << r.diagnostics;
  auto d = r.object("d");
  // The object is written at line 11; its parameters at lines 12 to 15.
  struct accessor_case {
    // The call is stored and made later in the loop, so that it runs with the stream of its own
    // case in place.
    std::function<void()> call;
    const char* diagnostics;
  } const cases[] = {
      {[&] { d->get_uint32("Q"); }, "dravel: unknown:3: error: attribute `CANDRV.Q' is undefined\n"},
      {[&] { d->get_uint32("Z"); }, "dravel: unknown:3: error: attribute `CANDRV.Z' is undefined\n"},
      {[&] { d->get_uint32("W"); }, "dravel: unknown:12: error: type of attribute `CANDRV.d' is not `UINT32'\n"},
      {[&] { d->get_uint64("N"); }, "dravel: unknown:12: error: type of attribute `CANDRV.d' is not `UINT64'\n"},
      {[&] { d->get_enum("F"); }, "dravel: unknown:14: error: type of attribute `CANDRV.d' is not `ENUM'\n"},
      {[&] { d->get_boolean("M"); }, "dravel: unknown:13: error: type of attribute `CANDRV.d' is not `BOOLEAN'\n"},
      {[&] { d->get_string("N"); }, "dravel: unknown:12: error: type of attribute `CANDRV.d' is not `STRING'\n"},
      {[&] { d->get_uint32("M.C.X"); }, "dravel: unknown:3: error: attribute `CANDRV.M.C.X' is undefined\n"},
      {[&] { d->get_reference_name("N", "CANDRV_TYPE"); },
       "dravel: unknown:3: error: attribute `CANDRV.N' is undefined\n"},
      {[&] { d->get_reference_target("R", "CANNM_TYPE"); },
       "dravel: unknown:15: error: type of reference `CANDRV.d' is not `CANNM_TYPE'\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    set_diagnostic_stream(&out);
    EXPECT_THROW(c.call(), reporter::terminator);
    set_diagnostic_stream(nullptr);
    // Puts the reporter back after each error so that the next case starts from the same state.
    reset_reporter_for_tests();
    EXPECT_EQ(out.str(), c.diagnostics);
  }
}

}  // namespace
}  // namespace model_test
