// The shipped implementation files used as a user would (-I impl): an
// application that writes every value explicitly must give the very files of
// the golden cases that declare the object types themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"

namespace {

namespace fs = std::filesystem;

// Runs dravel on an application built from the object texts below and compares its output with the
// expected_files of existing golden cases. Each shipped_run picks the module options, the objects
// and the golden case; inputs adds the shipped implementation files under impl/, where -I impl
// finds them. A change to a golden case's expected files therefore affects these runs as well, and
// the values in the object texts must agree with that case.
const fs::path source_dir = DRAVEL_SOURCE_DIR;
// Built from source_dir, so it must stay below it: globals of one file are initialized in order.
const fs::path cases_dir = source_dir / "tests" / "e2e" / "cases";

const char* const cancommon_object =
    "  CANCOMMON common { MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; COMUSERCVINT = FALSE; };\n";
const char* const candrv_object =
    "  CANDRV can0 { BAUDRATE = 500; CHANNEL = 0; CLOCK = 32; NUMTQ = 16; PORTIN = 83; PORTOUT = 82;\n"
    "    USESLEEPMODE = TRUE; CANRCVINT = TRUE; USENMSND = TRUE; USECOMSND = TRUE; USENMRCV = TRUE;\n"
    "    USEPOLRCV = TRUE; USECOMRCV = FALSE; USEERRCALL = FALSE;\n"
    "    WKUPINTLEVEL = 1; RCVINTLEVEL = 2; SNDINTLEVEL = 3; ERRINTLEVEL = 4;\n"
    "    RCVCANID = 0x100; RCVCANID = 0x101; };\n";
const char* const cannm_object =
    "  CANNM nm { NODENUM = 8; TTYP = 100; TMAX = 260; TERROR = 1000; TWAITBUSSLEEP = 1500;\n"
    "    NMRXLIMIT = 4; NMTXLIMIT = 6; NMNUMSNDQUE = 2; NMNUMRCVQUE = 3; DLC = 7; };\n";

/// The application with `objects` and every shipped implementation file under impl/.
dravel_test::file_map inputs(const std::string& objects) {
  // The include is found only through -I impl, as the files are stored under that prefix and not
  // beside app.oil.
  dravel_test::file_map files{{"app.oil", "#include \"implementation.oil\"\nCPU node {\n" + objects + "};\n"}};
  for (const auto& entry : fs::directory_iterator(source_dir / "impl"))
    files["impl/" + entry.path().filename().string()] = dravel_test::read_file(entry.path());
  return files;
}

struct shipped_run {
  const char* name_;
  std::vector<std::string> modules_;
  std::string objects_;
  const char* golden_case_;  // whose expected_files the run must reproduce
};

class shipped_impl : public ::testing::TestWithParam<shipped_run> {};

TEST_P(shipped_impl, reproduces_the_golden_files) {
  const shipped_run& run = GetParam();
  std::vector<std::string> args = run.modules_;
  for (const char* a : {"-withoutinfo", "-I", "impl", "-n", "out", "app.oil"}) args.push_back(a);
  const auto result = dravel_test::run_dravel(args, inputs(run.objects_));
  // Stops here on failure, since comparing files after a failed run would only add noise.
  ASSERT_EQ(0, result.status) << result.err;
  EXPECT_EQ("", result.err);
  const fs::path expected = cases_dir / run.golden_case_ / "expected_files";
  // Counts the comparisons because an empty expected_files folder would otherwise let the test
  // pass without checking anything.
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(expected)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), expected).generic_string();
    // An output the run did not write reads as empty, so it differs from any expected file that
    // has content.
    EXPECT_EQ(dravel_test::read_file(entry.path()), result.read(relative)) << relative;
    ++compared;
  }
  EXPECT_LT(0, compared);
}

const shipped_run shipped_runs[] = {
    {"driver", {"-directnm_candrv"}, std::string(cancommon_object) + candrv_object, "conf_drv_polling_two_ids"},
    {"nm", {"-directnm_cannm"}, std::string(cancommon_object) + cannm_object, "conf_nm_defaults"},
    {"driver_and_nm", {"-directnm_candrv", "-directnm_cannm"},
     std::string(cancommon_object) + candrv_object + cannm_object, "conf_out_nm_and_drv"},
};

// name_ becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(runs, shipped_impl, ::testing::ValuesIn(shipped_runs),
                         [](const ::testing::TestParamInfo<shipped_run>& info) { return info.param.name_; });

}  // namespace
