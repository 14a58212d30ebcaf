// The generated-file bases: include guard names, base file names, the
// framed header text, file creation and the removal of a failed run's files;
// the writers' number and form texts against the formats they stand for.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <unistd.h>

#include <boost/format.hpp>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/created_files.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/kernel_cfg.hpp"
#include "vorlane/kernel_id.hpp"
#include "vorlane/reporter.hpp"

namespace {

namespace fs = std::filesystem;
using namespace vorlane;

/// A header whose body is a fixed text.
class fixed_header : public kernel_id {
public:
  using kernel_id::kernel_id;
  void write_body(std::ostream& out) override { out << "BODY\n"; }
};

/// A source whose body is a fixed text.
class fixed_source : public kernel_cfg {
public:
  using kernel_cfg::kernel_cfg;
  void write_body(std::ostream& out) override { out << "int x;\n"; }
};

class CfgBaseTest : public ::testing::Test {
protected:
  // Messages go to diagnostics_ instead of the standard stream, so tests can compare them exactly.
  // The process id keeps the folders of concurrently running test programs apart; within one
  // process the name repeats, which works because TearDown deletes the folder.
  void SetUp() override {
    reset_reporter_for_tests();
    set_diagnostic_stream(&diagnostics_);
    dir_ = fs::temp_directory_path() / ("dravel_cfg_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    reset_reporter_for_tests();
    fs::remove_all(dir_);
  }
  // Only builds the name. A parent such as `missing/` stays absent, which the failure tests rely
  // on.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::ostringstream diagnostics_;
  fs::path dir_;
};

TEST(IncludeGuardName, FollowsTheCharacterClasses) {
  // Letters are upper-cased, digits stay, and `-`, space and `.` become `_`. Other bytes become a
  // lower-case `x` and their hex value without padding, so byte 0x01 gives `x1` and a tab gives
  // `x9`.
  const std::pair<std::string, std::string> rows[] = {
      {"can_drv_def.h", "CAN_DRV_DEF_H"},
      {"my-file.h", "MY_FILE_H"},
      {"a b.h", "A_B_H"},
      {"x9.H", "X9_H"},
      {"\x82\xa0.h", "x82xa0_H"},
      {std::string("a\x01", 2), "Ax1"},
      {"a\tb.h", "Ax9B_H"},
  };
  for (const auto& [name, guard] : rows) EXPECT_EQ(guard, include_guard_name(name)) << name;
}

TEST(BaseFileName, DropsDirectoryAndDrive) {
  // Both slash kinds separate directories, and a drive prefix goes even when no separator follows
  // it, as in `C:x.c`.
  const std::pair<std::string, std::string> rows[] = {
      {"out/can_drv_def.h", "can_drv_def.h"}, {"a\\b\\x.c", "x.c"}, {"C:x.c", "x.c"},
      {"C:\\dir\\x.c", "x.c"},                {"plain.h", "plain.h"},
  };
  for (const auto& [file, base] : rows) EXPECT_EQ(base, fixed_source("m", file, "").base_file_name()) << file;
}

TEST_F(CfgBaseTest, HeaderIsFramedByTheGuardAndEndsWithAnExtraLine) {
  fixed_header header("m", path("my-file.h"));
  // No created_files guard is open here, so the file is in place as soon as create_file returns
  // and can be read back at once.
  header.create_file();
  const std::string text = dravel_test::read_file(path("my-file.h"));
  // The time stamp changes with every run, so only its shape is matched; a one-digit day is padded
  // with a space. regex_match must cover the whole text, which also pins the blank line after
  // `#endif`.
  const std::regex form(
      "/\\*\n \\*  my-file\\.h\n \\*  [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n \\*/\n"
      "#ifndef MY_FILE_H\n#define MY_FILE_H\n\nBODY\n#endif\t/\\* ! MY_FILE_H \\*/\n\n");
  EXPECT_TRUE(std::regex_match(text, form)) << text;
}

TEST_F(CfgBaseTest, SourceIsCommentThenBody) {
  fixed_source source("m", path("x.c"), path("x.h"));
  source.create_file();
  const std::string text = dravel_test::read_file(path("x.c"));
  // The start and the tail are checked separately to skip the time stamp between them. In the
  // tail, the first newline after `int x;` comes from write_body and the second is added after the
  // body.
  EXPECT_EQ(0u, text.find("/*\n *  x.c\n *  "));
  const std::string tail = " */\nint x;\n\n";
  // Without this check a short text would make the subtraction below wrap around, and substr would
  // throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
}

TEST_F(CfgBaseTest, UncreatableFileIsReported) {
  fixed_source source("m", path("missing/x.c"), "");
  EXPECT_THROW(source.create_file(), reporter::terminator);
  EXPECT_EQ("dravel: error: cannot create file `" + path("missing/x.c") + "'\n", diagnostics_.str());
}

TEST_F(CfgBaseTest, FailedRunLeavesNothingOfTheFilesItsWritersCreated) {
  try {
    // The guard lives inside the try block, so the exception from the second create_file destroys
    // it before commit is reached, and the waiting a.h is dropped with it.
    created_files guard;
    fixed_header first("m", path("a.h"));
    first.create_file();
    EXPECT_FALSE(fs::exists(path("a.h"))) << "the file waits for the end of the run";
    fixed_source second("m", path("missing/b.c"), path("a.h"));
    second.create_file();
    guard.commit();
  } catch (const reporter::terminator&) {
  }
  EXPECT_FALSE(fs::exists(path("a.h")));
  EXPECT_TRUE(fs::is_empty(dir_)) << "no temporary file is left";
}

TEST_F(CfgBaseTest, CommittedGuardPutsTheFilesInPlace) {
  {
    created_files guard;
    // The writer is a temporary that is gone before commit runs, so the pending file must not
    // depend on the writer's lifetime.
    fixed_header("m", path("a.h")).create_file();
    guard.commit();
  }
  EXPECT_TRUE(fs::exists(path("a.h")));
}

TEST(KernelTables, BlocksAndIdsByType) {
  fixed_source source("m", "x.c", "x.h");
  // A type without blocks yields a null pointer, not an empty list, so callers must test before
  // dereferencing.
  EXPECT_EQ(nullptr, source.blocks_of("CANDRV"));
  auto block = std::make_shared<kernel_cfg::initial_block>();
  block->set("name", "d");
  source.add_block("CANDRV", block);
  ASSERT_NE(nullptr, source.blocks_of("CANDRV"));
  EXPECT_EQ("d", source.blocks_of("CANDRV")->front()->get("name"));
  // An unset key reads as an empty string, and a block that was given no index reports -1.
  EXPECT_EQ("", block->get("other"));
  EXPECT_EQ(-1, block->index());

  fixed_header header("m", "x.h");
  EXPECT_EQ(nullptr, header.ids_of("CANDRV"));
  auto id = std::make_shared<kernel_id::id_number>();
  EXPECT_EQ(-1, id->number());
  id->set("d", 3);
  header.add_id("CANDRV", id);
  EXPECT_EQ(3, header.ids_of("CANDRV")->front()->number());
}

TEST(GeneratedText, NumbersAsTheirFormatsPrintThem) {
  // The values sit on both sides of the points where a digit is added, such as 0xff and 0x100, and
  // reach the 32-bit and 64-bit limits.
  const std::uint64_t values[] = {0, 1, 9, 10, 0xf, 0x10, 0xab, 0xff, 0x100, 0x7ff, 0xfff, 0x1000, 0xabcd,
                                  0x10000, 4294967295u, 4294967296u, 18446744073709551615u};
  for (const std::uint64_t v : values) {
    std::string text = "<";
    append_decimal(text, v);
    EXPECT_EQ((boost::format("<%1%") % v).str(), text);
    // The width is a minimum: 0xab at width 3 prints `0AB`, while 0x1000 keeps all four digits.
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
  const char* const forms[] = {"%1%", "a%1%", "%1%b", "\t(%1%)\t/* 受信 */\n", "none"};
  for (const char* form : forms) {
    std::string number = "x";
    append_form(number, form, 42u);
    std::string text = "x";
    append_form(text, form, "CAN_TRUE");
    // Boost.Format throws when it is fed an argument that the form has no place for, so the form
    // without `%1%` is compared directly: it must be appended unchanged.
    if (std::string(form).find("%1%") == std::string::npos) {
      EXPECT_EQ(std::string("x") + form, number);
      continue;
    }
    EXPECT_EQ("x" + (boost::format(form) % 42u).str(), number) << form;
    EXPECT_EQ("x" + (boost::format(form) % "CAN_TRUE").str(), text) << form;
  }
}

}  // namespace
