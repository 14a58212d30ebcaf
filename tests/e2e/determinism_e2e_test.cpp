// Deterministic output: with -withoutinfo, two runs on the same input write
// byte-identical files and streams, whatever their working directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/e2e_support.hpp"

namespace {

namespace fs = std::filesystem;

/// Every regular file under `root`: relative name -> bytes.
dravel_test::file_map all_files(const fs::path& root) {
  dravel_test::file_map files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).generic_string()] = dravel_test::read_file(entry.path());
  return files;
}

TEST(Determinism, TwoRunsWithoutInfoAreByteIdentical) {
  const fs::path source = DRAVEL_SOURCE_DIR;
  const dravel_test::file_map input = {{"app.oil", dravel_test::read_file(source / "examples" / "app.oil")}};
  const std::vector<std::string> args = {"-directnm_canmw", "-I", ".", "-I", (source / "impl").string(),
                                         "-n", "out", "-withoutinfo", "-debug", "app.oil"};
  const auto first = dravel_test::run_dravel(args, input);
  const auto second = dravel_test::run_dravel(args, input);
  ASSERT_EQ(0, first.status) << first.err;
  EXPECT_EQ(first.status, second.status);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.err, second.err);
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(all_files(first.work()), all_files(second.work()));
}

}  // namespace
