// The CAN driver files beyond the golden cases: the shipped implementation
// files used by the application case, the file comment with date and
// command line, and the generated table compiled by the system C compiler
// against a stand-in of the target headers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/e2e/e2e_support.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = DRAVEL_SOURCE_DIR;
const fs::path app_case = source_dir / "tests" / "e2e" / "cases" / "drv_app";

/// The inputs of the application case, with the shipped implementation files.
dravel_test::file_map app_files() {
  return {{"app.oil", dravel_test::read_file(app_case / "app.oil")},
          {"impl/impl_directnm_candrv.oil", dravel_test::read_file(source_dir / "impl" / "impl_directnm_candrv.oil")},
          {"impl/impl_directnm_candrv_cancommon.oil",
           dravel_test::read_file(source_dir / "impl" / "impl_directnm_candrv_cancommon.oil")}};
}

TEST(CandrvApp, CaseUsesTheShippedImplementationFiles) {
  for (const char* name : {"impl_directnm_candrv.oil", "impl_directnm_candrv_cancommon.oil"}) {
    EXPECT_EQ(dravel_test::read_file(source_dir / "impl" / name), dravel_test::read_file(app_case / "impl" / name))
        << name;
  }
}

TEST(CandrvApp, CommentCarriesDateAndCommandLine) {
  const auto run = dravel_test::run_dravel({"-directnm_candrv", "-I", "impl", "-n", "out", "app.oil"}, app_files());
  ASSERT_EQ(0, run.status) << run.err;
  const std::string date = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n";
  const std::string tail = " \\*  DRAVEL Version 2\\.11\n \\*  dravel -directnm_candrv -I impl -n out app\\.oil\n \\*/\n";
  const std::regex header("/\\*\n \\*  can_drv_def\\.h\n \\*  " + date + tail + "#ifndef CAN_DRV_DEF_H\n[^]*");
  const std::regex source("/\\*\n \\*  can_drv_table\\.c\n \\*  " + date + tail + "#include \"can_cmn\\.h\"\n[^]*");
  EXPECT_TRUE(std::regex_match(run.read("out/can_drv_def.h"), header)) << run.read("out/can_drv_def.h");
  EXPECT_TRUE(std::regex_match(run.read("out/can_drv_table.c"), source)) << run.read("out/can_drv_table.c");
  // Apart from the comment the files are those written with -withoutinfo.
  const std::string golden = dravel_test::read_file(app_case / "expected_files" / "out" / "can_drv_table.c");
  const std::string written = run.read("out/can_drv_table.c");
  EXPECT_EQ(golden.substr(golden.find("#include")), written.substr(written.find("#include")));
}

/// Compiles the table of the golden case `name` with the system compiler.
void expect_table_compiles(const std::string& name) {
  const fs::path out = source_dir / "tests" / "e2e" / "cases" / name / "expected_files" / "out";
  const std::string command = "cc -std=c99 -Wall -Werror -fsyntax-only -I \"" +
                              (source_dir / "tests" / "e2e" / "target_stub").string() + "\" -I \"" + out.string() +
                              "\" \"" + (out / "can_drv_table.c").string() + "\" 2>&1";
  EXPECT_EQ(0, std::system(command.c_str())) << command;
}

TEST(CandrvTable, CompilesAgainstTheTargetHeaders) {
  if (std::system("cc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no system C compiler";
  for (const char* name : {"drv_app", "drv_polling_off_rcvint", "drv_polling_13_ids", "drv_flags_candrv_only"}) {
    expect_table_compiles(name);
  }
}

}  // namespace
