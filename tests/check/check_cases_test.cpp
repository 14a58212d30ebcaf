// dravel-check end to end: every folder under tests/check/cases holds one
// run in the golden form (args, the input files, expected_stderr,
// expected_stdout, expected_status). The implementation definitions of the
// project (impl/) lie in the working directory as impl/ too, unless the case
// brings its own. Every run must also leave the working directory as it
// found it: dravel-check writes no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/e2e/e2e_support.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path cases_dir = fs::path(DRAVEL_SOURCE_DIR) / "tests" / "check" / "cases";

class check_case : public ::testing::TestWithParam<std::string> {};

TEST_P(check_case, run_matches_expected_output) {
  dravel_test::golden_case c = dravel_test::read_golden_case(cases_dir / GetParam());
  const bool own_impl = std::any_of(c.files.begin(), c.files.end(), [](const auto& f) { return f.first.rfind("impl/", 0) == 0; });
  if (!own_impl) {
    for (const auto& entry : fs::directory_iterator(fs::path(DRAVEL_SOURCE_DIR) / "impl"))
      c.files["impl/" + entry.path().filename().string()] = dravel_test::read_file(entry.path());
  }
  const auto result = dravel_test::run_program(DRAVEL_CHECK_BINARY, c.args, c.files);
  EXPECT_EQ(c.err, result.err);
  EXPECT_EQ(c.out, result.out);
  EXPECT_EQ(c.status, result.status);
  EXPECT_EQ(dravel_test::written_files(result, c.files), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(cases, check_case, ::testing::ValuesIn(dravel_test::golden_case_names(cases_dir)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
