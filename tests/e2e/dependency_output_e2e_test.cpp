// End-to-end tests of the dependency output: DEPENDENCIES_OUTPUT makes a
// complete run write a make rule naming every file the preprocessor read
// (input, implementation.oil, included files in first-opened order, each
// once); a failed run writes none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/dependency_output.hpp"

namespace {

using dravel_test::run_dravel;

/// Sets DEPENDENCIES_OUTPUT for the runs of one test (the child inherits it).
class dependency_variable {
public:
  explicit dependency_variable(const char* value) { ::setenv("DEPENDENCIES_OUTPUT", value, 1); }
  ~dependency_variable() { ::unsetenv("DEPENDENCIES_OUTPUT"); }
};

/// An input with a space in its name that includes implementation.oil (found
/// through -I .), a file beside it (included twice) and one found through
/// -I inc whose name holds a space and a "$".
const dravel_test::file_map included_files = {
    {"cfg/my app.oil",
     "#include \"implementation.oil\"\n"
     "CPU c {\n"
     "#include \"beside.oil\"\n"
     "#include \"shared part$1.oil\"\n"
     "#include \"beside.oil\"\n"
     "};\n"},
    {"cfg/beside.oil", "/* beside the input */\n"},
    {"inc/shared part$1.oil", "/* found through -I */\n"},
};

const std::vector<std::string> included_args = {"-I", ".", "-I", "inc", "cfg/my app.oil"};

const char* const prerequisites =
    " cfg/my\\ app.oil ./implementation.oil cfg/beside.oil \\\n"
    " inc/shared\\ part$$1.oil\n";

struct form_case {
  const char* value;      ///< DEPENDENCIES_OUTPUT
  const char* target;     ///< expected target text of the rule
};

TEST(DependencyOutputRun, RuleNamesEveryFileReadInFirstOpenedOrder) {
  const form_case cases[] = {
      {"deps.d cfg/app.h", "cfg/app.h:"},
      {"deps.d", "deps:"},                     // nothing generated: the file name without ".d"
      {"deps.d my config.h", "my\\ config.h:"},  // the target after the first space
  };
  for (const form_case& c : cases) {
    SCOPED_TRACE(c.value);
    const dependency_variable variable(c.value);
    const auto result = run_dravel(included_args, included_files);
    ASSERT_EQ(0, result.status) << result.err;
    EXPECT_EQ("", result.err);
    EXPECT_EQ(std::string(c.target) + prerequisites, result.read("deps.d"));
    EXPECT_EQ((std::vector<std::string>{"deps.d", "implementation.oil"}), result.files());
  }
}

TEST(DependencyOutputRun, FailedRunWritesNoneAndKeepsTheOldOne) {
  const dependency_variable variable("deps.d");
  dravel_test::file_map files = included_files;
  files["cfg/beside.oil"] = "CPU";  // a syntax error in an included file
  files["deps.d"] = "old: rule\n";
  const auto result = run_dravel(included_args, files);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("old: rule\n", result.read("deps.d"));
  EXPECT_EQ((std::vector<std::string>{"deps.d", "implementation.oil"}), result.files());

  files.erase("deps.d");
  EXPECT_FALSE(run_dravel(included_args, files).exists("deps.d"));
}

TEST(DependencyOutputRun, UnwritableFileIsAnError) {
  const dependency_variable variable("missing/deps.d");
  const auto result = run_dravel(included_args, included_files);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("dravel: error: cannot create file `missing/deps.d'\n", result.err);
}

TEST(DependencyOutputRun, FailedRenameLeavesNoTemporaryFile) {
  // A directory that is not empty cannot be replaced by the rule's file.
  const dependency_variable variable("deps.d");
  dravel_test::file_map files = included_files;
  files["deps.d/keep"] = "kept\n";
  const auto result = run_dravel(included_args, files);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("dravel: error: cannot create file `deps.d'\n", result.err);
  for (const auto& entry : std::filesystem::directory_iterator(result.work()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  EXPECT_EQ("kept\n", result.read("deps.d/keep"));
}

TEST(DependencyOutputRun, EmptyVariableWritesNothing) {
  const dependency_variable variable("");
  const auto result = run_dravel(included_args, included_files);
  EXPECT_EQ(0, result.status);
  EXPECT_EQ((std::vector<std::string>{"implementation.oil"}), result.files());
}

}  // namespace

namespace {

TEST(DependencyOutputRun, TargetIsTheFirstGeneratedFile) {
  const dependency_variable variable("deps.d");
  const auto result = run_dravel({"-directnm_candrv", "-I", ".", "-I", DRAVEL_SOURCE_DIR "/impl", "-n", "out", "app.oil"},
                                 {{"app.oil",
                                   "#include \"implementation.oil\"\n"
                                   "CPU c {\n"
                                   "    CANCOMMON cm { MAINCYCLE = 10; };\n"
                                   "    CANDRV d { RCVCANID = 0x120; };\n"
                                   "};\n"}});
  ASSERT_EQ(0, result.status) << result.err;
  if (!result.exists("out/can_drv_def.h")) GTEST_SKIP() << "the CAN driver module generates no files yet";
  const std::string impl = DRAVEL_SOURCE_DIR "/impl/";
  EXPECT_EQ(vorlane::make_rule("out/can_drv_def.h", {"app.oil", "implementation.oil", impl + "impl_directnm_candrv.oil",
                                                     impl + "impl_directnm_candrv_cancommon.oil"}),
            result.read("deps.d"));
}

}  // namespace
