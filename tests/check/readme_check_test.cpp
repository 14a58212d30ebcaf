// The README's section on dravel-check, checked against runs: its input
// file, checked with each command it shows, gives the output it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path source_dir(DRAVEL_SOURCE_DIR);

/// The README's section that starts with `heading`, up to the next "## ".
std::string section(const std::string& heading) {
  const std::string text = dravel_test::read_file(source_dir / "README.md");
  const std::size_t at = text.find("\n" + heading + "\n");
  if (at == std::string::npos) return {};
  const std::size_t end = text.find("\n## ", at + 1);
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

/// The contents of every fenced block "```<kind>" of `text`, in order.
std::vector<std::string> blocks(const std::string& text, const std::string& kind) {
  std::vector<std::string> found;
  const std::string open = "\n```" + kind + "\n";
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const std::size_t body = at + open.size();
    const std::size_t end = text.find("\n```\n", body - 1);
    if (end == std::string::npos) break;
    found.push_back(text.substr(body, end + 1 - body));
  }
  return found;
}

TEST(readme_check, each_format_shows_what_a_run_writes) {
  const std::string text = section("## Checking a configuration: dravel-check");
  ASSERT_FALSE(text.empty());
  const std::vector<std::string> inputs = blocks(text, "oil");
  ASSERT_EQ(1u, inputs.size());
  dravel_test::file_map files{{"ecu.oil", inputs[0]}};
  for (const auto& entry : fs::directory_iterator(source_dir / "impl"))
    files["impl/" + entry.path().filename().string()] = dravel_test::read_file(entry.path());

  const std::vector<std::string> runs = blocks(text, "console");
  ASSERT_EQ(3u, runs.size());  // text, JSON, SARIF
  for (const std::string& run : runs) {
    const std::size_t newline = run.find('\n');
    const std::string command = run.substr(0, newline);
    ASSERT_EQ(0u, command.rfind("$ dravel-check ", 0)) << command;
    std::istringstream words(command.substr(15));
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    const auto result = dravel_test::run_program(DRAVEL_CHECK_BINARY, args, files);
    EXPECT_EQ(run.substr(newline + 1), result.out + result.err) << command;
    EXPECT_EQ(1, result.status) << command;
  }
}

}  // namespace
