// Tests of the preprocessor, mostly through the located-lines store built
// from its output: includes and their search order, comments, continuation
// lines, line markers, locations of diagnostics and the nesting limit.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <boost/format.hpp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vorlane/preprocessor.hpp"
#include "vorlane/preprocessor_source.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

/// (characters, file, line) of a line of the located-lines store.
struct located_line {
  std::string chars;
  std::string file;
  long line;
  bool operator==(const located_line& o) const { return chars == o.chars && file == o.file && line == o.line; }
};

std::ostream& operator<<(std::ostream& os, const located_line& l) {
  return os << "{\"" << l.chars << "\", " << l.file << ":" << l.line << "}";
}

/// The line marker the preprocessor writes before a line of `file`.
std::string marker(long line, const std::string& file) {
  return (boost::format("# %8d %s\n") % line % file).str();
}

class PreprocessorTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("dravel_pp_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    settings_ = preprocessor_settings();
    reset_reporter_for_tests();
    set_diagnostic_stream(&diagnostics_);
  }
  void TearDown() override {
    reset_reporter_for_tests();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  /// The path of `relative` in the test directory.
  std::string path(const std::string& relative) const { return (dir_ / relative).string(); }

  /// Writes a file (creating its directories) and returns its path.
  std::string write(const std::string& relative, const std::string& content) const {
    const fs::path p = dir_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p.string();
  }

  /// The whole character output for the input file `file`.
  std::string raw(const std::string& file) const {
    preprocessor pp(settings_);
    EXPECT_TRUE(pp.open(file));
    std::string out;
    for (preprocessor::iterator it = pp.begin(); it != pp.end(); ++it) out.push_back(static_cast<char>(*it));
    pp.close();
    return out;
  }

  /// The located lines of the store built from the output for `file`.
  std::vector<located_line> lines(const std::string& file) const {
    preprocessor pp(settings_);
    EXPECT_TRUE(pp.open(file));
    syntax::text t(pp.begin(), pp.end());
    pp.close();
    std::vector<located_line> result;
    for (const syntax::text::line& l : t.lines())
      result.push_back({l.chars_, l.location_.file_.str(), l.location_.line_});
    return result;
  }

  /// The diagnostics of a run on `file` that must end the run.
  std::string failure(const std::string& file) {
    EXPECT_THROW(raw(file), reporter::terminator);
    return diagnostics_.str();
  }

  fs::path dir_;
  std::ostringstream diagnostics_;
  preprocessor_settings settings_;  ///< the include directories and the Shift-JIS switch of the runs
};

TEST_F(PreprocessorTest, OutputHasMarkersAtTheStartAndAfterEveryGap) {
  const std::string f = write("main.oil",
                              "a /* x\n"
                              "y */ b\n"
                              "c\n"
                              "d \\\n"
                              "e\n"
                              "f // g\n"
                              "i?\?/\n"
                              "j\n"
                              "k");
  EXPECT_EQ(raw(f), marker(2, f) + "a   b\n" + "c\n" + marker(5, f) + "d e\n" + "f \n" + marker(8, f) +
                        "ij\n" + "k\n");
}

TEST_F(PreprocessorTest, EmptyFileGivesNoOutput) {
  EXPECT_EQ(raw(write("main.oil", "")), "");
}

TEST_F(PreprocessorTest, EveryByteIsDeliveredAndCrLfEndsALine) {
  const std::string content("a\r\nb\0\xff\x80\x81\rc\r\n\0\r", 14);
  const std::string f = write("main.oil", content);
  EXPECT_EQ(raw(f), marker(1, f) + "a\n" + std::string("b\0\xff\x80\x81\rc\n\0\n", 10));
}

TEST_F(PreprocessorTest, LinesCrossingTheReadPiecesStayWhole) {
  // More than one piece of the reader's buffer, a line longer than the
  // buffer, CR LF ends, and a last line without newline ending in a CR.
  std::string content;
  std::vector<located_line> expected;
  const std::string f = path("big.oil");
  long number = 0;
  for (int i = 0; i < 40000; ++i) {
    const std::string line = "X" + std::to_string(i) + " = 1;";
    content += line + (i % 2 ? "\r\n" : "\n");
    expected.push_back({line + "\n", f, ++number});
  }
  const std::string long_line(700000, 'y');
  content += long_line + "\r\n" + "end\r";
  expected.push_back({long_line + "\n", f, ++number});
  expected.push_back({"end\n", f, ++number});
  write("big.oil", content);
  EXPECT_TRUE(lines(f) == expected);
}

TEST_F(PreprocessorTest, ContinuationAtTheEndOfTheFileEndsTheLine) {
  // The joined line is not looked at again, so the "??/" that now ends it
  // stays.
  const std::string f = write("main.oil", "a\nb?\?/\\\n");
  EXPECT_EQ(lines(f), (std::vector<located_line>{{"a\n", f, 1}, {"b?\?/\n", f, 2}}));
}

TEST_F(PreprocessorTest, LogicalLinesAreLocatedAtTheirLastPhysicalLine) {
  const std::string f = write("main.oil",
                              "A /* one\n"
                              "two\n"
                              "three */ B \\\n"
                              "C\n"
                              "D // x \\\n"
                              "E\n"
                              "F /* a */ /* b\n"
                              "*/ G\n"
                              "H\n");
  EXPECT_EQ(lines(f), (std::vector<located_line>{
                          {"A   B C\n", f, 4}, {"D \n", f, 6}, {"F     G\n", f, 8}, {"H\n", f, 9}}));
}

TEST_F(PreprocessorTest, CommentsAreRemovedEvenInsideStrings) {
  const std::string f = write("main.oil", "S = \"a//b\";\nT = \"/*\" /* c */ \"*/\";\nU = a/b; /**/\n");
  EXPECT_EQ(lines(f), (std::vector<located_line>{{"S = \"a\n", f, 1}, {"T = \"  \"*/\";\n", f, 2},
                                                 {"U = a/b;  \n", f, 3}}));
}

TEST_F(PreprocessorTest, ShiftJisSecondByteBackslashDoesNotContinueWithSjis) {
  // The second byte of this double-byte character is a backslash.
  const std::string kanji = "表";
  ASSERT_EQ(kanji.size(), 2u);
  ASSERT_EQ(kanji[1], '\\');
  const std::string f = write("main.oil", "X = " + kanji + "\nY\n");
  EXPECT_EQ(lines(f), (std::vector<located_line>{{"X = " + kanji.substr(0, 1) + "Y\n", f, 2}}));
  settings_.shift_jis_ = true;
  EXPECT_EQ(lines(f), (std::vector<located_line>{{"X = " + kanji + "\n", f, 1}, {"Y\n", f, 2}}));
  // A backslash after a single byte still continues the line.
  const std::string g = write("g.oil", "a\\\nb\n");
  EXPECT_EQ(lines(g), (std::vector<located_line>{{"ab\n", g, 2}}));
}

TEST_F(PreprocessorTest, QuotedIncludeIsFoundNextToTheIncludingFile) {
  const std::string x = write("x.oil", "in x\n");
  const std::string f = write("main.oil", "before\n#include \"x.oil\" ignored\nafter\n");
  ASSERT_NE(fs::current_path(), dir_);
  EXPECT_EQ(raw(f), marker(1, f) + "before\n" + marker(1, x) + "in x\n" + marker(3, f) + "after\n");
}

TEST_F(PreprocessorTest, QuotedIncludeSearchesIncludingFilesInnermostFirstThenIncludeDirectories) {
  write("main.oil", "#include \"s1/a.oil\"\n");
  write("s1/a.oil", "#include \"s2/b.oil\"\n");
  write("s1/s2/b.oil", "#include \"t.oil\"\n#include \"u.oil\"\n#include \"v.oil\"\n");
  const std::string t = write("s1/t.oil", "t of s1\n");
  write("t.oil", "t of main\n");
  const std::string u = write("u.oil", "u of main\n");
  write("inc2/u.oil", "u of inc2\n");
  const std::string v = write("inc2/v.oil", "v of inc2\n");
  write("inc3/v.oil", "v of inc3\n");
  fs::create_directories(dir_ / "inc1");
  settings_.include_directories_.push_back(path("inc1"));
  settings_.include_directories_.push_back(path("inc2"));
  settings_.include_directories_.push_back(path("inc3"));
  EXPECT_EQ(lines(path("main.oil")), (std::vector<located_line>{
                                         {"t of s1\n", t, 1}, {"u of main\n", u, 1}, {"v of inc2\n", v, 1}}));
}

TEST_F(PreprocessorTest, AbsoluteIncludeNameIsTakenAsItStands) {
  const std::string x = write("elsewhere/x.oil", "in x\n");
  const std::string f = write("sub/main.oil", "#include \"" + x + "\"\n#include <" + x + ">\n");
  settings_.include_directories_.push_back(path("inc"));
  EXPECT_EQ(lines(f), (std::vector<located_line>{{"in x\n", x, 1}, {"in x\n", x, 1}}));
}

TEST_F(PreprocessorTest, AngleIncludeSearchesOnlyIncludeDirectories) {
  write("y.oil", "y next to main\n");
  const std::string y = write("inc/y.oil", "y of inc\n");
  const std::string f = write("main.oil", "#include <y.oil>\n");
  settings_.include_directories_.push_back(path("inc"));
  EXPECT_EQ(lines(f), (std::vector<located_line>{{"y of inc\n", y, 1}}));
}

TEST_F(PreprocessorTest, HashAnywhereStartsADirective) {
  const std::string y = write("inc/y.oil", "in y\n");
  const std::string f = write("main.oil", "X = 1; #foo bar\nX = 1; #include <y.oil> tail\nZ\n");
  settings_.include_directories_.push_back(path("inc"));
  EXPECT_EQ(raw(f), marker(1, f) + "X = 1; #foo bar\n" + marker(1, y) + "in y\n" + marker(3, f) + "Z\n");
}

TEST_F(PreprocessorTest, TrigraphAndDigraphHashStartDirectives) {
  const std::string x = write("x.oil", "in x\n");
  const std::string f = write("main.oil", "?\?=include \"x.oil\"\n  %:  include\t\"x.oil\"\nA %: B\n");
  EXPECT_EQ(lines(f), (std::vector<located_line>{{"in x\n", x, 1}, {"in x\n", x, 1}, {"A  # B\n", f, 3}}));
}

TEST_F(PreprocessorTest, CommentRunsFromIncludedFileIntoIncludingFile) {
  write("c.oil", "x /* open\n");
  const std::string f = write("main.oil", "#include \"c.oil\" rest\nstill */ y\nz\n");
  EXPECT_EQ(raw(f), marker(2, f) + "x   y\n" + "z\n");
}

TEST_F(PreprocessorTest, IncludeSearchPassesOverDirectories) {
  fs::create_directories(dir_ / "d.oil");
  const std::string found = write("inc/d.oil", "from inc\n");
  write("empty.oil", "");
  const std::string f = write("main.oil", "#include \"d.oil\"\n#include \"empty.oil\"\nafter\n");
  settings_.include_directories_.push_back(path("inc"));
  EXPECT_EQ(raw(f), marker(1, found) + "from inc\n" + marker(3, f) + "after\n");
}

TEST_F(PreprocessorTest, IncludeAtTheEndOfTheInputEndsTheOutput) {
  write("empty.oil", "");
  EXPECT_EQ(raw(write("main.oil", "#include \"empty.oil\"")), "");
}

// Each case: the content of main.oil, the -I directories (relative to the
// test directory) and the diagnostic after "dravel: ", with MAIN and DIR
// standing for the input path and the test directory.
struct failure_case {
  const char* content;
  std::vector<std::string> include_dirs;
  const char* expected;
};

TEST_F(PreprocessorTest, DiagnosticsAreLocatedAtTheCurrentFileAndLine) {
  write("inc2/bad.oil", "ok\n#include nothing\n");
  write("open.oil", "/* never closed\n");
  fs::create_directories(dir_ / "dir.oil");
  // A socket cannot be opened for reading, not even by root.
  const std::string socket_path = path("sock.oil");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  // Lines of the largest length allowed and one byte longer.
  const std::string longest(1 << 20, 'x');
  write("longest.oil", "a\n" + longest + "\n");
  write("too_long.oil", "a\n" + longest + "x\n");
  const failure_case cases[] = {
      {"#include x.oil\n", {}, "MAIN:1: error: #include expects \"FILENAME\" or <FILENAME>"},
      {"#include\n", {}, "MAIN:1: error: #include expects \"FILENAME\" or <FILENAME>"},
      {"a \\\n#include \"x.oil\n", {}, "MAIN:2: error: missing terminating character `\"'"},
      {"/* c\n */ #include <x.oil\n", {}, "MAIN:2: error: missing terminating character `>'"},
      {"a\n#include <x.oil>\n", {}, "MAIN:2: error: : no such file"},
      {"#include <x.oil>\n", {"inc1", "inc2"}, "MAIN:1: error: DIR/inc2/x.oil: no such file"},
      {"#include \"x.oil\"\n", {}, "MAIN:1: error: DIR/x.oil: no such file"},
      {"#include \"x.oil\"\n", {"inc1"}, "MAIN:1: error: DIR/inc1/x.oil: no such file"},
      {"#include <bad.oil>\n", {"inc1", "inc2"}, "DIR/inc2/bad.oil:2: error: #include expects \"FILENAME\" or <FILENAME>"},
      {"x\n/* a\nb\n", {}, "MAIN:3: error: unterminated comment"},
      {"x\n#include \"open.oil\"\nb\n", {}, "MAIN:3: error: unterminated comment"},
      {"#include \"dir.oil\"\n", {}, "MAIN:1: error: DIR/dir.oil: no such file"},
      {"a\n#include \"sock.oil\"\n", {}, "MAIN:2: error: cannot open file `DIR/sock.oil'"},
      {"#include \"longest.oil\"\n#include \"too_long.oil\"\n", {},
       "DIR/too_long.oil:2: fatal error: line is longer than 1048576 bytes"},
      {"#include \"/dev/zero\"\n", {}, "/dev/zero:1: fatal error: line is longer than 1048576 bytes"},
  };
  for (const failure_case& c : cases) {
    SCOPED_TRACE(c.content);
    const std::string main = write("main.oil", c.content);
    settings_ = preprocessor_settings();
    for (const std::string& d : c.include_dirs) settings_.include_directories_.push_back(path(d));
    diagnostics_.str("");
    reset_reporter_for_tests();
    set_diagnostic_stream(&diagnostics_);
    std::string expected = std::string("dravel: ") + c.expected + "\n";
    for (std::size_t p; (p = expected.find("MAIN")) != std::string::npos;) expected.replace(p, 4, main);
    for (std::size_t p; (p = expected.find("DIR")) != std::string::npos;) expected.replace(p, 3, dir_.string());
    EXPECT_EQ(failure(main), expected);
  }
}

TEST_F(PreprocessorTest, InputThatCannotBeOpenedIsReported) {
  fs::create_directories(dir_ / "dir.oil");
  for (const std::string& name : {path("missing.oil"), path("dir.oil")}) {
    diagnostics_.str("");
    reset_reporter_for_tests();
    set_diagnostic_stream(&diagnostics_);
    preprocessor pp;
    EXPECT_THROW(pp.open(name), reporter::terminator);
    EXPECT_EQ(diagnostics_.str(), "dravel: error: cannot open file `" + name + "'\n");
  }
  preprocessor pp;
  EXPECT_FALSE(pp.open(""));
  EXPECT_TRUE(pp.begin() == pp.end());
}

// Reading this file at its start fails with an I/O error on Linux.
TEST_F(PreprocessorTest, ReadFailureIsAnIoError) {
  const std::string unreadable = "/proc/self/mem";
  if (!fs::exists(unreadable)) GTEST_SKIP() << "no " << unreadable;
  const std::string f = write("main.oil", "a\n#include \"" + unreadable + "\"\nb\n");
  for (const std::string& input : {unreadable, f}) {
    diagnostics_.str("");
    reset_reporter_for_tests();
    set_diagnostic_stream(&diagnostics_);
    EXPECT_EQ(failure(input), "dravel: error: I/O error\n");
  }
}

// f0 includes f1, ... up to f<depth>, which holds one line.
TEST_F(PreprocessorTest, IncludesNest256LevelsDeepButNot257) {
  for (int depth : {256, 257}) {
    SCOPED_TRACE(depth);
    for (int i = 0; i < depth; ++i)
      write("f" + std::to_string(i) + ".oil", "#include \"f" + std::to_string(i + 1) + ".oil\"\n");
    const std::string leaf = write("f" + std::to_string(depth) + ".oil", "leaf\n");
    diagnostics_.str("");
    reset_reporter_for_tests();
    set_diagnostic_stream(&diagnostics_);
    if (depth == 256) {
      EXPECT_EQ(lines(path("f0.oil")), (std::vector<located_line>{{"leaf\n", leaf, 1}}));
    } else {
      EXPECT_EQ(failure(path("f0.oil")), "dravel: fatal error: too much nesting level for #include files\n");
    }
  }
}

TEST_F(PreprocessorTest, SelfIncludeStopsAtTheNestingLimit) {
  const std::string f = write("self.oil", "#include \"self.oil\"\n");
  EXPECT_EQ(failure(f), "dravel: fatal error: too much nesting level for #include files\n");
}

/// Exposes the replaceable steps of the preprocessor.
class recording_preprocessor : public preprocessor {
public:
  using preprocessor::alternative_hash;
  std::vector<std::string> directives_;  ///< "line:pos:text" of every other directive
protected:
  bool other_directive(std::string& line, std::size_t pos, long line_number) override {
    directives_.push_back(std::to_string(line_number) + ":" + std::to_string(pos) + ":" + line);
    return true;
  }
};

/// Rewrites every directive other than #include: "#join" loses its
/// newline, "#split" becomes two lines, "#mark" a line in marker form.
class rewriting_preprocessor : public preprocessor {
protected:
  bool other_directive(std::string& line, std::size_t pos, long line_number) override {
    (void)line_number;
    if (line.compare(pos, 4, "join") == 0) line.pop_back();
    if (line.compare(pos, 5, "split") == 0) line = "one\ntwo\n";
    if (line.compare(pos, 4, "mark") == 0) line = "# 40 other.oil\n";
    return true;
  }
};

/// The located lines of a text, as (characters, file, line).
std::vector<located_line> located(const syntax::text& t) {
  std::vector<located_line> result;
  for (const syntax::text::line& l : t.lines()) result.push_back({l.chars_, l.location_.file_.str(), l.location_.line_});
  return result;
}

/// The preprocessor's own steps, taken one logical line at a time: a
/// derived class gets no blocks of lines.
class line_by_line_preprocessor : public preprocessor {
public:
  explicit line_by_line_preprocessor(preprocessor_settings settings) : preprocessor(std::move(settings)) {}
};

/// The character output and the located lines of `pp` on `file`, or the
/// diagnostic that ended the run.
std::string output_of(preprocessor& pp, const std::string& file, std::ostringstream& diagnostics) {
  diagnostics.str("");
  reset_reporter_for_tests();
  set_diagnostic_stream(&diagnostics);
  std::string out;
  try {
    EXPECT_TRUE(pp.open(file));
    for (preprocessor::iterator it = pp.begin(); it != pp.end(); ++it) out.push_back(static_cast<char>(*it));
    EXPECT_TRUE(pp.open(file));
    for (const syntax::text::line& l : syntax::text(pp.begin(), pp.end()).lines())
      out += "|" + l.location_.file_.str() + ":" + std::to_string(l.location_.line_) + "|" + l.chars_;
  } catch (const reporter::terminator&) {
    out += "stopped: " + diagnostics.str();
  }
  return out;
}

TEST_F(PreprocessorTest, LinesTakenInBlocksEqualLinesTakenOneByOne) {
  // Lines with comments of every shape, and what makes a line more than
  // text and comments: a hash form, a continuation (also inside or after
  // a comment), CR LF, a comment open at the end of the bytes read.
  const char* const cases[] = {
      "a\nb /* c */ d\ne // f\n/* g\nh */ i\nj\n",
      "a /* 1\n2 */ b /* 3\n4 */ c\nd\n",
      "x /* c \\\n*/ y\nz\n",
      "x /* c ?\?/\n*/ y\nz\n",
      "x /* c\n*\\\n/ y */ z\nw\n",
      "x /* c *\\\n/ y */ z\nw\n",
      "x /* c *?\?/\r\n/ y */ z\nw\n",
      "x /* c\nd */ e \\\nf\ng\n",
      "a\\// c\nb\nc\n",
      "a /* c */\\// d\nb\n",
      "a /**/// c\nb\n",
      "a // c \\\nb\nc\n",
      "a // c ?\?/\r\nb\nc\n",
      "/\\\n* c */ a\nb\n",
      "a/*/ b */ c\nd /*/\ne */\n",
      "a %: b\nc %/**/: d\ne ?/**/?= f\ng ?\?( h\n",
      "a # b\nc /* # */ d\ne // # f\n",
      "a\r\nb /* c */\r\nd // e\r\nf /* g\r\nh */\r\ni\rj\r\n",
      "a\\\r\nb\nc\\\r\r\nd\n",
      "a /* never closed\nb\nc\n",
      "a\nb /* open at the end",
      "a\n#include \"inc.oil\" x\nb\n",
      "a /* c\n#include \"inc.oil\"\n*/ b\n",
      "\x81\\\nb\n\x81/* c \xe0\\\n*/ d\ne\n",
      "a /* \x81*/ b\nc // \x81/\nd \x81/* e \x81\\*/ f \x81\\\ng\n",
  };
  std::vector<std::string> contents(std::begin(cases), std::end(cases));
  contents.push_back(std::string("a\0b\n", 4));
  contents.push_back(std::string("a\0b /* \0 */ c\n\0\n", 16));
  // More comments in a line than a block takes.
  std::string many = "a";
  for (int i = 0; i < 40; ++i) many += " /* c */";
  contents.push_back(many + " z\nb\n");
  // Random lines of those pieces, and a file some times the reader's
  // buffer, so that lines and comments cross the ends of what was read.
  const char* const pieces[] = {"a", "X = 1;", " ", "/*", "*/", "//", "/", "*", "\\\n", "\r\n", "\n", "\n", "\r",
                                "?\?/", "?\?", "%:", "%", "#", "\\", "\x81", "/**/", "/* c */", "// c\n",
                                "  /* a comment\n   over two lines */\n", "  RCVCANID = 0x100;\n"};
  unsigned seed = 1;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < 300; ++i) {
    std::string content;
    for (unsigned k = next(60); k > 0; --k) content += pieces[next(sizeof pieces / sizeof pieces[0])];
    contents.push_back(content);
  }
  std::string big;
  while (big.size() < 700000) big += next(50) == 0 ? pieces[next(sizeof pieces / sizeof pieces[0])] : pieces[23 + next(2)];
  contents.push_back(big);

  write("inc.oil", "in /* inc\n");
  for (const std::string& content : contents) {
    for (const bool crlf : {false, true}) {
      // The first line of a file is read before anything is in the
      // reader's buffer: the line of the case comes second.
      std::string text = "first\n" + content;
      if (crlf)
        for (std::size_t p = 0; (p = text.find('\n', p)) != std::string::npos; p += 2) text.insert(p, "\r");
      const std::string f = write("main.oil", text);
      for (const bool sjis : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "crlf " << crlf << " sjis " << sjis << ": " << text.substr(0, 200));
        settings_.shift_jis_ = sjis;
        preprocessor blocks(settings_);
        line_by_line_preprocessor one_by_one(settings_);
        const std::string expected = output_of(one_by_one, f, diagnostics_);
        EXPECT_TRUE(output_of(blocks, f, diagnostics_) == expected);
      }
    }
  }
}

TEST_F(PreprocessorTest, TextTakenLineByLineEqualsTextBuiltFromTheCharacters) {
  write("inc.oil", "i1\r\n/* c */ i2\n#join\n");
  const std::string f = write("main.oil",
                              "a\nb\n#include \"inc.oil\"\nc /* x\ny */ d\n#join\ne\n#split\nf\n#mark\ng\nh\\\ni\n"
                              "#pragma\nj\n# 7 \"q\"\nk\n");
  for (bool plain : {true, false}) {
    SCOPED_TRACE(plain);
    std::vector<located_line> by_lines, by_chars;
    {
      rewriting_preprocessor rewriting;
      preprocessor base;
      preprocessor& pp = plain ? base : rewriting;
      ASSERT_TRUE(pp.open(f));
      by_lines = located(syntax::text(pp.begin(), pp.end()));
    }
    {
      rewriting_preprocessor rewriting;
      preprocessor base;
      preprocessor& pp = plain ? base : rewriting;
      ASSERT_TRUE(pp.open(f));
      syntax::text t;
      for (preprocessor::iterator it = pp.begin(); it != pp.end(); ++it) t.push_char(static_cast<char>(*it));
      t.finish();
      by_chars = located(t);
    }
    EXPECT_EQ(by_lines, by_chars);
    EXPECT_GT(by_lines.size(), 10u);
  }
}

TEST_F(PreprocessorTest, OtherDirectiveGetsThePositionBehindTheHashAndBlanks) {
  const std::string f = write("main.oil", "a \\\n # \tpragma x\nb\n");
  recording_preprocessor pp;
  ASSERT_TRUE(pp.open(f));
  syntax::text t(pp.begin(), pp.end());
  EXPECT_EQ(pp.directives_, (std::vector<std::string>{"2:6:a  # \tpragma x\n"}));
  ASSERT_EQ(t.lines().size(), 2u);
  EXPECT_EQ(t.lines()[0].chars_, "a  # \tpragma x\n");
}

TEST_F(PreprocessorTest, AlternativeHashReplacesOnlyTheHashForms) {
  struct hash_case {
    const char* line;
    std::size_t index;
    int code;
    const char* after;
  };
  const hash_case cases[] = {
      {"a%:b", 1, '#', "a #b"},  {"?\?=x", 0, '#', "  #x"}, {"<%", 0, '{', "<%"}, {"%>", 0, '}', "%>"},
      {"?\?(", 0, '[', "?\?("}, {"?\?/", 0, '\\', "?\?/"}, {"?\?", 0, '?', "?\?"}, {"q", 0, 'q', "q"},
      {"\xff", 0, 0xff, "\xff"}, {"%", 0, '%', "%"},
  };
  recording_preprocessor pp;
  for (const hash_case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    EXPECT_EQ(pp.alternative_hash(line, c.index), c.code);
    EXPECT_EQ(line, c.after);
  }
}

TEST_F(PreprocessorTest, HugeLogicalLineWithManyCommentsAndJoins) {
  // About 10 MB in one logical line: every kind of comment removal and
  // joining happens some 300000 times, which only works if each is linear.
  const char* const pieces[] = {
      "ab/*c*/d/**/\\\n",  // comments, then a continuation
      "ab\\//e\n",         // the line ends with a continuation once "//e" is gone
      "a/*x\ny*/b\\\n",   // a comment over two lines, then a continuation
  };
  const std::size_t rounds = 300000;
  std::string content;
  for (std::size_t i = 0; i < rounds; ++i)
    for (const char* p : pieces) content += p;
  content += "end\n";
  const std::string f = write("big.oil", content);
  std::string expected;
  for (std::size_t i = 0; i < rounds; ++i) expected += "ab d aba b";
  expected += "end\n";
  const std::vector<located_line> got = lines(f);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].line, static_cast<long>(4 * rounds + 1));
  EXPECT_TRUE(got[0].chars == expected);
}

}  // namespace
}  // namespace vorlane

namespace vorlane {
namespace {

// The files of a run share one budget of bytes: a file that fits is read to
// its end, one byte more stops the reading.
TEST(PreprocessorSource, ReadingStopsWhereTheBudgetRunsOut) {
  const fs::path file = fs::temp_directory_path() / ("dravel_budget_" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary) << "abc\ndefg\n";  // 9 bytes
  for (const std::size_t allowed : {9, 8}) {
    SCOPED_TRACE(allowed);
    std::size_t budget = allowed;
    const auto source = preprocessor_source::open(file.string(), &budget);
    ASSERT_TRUE(source);
    const char* data;
    std::size_t size;
    std::string read;
    while (source->next_line(data, size)) read.append(data, size);
    EXPECT_EQ(source->over_budget(), allowed == 8);
    EXPECT_EQ(read, allowed == 9 ? "abc\ndefg\n" : "");
    EXPECT_FALSE(source->failed());
    EXPECT_FALSE(source->line_too_long());
  }
  fs::remove(file);
}

TEST(PreprocessorSource, WholeLinesAheadEndAtTheLastNewlineReadAndFollowTheFile) {
  // Short lines over several pieces read (each piece as large as the one
  // before it), then lines of many lengths, some longer than a piece, the
  // last one without its newline, taken in turns line by line and as whole
  // lines ahead: what is taken is the file (with the newline it lacks), and
  // the whole lines ahead always end with a newline and leave none behind
  // them.
  std::string content;
  unsigned seed = 7;
  while (content.size() < 2000000) {
    seed = seed * 1103515245u + 12345u;
    const bool long_line = content.size() > 1200000 && (seed >> 16) % 7 == 0;
    const std::size_t length = long_line ? 100000 + (seed >> 8) % 300000 : (seed >> 16) % 90;
    content += std::string(length, static_cast<char>('a' + content.size() % 26)) + "\n";
  }
  content += "last";
  const fs::path file = fs::temp_directory_path() / ("dravel_whole_lines_" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary) << content;
  const auto source = preprocessor_source::open(file.string());
  ASSERT_TRUE(source);
  std::string read;
  std::size_t taken_whole = 0;
  for (int turn = 0;; ++turn) {
    std::size_t size;
    const char* const whole = source->whole_lines_ahead(size);
    // What follows the whole lines is a part line, then a NUL byte: no
    // newline in it.
    ASSERT_EQ(std::strchr(whole + size, '\n'), nullptr);
    if (size > 0) {
      ASSERT_EQ(whole[size - 1], '\n');
      if (turn % 2 == 0) {
        read.append(whole, size);
        source->skip(size);
        taken_whole += size;
        source->whole_lines_ahead(size);
        EXPECT_EQ(size, 0u);
        continue;
      }
    }
    const char* data;
    if (!source->next_line(data, size)) break;
    read.append(data, size);
  }
  EXPECT_EQ(read, content + "\n");
  EXPECT_GT(taken_whole, content.size() / 4);
  fs::remove(file);
}

}  // namespace
}  // namespace vorlane
