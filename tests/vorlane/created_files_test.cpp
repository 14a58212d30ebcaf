// Unit tests of how output files reach the disk: the created-files guard
// commits every file at the end or leaves the directory as it was, links are
// replaced rather than followed, unchanged files are not touched, and a
// signal takes the temporary files away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/created_files.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/temporary_files.hpp"

namespace {

namespace fs = std::filesystem;
using dravel_test::read_file;
using dravel_test::write_file;

class CreatedFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    vorlane::reset_reporter_for_tests();
    vorlane::set_diagnostic_stream(&diagnostics_);
  }
  void TearDown() override { vorlane::reset_reporter_for_tests(); }

  std::string path(const std::string& name) const { return (tmp_.path() / name).string(); }
  /// Every name under the folder (files, links and directories), relative.
  std::set<std::string> listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(tmp_.path()))
      names.insert(fs::relative(entry.path(), tmp_.path()).string());
    return names;
  }

  dravel_test::temp_dir tmp_;
  std::ostringstream diagnostics_;
};

/// The inode and modification time of a file: what a rewrite would change.
std::pair<ino_t, long long> identity(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {0, 0};
  return {st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

TEST_F(CreatedFilesTest, CommitPutsEveryFileInPlaceAtTheEnd) {
  write_file(path("out/a.h"), "old a");
  {
    vorlane::created_files guard;
    vorlane::write_output_file(path("out/a.h"), "new a");
    vorlane::write_output_file(path("out/b.c"), "new b");
    EXPECT_EQ(read_file(path("out/a.h")), "old a") << "nothing is in place before the commit";
    EXPECT_FALSE(fs::exists(path("out/b.c")));
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(listing(), (std::set<std::string>{"out", "out/a.h", "out/.a.h." + pid + ".0.tmp", "out/.b.c." + pid + ".0.tmp"}))
        << "the files wait beside their targets";
    guard.commit();
    EXPECT_FALSE(vorlane::created_files::is_open());
  }
  EXPECT_EQ(read_file(path("out/a.h")), "new a");
  EXPECT_EQ(read_file(path("out/b.c")), "new b");
  EXPECT_EQ(listing(), (std::set<std::string>{"out", "out/a.h", "out/b.c"})) << "no temporary file is left";
}

TEST_F(CreatedFilesTest, FailedRunLeavesTheDirectoryAsItFoundIt) {
  // Files of an earlier run, also at names this run registers and writes,
  // and a directory of the same name as an output file.
  write_file(path("out/a.h"), "earlier a");
  write_file(path("out/never_written.c"), "earlier c");
  fs::create_directory(path("out/dir.h"));
  const auto before = listing();
  try {
    vorlane::created_files guard;
    vorlane::created_files::add(path("out/a.h"));
    vorlane::write_output_file(path("out/a.h"), "new a");
    vorlane::created_files::add(path("out/never_written.c"));
    vorlane::created_files::add(path("out/b.c"));
    vorlane::write_output_file(path("out/b.c"), "new b");
    vorlane::write_output_file(path("out/dir.h"), "cannot be");
    FAIL() << "a directory at the name is reported";
  } catch (const vorlane::reporter::terminator&) {
  }
  EXPECT_EQ(diagnostics_.str(), "dravel: error: cannot create file `" + path("out/dir.h") + "'\n");
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(read_file(path("out/a.h")), "earlier a");
  EXPECT_EQ(read_file(path("out/never_written.c")), "earlier c");
  EXPECT_FALSE(vorlane::created_files::is_open());
}

TEST_F(CreatedFilesTest, OutputDirectoryMadeByAFailedRunGoesWhenEmpty) {
  // `made` is made by the run and left empty; `kept` is made by it but
  // something else was put there meanwhile; `there` existed before.
  fs::create_directory(path("there"));
  try {
    vorlane::created_files guard;
    for (const char* dir : {"made", "kept", "there"}) {
      vorlane::ensure_output_directory(path(dir));
      vorlane::ensure_output_directory(path(dir));  // once made, it is there
      vorlane::write_output_file(path(dir) + "/x.h", "x");
    }
    write_file(path("kept/other"), "not of this run");
    throw std::runtime_error("a later failure");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(listing(), (std::set<std::string>{"kept", "kept/other", "there"}));

  // A committed run keeps the directory it made.
  {
    vorlane::created_files guard;
    vorlane::ensure_output_directory(path("made"));
    guard.commit();
  }
  EXPECT_TRUE(fs::is_directory(path("made")));
}

TEST_F(CreatedFilesTest, OutputDirectoryDiagnostics) {
  write_file(path("file"), "");
  fs::create_symlink(path("nowhere"), path("dangling"));
  struct row {
    const char* dir;
    std::string expected;
  } rows[] = {
      {"file", "dravel: error: " + path("file") + " is not directory\n"},
      {"dangling", "dravel: error: cannot make directory `" + path("dangling") + "'\n"},
      {"missing/two", "dravel: error: cannot make directory `" + path("missing/two") + "'\n"},
  };
  for (const row& r : rows) {
    diagnostics_.str("");
    EXPECT_THROW(vorlane::ensure_output_directory(path(r.dir)), vorlane::reporter::terminator);
    EXPECT_EQ(diagnostics_.str(), r.expected);
  }
}

TEST_F(CreatedFilesTest, LinkAtTheTargetIsReplacedNotFollowed) {
  write_file(path("outside/precious"), "precious");
  fs::create_directory(path("out"));
  fs::create_symlink(path("outside/precious"), path("out/a.h"));
  fs::create_symlink(path("outside/missing"), path("out/dangling.h"));
  fs::create_symlink(path("outside"), path("out/to_dir.h"));
  {
    vorlane::created_files guard;
    for (const char* name : {"out/a.h", "out/dangling.h", "out/to_dir.h"}) vorlane::write_output_file(path(name), name);
    guard.commit();
  }
  for (const char* name : {"out/a.h", "out/dangling.h", "out/to_dir.h"}) {
    EXPECT_FALSE(fs::is_symlink(path(name))) << name;
    EXPECT_EQ(read_file(path(name)), name);
  }
  EXPECT_EQ(read_file(path("outside/precious")), "precious");
  EXPECT_FALSE(fs::exists(path("outside/missing")));
  fs::create_symlink(path("outside/precious"), path("implementation.oil"));
  EXPECT_TRUE(vorlane::replace_file(path("implementation.oil"), "new"));
  EXPECT_FALSE(fs::is_symlink(path("implementation.oil")));
  EXPECT_EQ(read_file(path("outside/precious")), "precious");
}

TEST_F(CreatedFilesTest, UnchangedFileIsNotTouched) {
  write_file(path("same.h"), "same");
  write_file(path("other.h"), "before");
  ::chmod(path("other.h").c_str(), 0640);
  // Old time stamps, so that any rewrite would show.
  const struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
  for (const char* name : {"same.h", "other.h"}) ::utimensat(AT_FDCWD, path(name).c_str(), old_times, 0);
  const auto same_before = identity(path("same.h"));
  const auto other_before = identity(path("other.h"));
  {
    vorlane::created_files guard;
    vorlane::write_output_file(path("same.h"), "same");
    vorlane::write_output_file(path("other.h"), "after");
    guard.commit();
  }
  EXPECT_TRUE(vorlane::replace_file(path("same.h"), "same"));
  EXPECT_EQ(identity(path("same.h")), same_before);
  EXPECT_NE(identity(path("other.h")), other_before);
  EXPECT_EQ(read_file(path("other.h")), "after");
  EXPECT_EQ(fs::status(path("other.h")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "a replaced file keeps its permissions";
}

TEST_F(CreatedFilesTest, WithoutGuardTheFileIsReplacedAtOnce) {
  vorlane::write_output_file(path("a.c"), "a");
  EXPECT_EQ(read_file(path("a.c")), "a");
  EXPECT_THROW(vorlane::write_output_file(path("missing/a.c"), "a"), vorlane::reporter::terminator);
  fs::create_directory(path("dir.oil"));
  EXPECT_FALSE(vorlane::replace_file(path("dir.oil"), "x"));
  EXPECT_EQ(listing(), (std::set<std::string>{"a.c", "dir.oil"}));
}

/// A signal while the files wait: the child writes two files of a run (one
/// of them over an earlier file) into a directory it makes, then the signal
/// arrives; the child must end by that signal and leave nothing behind.
TEST_F(CreatedFilesTest, SignalDuringTheRunTakesItsFilesAway) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    write_file(path("earlier.h"), "earlier");
    const auto before = listing();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const vorlane::signal_cleanup cleanup;
      vorlane::created_files guard;
      vorlane::ensure_output_directory(path("out"));
      vorlane::write_output_file(path("out/a.h"), "a");
      vorlane::write_output_file(path("earlier.h"), "changed");
      ::raise(sig);
      ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(read_file(path("earlier.h")), "earlier");
  }
}

/// An ignored signal stays ignored (a run under nohup), and the handlers of
/// the caller are back once the run is over.
TEST(SignalCleanup, KeepsIgnoredSignalsAndRestoresTheEarlierHandlers) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before_hup, before_term, during_hup, during_term, after_term;
  ::sigaction(SIGHUP, &ignore, &before_hup);
  ::sigaction(SIGTERM, nullptr, &before_term);
  {
    const vorlane::signal_cleanup cleanup;
    ::sigaction(SIGHUP, nullptr, &during_hup);
    ::sigaction(SIGTERM, nullptr, &during_term);
  }
  ::sigaction(SIGTERM, nullptr, &after_term);
  ::sigaction(SIGHUP, &before_hup, nullptr);
  EXPECT_EQ(during_hup.sa_handler, SIG_IGN);
  EXPECT_NE(during_term.sa_handler, before_term.sa_handler);
  EXPECT_EQ(after_term.sa_handler, before_term.sa_handler);
}

}  // namespace
