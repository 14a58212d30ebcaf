// A module file whose write fails after it was opened (a full disk:
// /dev/full) fails the run with the system's diagnostic, and none of the
// module files the run wrote stays behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.hpp"

namespace {

namespace fs = std::filesystem;

TEST(WriteFailure, AFullDiskFailsTheRunAndLeavesNoModuleFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  dravel_test::temp_dir work;
  dravel_test::write_file(work.path() / "input.oil",
                          "#include \"implementation.oil\"\n"
                          "CPU ecu {\n"
                          "  CANCOMMON common { MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; };\n"
                          "  CANDRV can0 { RCVCANID = 0x120; };\n"
                          "  CANNM nm { NODENUM = 8; TTYP = 100; TMAX = 260; };\n"
                          "  CANCOM com { };\n"
                          "};\n");
  // The last file of the run leads to /dev/full: it opens, and its bytes
  // find no room.
  fs::create_directories(work.path() / "out");
  fs::create_symlink("/dev/full", work.path() / "out" / "can_drv_table.c");
  const std::string command = "cd '" + work.path().string() + "' && '" DRAVEL_BINARY "' -directnm_canmw -I . -I '" +
                              DRAVEL_SOURCE_DIR "/impl' -n out input.oil 2> err.txt";
  EXPECT_NE(0, std::system(command.c_str()));
  EXPECT_EQ("dravel: error: cannot create file `out/can_drv_table.c'\n", dravel_test::read_file(work.path() / "err.txt"));
  for (const auto& entry : fs::directory_iterator(work.path() / "out"))
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(entry.path()))) << "left behind: " << entry.path();
}

}  // namespace
