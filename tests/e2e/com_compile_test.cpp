// The generated COM sources are C for the target: each case runs dravel with
// the shipped implementation files and checks the COM sources it wrote with
// the host C compiler (syntax only, warnings as errors) against the stand-in
// target headers in tests/e2e/com_stub.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path source_dir(DRAVEL_SOURCE_DIR);

/// One configuration to generate and compile.
struct compile_case {
  const char* name;
  const char* cpu_body;  ///< the objects of the CPU section
};

const char* const common_objects =
    "  CANCOMMON common { MAINCYCLE = 10; COMUSERCVINT = FALSE; };\n"
    "  CANCOM com { SNDSTOP = 1000; };\n";

const compile_case cases[] = {
    {"no_ipdu", ""},
    {"sent_received_and_data_id",
     "  IPDU tx { SIZEINBITS = 16; CANID = 0x123; MESSAGEFORMAT = CANID;\n"
     "    IPDUPROPERTY = SENT { TRANSMISSIONMODE = MIXED { TIMEPERIOD = 50; USESNDINTERVAL = TRUE; }; }; };\n"
     "  IPDU rx { SIZEINBITS = 64; CANID = 0x0; MESSAGEFORMAT = DATAID { DATAID = 3; };\n"
     "    IPDUPROPERTY = RECEIVED { TIMEOUT = 100; DLCSIZEOVER = GETDATACANCEL; }; };\n"
     "  IPDU rx2 { SIZEINBITS = 16; CANID = 0x0; MESSAGEFORMAT = DATAID { DATAID = 4; };\n"
     "    IPDUPROPERTY = RECEIVED { DLCSIZEUNDER = GETDATAAND0; }; };\n"
     "  NETWORKMESSAGE n_tx { BITPOSITION = 4; IPDU = tx; };\n"
     "  NETWORKMESSAGE n_rx { BITPOSITION = 12; IPDU = rx; };\n"
     "  NETWORKMESSAGE n_rx2 { BITPOSITION = 8; IPDU = rx2; };\n"
     "  MESSAGE m_tx { MESSAGEPROPERTY = SEND; MESSAGESIZE = 10; INITIALVALUE = 0x3FF; NETWORKMESSAGE = n_tx; };\n"
     "  MESSAGE m_rx { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 20; NETWORKMESSAGE = n_rx; };\n"
     "  MESSAGE m_rx2 { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 1; NETWORKMESSAGE = n_rx2; };\n"},
};

/// The generated sources that must compile.
const char* const sources[] = {"can_com_table.c", "can_com_api.c"};

class com_compile : public ::testing::TestWithParam<compile_case> {};

TEST_P(com_compile, GeneratedSourcesCompile) {
  if (std::system("cc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no C compiler";
  const std::string input = std::string("#include \"implementation.oil\"\nCPU ecu {\n") + common_objects +
                            GetParam().cpu_body + "};\n";
  const auto r = dravel_test::run_dravel(
      {"-directnm_cancom", "-I", (source_dir / "impl").string(), "-n", "out", "app.oil"}, {{"app.oil", input}});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* source : sources) {
    const fs::path file = r.work() / "out" / source;
    ASSERT_TRUE(fs::exists(file)) << source;
    const std::string command = "cc -fsyntax-only -Werror -I '" + (source_dir / "tests" / "e2e" / "com_stub").string() +
                                "' -I '" + (r.work() / "out").string() + "' '" + file.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
}

INSTANTIATE_TEST_SUITE_P(cases, com_compile, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<compile_case>& info) { return info.param.name; });

}  // namespace
