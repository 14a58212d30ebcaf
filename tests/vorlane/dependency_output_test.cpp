// Unit tests of the make rule of the dependency output: escaping, line
// continuation and the reading of DEPENDENCIES_OUTPUT.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/dependency_output.hpp"
#include "vorlane/reporter.hpp"

namespace {

TEST(DependencyOutput, NamesAreEscapedForMake) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain/a.oil", "plain/a.oil"},
      {"my app.oil", "my\\ app.oil"},
      {"tab\there", "tab\\\there"},
      {"cost$.oil", "cost$$.oil"},
      {"no#comment", "no\\#comment"},
      {"dir\\ x", "dir\\\\\\ x"},   // the backslash before a space is doubled
      {"back\\slash", "back\\slash"},
  };
  for (const auto& [name, escaped] : cases) EXPECT_EQ(escaped, vorlane::make_escaped(name)) << name;
}

TEST(DependencyOutput, LongRulesAreContinued) {
  EXPECT_EQ("t:\n", vorlane::make_rule("t", {}));
  EXPECT_EQ("out/a.h: a.oil b.oil\n", vorlane::make_rule("out/a.h", {"a.oil", "b.oil"}));
  const std::string name(30, 'x');
  // "t:" + 2 x 31 columns = 64; a third name would pass 76 with " \".
  EXPECT_EQ("t: " + name + " " + name + " \\\n " + name + " " + name + "\n",
            vorlane::make_rule("t", {name, name, name, name}));
  // A line that would end exactly at column 76 with its " \" stays one
  // line; one more character continues it.
  const std::string thirty(30, 'a');
  const std::string fits(40, 'b');
  EXPECT_EQ("t: " + thirty + " " + fits + "\n", vorlane::make_rule("t", {thirty, fits}));
  const std::string over(41, 'b');
  EXPECT_EQ("t: " + thirty + " \\\n " + over + "\n", vorlane::make_rule("t", {thirty, over}));
  // A name longer than a line stands alone on its line.
  const std::string longer(100, 'y');
  EXPECT_EQ("t: \\\n " + longer + " \\\n " + longer + "\n", vorlane::make_rule("t", {longer, longer}));
}

TEST(DependencyOutput, VariableNamesFileThenTarget) {
  EXPECT_FALSE(vorlane::parse_dependency_request(nullptr));
  EXPECT_FALSE(vorlane::parse_dependency_request(""));
  EXPECT_FALSE(vorlane::parse_dependency_request(" t"));
  const auto file_only = vorlane::parse_dependency_request("d.d");
  ASSERT_TRUE(file_only);
  EXPECT_EQ("d.d", file_only->file_);
  EXPECT_EQ("", file_only->target_);
  const auto both = vorlane::parse_dependency_request("d.d a b");
  ASSERT_TRUE(both);
  EXPECT_EQ("d.d", both->file_);
  EXPECT_EQ("a b", both->target_);
}

}  // namespace

namespace {

// Names that make would read back as something else are refused before
// anything is written; the names beside them are fine.
TEST(DependencyOutput, NamesMakeCannotReadAreRefused) {
  dravel_test::temp_dir tmp;
  const std::string file = (tmp.path() / "deps.d").string();
  vorlane::reset_reporter_for_tests();
  std::ostringstream diagnostics;
  vorlane::set_diagnostic_stream(&diagnostics);
  const std::string refused[] = {"a;rm -rf x.oil", "a|b.oil",     "a=b.oil", "dir:x.oil", "C:x:y.oil",
                                 "new\nline.oil",   std::string("nul\0.oil", 8), "trailing\\"};
  for (const std::string& name : refused) {
    diagnostics.str("");
    EXPECT_THROW(vorlane::write_dependency_output({file, "t"}, {"in.oil", name}, {}), vorlane::reporter::terminator);
    EXPECT_EQ(diagnostics.str(), "dravel: error: file name `" + name + "' cannot be written into a make rule\n");
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  diagnostics.str("");
  EXPECT_THROW(vorlane::write_dependency_output({file, "out/%.h"}, {"in.oil"}, {}), vorlane::reporter::terminator);
  EXPECT_EQ(diagnostics.str(), "dravel: error: file name `out/%.h' cannot be written into a make rule\n");

  vorlane::write_dependency_output({file, "t"}, {"C:/dir/x.oil", "c:y.oil", "50%.oil", "a\\b.oil"}, {});
  EXPECT_EQ(dravel_test::read_file(file), "t: C:/dir/x.oil c:y.oil 50%.oil a\\b.oil\n");
  vorlane::reset_reporter_for_tests();
}

}  // namespace
