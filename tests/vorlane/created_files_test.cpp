// Unit tests of the created-files guard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "vorlane/created_files.hpp"

namespace {

namespace fs = std::filesystem;

class CreatedFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dravel_created_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string make(const std::string& name) {
    const fs::path p = dir_ / name;
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // path is returned.
    std::ofstream(p) << "x";
    return p.string();
  }
  fs::path dir_;
};

TEST_F(CreatedFilesTest, UnwindingDeletesTheRegisteredFilesOnly) {
  const std::string before = make("implementation.oil");
  const std::string kept_dir = (dir_ / "out").string();
  fs::create_directory(kept_dir);
  vorlane::created_files::add(before);  // no guard open: ignored
  std::string a, b;
  try {
    vorlane::created_files guard;
    a = make("a.h");
    vorlane::created_files::add(a);
    // Names a file that does not exist: registering it is allowed, and the clean-up has to get
    // past it to reach "b.c".
    vorlane::created_files::add((dir_ / "never_written.c").string());
    // A directory may be registered as well, but it survives the clean-up.
    vorlane::created_files::add(kept_dir);
    b = make("b.c");
    vorlane::created_files::add(b);
    // Counts registrations, not files on disk: "a.h", the unwritten file, the directory and "b.c"
    // make 4.
    EXPECT_EQ(guard.names().size(), 4u);
    // Leaves the block without `close`, so the guard's destructor does the deleting before the
    // handler runs.
    throw std::runtime_error("failure");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
  EXPECT_TRUE(fs::exists(before));
  EXPECT_TRUE(fs::is_directory(kept_dir));
  EXPECT_FALSE(vorlane::created_files::is_open());
}

TEST_F(CreatedFilesTest, CloseKeepsTheFiles) {
  std::string a;
  {
    vorlane::created_files guard;
    EXPECT_TRUE(vorlane::created_files::is_open());
    a = make("a.h");
    vorlane::created_files::add(a);
    // Ends registration at once, while the guard object itself lives on and still lists its one
    // name.
    guard.close();
    EXPECT_FALSE(vorlane::created_files::is_open());
    vorlane::created_files::add(make("late.c"));  // after close: not registered
    EXPECT_EQ(guard.names().size(), 1u);
  }
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::exists(dir_ / "late.c"));
}

}  // namespace
