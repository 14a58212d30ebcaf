// Golden end-to-end cases: every folder under tests/e2e/cases holds the
// input files of one run, its arguments and the whole expected output.
//
//   args               one argument per line
//   expected_status    exit status (0 when absent)
//   expected_stderr    whole standard error (empty when absent)
//   expected_stdout    whole standard output (empty when absent)
//   expected_files/    files the run must leave in its working directory,
//                      compared byte for byte (relative paths kept)
//
// Every other file of the folder is copied into the run's working directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/e2e/e2e_support.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path cases_dir = fs::path(DRAVEL_SOURCE_DIR) / "tests" / "e2e" / "cases";

std::vector<std::string> case_names() { return dravel_test::golden_case_names(cases_dir); }

class golden : public ::testing::TestWithParam<std::string> {};

TEST_P(golden, run_matches_expected_output) {
  const fs::path dir = cases_dir / GetParam();
  const dravel_test::golden_case c = dravel_test::read_golden_case(dir);
  const dravel_test::file_map& files = c.files;
  const auto result = dravel_test::run_dravel(c.args, files);

  EXPECT_EQ(c.err, result.err);
  EXPECT_EQ(c.out, result.out);
  EXPECT_EQ(c.status, result.status);

  // A failed run leaves nothing but its inputs and implementation.oil.
  if (result.status != 0) {
    for (const std::string& name : result.files())
      EXPECT_TRUE(name == "implementation.oil" || files.count(name)) << "left behind: " << name;
  }

  const fs::path expected_files = dir / "expected_files";
  if (fs::is_directory(expected_files)) {
    for (const auto& entry : fs::recursive_directory_iterator(expected_files)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = fs::relative(entry.path(), expected_files).generic_string();
      EXPECT_TRUE(result.exists(relative)) << relative;
      EXPECT_EQ(dravel_test::read_file(entry.path()), result.read(relative)) << relative;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(cases, golden, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
