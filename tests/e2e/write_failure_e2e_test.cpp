// A module file whose write fails after it was opened fails the run with
// the system's diagnostic, and nothing of the run's module files stays
// behind. The run writes under a file-size limit that only its last, largest
// file passes (a full disk as the program meets it: a write that finds no
// room).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"

namespace {

namespace fs = std::filesystem;

TEST(WriteFailure, AWriteThatFindsNoRoomFailsTheRunAndLeavesNoModuleFile) {
  dravel_test::temp_dir work;
  dravel_test::write_file(work.path() / "input.oil",
                          "#include \"implementation.oil\"\n"
                          "CPU ecu {\n"
                          "  CANCOMMON common { MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; };\n"
                          "  CANDRV can0 { RCVCANID = 0x120; };\n"
                          "  CANNM nm { NODENUM = 8; TTYP = 100; TMAX = 260; };\n"
                          "  CANCOM com { };\n"
                          "};\n");
  // Files of at most 4 blocks (2 or 4 KiB, by the shell): can_drv_table.c,
  // the last file, is larger; the others are not. The
  // signal of a write past the limit is ignored, so the write fails.
  const std::string command = "cd '" + work.path().string() + "' && (trap '' XFSZ; ulimit -f 4; exec '" DRAVEL_BINARY
                              "' -directnm_canmw -I . -I '" DRAVEL_SOURCE_DIR "/impl' -n out input.oil) 2> err.txt";
  EXPECT_NE(0, std::system(command.c_str()));
  EXPECT_EQ("dravel: error: cannot create file `out/can_drv_table.c'\n", dravel_test::read_file(work.path() / "err.txt"));
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(work.path()))
    if (entry.is_regular_file()) left.push_back(fs::relative(entry.path(), work.path()).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"err.txt", "implementation.oil", "input.oil"}));
}

}  // namespace
