// The generated files are C for the target: each configuration of the table
// is generated with every module and the shipped implementation files, and
// every generated source, and a unit that includes every generated header and
// uses every macro it defines, is compiled with each compiler of the table,
// -std=c99 -Wall -Wextra -Werror, against the stand-in target headers in
// tests/e2e/target_stub. A table of an empty side has zero elements, a GNU C
// extension that the compilers accept without -pedantic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/e2e_support.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path source_dir(DRAVEL_SOURCE_DIR);

/// The objects every configuration but the example starts with: one node
/// with the driver, NM and the COM layer.
const char* const node_objects =
    "#include \"implementation.oil\"\n"
    "CPU ecu {\n"
    "  CANCOMMON common { MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; COMUSERCVINT = FALSE; };\n"
    "  CANDRV can0 { BAUDRATE = 500; CHANNEL = 0; CLOCK = 32; NUMTQ = 16; PORTIN = 83; PORTOUT = 82;\n"
    "    RCVCANID = 0x120; RCVCANID = 0x121; };\n"
    "  CANNM nm { NODENUM = 8; TTYP = 100; TMAX = 260; };\n"
    "  CANCOM com { SNDSTOP = 1000; };\n";

const char* const sent_ipdus =
    "  IPDU tx { SIZEINBITS = 16; CANID = 0x123; MESSAGEFORMAT = CANID;\n"
    "    IPDUPROPERTY = SENT { TRANSMISSIONMODE = MIXED { TIMEPERIOD = 50; USESNDINTERVAL = TRUE; }; }; };\n"
    "  NETWORKMESSAGE n_tx { BITPOSITION = 4; IPDU = tx; };\n"
    "  MESSAGE m_tx { MESSAGEPROPERTY = SEND; MESSAGESIZE = 10; INITIALVALUE = 0x3FF; NETWORKMESSAGE = n_tx; };\n";

const char* const received_ipdus =
    "  IPDU rx { SIZEINBITS = 16; CANID = 0x120; MESSAGEFORMAT = CANID;\n"
    "    IPDUPROPERTY = RECEIVED { TIMEOUT = 100; FIRSTTIMEOUT = 200; DLCSIZEUNDER = GETDATAAND0; }; };\n"
    "  NETWORKMESSAGE n_rx { BITPOSITION = 0; IPDU = rx; };\n"
    "  MESSAGE m_rx { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 16; NETWORKMESSAGE = n_rx; };\n";

/// Fields that cross byte boundaries: 20 bits from bit 4, the longest field
/// (32 bits) across five bytes, and two fields that share one byte.
const char* const split_fields =
    "  IPDU wide { SIZEINBITS = 32; CANID = 0x200; MESSAGEFORMAT = CANID;\n"
    "    IPDUPROPERTY = SENT { TRANSMISSIONMODE = PERIODIC { TIMEPERIOD = 20; TIMEOFFSET = 10; }; }; };\n"
    "  IPDU whole { SIZEINBITS = 64; CANID = 0x121; MESSAGEFORMAT = CANID; IPDUPROPERTY = RECEIVED { TIMEOUT = 0; }; };\n"
    "  NETWORKMESSAGE n_twenty { BITPOSITION = 4; IPDU = wide; };\n"
    "  NETWORKMESSAGE n_low { BITPOSITION = 24; IPDU = wide; };\n"
    "  NETWORKMESSAGE n_high { BITPOSITION = 29; IPDU = wide; };\n"
    "  NETWORKMESSAGE n_whole { BITPOSITION = 28; IPDU = whole; };\n"
    "  MESSAGE twenty { MESSAGEPROPERTY = SEND; MESSAGESIZE = 20; INITIALVALUE = 0xABCDE; NETWORKMESSAGE = n_twenty; };\n"
    "  MESSAGE low { MESSAGEPROPERTY = SEND; MESSAGESIZE = 5; INITIALVALUE = 0x1F; NETWORKMESSAGE = n_low; };\n"
    "  MESSAGE high { MESSAGEPROPERTY = SEND; MESSAGESIZE = 3; INITIALVALUE = 5; NETWORKMESSAGE = n_high; };\n"
    "  MESSAGE whole_frame { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 32; NETWORKMESSAGE = n_whole; };\n";

/// Frames whose first data byte carries the data ID, sent and received.
const char* const data_id_frames =
    "  IPDU tx { SIZEINBITS = 16; CANID = 0x300; MESSAGEFORMAT = DATAID { DATAID = 0x12; };\n"
    "    IPDUPROPERTY = SENT { TRANSMISSIONMODE = DIRECT { USESNDINTERVAL = TRUE; }; }; };\n"
    "  IPDU rx { SIZEINBITS = 64; CANID = 0x120; MESSAGEFORMAT = DATAID { DATAID = 3; };\n"
    "    IPDUPROPERTY = RECEIVED { TIMEOUT = 100; DLCSIZEOVER = GETDATACANCEL; }; };\n"
    "  IPDU rx2 { SIZEINBITS = 16; CANID = 0x120; MESSAGEFORMAT = DATAID { DATAID = 4; };\n"
    "    IPDUPROPERTY = RECEIVED { DLCSIZEUNDER = GETDATAAND0; }; };\n"
    "  NETWORKMESSAGE n_tx { BITPOSITION = 8; IPDU = tx; };\n"
    "  NETWORKMESSAGE n_rx { BITPOSITION = 12; IPDU = rx; };\n"
    "  NETWORKMESSAGE n_rx2 { BITPOSITION = 8; IPDU = rx2; };\n"
    "  MESSAGE m_tx { MESSAGEPROPERTY = SEND; MESSAGESIZE = 8; INITIALVALUE = 0x5A; NETWORKMESSAGE = n_tx; };\n"
    "  MESSAGE m_rx { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 20; NETWORKMESSAGE = n_rx; };\n"
    "  MESSAGE m_rx2 { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 1; NETWORKMESSAGE = n_rx2; };\n";

/// The most IPDUs there may be, every other one sent, each with a message.
std::string most_ipdus() {
  std::ostringstream text;
  for (int i = 0; i < 255; ++i) {
    const bool sent = i % 2 == 0;
    text << "  IPDU p" << i << " { SIZEINBITS = 8; CANID = " << 0x100 + i << "; MESSAGEFORMAT = CANID; IPDUPROPERTY = "
         << (sent ? "SENT { TRANSMISSIONMODE = PERIODIC { TIMEPERIOD = 100; TIMEOFFSET = 0; }; }"
                  : "RECEIVED { TIMEOUT = 100; }")
         << "; };\n"
         << "  NETWORKMESSAGE n" << i << " { BITPOSITION = 0; IPDU = p" << i << "; };\n"
         << "  MESSAGE m" << i << " { MESSAGEPROPERTY = " << (sent ? "SEND" : "RECEIVE")
         << "; MESSAGESIZE = 8; INITIALVALUE = " << i << "; NETWORKMESSAGE = n" << i << "; };\n";
  }
  return text.str();
}

/// One configuration: its name and its OIL file.
struct configuration {
  std::string name;
  std::string oil;
};

std::vector<configuration> configurations() {
  const std::string node = node_objects;
  return {
      {"example", dravel_test::read_file(source_dir / "examples" / "app.oil")},
      {"no_ipdu", node + "};\n"},
      {"empty_send_side", node + received_ipdus + "};\n"},
      {"empty_receive_side", node + sent_ipdus + "};\n"},
      {"split_fields", node + split_fields + "};\n"},
      {"data_id_frames", node + data_id_frames + "};\n"},
      {"ipdus_255", node + most_ipdus() + "};\n"},
  };
}

/// One compiler: its name and the command that runs it.
struct compiler {
  const char* name;
  const char* command;
};

const compiler compilers[] = {
    {"gcc", "gcc"},
    {"clang", "clang-14"},
    {"arm_cortex_m4", "arm-none-eabi-gcc -mcpu=cortex-m4 -mthumb"},
};

/// The names of the macros a generated header defines, its include guard left out.
std::vector<std::string> macros_of(const std::string& header_text) {
  std::vector<std::string> names;
  const std::regex define("^#define[ \t]+([A-Za-z_][A-Za-z_0-9]*)");
  std::istringstream lines(header_text);
  std::string guard;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (line.rfind("#ifndef ", 0) == 0 && guard.empty()) guard = line.substr(8);
    if (std::regex_search(line, m, define) && m[1] != guard) names.push_back(m[1]);
  }
  return names;
}

/// A unit of "user" code that includes every generated header in the
/// middleware's order and reads every macro they define.
std::string user_unit(const fs::path& out) {
  const char* const headers[] = {"can_drv_def.h", "can_nm_def.h", "can_com_def.h", "can_com_api.h"};
  std::string unit = "#include \"can_cmn.h\"\n#include \"can_drv_csw.h\"\n";
  for (const char* header : headers) unit += std::string("#include \"") + header + "\"\n";
  unit += "UINT32 use_every_macro(void);\nUINT32 use_every_macro(void)\n{\n\tUINT32 sum = 0;\n";
  for (const char* header : headers) {
    for (const std::string& name : macros_of(dravel_test::read_file(out / header)))
      unit += "\tsum += (UINT32)(" + name + ");\n";
  }
  return unit + "\treturn sum;\n}\n";
}

class compile_outputs : public ::testing::TestWithParam<std::tuple<configuration, compiler>> {};

TEST_P(compile_outputs, EveryGeneratedFileCompiles) {
  const configuration& config = std::get<0>(GetParam());
  const compiler& cc = std::get<1>(GetParam());
  const std::string program = std::string(cc.command).substr(0, std::string(cc.command).find(' '));
  if (std::system((program + " --version >/dev/null 2>&1").c_str()) != 0) GTEST_SKIP() << "no " << program;

  const auto r = dravel_test::run_dravel(
      {"-directnm_canmw", "-I", ".", "-I", (source_dir / "impl").string(), "-n", "out", "app.oil"},
      {{"app.oil", config.oil}});
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path out = r.work() / "out";
  dravel_test::write_file(r.work() / "user.c", user_unit(out));
  const fs::path units[] = {out / "can_drv_table.c", out / "can_com_table.c", out / "can_com_api.c",
                            r.work() / "user.c"};
  for (const fs::path& unit : units) {
    ASSERT_TRUE(fs::exists(unit)) << unit;
    const std::string command = std::string(cc.command) + " -std=c99 -Wall -Wextra -Werror -c -I '" +
                                (source_dir / "tests" / "e2e" / "target_stub").string() + "' -I '" + out.string() +
                                "' -o '" + (r.work() / "unit.o").string() + "' '" + unit.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
}

INSTANTIATE_TEST_SUITE_P(table, compile_outputs,
                         ::testing::Combine(::testing::ValuesIn(configurations()), ::testing::ValuesIn(compilers)),
                         [](const ::testing::TestParamInfo<compile_outputs::ParamType>& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
