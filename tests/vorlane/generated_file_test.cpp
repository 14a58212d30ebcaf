// The frame of generated files: include guard names, the framed header
// and source texts, writing a file and the removal of a failed run's files;
// the writers' number and form texts against the formats they stand for.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <unistd.h>

#include <boost/format.hpp>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/created_files.hpp"
#include "vorlane/generated_file.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/reporter.hpp"

namespace {

namespace fs = std::filesystem;
using namespace vorlane;

// Tests that touch the disk or read diagnostics use this fixture; the pure text functions are
// tested with plain TEST and need no directory.
class GeneratedFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    reset_reporter_for_tests();
    set_diagnostic_stream(&diagnostics_);
    // The directory name is the same for each test of a process, so the tests depend on TearDown
    // to hand on a clean place.
    dir_ = fs::temp_directory_path() / ("dravel_cfg_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    reset_reporter_for_tests();
    // Removes whatever a test left behind, even a failed one. Without it the emptiness check of a
    // later test could trip over files that are not its own.
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::ostringstream diagnostics_;
  fs::path dir_;
};

TEST(IncludeGuardName, FollowsTheCharacterClasses) {
  // Letters become upper case, digits stay, and '-', ' ' and '.' become '_'. Other bytes turn into
  // a lower-case 'x' and their hex value without padding, so a tab gives "x9" and the bytes 82 A0
  // give "x82xa0". The rows with a length argument keep bytes that a plain literal would lose:
  // "a\0" would end after the 'a'.
  const std::pair<std::string, std::string> rows[] = {
      {"can_drv_def.h", "CAN_DRV_DEF_H"},
      {"my-file.h", "MY_FILE_H"},
      {"a b.h", "A_B_H"},
      {"x9.H", "X9_H"},
      {"\x82\xa0.h", "x82xa0_H"},
      {std::string("a\x01", 2), "Ax1"},
      {std::string("a\0", 2), "Ax0"},
      {"a\tb.h", "Ax9B_H"},
  };
  for (const auto& [name, guard] : rows) EXPECT_EQ(guard, include_guard_name(name)) << name;
}

TEST(CommentText, KeepsTheCommentOneComment) {
  // A '*' and a '/' that would meet get a space, also across a line
  // continuation; a trigraph continuation is broken up; anything else stays.
  const std::pair<std::string, std::string> rows[] = {
      {"dravel -n out app.oil", "dravel -n out app.oil"},
      {"-n x*/", "-n x* /"},
      {"-cpu=/*", "-cpu=/ *"},
      {"a*/*/b", "a* / * /b"},
      {"*//**", "* // **"},
      {"a*\\\n/b", "a*\\\n /b"},
      {"a/\\ \t\r\n*b", "a/\\ \t\r\n *b"},
      {"a*\\\n\\\n/", "a*\\\n\\\n /"},
      {"x?\?/\ny", "x?? /\ny"},
      {"x?\?/ \ny", "x?? / \ny"},
      {"x?\?/", "x?? /"},
      {"??\?/\n", "??? /\n"},
      {"x?\?/y \\x \\", "x?\?/y \\x \\"},
      {"*\n/ a/ * b* /", "*\n/ a/ * b* /"},
      {"\x81\x5c\xff", "\x81\x5c\xff"},
      {"", ""},
  };
  for (const auto& [text, written] : rows) EXPECT_EQ(written, comment_text(text)) << text;
}

TEST(FileFrames, HeaderIsFramedByTheGuardAndEndsWithAnExtraLine) {
  // The file comment stands before the guard, and the guard's name comes from the file name. One
  // blank line follows the closing #endif.
  EXPECT_EQ(header_file_text("my-file.h", "/* c */\n", "BODY\n"),
            "/* c */\n#ifndef MY_FILE_H\n#define MY_FILE_H\n\nBODY\n#endif\t/* ! MY_FILE_H */\n\n");
  EXPECT_EQ(source_file_text("/* c */\n", "int x;\n"), "/* c */\nint x;\n\n");
  // The extra newline is added even when both the comment and the body are empty.
  EXPECT_EQ(source_file_text("", ""), "\n");
  // The time changes from run to run, so only its shape can be compared. A day below ten may have
  // a blank in place of its first digit, and regex_match also demands the final newline.
  const std::regex date("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n");
  EXPECT_TRUE(std::regex_match(local_time_text(), date)) << local_time_text();
}

TEST_F(GeneratedFileTest, UncreatableFileIsReported) {
  // The directory "missing" does not exist, so the open fails. No created_files guard is active
  // here, and the write itself reports the error.
  EXPECT_THROW(write_output_file(path("missing/x.c"), "x"), reporter::terminator);
  EXPECT_EQ("dravel: error: cannot create file `" + path("missing/x.c") + "'\n", diagnostics_.str());
}

TEST_F(GeneratedFileTest, FailedRunLeavesNothingOfTheFilesItWrote) {
  try {
    // The guard lives inside the try block, so its destructor runs while the exception unwinds and
    // before the checks below look at the directory.
    created_files guard;
    created_files::add(path("a.h"));
    // This write succeeds, yet the file must not show up under its own name before the commit.
    // That is what lets a later failure take it back.
    write_output_file(path("a.h"), "a");
    EXPECT_FALSE(fs::exists(path("a.h"))) << "the file waits for the end of the run";
    created_files::add(path("missing/b.c"));
    write_output_file(path("missing/b.c"), "b");
    // Reached only if the write to "missing/" does not throw. In that case a.h would be put in
    // place and the check after the try block would fail.
    guard.commit();
  } catch (const reporter::terminator&) {
  }
  EXPECT_FALSE(fs::exists(path("a.h")));
  EXPECT_TRUE(fs::is_empty(dir_)) << "no temporary file is left";
}

TEST_F(GeneratedFileTest, CommittedGuardPutsTheFilesInPlace) {
  {
    // The inner block ends the guard's life before the file is read, so the test also shows that
    // the destructor keeps files that were committed.
    created_files guard;
    created_files::add(path("a.h"));
    write_output_file(path("a.h"), "a");
    guard.commit();
  }
  EXPECT_EQ(dravel_test::read_file(path("a.h")), "a");
}

TEST(GeneratedText, NumbersAsTheirFormatsPrintThem) {
  // The values sit on both sides of the points where a number gains a digit: 9 and 10, 0xff and
  // 0x100, 0xfff and 0x1000, and the step past 32 bits. The last one is the largest 64-bit value.
  const std::uint64_t values[] = {0, 1, 9, 10, 0xf, 0x10, 0xab, 0xff, 0x100, 0x7ff, 0xfff, 0x1000, 0xabcd,
                                  0x10000, 4294967295u, 4294967296u, 18446744073709551615u};
  for (const std::uint64_t v : values) {
    // Starting with a character shows that the function appends and does not replace the text.
    std::string text = "<";
    append_decimal(text, v);
    EXPECT_EQ((boost::format("<%1%") % v).str(), text);
    // The width is a minimum and cuts nothing off: 0xf at width 3 gives "00F", while 0x1000 at the
    // same width gives the four digits "1000".
    const struct {
      unsigned width;
      bool upper;
      const char* form;
    } hex[] = {{2, true, "%02X"}, {3, true, "%03X"}, {4, true, "%04X"}, {3, false, "%03x"}, {4, false, "%04x"}};
    for (const auto& h : hex) {
      std::string digits;
      append_hex(digits, v, h.width, h.upper);
      EXPECT_EQ((boost::format(h.form) % v).str(), digits) << h.form << " " << v;
    }
  }
}

TEST(GeneratedText, FormsAsBoostFormatFillsThem) {
  // The placeholder stands alone, at the end, at the start and in the middle, the last among bytes
  // outside ASCII. One form has no placeholder.
  const char* const forms[] = {"%1%", "a%1%", "%1%b", "\t(%1%)\t/* 受信 */\n", "none"};
  for (const char* form : forms) {
    std::string number = "x";
    append_form(number, form, 42u);
    std::string text = "x";
    append_form(text, form, "CAN_TRUE");
    // boost::format throws by default when it is fed more arguments than the form uses, so a form
    // without a placeholder cannot be checked against it. Such a form must be appended unchanged.
    if (std::string(form).find("%1%") == std::string::npos) {
      EXPECT_EQ(std::string("x") + form, number);
      continue;
    }
    EXPECT_EQ("x" + (boost::format(form) % 42u).str(), number) << form;
    EXPECT_EQ("x" + (boost::format(form) % "CAN_TRUE").str(), text) << form;
  }
}

}  // namespace
