// Unit tests of the option queries, the matching of arguments to option
// words, and the text of implementation.oil.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "vorlane/cmdline.hpp"
#include "program/program_modules.hpp"
#include "vorlane/reporter.hpp"

namespace {

using vorlane::option_array;

/// Runs each test in a fresh working directory and restores the reporter.
class CmdlineTest : public ::testing::Test {
protected:
  // The old working directory is saved before the change, and relative names such as
  // implementation.oil then resolve inside the test's own folder.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() / ("dravel_cmdline_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    vorlane::set_diagnostic_stream(&diagnostics_);
  }
  // The working directory is restored before the folder is deleted; otherwise the process would
  // stand in a removed directory and the next SetUp could not read its current path.
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
    vorlane::reset_reporter_for_tests();
  }
  /// Parses `args` (argv[1]...); nothing when the run ended or the usage was printed.
  std::optional<std::string> parse(const std::vector<std::string>& args, option_array& options) {
    // The first element stands for the program name. The pointers refer to the strings in `args`,
    // which outlive the call, and no null pointer ends the list, so the count alone marks its end.
    std::vector<const char*> argv = {"dravel"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    try {
      return vorlane::parse_command_line(static_cast<int>(argv.size()), argv.data(), options,
                                         vorlane::program_modules().command_line());
    } catch (const vorlane::reporter::terminator&) {
      // Tells a run ended by the reporter from a printed usage text, since both return nothing. It
      // is not cleared here, so a test that parses repeatedly must reset it.
      ended_ = true;
      return std::nullopt;
    }
  }
  std::ostringstream diagnostics_;
  bool ended_ = false;
  std::filesystem::path previous_, dir_;
};

using entry_list = std::vector<std::pair<std::string, std::string>>;

// Copying to a vector makes the comparison cover order as well as content, including the order of
// repeated keys.
entry_list entries_of(const option_array& options) {
  return entry_list(options.entries().begin(), options.entries().end());
}

// Keys are stored with their trailing `:` or `=`. A query without a mark finds either form, a
// query with the wrong mark fails, and a mere prefix such as `-o` does not find `-os=`.
TEST(OptionArray, QueriesTryTheValueMarks) {
  option_array o;
  o.add("-n:", "out");
  o.add("-os=", "A");
  o.add("-os=", "B");
  o.add("-debug", "");
  EXPECT_TRUE(o.has_option("-n"));
  EXPECT_TRUE(o.has_option("-n:"));
  EXPECT_FALSE(o.has_option("-n="));
  EXPECT_TRUE(o.has_option("-os"));
  EXPECT_TRUE(o.has_option("-debug"));
  EXPECT_FALSE(o.has_option("-debug:"));
  EXPECT_FALSE(o.has_option(""));
  EXPECT_FALSE(o.has_option("-o"));
  // A failed query must leave the caller's variable as it was, so a default can be set beforehand.
  std::string value = "unchanged";
  EXPECT_FALSE(o.option_value("-cfg=", value));
  EXPECT_EQ(value, "unchanged");
  // For a repeated option, option_value gives the first value, while option_values appends all of
  // them behind what the vector already holds.
  EXPECT_TRUE(o.option_value("-os=", value));
  EXPECT_EQ(value, "A");
  std::vector<std::string> values = {"kept"};
  EXPECT_TRUE(o.option_values("-os", values));
  EXPECT_EQ(values, (std::vector<std::string>{"kept", "A", "B"}));
  EXPECT_TRUE(o.option_value("-n", value));
  EXPECT_EQ(value, "out");
}

struct match_case {
  std::vector<std::string> args;
  entry_list entries;   // in key order, equal keys in command-line order
  const char* input;
};

TEST_F(CmdlineTest, ArgumentsMatchWordsInByteOrder) {
  // A value may be attached or be the next argument, and leading white space is dropped from it.
  // Byte order decides who claims an argument: `-debug` sorts before `-n:`, so it is taken as a
  // switch and `-n` still gets `out`. `-cfg=` keeps `-id=x` as its value. The input file may stand
  // between options.
  const match_case cases[] = {
      {{"-cfg=", "out.c", "in.oil"}, {{"-cfg=", "out.c"}}, "in.oil"},
      {{"-cfg= out.c", "in.oil"}, {{"-cfg=", "out.c"}}, "in.oil"},
      {{"-I", "\t\v dir", "in.oil"}, {{"-I:", "dir"}}, "in.oil"},
      {{"-os=A", "in.oil", "-os=B"}, {{"-os=", "A"}, {"-os=", "B"}}, "in.oil"},
      {{"-I", "b", "-I", "a", "in.oil"}, {{"-I:", "b"}, {"-I:", "a"}}, "in.oil"},
      // -I: sorts before -debug, so -debug becomes the include directory.
      {{"-I", "-debug", "in.oil"}, {{"-I:", "-debug"}}, "in.oil"},
      {{"-n", "out", "-debug", "in.oil"}, {{"-debug", ""}, {"-n:", "out"}}, "in.oil"},
      {{"-cfg=-id=x", "in.oil"}, {{"-cfg=", "-id=x"}}, "in.oil"},
      {{"-directnm_canmw", "\xff\x80.oil"}, {{"-directnm_canmw", ""}}, "\xff\x80.oil"},
      {{"-le", "--english", "in.oil"}, {{"--english", ""}, {"-le", ""}}, "in.oil"},
  };
  for (const match_case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    option_array options;
    auto input = parse(c.args, options);
    ASSERT_TRUE(input.has_value()) << diagnostics_.str();
    EXPECT_EQ(*input, c.input);
    EXPECT_EQ(entries_of(options), c.entries);
    // The known words are there after parsing even when the command line did not use them.
    EXPECT_TRUE(options.words().count("-directnm_cannm"));
    EXPECT_TRUE(options.words().count("-I:"));
  }
  EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(CmdlineTest, IncludeDirectoriesAndShiftJisAreOptionsOnly) {
  option_array options;
  ASSERT_TRUE(parse({"-sjis", "-I", "one", "-I", " two", "in.oil"}, options));
  std::vector<std::string> dirs;
  EXPECT_TRUE(options.option_values("-I", dirs));
  EXPECT_EQ(dirs, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(options.has_option("-sjis"));
  // The run hands them to the preprocessor and writes implementation.oil;
  // parsing touches no file.
  EXPECT_FALSE(std::filesystem::exists("implementation.oil"));
}

TEST_F(CmdlineTest, MissingArgumentIsEnglishEvenWithJapanese) {
  option_array options;
  // `-template=` comes last, so no argument is left to be its value. Nothing is recorded, not even
  // the valid `-lj` before it.
  EXPECT_FALSE(parse({"-lj", "in.oil", "-template="}, options));
  EXPECT_TRUE(ended_);
  EXPECT_EQ(diagnostics_.str(), "dravel: error: argument to `-template=' is missing\n");
  EXPECT_TRUE(options.entries().empty());
  EXPECT_FALSE(std::filesystem::exists("implementation.oil"));
}

TEST_F(CmdlineTest, ArbitraryArgumentsNeverCrash) {
  // The fixed seed yields the same arguments on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> args;
    // The first round tries a very long command line; the others have 0 to 11 arguments.
    const int count = round == 0 ? 10000 : static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      std::string arg;
      // About half the arguments get an option-like start, so that the matching is exercised and
      // not just the handling of file names.
      if (random() % 2) arg = (random() % 2) ? "-" : "-I";
      const int length = static_cast<int>(random() % 5);
      // Bytes run from 1 to 255. Zero is left out because it would cut the argument short when
      // passed as a C string.
      for (int k = 0; k < length; ++k) arg += static_cast<char>(1 + random() % 255);
      args.push_back(arg);
    }
    option_array options;
    // The flag and the captured text survive from the previous round and would otherwise be
    // mistaken for this round's outcome.
    ended_ = false;
    diagnostics_.str("");
    diagnostics_.clear();
    auto input = parse(args, options);
    // Accepted without a word, ended by one diagnostic line, or the usage
    // text was printed.
    const std::string text = diagnostics_.str();
    SCOPED_TRACE("round " + std::to_string(round));
    if (input) {
      EXPECT_EQ(text, "");
    } else if (ended_) {
      ASSERT_FALSE(text.empty());
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(text.rfind("dravel: ", 0), 0u) << text;
      EXPECT_EQ(text.back(), '\n');
    } else {
      EXPECT_EQ(text.rfind("Usage: dravel [options] file\n", 0), 0u) << text;
    }
    // Each round starts with a fresh reporter, and the stream is handed over again so that later
    // messages are still captured.
    vorlane::reset_reporter_for_tests();
    vorlane::set_diagnostic_stream(&diagnostics_);
  }
}

struct text_case {
  std::vector<std::string> switches;
  const char* includes;
};

TEST(ImplementationFile, TextFollowsTheModuleWriters) {
  // Includes follow the order of the modules, not of the switches: `-directnm_cancom` is given
  // first, yet the candrv line leads. In the last row candrv, cancom and cancommon appear though
  // no switch names them.
  const text_case cases[] = {
      {{}, ""},
      {{"-directnm_cancom", "-directnm_candrv"},
       "\t#include <impl_directnm_candrv.oil>\n"
       "\t#include <impl_directnm_cancom.oil>\n"
       "\t#include <impl_directnm_cancom_cancommon.oil>\n"},
      {{"-directnm_canmw", "-directnm_cannm"},
       "\t#include <impl_directnm_candrv.oil>\n"
       "\t#include <impl_directnm_cancom.oil>\n"
       "\t#include <impl_directnm_cancommon.oil>\n"
       "\t#include <impl_directnm_cannm.oil>\n"},
  };
  for (const text_case& c : cases) {
    option_array options;
    for (const std::string& s : c.switches) options.add(s, "");
    // The text is returned, not written, so no folder is needed. Without switches the frame stays
    // and only the include lines are absent.
    EXPECT_EQ(vorlane::implementation_file_text(options, vorlane::program_modules().command_line()),
              std::string("OIL_VERSION = \"2.5\";\n\nIMPLEMENTATION Standard {\n\n") + c.includes + "\n};\n\n");
  }
}

}  // namespace
