// dravel-matrix as a user runs it: a configuration that dravel rejects is
// rejected with the same diagnostics (every failing golden case), and the
// command's own usage, version and option errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/sanitizer.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path source_dir(DRAVEL_SOURCE_DIR);
const fs::path cases_dir = source_dir / "tests" / "e2e" / "cases";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The golden cases in which dravel rejects the configuration; not those
/// that ask for dravel's usage text or fail while dravel writes its files.
std::vector<std::string> rejected_cases() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(cases_dir)) {
    const fs::path dir = entry.path();
    if (!fs::exists(dir / "expected_status") || dravel_test::read_file(dir / "expected_status") != "1\n") continue;
    const std::vector<std::string> args = lines_of(dravel_test::read_file(dir / "args"));
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "-h" || a == "--help"; }))
      continue;
    if (dravel_test::read_file(dir / "expected_stderr").find("cannot create file") != std::string::npos) continue;
    names.push_back(dir.filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// dravel's diagnostics as dravel-matrix prints them.
std::string as_matrix_diagnostics(const std::string& text) {
  std::string out;
  for (const std::string& line : lines_of(text)) {
    if (line.rfind("dravel: ", 0) == 0)
      out += "dravel-matrix: " + line.substr(8) + "\n";
    else
      out += line + "\n";
  }
  return out;
}

class rejected : public ::testing::TestWithParam<std::string> {};

TEST_P(rejected, like_dravel) {
  const fs::path dir = cases_dir / GetParam();
  dravel_test::file_map files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), dir).generic_string();
    if (relative.rfind("expected", 0) != 0 && relative != "args")
      files[relative] = dravel_test::read_file(entry.path());
  }
  std::vector<std::string> args{"dbc", "-o", "matrix.dbc"};
  for (const std::string& arg : lines_of(dravel_test::read_file(dir / "args"))) args.push_back(arg);
  const auto result = dravel_test::run_dravel(args, files);
  EXPECT_EQ(as_matrix_diagnostics(dravel_test::read_file(dir / "expected_stderr")), result.err);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(dravel_test::written_files(result, files), std::vector<std::string>{}) << "left behind";
}

INSTANTIATE_TEST_SUITE_P(golden, rejected, ::testing::ValuesIn(rejected_cases()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

const std::string example_args_dir = (source_dir / "impl").string();

struct command_case {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* stderr_text;  ///< the whole standard error
};

const command_case command_cases[] = {
    {"no_command", {}, 1, nullptr},
    {"unknown_command", {"draw", "x.oil"}, 1, "dravel-matrix: error: unknown command `draw'\n"},
    {"dbc_without_output", {"dbc", "-directnm_canmw", "x.oil"}, 1, "dravel-matrix: error: option `-o' is missing\n"},
    {"output_without_file", {"html", "x.oil", "-o"}, 1, "dravel-matrix: error: option `-o' needs a value\n"},
    {"check_without_node", {"check", "--dbc", "n.dbc", "x.oil"}, 1,
     "dravel-matrix: error: option `--node' is missing\n"},
    {"import_without_file", {"import", "--node", "ecu"}, 1, "dravel-matrix: no input file\n"},
    {"import_missing_file", {"import", "--node", "ecu", "none.dbc"}, 1,
     "dravel-matrix: error: cannot open file `none.dbc'\n"},
    {"import_option_japanese", {"import", "-lj", "--node", "ecu", "bad.dbc"}, 1, nullptr},
    {"bad_dbc", {"import", "--node", "ecu", "bad.dbc"}, 1,
     "dravel-matrix: bad.dbc:3: error: syntax error in DBC file\n"},
    {"language_before_the_command", {"-le", "import", "--node", "ecu", "bad.dbc"}, 1,
     "dravel-matrix: bad.dbc:3: error: syntax error in DBC file\n"},
    {"dravel_option_error", {"dbc", "-o", "x.dbc", "-directnm_nothing", "x.oil"}, 1,
     "dravel-matrix: error: illegal option `-directnm_nothing'\n"},
    // A DBC file is read as dravel reads its input: a directory cannot be
    // opened, a device ends at the line limit.
    {"import_directory", {"import", "--node", "ecu", "."}, 1, "dravel-matrix: error: cannot open file `.'\n"},
    {"import_endless_line", {"import", "--node", "ecu", "/dev/zero"}, 1,
     "dravel-matrix: /dev/zero:1: fatal error: line is longer than 1048576 bytes\n"},
};

/// GoogleTest prints a case by its name, not its bytes.
void PrintTo(const command_case& c, std::ostream* out) { *out << c.name; }

class command : public ::testing::TestWithParam<command_case> {};

TEST_P(command, reports) {
  const command_case& c = GetParam();
  const auto result = dravel_test::run_dravel(c.args, {{"bad.dbc", "VERSION \"\"\nBU_: ecu\nBO_ 12 x 8 ecu\n"}});
  EXPECT_EQ(c.status, result.status);
  if (c.stderr_text != nullptr) {
    EXPECT_EQ(c.stderr_text, result.err);
  }
  EXPECT_FALSE(result.exists("x.dbc"));
}

INSTANTIATE_TEST_SUITE_P(cases, command, ::testing::ValuesIn(command_cases),
                         [](const ::testing::TestParamInfo<command_case>& info) { return info.param.name; });

TEST(command, usage_and_version_go_to_standard_output) {
  const auto help = dravel_test::run_dravel({"-h"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.find("Usage: dravel-matrix COMMAND"));
  EXPECT_EQ("", help.err);
  const auto version = dravel_test::run_dravel({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("dravel-matrix (DRAVEL Version 2.11)\n", version.out);
}

/// Standard output that cannot take the text (a full disk) fails the run,
/// and a failed allocation is the system's own "out of memory".
TEST(command, output_that_cannot_be_written_and_memory_that_runs_out) {
  const std::string dbc = "VERSION \"\"\nBU_: ecu b\nBO_ 256 X: 8 ecu\n SG_ s : 7|8@0+ (1,0) [0|255] \"\" b\n";
  if (fs::exists("/dev/full")) {
    dravel_test::run_options full;
    full.stdout_path = "/dev/full";
    const std::vector<std::vector<std::string>> runs = {{"-h"}, {"--version"}, {"import", "--node", "ecu", "net.dbc"}};
    for (const std::vector<std::string>& args : runs) {
      SCOPED_TRACE(args.front());
      const auto r = dravel_test::dravel_process(dravel_test::work_folder({{"net.dbc", dbc}}), args, full).wait();
      EXPECT_EQ(1, r.status);
      EXPECT_EQ("dravel-matrix: error: cannot write to standard output\n", r.err);
    }
  }
#if !defined(VORLANE_ADDRESS_SANITIZER)
  dravel_test::run_options small;
  small.address_space = 64ull << 20;
  const auto r =
      dravel_test::dravel_process(dravel_test::work_folder(), {"import", "--node", "ecu", "/dev/urandom"}, small).wait();
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("dravel-matrix: fatal error: out of memory\n", r.err);
#endif
}

TEST(command, files_written_by_a_run) {
  // What each command leaves in the working directory: its outputs.
  const std::string app = dravel_test::read_file(source_dir / "examples" / "app.oil");
  const std::vector<std::string> options{"-directnm_canmw", "-I", ".", "-I", (source_dir / "impl").string()};
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin() + 1, options.begin(), options.end());
    return dravel_test::run_dravel(args, {{"app.oil", app}});
  };
  const auto dbc = run({"dbc", "-o", "app.dbc", "app.oil"});
  ASSERT_EQ(0, dbc.status) << dbc.err;
  EXPECT_EQ((std::vector<std::string>{"app.dbc", "app.oil"}), dbc.files());
  const auto access = run({"access", "-n", "gen", "app.oil"});
  ASSERT_EQ(0, access.status) << access.err;
  EXPECT_TRUE(access.exists("gen/can_com_access.h"));
  EXPECT_TRUE(access.exists("gen/can_com_access_check.c"));
  const auto html = run({"html", "-o", "app.html", "app.oil"});
  ASSERT_EQ(0, html.status) << html.err;
  EXPECT_EQ(0u, html.read("app.html").find("<!DOCTYPE html>"));

  // check: the DBC file of the configuration agrees; one of another
  // configuration differs, each difference at its OIL object.
  const std::string dbc_text = dbc.read("app.dbc");
  const auto same = dravel_test::run_dravel(
      {"check", "--dbc", "app.dbc", "--node", "ecu0", "-directnm_canmw", "-I", ".", "-I", options[4], "app.oil"},
      {{"app.oil", app}, {"app.dbc", dbc_text}});
  EXPECT_EQ(0, same.status) << same.err;
  EXPECT_EQ("", same.err);
  std::string changed = app;
  changed.replace(changed.find("BITPOSITION = 16"), 16, "BITPOSITION = 17");
  changed.replace(changed.find(" CANID = 0x120"), 14, " CANID = 0x7f0");
  changed.replace(changed.find("TIMEPERIOD = 100"), 16, "TIMEPERIOD = 200");
  // The frame's own DLC counts, also where the file gives SIZEINBITS.
  std::string other_dbc = dbc_text;
  other_dbc.replace(other_dbc.find("BO_ 768 status_tx: 3 ecu0"), 25, "BO_ 768 status_tx: 4 ecu0");
  const auto differ = dravel_test::run_dravel(
      {"check", "--dbc", "app.dbc", "--node", "ecu0", "-directnm_canmw", "-I", ".", "-I", options[4], "app.oil"},
      {{"app.oil", changed}, {"app.dbc", other_dbc}});
  EXPECT_EQ(1, differ.status);
  EXPECT_EQ(
      "dravel-matrix: app.oil:50: warning: DLC of `status_tx' is 3 here and 4 in the DBC file\n"
      "dravel-matrix: app.oil:50: warning: TIMEPERIOD of `status_tx' is 200 here and 100 in the DBC file\n"
      "dravel-matrix: app.oil:90: warning: BITPOSITION of `state_nm' is 17 here and 16 in the DBC file\n"
      "dravel-matrix: app.oil:77: warning: frame `command_rx' (0x7f0) is not in the DBC file\n"
      "dravel-matrix: app.oil:13: warning: frame `command_rx' of the DBC file is not configured\n",
      differ.err);
}

/// Everything in a folder as a run may change it: each entry's kind, bytes
/// and modification time, and the folder's own time (which a file made and
/// removed again changes too).
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> state;
  const auto time_of = [](const fs::path& p) {
    return std::to_string(fs::last_write_time(p).time_since_epoch().count());
  };
  state["."] = time_of(dir);
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).generic_string();
    const std::string content = entry.is_regular_file() ? dravel_test::read_file(entry.path()) : "(folder)";
    state[name] = content + " @" + time_of(entry.path());
  }
  return state;
}

TEST(command, reading_a_configuration_leaves_the_working_directory_as_it_was) {
  // A stale implementation.oil lies in the working directory: the runs read
  // dravel's text from memory where the include finds this file, and leave
  // it as it is; -n names a directory that is not there and is not made.
  std::string app = dravel_test::read_file(source_dir / "examples" / "app.oil");
  const std::string dbc_text = dravel_test::run_dravel({"dbc", "-directnm_canmw", "-I", ".", "-I",
                                                        example_args_dir, "-o", "app.dbc", "app.oil"},
                                                       {{"app.oil", app}})
                                   .read("app.dbc");
  ASSERT_FALSE(dbc_text.empty());
  std::string broken = app;
  broken.replace(broken.find("BITPOSITION = 16"), 16, "BITPOSITION = 99");
  const auto folder = dravel_test::work_folder({{"app.oil", app},
                                                {"broken.oil", broken},
                                                {"app.dbc", dbc_text},
                                                {"implementation.oil", "stale, not OIL\n"},
                                                {"cfg/template.txt", "template\n"}});
  const fs::path work = folder->path() / "work";
  const dravel_test::temp_dir elsewhere;
  const std::vector<std::string> reading{"-directnm_canmw", "-I", ".", "-I", example_args_dir, "-n", "gen",
                                         "-template=cfg/template.txt"};
  struct matrix_run {
    const char* what;
    std::vector<std::string> args;
    int status;
  };
  const std::string other = (elsewhere.path() / "app.dbc").string();
  const matrix_run runs[] = {
      {"check", {"check", "--dbc", "app.dbc", "--node", "ecu0"}, 0},
      {"dbc elsewhere", {"dbc", "-o", other}, 0},
      {"html elsewhere", {"html", "-o", (elsewhere.path() / "app.html").string()}, 0},
      {"rejected dbc", {"dbc", "-o", "broken.dbc", "broken.oil"}, 1},
      {"rejected access", {"access", "broken.oil"}, 1},
  };
  const std::map<std::string, std::string> before = snapshot(work);
  for (const matrix_run& r : runs) {
    SCOPED_TRACE(r.what);
    std::vector<std::string> args = r.args;
    args.insert(args.begin() + 1, reading.begin(), reading.end());
    if (args.back() != "broken.oil") args.push_back("app.oil");
    const auto result = dravel_test::dravel_process(folder, args).wait();
    EXPECT_EQ(r.status, result.status) << result.err;
    EXPECT_EQ(before, snapshot(work));
  }
  EXPECT_EQ(dbc_text, dravel_test::read_file(other));

  // access writes its two files into the -n directory, which it makes; that
  // is all it changes.
  std::vector<std::string> access{"access"};
  access.insert(access.end(), reading.begin(), reading.end());
  access.push_back("app.oil");
  const auto written = dravel_test::dravel_process(folder, access).wait();
  ASSERT_EQ(0, written.status) << written.err;
  std::map<std::string, std::string> after = snapshot(work);
  EXPECT_NE(after.find("gen/can_com_access.h"), after.end());
  EXPECT_NE(after.find("gen/can_com_access_check.c"), after.end());
  for (const char* made : {".", "gen", "gen/can_com_access.h", "gen/can_com_access_check.c"}) after.erase(made);
  std::map<std::string, std::string> expected = before;
  expected.erase(".");
  EXPECT_EQ(expected, after);

  // Both files or neither: when the second cannot be written (a folder has
  // its name), the first is not left either.
  fs::remove(work / "gen" / "can_com_access.h");
  fs::remove(work / "gen" / "can_com_access_check.c");
  fs::create_directories(work / "gen" / "can_com_access_check.c" / "x");
  const auto blocked = dravel_test::dravel_process(folder, access).wait();
  EXPECT_EQ(1, blocked.status);
  EXPECT_EQ("dravel-matrix: error: cannot create file `gen/can_com_access_check.c'\n", blocked.err);
  EXPECT_FALSE(fs::exists(work / "gen" / "can_com_access.h"));
}

}  // namespace
