// The output path rule: which names the -n directory applies to, the
// creation of the directory and its two diagnostics, and the same checks
// without the creation (a run that writes nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/output_place.hpp"
#include "vorlane/reporter.hpp"

namespace {

namespace fs = std::filesystem;
using vorlane::option_array;

const char separator = static_cast<char>(fs::path::preferred_separator);

/// A command line that carries -n with `dir` (none when empty).
std::shared_ptr<option_array> factory_with_output(const std::string& dir, bool with_option = true) {
  auto options = std::make_shared<option_array>();
  if (with_option) options->add("-n:", dir);
  return options;
}

class output_path_test : public ::testing::Test {
protected:
  void SetUp() override {
    vorlane::reset_reporter_for_tests();
    vorlane::set_diagnostic_stream(&diagnostics_);
  }
  void TearDown() override { vorlane::reset_reporter_for_tests(); }

  /// output_path, or "<terminated>" when it ended the run.
  std::string path_of(const option_array& options, const std::string& file) {
    try {
      return vorlane::output_path(options, file);
    } catch (const vorlane::reporter::terminator&) {
      return "<terminated>";
    }
  }

  dravel_test::temp_dir tmp_;
  std::ostringstream diagnostics_;
};

TEST_F(output_path_test, NamesTheOutputDirectoryDoesNotApplyTo) {
  const std::string out = (tmp_.path() / "out").string();
  const auto f = factory_with_output(out);
  struct row {
    const char* file;
  } rows[] = {{""}, {"/abs/x.c"}, {"\\share\\x.c"}, {"C:x.c"}, {"c:\\dir\\x.c"}};
  for (const row& r : rows) EXPECT_EQ(path_of(*f, r.file), r.file) << r.file;
  EXPECT_FALSE(fs::exists(out)) << "no directory is made for names it does not apply to";
  EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(output_path_test, WithoutDirectoryEveryNameStaysAsItIs) {
  EXPECT_EQ(path_of(*factory_with_output("", false), "x.c"), "x.c");
  EXPECT_EQ(path_of(*factory_with_output(""), "x.c"), "x.c");
  EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(output_path_test, PlainNameGoesIntoTheDirectoryWhichIsCreated) {
  const std::string out = (tmp_.path() / "out").string();
  const auto f = factory_with_output(out);
  EXPECT_EQ(path_of(*f, "x.c"), out + separator + "x.c");
  EXPECT_TRUE(fs::is_directory(out));
  // A single-character name and an existing directory.
  EXPECT_EQ(path_of(*f, "y"), out + separator + "y");
  EXPECT_EQ(diagnostics_.str(), "");
  // The path is usable: a file written there lands in the directory.
  std::ofstream(path_of(*f, "z.h")) << "z";
  EXPECT_TRUE(fs::exists(fs::path(out) / "z.h"));
}

TEST_F(output_path_test, RegularFileAsDirectoryIsReported) {
  const std::string out = (tmp_.path() / "plain").string();
  std::ofstream(out) << "not a directory";
  EXPECT_EQ(path_of(*factory_with_output(out), "x.c"), "<terminated>");
  EXPECT_EQ(diagnostics_.str(), "dravel: error: " + out + " is not directory\n");
}

TEST_F(output_path_test, DirectoryThatCannotBeMadeIsReported) {
  // Only one level is created: a missing parent makes the creation fail.
  const std::string out = (tmp_.path() / "missing" / "out").string();
  EXPECT_EQ(path_of(*factory_with_output(out), "x.c"), "<terminated>");
  EXPECT_EQ(diagnostics_.str(), "dravel: error: cannot make directory `" + out + "'\n");
  EXPECT_FALSE(fs::exists(tmp_.path() / "missing"));
}

TEST_F(output_path_test, PlannedPathChecksTheDirectoryAsItWouldBeMadeButMakesNothing) {
  const fs::path base = tmp_.path();
  fs::create_directory(base / "there");
  std::ofstream(base / "plain") << "not a directory";
  fs::create_symlink(base / "nowhere", base / "dangling");
  fs::create_symlink(base / "there", base / "linked");
  struct row {
    std::string dir;
    std::string diagnostic;  ///< empty: the path in the directory
  } rows[] = {
      {(base / "there").string(), ""},
      {(base / "linked").string(), ""},
      {(base / "missing").string(), ""},
      {(base / "missing").string() + "/", ""},
      {(base / "plain").string(), " is not directory"},
      {(base / "missing" / "out").string(), "cannot make directory"},
      {(base / "plain" / "out").string(), "cannot make directory"},
      {(base / "dangling").string(), "cannot make directory"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.dir);
    diagnostics_.str("");
    std::string path;
    try {
      path = vorlane::planned_output_path(*factory_with_output(r.dir), "x.c");
    } catch (const vorlane::reporter::terminator&) {
      path = "<terminated>";
    }
    if (r.diagnostic.empty()) {
      EXPECT_EQ(path, r.dir + separator + "x.c");
      EXPECT_EQ(diagnostics_.str(), "");
    } else if (r.diagnostic[0] == ' ') {
      EXPECT_EQ(diagnostics_.str(), "dravel: error: " + r.dir + r.diagnostic + "\n");
    } else {
      EXPECT_EQ(diagnostics_.str(), "dravel: error: " + r.diagnostic + " `" + r.dir + "'\n");
    }
    // The same checks as when the directory is made.
    diagnostics_.str("");
    const std::string made = path_of(*factory_with_output(r.dir), "x.c");
    EXPECT_EQ(made == "<terminated>", path == "<terminated>");
    fs::remove(base / "missing");
  }
  EXPECT_FALSE(fs::exists(base / "missing"));
  EXPECT_FALSE(fs::exists(base / "nowhere"));
}

}  // namespace
