// Tests of the located-lines store: markers, locations and the iterator.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vorlane/syntax.hpp"

namespace vorlane {
namespace syntax {
namespace {

/// (characters, file, line) of every stored line.
struct stored_line {
  // The text of the line with its newline, if it has one: a last line "z" without a newline is
  // stored as "z".
  std::string chars;
  std::string file;
  long line;
  bool operator==(const stored_line& o) const { return chars == o.chars && file == o.file && line == o.line; }
};

// Picked up by googletest to print a mismatch. The characters go out unescaped, so a stored
// newline breaks the printed line.
std::ostream& operator<<(std::ostream& os, const stored_line& l) {
  return os << "{\"" << l.chars << "\", " << l.file << ":" << l.line << "}";
}

std::vector<stored_line> lines_of(const std::string& chars) {
  text t(chars.begin(), chars.end());
  std::vector<stored_line> result;
  // Each field is copied into strings of its own, so the result outlives the local `t`.
  for (const text::line& l : t.lines()) result.push_back({l.chars_, l.location_.file_.str(), l.location_.line_});
  return result;
}

TEST(TextTest, LinesWithoutMarkerAreInUnknownFromLineOne) {
  EXPECT_EQ(lines_of("a\nb\n"), (std::vector<stored_line>{{"a\n", "unknown", 1}, {"b\n", "unknown", 2}}));
}

TEST(TextTest, MarkersLocateTheFollowingLines) {
  const std::string chars =
      "#       42 a.oil\n"
      "x\n"
      "y\n"
      "#        7 dir/b c.oil\n"
      "z";  // the last line may lack its newline
  // A marker takes no line number itself: 42 goes to "x", "y" counts on to 43, and the second
  // marker restarts at 7.
  EXPECT_EQ(lines_of(chars), (std::vector<stored_line>{
                                 {"x\n", "a.oil", 42}, {"y\n", "a.oil", 43}, {"z", "dir/b c.oil", 7}}));
}

TEST(TextTest, NumberWiderThanEightColumnsStillGivesTheName) {
  EXPECT_EQ(lines_of("# 123456789 a.oil\nx\n"), (std::vector<stored_line>{{"x\n", "a.oil", 123456789}}));
}

// The largest marker number, and a newline in a file name written as NUL "n".
TEST(TextTest, MarkerAtTheLargestLineAndWithANewlineInTheName) {
  // The limit applies to the marker's number, not to the count, which goes on to 2147483648 for
  // "y".
  EXPECT_EQ(lines_of("# 2147483647 a.oil\nx\ny\n"),
            (std::vector<stored_line>{{"x\n", "a.oil", 2147483647}, {"y\n", "a.oil", 2147483648}}));
  // The length 31 is needed because the text holds NUL bytes, at which a plain literal would be
  // cut. NUL followed by "n" turns into a newline, while NUL followed by "b" stays as it is.
  EXPECT_EQ(lines_of(std::string("#        3 dir\0nname/a\0b.oil\nx\n", 31)),
            (std::vector<stored_line>{{"x\n", std::string("dir\nname/a\0b.oil", 16), 3}}));
}

// A "#" line that is not a marker is dropped but still counts as a line.
TEST(TextTest, MalformedMarkersAreDroppedAndCounted) {
  const char* const malformed[] = {
      "#\n", "#x\n", "#pragma once\n", "#  \n", "#       12\n", "#      -12 a.oil\n",
      "# 99999999999999999999999 a.oil\n", "#       12", "#\t12a b\n",
      "# 9223372036854775807 x\n", "# 2147483648 a.oil\n",
  };
  for (const char* m : malformed) {
    SCOPED_TRACE(m);
    std::string chars = std::string("#        5 f.oil\na\n") + m;
    // One entry lacks its newline; without this, "b" would become part of the "#" line.
    if (chars.back() != '\n') chars += '\n';
    chars += "b\n";
    EXPECT_EQ(lines_of(chars), (std::vector<stored_line>{{"a\n", "f.oil", 5}, {"b\n", "f.oil", 7}}));
  }
}

TEST(TextTest, IteratorWalksAllCharactersAcrossLines) {
  const std::string chars = "#        3 f.oil\nab\nc\n#        9 g.oil\nd";
  text t(chars.begin(), chars.end());
  std::string walked;
  std::vector<long> lines;
  for (text::const_iterator it = t.begin(); it != t.end(); ++it) {
    walked += *it;
    lines.push_back(it.location().line_);
  }
  EXPECT_EQ(walked, "ab\nc\nd");
  // One entry per character, newlines included: "ab\n" gives 3 three times, "c\n" gives 4 twice,
  // "d" gives 9.
  EXPECT_EQ(lines, (std::vector<long>{3, 3, 3, 4, 4, 9}));
  // The end iterator reports the location of the last stored line.
  EXPECT_EQ(t.end().location().file_.str(), "g.oil");
  EXPECT_EQ(t.end().location().line_, 9);
}

TEST(TextTest, EmptyTextHasNoLinesAndNoLocation) {
  const std::string chars = "#        1 only-a-marker.oil\n";
  // A text with nothing but a marker must behave like an empty one: the marker's file and line do
  // not show up at end().
  for (const std::string& c : {std::string(), chars}) {
    text t(c.begin(), c.end());
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(t.begin() == t.end());
    EXPECT_FALSE(t.end().location().has_location());
  }
}

TEST(TextTest, AnyByteIsKept) {
  // The explicit length 6 keeps the bytes after the NUL.
  std::string chars("a\0b\xff\x80\n", 6);
  text t(chars.begin(), chars.end());
  ASSERT_EQ(t.lines().size(), 1u);
  EXPECT_EQ(t.lines()[0].chars_, chars);
}

}  // namespace
}  // namespace syntax
}  // namespace vorlane
