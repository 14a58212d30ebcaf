// dravel-check over every golden case of dravel: it finds what dravel finds
// first. A run that dravel completes gives no error; a run that dravel ends
// with an error gives that error first, at the same place, with the same
// message (dravel-check may add to its end, and gives a place to a module
// check dravel reports without one), or, for a syntax error at a line
// that follows a missing ";", the error at the end of the line before; a
// module file dravel cannot write is no error of dravel-check's, which
// writes none. A token after a comment or a line splice that joins lines
// is placed where it stands; dravel names the last of the joined lines.
// No run writes a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_support.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path cases_dir = fs::path(DRAVEL_SOURCE_DIR) / "tests" / "e2e" / "cases";

/// A diagnostic line cut into its place ("file:line" or empty) and the rest
/// (level prefix and message).
struct line_parts {
  std::string place;
  std::string rest;
};

/// The place of a line "file:line[:column]: rest" (the column dropped), or
/// an empty place when the line has none.
line_parts split_place(const std::string& line) {
  static const std::regex located("^([^: ]+):([0-9]+)(:[0-9]+)?: (.*)$");
  std::smatch m;
  if (std::regex_match(line, m, located)) return {m[1].str() + ":" + m[2].str(), m[4].str()};
  return {"", line};
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool is_warning(const std::string& rest) { return starts_with(rest, "warning: ") || starts_with(rest, "警告: "); }
bool is_note(const std::string& rest) { return starts_with(rest, "note: ") || starts_with(rest, "備考: "); }

/// dravel's first error: "dravel: " and a place, or a level prefix, or a
/// plain message. Nothing when it reports none.
std::optional<line_parts> dravel_first_error(const std::string& err) {
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    if (!starts_with(line, "dravel: ")) continue;
    const line_parts parts = split_place(line.substr(8));
    if (!is_warning(parts.rest)) return parts;
  }
  return std::nullopt;
}

/// dravel-check's first error in its text form (the source and caret lines
/// start with a blank).
std::optional<line_parts> check_first_error(const std::string& err) {
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == ' ' || line[0] == '\t') continue;
    line_parts parts = starts_with(line, "dravel-check: ") ? line_parts{"", line.substr(14)} : split_place(line);
    if (!is_warning(parts.rest) && !is_note(parts.rest)) return parts;
  }
  return std::nullopt;
}

/// Whether dravel-check's rest of line says what dravel's says: the same
/// text, perhaps with more at its end; a plain message of dravel's comes
/// with the error prefix.
bool says_the_same(const std::string& check, const std::string& dravel) {
  return starts_with(check, dravel) || starts_with(check, "error: " + dravel) ||
         starts_with(check, "エラー: " + dravel);
}

/// The message dravel-check gives at the end of a line that lacks its ";".
bool is_missing_at_line_end(const std::string& rest) {
  return std::regex_search(rest, std::regex("missing `[;}]' after `")) ||
         rest.find("の後に`;'がありません") != std::string::npos || rest.find("の後に`}'がありません") != std::string::npos;
}

/// Whether the lines `from` up to `to` of `text` (counted from 1) are one
/// line once comments and line splices are taken out: each of them ends
/// inside a comment or with a backslash.
bool joined_lines(const std::string& text, int from, int to) {
  bool in_comment = false;
  int line = 1;
  for (std::size_t i = 0; i < text.size() && line < to; ++i) {
    if (text[i] == '\n') {
      const bool splice = i > 0 && text[i - 1] == '\\';
      if (line >= from && !in_comment && !splice) return false;
      ++line;
    } else if (!in_comment && text.compare(i, 2, "/*") == 0) {
      in_comment = true;
      ++i;
    } else if (in_comment && text.compare(i, 2, "*/") == 0) {
      in_comment = false;
      ++i;
    }
  }
  return line == to;
}

/// Whether dravel-check's place `found` is the place dravel names
/// `expected`, or a line of the lines joined into it.
bool same_place(const line_parts& found, const line_parts& expected, const dravel_test::file_map& files) {
  if (found.place == expected.place) return true;
  const std::size_t f = found.place.rfind(':'), e = expected.place.rfind(':');
  if (f == std::string::npos || e == std::string::npos || found.place.substr(0, f) != expected.place.substr(0, e))
    return false;
  const auto file = files.find(found.place.substr(0, f));
  const int from = std::stoi(found.place.substr(f + 1)), to = std::stoi(expected.place.substr(e + 1));
  return file != files.end() && from < to && joined_lines(file->second, from, to);
}

class golden_parity : public ::testing::TestWithParam<std::string> {};

TEST_P(golden_parity, first_error_is_dravels) {
  const dravel_test::golden_case c = dravel_test::read_golden_case(cases_dir / GetParam());
  for (const std::string& arg : c.args)
    if (arg == "-h" || arg == "--help") GTEST_SKIP() << "dravel-check has a usage text of its own";
  const auto result = dravel_test::run_program(DRAVEL_CHECK_BINARY, c.args, c.files);
  EXPECT_EQ(dravel_test::written_files(result, c.files), std::vector<std::string>());
  const std::optional<line_parts> expected = dravel_first_error(c.err);
  const std::optional<line_parts> found = check_first_error(result.err);
  if (c.status == 0 || !expected) {
    EXPECT_FALSE(found) << result.err;
    EXPECT_EQ(0, result.status) << result.err;
    return;
  }
  if (expected->rest.find("cannot create file") != std::string::npos ||
      expected->rest.find("を作成できません") != std::string::npos) {
    // A module file dravel could not write: dravel-check writes none, and
    // goes on to the checks of the files after it.
    return;
  }
  ASSERT_TRUE(found) << "missed: " << expected->place << " " << expected->rest;
  EXPECT_EQ(1, result.status);
  if (is_missing_at_line_end(found->rest)) {
    EXPECT_TRUE(expected->rest.find("syntax error before") != std::string::npos ||
                expected->rest.find("の直前で文法エラー") != std::string::npos)
        << expected->rest;
    return;
  }
  // dravel-check places the module checks that dravel reports without a
  // place at the object or parameter they are about.
  if (!expected->place.empty()) {
    EXPECT_TRUE(same_place(*found, *expected, c.files)) << result.err;
  }
  EXPECT_TRUE(says_the_same(found->rest, expected->rest)) << "dravel:       " << expected->rest << "\ndravel-check: "
                                                           << found->rest;
}

INSTANTIATE_TEST_SUITE_P(golden, golden_parity, ::testing::ValuesIn(dravel_test::golden_case_names(cases_dir)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
