// End-to-end tests of the OIL model: the -debug listing of specs,
// definitions and numbered objects, the references that must resolve only
// when their module is selected, the object count limit and the version
// check, each compared byte for byte on standard output and standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"

namespace {

using dravel_test::run_dravel;

/// The outcome expected of one run.
struct expected_run {
  int status;
  // Both streams are compared whole, so an empty string demands that the run printed nothing
  // there.
  std::string out;
  std::string err;
};

// The model text is always written as input.oil, so args must name that file. The checks are
// EXPECT, not ASSERT: a wrong status still shows both streams, which usually tell why.
void expect_run(const std::vector<std::string>& args, const std::string& input, const expected_run& expected) {
  const dravel_test::run_result r = run_dravel(args, {{"input.oil", input}});
  EXPECT_EQ(r.status, expected.status);
  EXPECT_EQ(r.out, expected.out);
  EXPECT_EQ(r.err, expected.err);
}

// The smallest listing with all its parts: the numbered objects of each type, the tree of specs,
// then the objects by type. CANCOMMON is the only spec and so also the last one, which is why its
// attribute line starts with blanks instead of a vertical rule. can0 sets nothing; 0x700 is the
// default of the spec, printed as it was written.
TEST(model_e2e, ListingOfOneSpecAndOneObject) {
  expect_run({"-debug", "input.oil"},
             "OIL_VERSION = \"2.5\";\n"
             "IMPLEMENTATION Standard {\n"
             "  CANCOMMON {\n"
             "    UINT32 WINDOWMASK = 0x700;\n"
             "  };\n"
             "};\n"
             "CPU cpu0 {\n"
             "  CANCOMMON can0 {\n"
             "  };\n"
             "};\n",
             {0,
              "Category [CANCOMMON]\n"
              "         0      can0\n"
              "+--[CANCOMMON]\n"
              "   +--[WINDOWMASK] : UINT32 = 0x700\n"
              "Object - CANCOMMON Object\n"
              "        can0\n",
              ""});
}

// Shared by the listing test and the silent run below. Specs, types and objects stand in orders
// that differ from byte order, so the listing shows which order each part follows: m_b comes
// before m_a, and NETWORKMESSAGE before MESSAGE. The object nm is used before it is defined, and
// frame is defined nowhere; the input is still accepted because these runs select no module.
const char* const several_specs =
    "OIL_VERSION = \"2.5\";\n"
    "IMPLEMENTATION Standard {\n"
    "  NETWORKMESSAGE {\n"
    "    UINT32 [0..63] BITPOSITION;\n"
    "    IPDU_TYPE IPDU;\n"
    "  };\n"
    "  MESSAGE {\n"
    "    ENUM [SEND, RECEIVE { UINT32 QUEUE = 1; }] MESSAGEPROPERTY = SEND;\n"
    "    UINT32 WITH_AUTO INITIALVALUE = AUTO;\n"
    "    UINT32 [1..32] MESSAGESIZE = NO_DEFAULT;\n"
    "    NETWORKMESSAGE_TYPE NETWORKMESSAGE;\n"
    "    STRING NOTE[] : \"notes\";\n"
    "  };\n"
    "  CANCOM { UINT32 SNDINTERVAL = 10; UINT32 SNDSTOP = 1000; UINT32 INITINTERVAL = 100;\n"
    "    UINT32 EVNTINTERVAL = 20; UINT32 RCVQUEUENUM = 4; UINT32 SNDQUEUENUM = 4; };\n"
    "  CANCOMMON {\n"
    "    UINT32 WINDOWMASK = 0x700;\n"
    "    BOOLEAN USESLEEPMODE = FALSE;\n"
    "    FLOAT [0.5 .. 8.0] RATIO = 1.5;\n"
    "    UINT64 WITH_AUTO LIMIT[] = 0x10;\n"
    "    CANCOMMON_TYPE COMMON[];\n"
    "    INT32 OFFSET = -3;\n"
    "  };\n"
    "};\n"
    "CPU cpu0 {\n"
    "  MESSAGE m_b { MESSAGESIZE = 4; NETWORKMESSAGE = nm; INITIALVALUE = 0; };\n"
    "  CANCOMMON drv { };\n"
    "  MESSAGE m_a { MESSAGESIZE = 8; NETWORKMESSAGE = nm; MESSAGEPROPERTY = RECEIVE; INITIALVALUE = 0; };\n"
    "  NETWORKMESSAGE nm { BITPOSITION = 0; IPDU = frame; };\n"
    "  CANCOM com { };\n"
    "};\n";

// The tree shows declarations, not object values: MESSAGESIZE stays NO_DEFAULT although m_b sets 4
// and m_a sets 8. Ranges, descriptions and the nested QUEUE of RECEIVE are left out, while
// WITH_AUTO and [] follow the type. A plain attribute without a default, such as BITPOSITION,
// prints NO_DEFAULT; a reference such as IPDU prints no default at all.
TEST(model_e2e, ListingOfSeveralSpecsAndTypes) {
  // Categories and object sections in byte order of the type keywords,
  // specs in IMPLEMENTATION order with the rule on every spec but the last;
  // each type numbered from 0 in CPU order.
  expect_run({"-debug", "input.oil"}, several_specs,
             {0,
              "Category [CANCOM]\n"
              "         0      com\n"
              "Category [CANCOMMON]\n"
              "         0      drv\n"
              "Category [MESSAGE]\n"
              "         0      m_b\n"
              "         1      m_a\n"
              "Category [NETWORKMESSAGE]\n"
              "         0      nm\n"
              "+--[NETWORKMESSAGE]\n"
              "|  +--[BITPOSITION] : UINT32 = NO_DEFAULT\n"
              "|  +--[IPDU] : IPDU_TYPE\n"
              "+--[MESSAGE]\n"
              "|  +--[MESSAGEPROPERTY] : ENUM = SEND\n"
              "|  +--[INITIALVALUE] : UINT32 WITH_AUTO = AUTO\n"
              "|  +--[MESSAGESIZE] : UINT32 = NO_DEFAULT\n"
              "|  +--[NETWORKMESSAGE] : NETWORKMESSAGE_TYPE\n"
              "|  +--[NOTE] : STRING [] = NO_DEFAULT\n"
              "+--[CANCOM]\n"
              "|  +--[SNDINTERVAL] : UINT32 = 10\n"
              "|  +--[SNDSTOP] : UINT32 = 1000\n"
              "|  +--[INITINTERVAL] : UINT32 = 100\n"
              "|  +--[EVNTINTERVAL] : UINT32 = 20\n"
              "|  +--[RCVQUEUENUM] : UINT32 = 4\n"
              "|  +--[SNDQUEUENUM] : UINT32 = 4\n"
              "+--[CANCOMMON]\n"
              "   +--[WINDOWMASK] : UINT32 = 0x700\n"
              "   +--[USESLEEPMODE] : BOOLEAN = FALSE\n"
              "   +--[RATIO] : FLOAT = 1.5\n"
              "   +--[LIMIT] : UINT64 WITH_AUTO [] = 0x10\n"
              "   +--[COMMON] : CANCOMMON_TYPE []\n"
              "   +--[OFFSET] : INT32 = -3\n"
              "Object - CANCOM Object\n"
              "        com\n"
              "Object - CANCOMMON Object\n"
              "        drv\n"
              "Object - MESSAGE Object\n"
              "        m_b\n"
              "        m_a\n"
              "Object - NETWORKMESSAGE Object\n"
              "        nm\n",
              ""});
}

// The same model must pass in silence, which shows that the listing above comes from -debug alone.
TEST(model_e2e, WithoutDebugNothingIsListed) { expect_run({"input.oil"}, several_specs, {0, "", ""}); }

/// The ten settings a CANNM object reads when it is built, with defaults.
#define cannm_settings                                                                                      \
  "UINT32 NODENUM = 8; UINT32 TTYP = 100; UINT32 TMAX = 260; UINT32 TERROR = 1000; UINT32 TWAITBUSSLEEP = " \
  "1500; UINT32 NMRXLIMIT = 4; UINT32 NMTXLIMIT = 8; UINT32 NMNUMSNDQUE = 2; UINT32 NMNUMRCVQUE = 4; "     \
  "UINT32 DLC = 8;"

// DRIVER and COMMON both name objects that do not exist. Without a module option neither matters;
// -directnm_candrv and -directnm_canmw require the driver, -directnm_cannm and -directnm_cancom
// the common object. Each failing run must report just its own reference, since standard error is
// compared whole.
TEST(model_e2e, ReferencesMustResolveOnlyForSelectedModules) {
  const std::string input =
      "OIL_VERSION = \"2.5\";\n"
      "IMPLEMENTATION Standard {\n"
      "  CANNM {\n"
      "    CANDRV_TYPE DRIVER; " cannm_settings "\n"
      "    CANCOMMON_TYPE COMMON;\n"
      "  };\n"
      "};\n"
      "CPU cpu0 {\n"
      "  CANNM nm0 {\n"
      "    DRIVER = nodriver;\n"
      "    COMMON = nocommon;\n"
      "  };\n"
      "};\n";
  const std::string unresolved_driver = "dravel: input.oil:10: error: object `nodriver' is undefined\n";
  const std::string unresolved_common = "dravel: input.oil:11: error: object `nocommon' is undefined\n";
  struct row {
    std::vector<std::string> args;
    expected_run expected;
  } rows[] = {
      {{"input.oil"}, {0, "", ""}},
      {{"-directnm_candrv", "input.oil"}, {1, "", unresolved_driver}},
      {{"-directnm_canmw", "input.oil"}, {1, "", unresolved_driver}},
      {{"-directnm_cannm", "input.oil"}, {1, "", unresolved_common}},
      {{"-directnm_cancom", "input.oil"}, {1, "", unresolved_common}},
  };
  for (const row& r : rows) {
    // The first argument labels a failure: the module option, or input.oil for the row that has
    // none.
    SCOPED_TRACE(r.args.front());
    expect_run(r.args, input, r.expected);
  }
}

// The limit counts each type for itself: 255 CANNM objects and one CANCOMMON make 256 objects and
// still pass. One more CANNM fails, with a message that has no file or line.
TEST(model_e2e, AtMost255ObjectsOfOneType) {
  auto input = [](int count) {
    std::string text =
        "OIL_VERSION = \"2.5\";\n"
        "IMPLEMENTATION Standard { CANNM { " cannm_settings " }; CANCOMMON { UINT32 WINDOWMASK = 0x700; }; };\n"
        "CPU cpu0 {\n";
    for (int i = 0; i < count; ++i) text += "  CANNM n" + std::to_string(i) + " { };\n";
    return text + "  CANCOMMON d { };\n};\n";
  };
  // Called directly instead of through expect_run because only one line of the long listing is
  // checked.
  const dravel_test::run_result ok = run_dravel({"-debug", "input.oil"}, {{"input.oil", input(255)}});
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.err, "");
  // Numbers start at 0, so the 255th object is n254 with number 254, right-aligned in ten columns.
  EXPECT_NE(ok.out.find("       254      n254\n"), std::string::npos);
  // Standard output must stay empty even with -debug: the run fails before any of the listing is
  // printed.
  expect_run({"-debug", "input.oil"}, input(256), {1, "", "dravel: error: too many CANNM objects\n"});
}

TEST(model_e2e, VersionMismatchNamesTheExpectedVersion) {
  expect_run({"-debug", "input.oil"},
             "\nOIL_VERSION = \"2.4\" : \"old\";\nIMPLEMENTATION Standard { };\nCPU c { };\n",
             {1, "", "dravel: input.oil:2: error: OIL_VERSION exposes 2.5 as version\n"});
}

TEST(model_e2e, JapaneseVersionMismatch) {
  expect_run({"-lj", "input.oil"}, "OIL_VERSION = \"2.4\";\nIMPLEMENTATION Standard { };\nCPU c { };\n",
             {1, "", "dravel: input.oil:1: エラー: OIL_VERSIONはバージョンとして2.5を期待しています\n"});
}

}  // namespace
