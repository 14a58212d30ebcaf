// Unit tests of the driver's helpers: the command-line description shown in
// generated files and the reading of the template file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "program/run.hpp"
#include "vorlane/reporter.hpp"

namespace {

// The vector's size is passed as argc and no null entry ends the list, so the function under test
// has to stop at the count.
struct description_case {
  std::vector<const char*> argv;
  const char* expected;
};

TEST(Driver, CommandLineDescription) {
  // Only the program's directory is cut, up to the last separator of either kind: both
  // "bin\\x/dravel" and "dir/sub\\dravel" leave "dravel". The arguments follow with one space
  // before each and no quoting, so "a b" and an empty argument come out as "dravel.exe a b " with
  // a trailing space.
  const description_case cases[] = {
      {{"/usr/local/bin/dravel", "-n", "out", "app.oil"}, "dravel -n out app.oil"},
      {{"C:\\tools\\dravel.exe", "a b", ""}, "dravel.exe a b "},
      {{"bin\\x/dravel"}, "dravel"},
      {{"dir/sub\\dravel", "-lj"}, "dravel -lj"},
      {{"dravel"}, "dravel"},
  };
  for (const description_case& c : cases) {
    EXPECT_EQ(vorlane::command_line_description(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
  }
  // A count of zero must give an empty text without a read of argv[0], since the array is null
  // here.
  EXPECT_EQ(vorlane::command_line_description(0, nullptr), "");
}

struct template_name_case {
  std::vector<const char*> argv;
  std::optional<std::string> expected;
};

TEST(Driver, TemplateNameIsTheFirstTemplateArgumentOfArgv) {
  // Leading white space is cut from the name. When nothing follows the '=', the next argument is
  // taken, whatever it looks like, as the "-debug" row shows. The result is nullopt when there is
  // no next argument, but an empty string when the next argument is empty, so callers can tell the
  // two apart.
  const template_name_case cases[] = {
      {{"dravel", "in.oil"}, std::nullopt},
      {{"dravel", "-template=a", "-template=b"}, "a"},
      {{"dravel", "-template=", " \tt.txt", "in.oil"}, "t.txt"},
      {{"dravel", "-template=\v t.txt"}, "t.txt"},
      // The scan ignores what the option matching made of the arguments.
      {{"dravel", "-I", "-template=t", "in.oil"}, "t"},
      {{"dravel", "-template=", "-debug", "t.txt"}, "-debug"},
      {{"dravel", "-n", "-template="}, std::nullopt},
      {{"dravel", "-templatex", "-template"}, std::nullopt},
      {{"dravel", "-template=", ""}, ""},
  };
  for (const template_name_case& c : cases) {
    // The expectation prints only the names compared, so the trace adds the row's last argument to
    // a failure message.
    SCOPED_TRACE(c.argv.back());
    EXPECT_EQ(vorlane::template_file_name(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
  }
}

TEST(Driver, TemplateLinesLoseTheirTerminators) {
  // The process id keeps test processes that run at the same time from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("dravel_template_" + std::to_string(::getpid()));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read. Binary mode keeps the "\r\n" as written.
  std::ofstream(path, std::ios::binary) << "first\r\nsecond\n\nlast";
  // Both "\r\n" and "\n" are cut, the empty line stays an entry, and the last line counts although
  // no terminator follows it.
  EXPECT_EQ(vorlane::read_template_file(path.string()), (std::vector<std::string>{"first", "second", "", "last"}));
  // The removal also sets up the next step, which needs a path that does not exist.
  std::filesystem::remove(path);

  std::ostringstream diagnostics;
  vorlane::set_diagnostic_stream(&diagnostics);
  EXPECT_THROW(vorlane::read_template_file(path.string()), vorlane::reporter::terminator);
  EXPECT_EQ(diagnostics.str(), "dravel: error: cannot open file `" + path.string() + "'\n");
  vorlane::reset_reporter_for_tests();
}

}  // namespace
