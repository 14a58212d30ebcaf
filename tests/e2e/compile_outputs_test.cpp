// The generated files are C for the target: each configuration of the table
// is generated with every module and the shipped implementation files, and
// every generated source, and a unit that includes every generated header and
// uses every macro it defines, is compiled with each compiler of the table,
// -std=c99 -Wall -Wextra -Werror, against the stand-in target headers in
// tests/e2e/target_stub. A table of an empty side has zero elements, a GNU C
// extension that the compilers accept without -pedantic.
//
// Besides the hand-made configurations the table holds a seeded sample of
// generated ones (IPDU and MESSAGE layouts with names that come close to the
// generated ones): each is either refused for a clash of generated names or
// compiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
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

/// Names next to the generated ones that clash with none: a filler name is
/// taken only in its own structure (`full' has no filler, and `part' has
/// reserved1 to reserved7, not reserved8), the pieces of the split field
/// sig_d are sig_d_1 and sig_d_2 only, and a universal character name.
const char* const names_beside_generated_ones =
    "  IPDU full { SIZEINBITS = 64; CANID = 0x200; MESSAGEFORMAT = CANID;\n"
    "    IPDUPROPERTY = SENT { TRANSMISSIONMODE = DIRECT { USESNDINTERVAL = TRUE; }; }; };\n"
    "  IPDU part { SIZEINBITS = 32; CANID = 0x201; MESSAGEFORMAT = CANID;\n"
    "    IPDUPROPERTY = SENT { TRANSMISSIONMODE = PERIODIC { TIMEPERIOD = 10; }; }; };\n"
    "  IPDU rx { SIZEINBITS = 16; CANID = 0x120; MESSAGEFORMAT = CANID; IPDUPROPERTY = RECEIVED { TIMEOUT = 5; }; };\n"
    "  NETWORKMESSAGE n_r1 { BITPOSITION = 0; IPDU = full; };\n"
    "  NETWORKMESSAGE n_wide { BITPOSITION = 8; IPDU = full; };\n"
    "  NETWORKMESSAGE n_tail { BITPOSITION = 32; IPDU = full; };\n"
    "  NETWORKMESSAGE n_r8 { BITPOSITION = 0; IPDU = part; };\n"
    "  NETWORKMESSAGE n_d { BITPOSITION = 12; IPDU = part; };\n"
    "  NETWORKMESSAGE n_d3 { BITPOSITION = 0; IPDU = rx; };\n"
    "  NETWORKMESSAGE n_e { BITPOSITION = 8; IPDU = rx; };\n"
    "  MESSAGE reserved1 { MESSAGEPROPERTY = SEND; MESSAGESIZE = 8; INITIALVALUE = 1; NETWORKMESSAGE = n_r1; };\n"
    "  MESSAGE wide { MESSAGEPROPERTY = SEND; MESSAGESIZE = 24; INITIALVALUE = 0x123456; NETWORKMESSAGE = n_wide; };\n"
    "  MESSAGE tail { MESSAGEPROPERTY = SEND; MESSAGESIZE = 32; NETWORKMESSAGE = n_tail; };\n"
    "  MESSAGE reserved8 { MESSAGEPROPERTY = SEND; MESSAGESIZE = 8; NETWORKMESSAGE = n_r8; };\n"
    "  MESSAGE sig_d { MESSAGEPROPERTY = SEND; MESSAGESIZE = 10; INITIALVALUE = 0x3FF; NETWORKMESSAGE = n_d; };\n"
    "  MESSAGE sig_d_3 { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 4; NETWORKMESSAGE = n_d3; };\n"
    "  MESSAGE caf\\u00e9 { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 3; NETWORKMESSAGE = n_e; };\n";

/// Arguments that would end the comment of every file, open a comment in
/// it, or continue its line into the comment's end: the command line is part
/// of each file's comment. The options take any value and have no effect.
const std::vector<std::string> comment_breaking_arguments = {
    "-cpu=*/ int broken; /*", "-tool=a*\\\n/b", "-ovec=x?\?/\ny", "-osinc=/*", "-id=x*\\ \n/"};

/// A small generator of numbers, the same on every platform (splitmix64).
class sample_numbers {
public:
  explicit sample_numbers(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  /// A number from 0 to n - 1.
  unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }

private:
  std::uint64_t state_;
};

/// A configuration of the node with 1 to 6 IPDUs of random direction,
/// format, length and timing, each with 1 to 4 fields at random places.
/// Most MESSAGE names are plain; some come close to the generated names
/// (a filler name, a piece of an earlier field, an IPDU's union member, a
/// name of the files), so that some configurations clash and are refused.
std::string sample_configuration(std::uint64_t seed) {
  sample_numbers r(seed);
  std::ostringstream text;
  text << node_objects;
  std::set<std::string> names = {"common", "can0", "nm", "com"};
  std::vector<std::string> messages;
  std::vector<std::string> ipdus;
  const char* const file_names[] = {"byte", "word", "CAN_CH", "api_rcvdata", "UINT8", "CAN_COM_NUM_SNDDATA"};
  unsigned plain = 0;
  const unsigned ipdu_count = 1 + r.below(6);
  for (unsigned i = 0; i < ipdu_count; ++i) {
    const std::string ipdu = "f" + std::to_string(i);
    ipdus.push_back(ipdu);
    names.insert(ipdu);
    const bool sent = r.below(2) == 0;
    const bool data_id = r.below(10) < 3;
    const unsigned start = data_id ? 8 : 0;
    const unsigned size_in_bits = start + 1 + r.below(64 - start);
    text << "  IPDU " << ipdu << " { SIZEINBITS = " << size_in_bits << "; CANID = " << 0x200 + i
         << "; MESSAGEFORMAT = ";
    if (data_id)
      text << "DATAID { DATAID = " << 1 + r.below(255) << "; }";
    else
      text << "CANID";
    text << "; IPDUPROPERTY = ";
    if (sent) {
      text << "SENT { TIMEOUT = " << r.below(1000) << "; TRANSMISSIONMODE = ";
      const char* const flag = r.below(2) == 0 ? "TRUE" : "FALSE";
      switch (r.below(4)) {
        case 0: text << "DIRECT { USESNDINTERVAL = " << flag << "; }"; break;
        case 1: text << "PERIODIC { TIMEPERIOD = " << r.below(500) << "; TIMEOFFSET = " << r.below(50) << "; }"; break;
        case 2: text << "MIXED { TIMEPERIOD = " << r.below(500) << "; USESNDINTERVAL = " << flag << "; }"; break;
        default: text << "MIXEDEXT { TIMEOFFSET = " << r.below(50) << "; USESNDINTERVAL = " << flag << "; }"; break;
      }
      text << "; }";
    } else {
      const char* const over[] = {"GETDATA8BYTE", "GETDATACANCEL"};
      const char* const under[] = {"GETDATAAND0", "GETDATAONLY", "GETDATACANCEL"};
      text << "RECEIVED { TIMEOUT = " << r.below(1000) << "; FIRSTTIMEOUT = " << r.below(1000)
           << "; DLCSIZEOVER = " << over[r.below(2)] << "; DLCSIZEUNDER = " << under[r.below(3)] << "; }";
    }
    text << "; };\n";

    // The fields, one after the other within SIZEINBITS.
    unsigned cursor = start;
    const unsigned field_count = 1 + r.below(4);
    for (unsigned k = 0; k < field_count; ++k) {
      const unsigned position = k == 0 ? cursor : cursor + r.below(6);
      if (position >= size_in_bits) break;
      const unsigned size = 1 + r.below(std::min(32u, size_in_bits - position));
      cursor = position + size;
      std::string message;
      const unsigned pick = r.below(100);
      if (pick < 8)
        message = "reserved" + std::to_string(1 + r.below(10));
      else if (pick < 18 && !messages.empty())
        message = messages[r.below(static_cast<unsigned>(messages.size()))] + "_" + std::to_string(1 + r.below(4));
      else if (pick < 21)
        message = ipdus[r.below(static_cast<unsigned>(ipdus.size()))] + "_def";
      else if (pick < 23)
        message = file_names[r.below(6)];
      if (message.empty() || !names.insert(message).second) {
        message = "s" + std::to_string(plain++);
        names.insert(message);
      }
      messages.push_back(message);
      const std::string field = "n" + std::to_string(i) + "_" + std::to_string(k);
      text << "  NETWORKMESSAGE " << field << " { BITPOSITION = " << position << "; IPDU = " << ipdu << "; };\n"
           << "  MESSAGE " << message << " { MESSAGEPROPERTY = " << (sent ? "SEND" : "RECEIVE")
           << "; MESSAGESIZE = " << size << "; INITIALVALUE = " << (r.next() & 0xFFFFFFFFu)
           << "; NETWORKMESSAGE = " << field << "; };\n";
    }
  }
  text << "};\n";
  return text.str();
}

/// One configuration: its name, its OIL file, the arguments it adds, and
/// whether it may be refused for a clash of generated names.
struct configuration {
  std::string name;
  std::string oil;
  std::vector<std::string> args = {};
  bool may_clash = false;
};

/// How many configurations of the sample there are.
constexpr unsigned sample_size = 36;

std::vector<configuration> configurations() {
  const std::string node = node_objects;
  std::vector<configuration> table = {
      {"example", dravel_test::read_file(source_dir / "examples" / "app.oil")},
      {"no_ipdu", node + "};\n"},
      {"empty_send_side", node + received_ipdus + "};\n"},
      {"empty_receive_side", node + sent_ipdus + "};\n"},
      {"split_fields", node + split_fields + "};\n"},
      {"data_id_frames", node + data_id_frames + "};\n"},
      {"ipdus_255", node + most_ipdus() + "};\n"},
      {"names_beside_generated_ones", node + names_beside_generated_ones + "};\n"},
      {"comment_breaking_arguments", dravel_test::read_file(source_dir / "examples" / "app.oil"),
       comment_breaking_arguments},
  };
  for (unsigned i = 0; i < sample_size; ++i) {
    std::string name = "sample_" + std::to_string(100 + i).substr(1);
    table.push_back({std::move(name), sample_configuration(0x5eed0000u + i), {}, true});
  }
  return table;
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
  const std::regex define(
      "^#define[ \t]+((?:[A-Za-z_]|\\\\u[0-9a-fA-F]{4}|\\\\U[0-9a-fA-F]{8})"
      "(?:[A-Za-z_0-9]|\\\\u[0-9a-fA-F]{4}|\\\\U[0-9a-fA-F]{8})*)");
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

  std::vector<std::string> args = {"-directnm_canmw", "-I", ".", "-I", (source_dir / "impl").string(), "-n", "out"};
  args.insert(args.end(), config.args.begin(), config.args.end());
  args.push_back("app.oil");
  const auto r = dravel_test::run_dravel(args, {{"app.oil", config.oil}});
  if (config.may_clash && r.status == 1) {
    // Refused: only for a clash of generated names, with nothing written.
    const std::regex clash("^dravel: app\\.oil:[0-9]+: error: `(MESSAGE|IPDU)' object `[^']+' (and `(MESSAGE|IPDU)' "
                           "object `[^']+' generate the same name|generates the name `[^']+', which is reserved in)");
    EXPECT_TRUE(std::regex_search(r.err, clash)) << r.err << config.oil;
    EXPECT_FALSE(fs::exists(r.work() / "out" / "can_com_api.h"));
    return;
  }
  ASSERT_EQ(r.status, 0) << r.err << config.oil;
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
