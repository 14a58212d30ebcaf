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

bool is_control_file(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  return first == "args" || first == "expected_status" || first == "expected_stderr" ||
         first == "expected_stdout" || first == "expected_files";
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  if (fs::is_directory(cases_dir))
    for (const auto& entry : fs::directory_iterator(cases_dir))
      if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> read_args(const fs::path& file) {
  std::vector<std::string> args;
  std::istringstream in(dravel_test::read_file(file));
  for (std::string line; std::getline(in, line);) args.push_back(line);
  return args;
}

class golden : public ::testing::TestWithParam<std::string> {};

TEST_P(golden, run_matches_expected_output) {
  const fs::path dir = cases_dir / GetParam();
  dravel_test::file_map files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), dir);
    if (!is_control_file(relative)) files[relative.generic_string()] = dravel_test::read_file(entry.path());
  }
  const auto result = dravel_test::run_dravel(read_args(dir / "args"), files);

  int status = 0;
  if (fs::exists(dir / "expected_status")) status = std::stoi(dravel_test::read_file(dir / "expected_status"));
  EXPECT_EQ(dravel_test::read_file(dir / "expected_stderr"), result.err);
  EXPECT_EQ(dravel_test::read_file(dir / "expected_stdout"), result.out);
  EXPECT_EQ(status, result.status);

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
