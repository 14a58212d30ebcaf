// The data root: the shape of the file clause, the section accessors, the
// version check and the -debug listing of objects that no module numbered.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;

// A string literal cannot be a template argument, so the keyword that plain_object and
// object_type_of are given needs a named array with static storage.
inline constexpr char cannm_keyword[] = "CANNM";

/// A module with a CANNM spec and plain CANNM objects, and no check.
const module unnumbered_module{"unnumbered", {}, {}, nullptr, nullptr, {}, {object_type_of<dravel_test::plain_object<cannm_keyword>>()},
                               {}, nullptr, nullptr, {}};

// The set is built on the first call, when the namespace-scope module it points to is already
// initialised, and it then lives until the program ends, so the run of each test can refer to the
// same set.
const module_set& unnumbered_modules() {
  static const module_set modules({{&unnumbered_module, 1, 1}});
  return modules;
}

// Gives each test a run of its own over the one module above. The reporter keeps its state outside
// the fixture, so it is reset both before and after a test; otherwise an error provoked here could
// show up in the next test.
class oil_data_test : public ::testing::Test {
protected:
  void SetUp() override {
    reset_reporter_for_tests();
    run_ = dravel_test::make_test_run(unnumbered_modules());
  }
  void TearDown() override { reset_reporter_for_tests(); }

  /// Parses and builds `text`; the diagnostics, empty after a complete build.
  std::string build(const std::string& text) {
    std::ostringstream diagnostics;
    set_diagnostic_stream(&diagnostics);
    // An error ends the build by throwing reporter::terminator. It is swallowed here because the
    // caller judges the build by the returned text; after such an error data_ may hold only part
    // of a tree.
    try {
      syntax::value tree;
      EXPECT_TRUE(dravel_test::parse_with(*run_, text, tree));
      data_ = std::make_shared<oil_data>();
      // The run has to be set before attach, because attach is the step that builds the whole
      // model from the parsed tree, in that run.
      data_->set_run(run_.get());
      data_->attach(nullptr, tree);
    } catch (const reporter::terminator&) {
    }
    // The stream is a local of this method, so the reporter must let go of its address before the
    // method returns.
    set_diagnostic_stream(nullptr);
    return diagnostics.str();
  }

  std::unique_ptr<run_context> run_;  ///< the run the tree is built in
  // Declared after run_ and therefore destroyed before it: the tree was given the run as a raw
  // pointer and must not outlive it.
  std::shared_ptr<oil_data> data_;
};

// Calls build_children directly with a clause of the wrong length, without a parser or a run, to
// show that the count of sections is checked before a section is stored.
TEST_F(oil_data_test, FileClauseMustHoldThreeSections) {
  oil_data data;
  syntax::token t;
  t.value_ = "OIL_VERSION";
  // Two sections of one token each. The length check has to fail first, so what the sections
  // contain does not matter.
  const syntax::tree_array two{syntax::value(syntax::tree_array{syntax::value(t)}),
                               syntax::value(syntax::tree_array{syntax::value(t)})};
  // The exception is caught by hand instead of with EXPECT_THROW because the text of the failed
  // condition is compared too; another invariant failing here would not satisfy the test.
  try {
    data.build_children(two, data.children());
    FAIL() << "no invariant failure";
  } catch (const invariant_failure& e) {
    EXPECT_NE(std::string(e.what()).find("clause.size() == 3"), std::string::npos) << e.what();
  }
  // The failed check must leave the root as it was, with all three accessors still null and not
  // pointing at a half-built section.
  EXPECT_EQ(data.version(), nullptr);
  EXPECT_EQ(data.implementation(), nullptr);
  EXPECT_EQ(data.cpu(), nullptr);
}

TEST_F(oil_data_test, SectionsAndNameIndex) {
  ASSERT_EQ(build("OIL_VERSION = \"2.5\" : \"the version\";\n"
                  "IMPLEMENTATION Std { CANNM { UINT32 T = 1; }; };\n"
                  "CPU c1 { CANNM n { }; };\n"),
            "");
  ASSERT_NE(data_->version(), nullptr);
  EXPECT_EQ(data_->version()->name(), "2.5");
  EXPECT_EQ(data_->version()->description(), "the version");
  EXPECT_EQ(data_->version()->location().line_, 1);
  ASSERT_NE(data_->implementation(), nullptr);
  EXPECT_EQ(data_->implementation()->location().line_, 2);
  ASSERT_NE(data_->cpu(), nullptr);
  EXPECT_EQ(data_->cpu()->location().line_, 3);
  EXPECT_EQ(data_->find_element(".Std"), data_->implementation());
  EXPECT_EQ(data_->find_element(".c1"), data_->cpu());
  EXPECT_NE(data_->find_element(".Std.CANNM.T"), nullptr);
  // The index holds the objects; their parameters are read through them.
  const auto n = element_cast<oil_cpu::object>(data_->find_element(".c1.n"));
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(data_->find_element(".c1.n.T"), nullptr);
  // The object writes no T, so the 1 comes from the default in the CANNM definition. The name is
  // relative to the object, without its path in the tree.
  EXPECT_EQ(n->get_uint32("T"), 1u);
  EXPECT_EQ(data_->root(), data_.get());
  EXPECT_EQ(data_->qualified_name(), ".");
}

TEST_F(oil_data_test, VersionOtherThan25IsReportedAtTheStatement) {
  EXPECT_EQ(build("\n\nOIL_VERSION = \"2.4\";\nIMPLEMENTATION Std { };\nCPU c { };\n"),
            "dravel: unknown:3: error: OIL_VERSION exposes 2.5 as version\n");
  EXPECT_EQ(build("OIL_VERSION = \"\";\nIMPLEMENTATION Std { };\nCPU c { };\n"),
            "dravel: unknown:1: error: OIL_VERSION exposes 2.5 as version\n");
}

// The module has no check that hands out numbers, so both objects keep -1. The listing has two
// parts: a table of numbers and names for each category, then the definitions followed by the
// objects of that type.
TEST_F(oil_data_test, UnnumberedObjectsListMinusOne) {
  ASSERT_EQ(build("OIL_VERSION = \"2.5\";\nIMPLEMENTATION Std { CANNM { }; };\n"
                  "CPU c { CANNM first { }; CANNM second { }; };\n"),
            "");
  std::ostringstream out;
  data_->dump(out);
  EXPECT_EQ(out.str(),
            "Category [CANNM]\n"
            "        -1      first\n"
            "        -1      second\n"
            "+--[CANNM]\n"
            "Object - CANNM Object\n"
            "        first\n"
            "        second\n");
}

// Each spec's tree lies in a section of its own, given back once the spec's
// model is built: the model holds its own texts and locations.
TEST_F(oil_data_test, EachSpecTreeIsGivenBackOnceItsModelIsBuilt) {
  const std::string text =
      "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Std {\n"
      "  CANNM { UINT32 WITH_AUTO [1..9] T = 4 : \"the T\"; ENUM [A { BOOLEAN B = TRUE; }, C] E[] = C; };\n"
      "};\nCPU c { CANNM n { E = A { B = FALSE; }; }; };\n";
  // The count is static and shared by whatever else holds sections, so the test compares with the
  // value taken here and does not expect zero.
  const std::size_t before = syntax::tree_section::kept();
  syntax::value tree;
  ASSERT_TRUE(dravel_test::parse_with(*run_, text, tree));
  EXPECT_EQ(syntax::tree_section::kept(), before + 1);
  data_ = std::make_shared<oil_data>();
  data_->set_run(run_.get());
  // The variable `tree` is still in scope after this call, yet the count must be back at its old
  // value: the section is released by building the model, not by the end of the parsed value.
  data_->attach(nullptr, tree);
  EXPECT_EQ(syntax::tree_section::kept(), before);
  // Everything read from here on comes from the model after the section is gone. A text or
  // location that still pointed into the tree would show up as a wrong value.
  const auto* t = element_cast<const oil_implementation::attr_def>(data_->find_element(".Std.CANNM.T").get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->default_text(), "4");
  EXPECT_EQ(t->description(), "the T");
  EXPECT_EQ(t->location().line_, 3);
  EXPECT_NE(data_->find_element(".Std.CANNM.E.A.B"), nullptr);
  std::ostringstream out;
  data_->dump(out);
  EXPECT_NE(out.str().find("+--[CANNM]\n   +--[T] : UINT32 WITH_AUTO = 4\n"), std::string::npos) << out.str();
}

// A category heading is printed only where there is something to list, so a model with two empty
// sections gives no output at all.
TEST_F(oil_data_test, EmptySectionsListNothing) {
  ASSERT_EQ(build("OIL_VERSION = \"2.5\";\nIMPLEMENTATION Std { };\nCPU c { };\n"), "");
  std::ostringstream out;
  data_->dump(out);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
