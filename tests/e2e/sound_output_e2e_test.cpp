// End-to-end tests of how runs treat the disk: links at output names are
// replaced, a failed, interrupted or concurrent run never leaves or takes
// away what it should not, a rerun touches only what changed, reading is
// bounded, and a listing that cannot be written is no success.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/sanitizer.hpp"

namespace {

namespace fs = std::filesystem;
using dravel_test::dravel_process;
using dravel_test::read_file;
using dravel_test::run_options;
using dravel_test::work_folder;
using dravel_test::write_file;

const fs::path source_dir(DRAVEL_SOURCE_DIR);

/// The bundled example.
std::string example() { return read_file(source_dir / "examples" / "app.oil"); }

/// The example without its CANNM object: the COM module writes its four
/// files, then the NM module fails ("no CANNM object").
std::string example_without_nm() {
  std::string text = example();
  const std::size_t start = text.find("    CANNM nm {");
  const std::size_t end = text.find("};\n", start) + 3;
  return text.erase(start, end - start);
}

/// The arguments of a run of every module on `input`, into out/.
std::vector<std::string> canmw_args(const std::string& input = "app.oil") {
  return {"-directnm_canmw", "-withoutinfo", "-I", ".", "-I", (source_dir / "impl").string(), "-n", "out", input};
}

/// Everything under `root`: a file as its bytes, a link as "-> target", a
/// directory as "/".
std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink())
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      entries[name] = "/";
    else
      entries[name] = read_file(entry.path());
  }
  return entries;
}

/// The inode and modification time of every file under `root`.
std::map<std::string, std::pair<ino_t, long long>> identities(const fs::path& root) {
  std::map<std::string, std::pair<ino_t, long long>> result;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat st;
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    result[fs::relative(entry.path(), root).string()] = {
        st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  }
  return result;
}

/// Sets every file under `root` to an old modification time, so that a
/// rewrite shows even on a coarse clock.
void age(const fs::path& root) {
  const struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
  for (const auto& entry : fs::recursive_directory_iterator(root))
    ::utimensat(AT_FDCWD, entry.path().c_str(), old_times, AT_SYMLINK_NOFOLLOW);
}

/// The files of a good run of the example.
std::map<std::string, std::string> expected_outputs() {
  const auto r = dravel_test::run_dravel(canmw_args(), {{"app.oil", example()}});
  EXPECT_EQ(r.status, 0) << r.err;
  return tree(r.work());
}

TEST(SoundOutput, LinksAtOutputNamesAreReplacedNotFollowed) {
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "failed run" : "complete run");
    auto dir = work_folder({{"app.oil", failing ? example_without_nm() : example()}, {"outside/precious", "precious"}});
    const fs::path work = dir->path() / "work";
    fs::create_directory(work / "out");
    fs::create_symlink("../outside/precious", work / "out" / "can_nm_def.h");
    fs::create_symlink("../outside/missing", work / "out" / "can_com_def.h");
    fs::create_symlink("outside/impl", work / "implementation.oil");  // dangling
    const auto r = dravel_process(dir, canmw_args()).wait();
    EXPECT_EQ(r.status, failing ? 1 : 0) << r.err;
    EXPECT_EQ(read_file(work / "outside" / "precious"), "precious");
    EXPECT_FALSE(fs::exists(work / "outside" / "missing"));
    EXPECT_FALSE(fs::exists(work / "outside" / "impl"));
    EXPECT_FALSE(fs::is_symlink(work / "implementation.oil"));
    EXPECT_EQ(fs::is_symlink(work / "out" / "can_nm_def.h"), failing) << "a failed run leaves the link as it was";
    EXPECT_EQ(fs::is_symlink(work / "out" / "can_com_def.h"), failing);
  }
}

TEST(SoundOutput, FailedRunAfterAGoodOneLeavesTheDirectoryAsItWas) {
  auto dir = work_folder({{"app.oil", example()}, {"bad.oil", example_without_nm()}});
  const fs::path work = dir->path() / "work";
  ASSERT_EQ(dravel_process(dir, canmw_args()).wait().status, 0);
  age(work);
  const auto files = tree(work);
  const auto stamps = identities(work);
  const auto r = dravel_process(dir, canmw_args("bad.oil")).wait();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dravel: error: no CANNM object\n");
  EXPECT_EQ(tree(work), files);
  EXPECT_EQ(identities(work), stamps);
}

TEST(SoundOutput, RerunTouchesOnlyTheFilesThatChange) {
  auto dir = work_folder({{"app.oil", example()}});
  const fs::path work = dir->path() / "work";
  ASSERT_EQ(dravel_process(dir, canmw_args()).wait().status, 0);
  age(work);
  const auto before = identities(work);
  ASSERT_EQ(dravel_process(dir, canmw_args()).wait().status, 0);
  EXPECT_EQ(identities(work), before) << "an identical rerun touches nothing";

  // One more NM node changes can_nm_def.h alone.
  std::string changed = example();
  changed.replace(changed.find("NODENUM = 8;"), 12, "NODENUM = 9;");
  write_file(work / "app.oil", changed);
  age(work);
  const auto aged = identities(work);
  ASSERT_EQ(dravel_process(dir, canmw_args()).wait().status, 0);
  const auto after = identities(work);
  for (const auto& [name, identity] : aged) EXPECT_EQ(after.at(name) != identity, name == "out/can_nm_def.h") << name;
  EXPECT_NE(read_file(work / "out" / "can_nm_def.h").find("(9)"), std::string::npos);
}

TEST(SoundOutput, FailedRunRemovesTheOutputDirectoryItMadeWhenEmpty) {
  auto dir = work_folder({{"bad.oil", example_without_nm()}});
  const fs::path work = dir->path() / "work";
  EXPECT_EQ(dravel_process(dir, canmw_args("bad.oil")).wait().status, 1);
  EXPECT_FALSE(fs::exists(work / "out"));
  // One that was there before stays, empty as it was.
  fs::create_directory(work / "out");
  EXPECT_EQ(dravel_process(dir, canmw_args("bad.oil")).wait().status, 1);
  EXPECT_TRUE(fs::is_directory(work / "out"));
  EXPECT_TRUE(fs::is_empty(work / "out"));
}

/// Runs started at once in one directory: two identical runs both succeed
/// (neither sees a part of implementation.oil nor fails to make out/), and
/// a failing run beside a good one never takes the good run's files away.
TEST(SoundOutput, ConcurrentRunsInOneDirectory) {
  const auto expected = expected_outputs();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    auto dir = work_folder({{"app.oil", example()}, {"bad.oil", example_without_nm()}});
    const fs::path work = dir->path() / "work";
    {
      dravel_process first(dir, canmw_args());
      dravel_process second(dir, canmw_args());
      const auto a = first.wait();
      const auto b = second.wait();
      EXPECT_EQ(a.status, 0) << a.err;
      EXPECT_EQ(b.status, 0) << b.err;
    }
    {
      dravel_process good(dir, canmw_args());
      dravel_process bad(dir, canmw_args("bad.oil"));
      const auto g = good.wait();
      const auto f = bad.wait();
      EXPECT_EQ(g.status, 0) << g.err;
      EXPECT_EQ(f.err, "dravel: error: no CANNM object\n");
    }
    auto left = tree(work);
    left.erase("bad.oil");
    EXPECT_EQ(left, expected);
  }
}

/// A signal ends a run that waits for the rest of its input (a writer that
/// never finishes): the run ends by that signal and leaves nothing but
/// implementation.oil, which it writes first.
TEST(SoundOutput, SignalEndsTheRunByThatSignalAndLeavesNothing) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    auto dir = work_folder();
    const fs::path work = dir->path() / "work";
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    const std::string part = "#include \"implementation.oil\"\nCPU ecu0 {\n";
    ASSERT_EQ(::write(input[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
    run_options options;
    options.input_fd = input[0];
    dravel_process run(dir, canmw_args("/dev/stdin"), options);
    ::close(input[0]);
    // implementation.oil comes before the input is read.
    for (int i = 0; i < 1000 && !fs::exists(work / "implementation.oil"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.signal(sig);
    const auto r = run.wait();
    ::close(input[1]);
    EXPECT_EQ(r.status, 128 + sig);
    EXPECT_EQ(tree(work).size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(work / "implementation.oil"));
  }
}

/// Devices that never end a line or never end at all, as the input or an
/// included file: the system's own fatal error, in bounded memory.
TEST(SoundOutput, EndlessInputEndsInItsOwnDiagnostic) {
  struct device_case {
    const char* input;
    const char* expected_start;  ///< stderr begins so (the line number may vary)
    const char* expected_end;    ///< and ends so
  };
  const device_case cases[] = {
      {"/dev/zero", "dravel: /dev/zero:1: fatal error: line is longer than 1048576 bytes\n", ""},
      {"zero.oil", "dravel: /dev/zero:1: fatal error: line is longer than 1048576 bytes\n", ""},
      {"/dev/urandom", "dravel: /dev/urandom:", ": fatal error: input is larger than 268435456 bytes\n"},
      {"urandom.oil", "dravel: /dev/urandom:", ": fatal error: input is larger than 268435456 bytes\n"},
  };
  for (const device_case& c : cases) {
    SCOPED_TRACE(c.input);
    auto dir = work_folder({{"zero.oil", "#include \"implementation.oil\"\n#include \"/dev/zero\"\n"},
                            {"urandom.oil", "#include \"implementation.oil\"\n#include \"/dev/urandom\"\n"}});
    dravel_process run(dir, canmw_args(c.input));
    const auto r = run.wait();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.compare(0, std::strlen(c.expected_start), c.expected_start), 0) << r.err;
    ASSERT_GE(r.err.size(), std::strlen(c.expected_end));
    EXPECT_EQ(r.err.substr(r.err.size() - std::strlen(c.expected_end)), c.expected_end);
    EXPECT_FALSE(r.exists("out"));
#if !defined(VORLANE_ADDRESS_SANITIZER)
    EXPECT_LT(run.max_rss_kib(), 512 * 1024) << "peak memory in KiB";
#endif
  }
}

TEST(SoundOutput, FailedAllocationIsOutOfMemory) {
#if defined(VORLANE_ADDRESS_SANITIZER)
  GTEST_SKIP() << "AddressSanitizer needs an unbounded address space";
#else
  run_options options;
  options.address_space = 64ull << 20;
  const auto r = dravel_process(work_folder(), canmw_args("/dev/urandom"), options).wait();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dravel: fatal error: out of memory\n");
  EXPECT_FALSE(r.exists("out"));
#endif
}

/// The include search passes over a directory; a file it finds that cannot
/// be read ends the run instead of silently giving nothing; a read-only
/// output file is not replaced.
TEST(SoundOutput, DirectoryIncludesAndFilesAUserMayNotReadOrWrite) {
  // The included file closes the CPU section, so the run fails unless it is read.
  const std::string input = "#include \"implementation.oil\"\nCPU c {\n#include \"part.oil\"\n";
  auto found = work_folder({{"app.oil", input}, {"part.oil/x", ""}, {"inc/part.oil", "};\n"}});
  const auto r = dravel_process(found, {"-I", ".", "-I", "inc", "-I", (source_dir / "impl").string(), "app.oil"}).wait();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // Root reads every file whatever its mode: the run goes as nobody.
  run_options options;
  if (::geteuid() == 0) {
    if (std::system("setpriv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv to run as nobody";
    options.prefix = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
  }
  auto unreadable = work_folder({{"app.oil", input}, {"part.oil", "};\n"}});
  const fs::path work = unreadable->path() / "work";
  fs::permissions(unreadable->path(), fs::perms::all);
  fs::permissions(work, fs::perms::all);
  fs::permissions(work / "part.oil", fs::perms::none);
  const auto u = dravel_process(unreadable, {"-I", ".", "-I", (source_dir / "impl").string(), "app.oil"}, options).wait();
  EXPECT_EQ(u.status, 1);
  EXPECT_EQ(u.err, "dravel: app.oil:3: error: cannot open file `part.oil'\n");

  // A generated file that its owner made read-only is not replaced, though
  // the directory would allow it.
  fs::permissions(work / "part.oil", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(work / "out");
  fs::permissions(work / "out", fs::perms::all);
  write_file(work / "out" / "can_nm_def.h", "kept");
  fs::permissions(work / "out" / "can_nm_def.h", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  write_file(work / "app.oil", example());
  // The module definitions from a copy in the folder: the checkout may lie
  // where nobody cannot pass.
  fs::copy(source_dir / "impl", work / "impl", fs::copy_options::recursive);
  const auto ro = dravel_process(
                      unreadable,
                      {"-directnm_canmw", "-withoutinfo", "-I", ".", "-I", "impl", "-n", "out", "app.oil"}, options)
                      .wait();
  EXPECT_EQ(ro.status, 1);
  EXPECT_EQ(ro.err, "dravel: error: cannot create file `out/can_nm_def.h'\n");
  EXPECT_EQ(read_file(work / "out" / "can_nm_def.h"), "kept");
  EXPECT_EQ(tree(work / "out").size(), 1u);
}

/// A dependency name that make would misread: refused, no rule, no files.
TEST(SoundOutput, DependencyNameMakeCannotReadIsRefused) {
  std::string input = example();
  input.insert(input.find("CPU ecu0 {"), "#include \"part;rm x.oil\"\n");
  ::setenv("DEPENDENCIES_OUTPUT", "deps.d", 1);
  const auto r = dravel_test::run_dravel(canmw_args(), {{"app.oil", input}, {"part;rm x.oil", ""}});
  ::unsetenv("DEPENDENCIES_OUTPUT");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dravel: error: file name `part;rm x.oil' cannot be written into a make rule\n");
  EXPECT_FALSE(r.exists("deps.d"));
  EXPECT_FALSE(r.exists("out"));
}

/// Standard output that cannot take the -debug listing, or standard error
/// that cannot take the usage text: status 1.
TEST(SoundOutput, StreamThatCannotBeWrittenIsNoSuccess) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  run_options full_stdout;
  full_stdout.stdout_path = "/dev/full";
  std::vector<std::string> args = canmw_args();
  args.insert(args.begin(), "-debug");
  const auto r = dravel_process(work_folder({{"app.oil", example()}}), args, full_stdout).wait();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dravel: error: cannot write to standard output\n");
  EXPECT_FALSE(r.exists("out"));

  run_options full_stderr;
  full_stderr.stderr_path = "/dev/full";
  EXPECT_EQ(dravel_process(work_folder(), {"-h"}, full_stderr).wait().status, 1);
}

}  // namespace
