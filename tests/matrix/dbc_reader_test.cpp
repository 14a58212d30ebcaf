// The DBC reader and the import: what they read from DBC text, the line
// they report a bad file at, and what a configuration cannot hold.
#include <gtest/gtest.h>

#include <sstream>

#include "commands/dravel_matrix/dbc_import.hpp"
#include "commands/dravel_matrix/dbc_reader.hpp"
#include "vorlane/reporter.hpp"

namespace vm = vorlane::matrix;

namespace {

/// Captures the diagnostics of one call; true when it ended in an error.
template <class F>
bool diagnostics_of(F call, std::string& text) {
  std::ostringstream out;
  // The reporter now writes into a local stream, so a test can compare the exact text instead of
  // searching real standard error.
  vorlane::set_diagnostic_stream(&out);
  bool ended = false;
  // An error reaches the caller as the reporter's terminator exception, while a warning lets the
  // call return. The result therefore separates "ended in an error" from "printed something", and
  // the text is filled in both cases.
  try {
    call();
  } catch (const vorlane::reporter::terminator&) {
    ended = true;
  }
  // Must happen before the return: the reporter holds a pointer to `out`, which dies with this
  // function.
  vorlane::set_diagnostic_stream(nullptr);
  // Replaces whatever the caller's string held, so one string can serve several calls in a row
  // without mixing their diagnostics.
  text = out.str();
  return ended;
}

const char* const foreign_dbc =
    "VERSION \"1.0\"\n"
    "NS_ :\n\tNS_DESC_\n\tCM_\n\tBA_DEF_\n\n"
    "BS_: 500 : 1,2\n"
    "BU_: ecu gateway // the two nodes\n"
    "VAL_TABLE_ Gears 0 \"P\" 1 \"R\" ;\n"
    "BO_ 256 Engine: 8 ecu\n"
    " SG_ Speed : 7|16@0+ (1,0) [0|65535] \"rpm\" gateway\n"
    " SG_ Flag : 16|1@1+ (1,0) [0|1] \"\" gateway,ecu\n"
    "BO_ 512 Mux: 4 gateway\n"
    " SG_ Selector M : 7|8@0+ (1,0) [0|255] \"\" ecu\n"
    " SG_ A m1 : 15|8@0+ (1,0) [0|255] \"\" ecu\n"
    " SG_ B m2 : 19|4@0- (1,0) [-8|7] \"\" ecu\n"
    "BO_TX_BU_ 512 : ecu,gateway;\n"
    "CM_ SG_ 256 Speed \"engine speed,\nover two lines\";\n"
    "BA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 65535;\n"
    "BA_DEF_ BO_ \"GenMsgSendType\" ENUM \"cyclic\",\"spontaneous\";\n"
    "BA_DEF_ SG_ \"GenSigStartValue\" INT 0 65535;\n"
    "BA_DEF_DEF_ \"GenMsgCycleTime\" 0;\n"
    "BA_ \"GenMsgCycleTime\" BO_ 256 100;\n"
    "BA_ \"GenMsgSendType\" BO_ 256 0;\n"
    "BA_ \"GenSigStartValue\" SG_ 256 Speed 800;\n"
    "BA_ \"GenSigStartValue\" SG_ 512 B -3;\n"
    "VAL_ 512 A 0 \"off\" 1 \"on\" ;\n";

TEST(dbc_reader, reads_frames_signals_and_attributes) {
  // Called outside diagnostics_of, so an error while reading is not caught here and fails the
  // test.
  const vm::dbc_database db = vm::read_dbc(foreign_dbc, "net.dbc");
  EXPECT_EQ((std::vector<std::string>{"ecu", "gateway"}), db.nodes);
  ASSERT_EQ(2u, db.frames.size());
  const vm::dbc_frame& engine = db.frames[0];
  EXPECT_EQ("Engine", engine.name);
  EXPECT_EQ(10, engine.at.line_);
  EXPECT_EQ(256u, engine.id);
  EXPECT_EQ(8u, engine.dlc);
  ASSERT_EQ(2u, engine.signals.size());
  EXPECT_EQ(7u, engine.signals[0].start_bit);
  EXPECT_EQ(16u, engine.signals[0].size);
  // The digit after @ gives the byte order: 0 (Speed) is big-endian, 1 (Flag) is little-endian.
  // The sign after it decides is_signed, as the - of B shows below.
  EXPECT_FALSE(engine.signals[0].little_endian);
  EXPECT_TRUE(engine.signals[1].little_endian);
  EXPECT_EQ((std::vector<std::string>{"gateway", "ecu"}), engine.signals[1].receivers);
  const vm::dbc_frame& mux = db.frames[1];
  // The sender on the BO_ line comes first and BO_TX_BU_ adds to it. Its list "ecu,gateway" names
  // gateway again, which must not give a second entry.
  EXPECT_EQ((std::vector<std::string>{"gateway", "ecu"}), mux.transmitters);
  EXPECT_TRUE(mux.signals[0].multiplexor);
  // Signals keep their file order, so index 2 is B, and its "m2" gives the value 2.
  EXPECT_EQ(2u, *mux.signals[2].mux_value);
  EXPECT_TRUE(mux.signals[2].is_signed);
  EXPECT_EQ("100", db.frame_attribute(256, "GenMsgCycleTime").value());
  // An ENUM attribute is stored as an index into the list of its BA_DEF_ line: 0 selects the first
  // entry, "cyclic".
  EXPECT_EQ("cyclic", db.enumerator_of("GenMsgSendType", "0"));
  EXPECT_EQ("800", db.signal_attribute(256, "Speed", "GenSigStartValue").value());
  // Value tables are keyed by frame identifier and signal name together, as the same signal name
  // may occur in several frames.
  EXPECT_EQ(1u, db.value_tables.count({512, "A"}));
}

// One malformed text with the line and message expected for it. `name` also becomes part of the
// test's name.
struct bad_dbc {
  const char* name;
  const char* text;
  long line;
  const char* message;
};

const bad_dbc bad_dbcs[] = {
    {"unknown_statement", "VERSION \"\"\nBU_: a\nHELLO 1 2;\n", 3, "syntax error in DBC file"},
    {"frame_without_colon", "BU_: a\nBO_ 12 x 8 a\n", 2, "syntax error in DBC file"},
    {"signal_without_frame", "BU_: a\n SG_ s : 0|8@1+ (1,0) [0|255] \"\" a\n", 2, "syntax error in DBC file"},
    {"bad_byte_order", "BU_: a\nBO_ 12 x: 8 a\n SG_ s : 0|8@2+ (1,0) [0|255] \"\" a\n", 3, "syntax error in DBC file"},
    {"open_string", "BU_: a\nCM_ \"never closed;\n", 2, "syntax error in DBC file"},
    {"attribute_without_semicolon", "BU_: a\nBA_DEF_ \"X\" INT 0 1\n", 3, "syntax error in DBC file"},
    {"frame_twice", "BU_: a\nBO_ 12 x: 8 a\nBO_ 12 y: 8 a\n", 3, "`y' is defined twice"},
    {"signal_twice", "BU_: a\nBO_ 12 x: 8 a\n SG_ s : 0|8@1+ (1,0) [0|255] \"\" a\n SG_ s : 8|8@1+ (1,0) [0|255] \"\" a\n",
     4, "`s' is defined twice"},
    {"attribute_of_no_frame", "BU_: a\nBA_ \"X\" BO_ 99 1;\n", 2, "frame `99' is not defined"},
    {"attribute_of_no_signal", "BU_: a\nBO_ 12 x: 8 a\nBA_ \"X\" SG_ 12 t 1;\n", 3,
     "signal `t' of frame `x' is not defined"},
    {"attribute_of_no_node", "BU_: a\nBA_ \"X\" BU_ b 1;\n", 2, "node `b' is not defined"},
    {"binary_garbage", "BU_: a\n\x01\x02\xff\n", 2, "syntax error in DBC file"},
};

/// GoogleTest prints a case by its name, not its bytes.
void PrintTo(const bad_dbc& c, std::ostream* out) { *out << c.name; }

class dbc_errors : public ::testing::TestWithParam<bad_dbc> {};

TEST_P(dbc_errors, reported_at_their_line) {
  const bad_dbc& c = GetParam();
  std::string text;
  EXPECT_TRUE(diagnostics_of([&] { vm::read_dbc(c.text, "net.dbc"); }, text));
  // The whole text is compared, so a second diagnostic after the first would fail the case too.
  EXPECT_EQ("dravel: net.dbc:" + std::to_string(c.line) + ": error: " + c.message + "\n", text);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique, which limits what a new case may be called.
INSTANTIATE_TEST_SUITE_P(cases, dbc_errors, ::testing::ValuesIn(bad_dbcs),
                         [](const ::testing::TestParamInfo<bad_dbc>& info) { return info.param.name; });

TEST(dbc_import, node_frames_in_both_directions) {
  const vm::dbc_database db = vm::read_dbc(foreign_dbc, "net.dbc");
  std::string text;
  // With false as the last argument, the first thing that cannot be configured ends the import.
  // The exception leaves before the assignment, so `ipdus` stays empty here.
  std::vector<vm::imported_ipdu> ipdus;
  // Mux: A has a value table and B is signed; A is refused.
  EXPECT_TRUE(diagnostics_of([&] { ipdus = vm::ipdus_of_node(db, "ecu", false); }, text));
  EXPECT_EQ("dravel: net.dbc:15: error: signal `A' of frame `Mux': a signal with a value table cannot be configured\n",
            text);
  // With true, the same finding becomes a warning and the import goes on with what is left.
  EXPECT_FALSE(diagnostics_of([&] { ipdus = vm::ipdus_of_node(db, "ecu", true); }, text));
  // Two warnings for one cause: A is the only signal under multiplexor value 1, so dropping it
  // leaves that part of Mux empty, and this is reported at the frame's own line, 13.
  EXPECT_EQ("dravel: net.dbc:15: warning: skipped: signal `A' of frame `Mux': a signal with a value table cannot be "
            "configured\n"
            "dravel: net.dbc:13: warning: skipped: frame `Mux': a frame without signals cannot be configured\n",
            text);
  ASSERT_EQ(2u, ipdus.size());
  // Engine: sent by ecu (Flag is received by ecu as well, Speed is not).
  const vm::matrix_ipdu& engine = ipdus[0].ipdu;
  EXPECT_EQ("Engine", engine.name);
  EXPECT_TRUE(engine.sent);
  EXPECT_EQ(64u, engine.size_in_bits);
  EXPECT_EQ(vm::transmission_mode::periodic, engine.mode);
  EXPECT_EQ(100u, ipdus[0].time_period.value());
  ASSERT_EQ(2u, engine.signals.size());
  // Positions count from the top bit of byte 0, while DBC numbers the bits in each byte from the
  // lowest. A start bit b becomes 8*(b/8) + 7 - b%8: 7 gives 0, 16 gives 23 and 19 gives 20.
  EXPECT_EQ(0u, engine.signals[0].position);  // Motorola start bit 7: the byte's top bit
  EXPECT_EQ(800u, engine.signals[0].initial_value);
  EXPECT_EQ(23u, engine.signals[1].position);  // Intel start bit 16: the byte's lowest bit
  EXPECT_EQ("Speed_nm", engine.signals[0].network_message);
  // Mux value 2: received, in the data-ID format, B's -3 as four raw bits.
  const vm::matrix_ipdu& b = ipdus[1].ipdu;
  // Each multiplexor value becomes an IPDU of its own, named after the frame and the value. The
  // value turns into the data ID, and Selector itself is not among the signals.
  EXPECT_EQ("Mux_2", b.name);
  // Mux counts as received although BO_TX_BU_ lists ecu among its transmitters; its BO_ line names
  // gateway.
  EXPECT_FALSE(b.sent);
  EXPECT_TRUE(b.data_id_format);
  EXPECT_EQ(2u, b.data_id);
  ASSERT_EQ(1u, b.signals.size());
  EXPECT_EQ(20u, b.signals[0].position);  // Motorola start bit 19: byte 2, bit 3
  // Two's complement in the signal's four bits: 16 - 3 = 13.
  EXPECT_EQ(13u, b.signals[0].initial_value);
}

struct unsupported {
  const char* name;
  const char* frame;  ///< the BO_ line and its SG_ lines
  const char* extra;  ///< further statements
  const char* message;
};

// Messages name absolute lines: the test puts two lines in front, so the BO_ line is 3 and its
// signals start at 4. Some numbers are chosen to break one rule: 2147483904 is 0x100 with bit 31
// set, the extended mark; 4|8@1 covers bits 4 to 11 and so two bytes; in the overlap case, s takes
// positions 0 to 7 and t 4 to 11.
const unsupported unsupported_cases[] = {
    {"extended_identifier", "BO_ 2147483904 X: 8 ecu\n SG_ s : 7|8@0+ (1,0) [0|255] \"\" b\n", "",
     "net.dbc:3: error: frame `X': an extended identifier cannot be configured"},
    {"standard_identifier_above_0x7ff", "BO_ 2048 X: 8 ecu\n SG_ s : 7|8@0+ (1,0) [0|255] \"\" b\n", "",
     "net.dbc:3: error: frame `X': an identifier above 0x7FF that is not marked extended cannot be configured"},
    {"long_frame", "BO_ 256 X: 12 ecu\n SG_ s : 7|8@0+ (1,0) [0|255] \"\" b\n", "",
     "net.dbc:3: error: frame `X': a frame of more than 8 bytes cannot be configured"},
    {"intel_across_bytes", "BO_ 256 X: 8 ecu\n SG_ s : 4|8@1+ (1,0) [0|255] \"\" b\n", "",
     "net.dbc:4: error: signal `s' of frame `X': a little-endian signal that crosses a byte cannot be configured"},
    {"wide_signal", "BO_ 256 X: 8 ecu\n SG_ s : 7|40@0+ (1,0) [0|1] \"\" b\n", "",
     "net.dbc:4: error: signal `s' of frame `X': a signal of more than 32 bits cannot be configured"},
    {"float_signal", "BO_ 256 X: 8 ecu\n SG_ s : 7|32@0+ (1,0) [0|1] \"\" b\n", "SIG_VALTYPE_ 256 s : 1;\n",
     "net.dbc:4: error: signal `s' of frame `X': a float signal cannot be configured"},
    {"scaled_signal", "BO_ 256 X: 8 ecu\n SG_ s : 7|8@0+ (0.5,0) [0|127] \"\" b\n", "",
     "net.dbc:4: error: signal `s' of frame `X': a scaled signal cannot be configured"},
    {"offset_signal", "BO_ 256 X: 8 ecu\n SG_ s : 7|8@0+ (1,-40) [0|127] \"\" b\n", "",
     "net.dbc:4: error: signal `s' of frame `X': a scaled signal cannot be configured"},
    {"multiplexor_elsewhere", "BO_ 256 X: 8 ecu\n SG_ m M : 15|8@0+ (1,0) [0|255] \"\" b\n SG_ s m1 : 7|8@0+ (1,0) [0|255] \"\" b\n",
     "", "net.dbc:3: error: frame `X': this multiplexing cannot be configured"},
    {"extended_multiplexing",
     "BO_ 256 X: 8 ecu\n SG_ m M : 7|8@0+ (1,0) [0|255] \"\" b\n SG_ n m1M : 15|8@0+ (1,0) [0|255] \"\" b\n", "",
     "net.dbc:3: error: frame `X': this multiplexing cannot be configured"},
    {"outside_the_frame", "BO_ 256 X: 2 ecu\n SG_ s : 23|8@0+ (1,0) [0|255] \"\" b\n", "",
     "net.dbc:4: error: signal `s' of frame `X': the signal lies outside the frame"},
    {"overlap", "BO_ 256 X: 8 ecu\n SG_ s : 7|8@0+ (1,0) [0|255] \"\" b\n SG_ t : 3|8@0+ (1,0) [0|255] \"\" b\n", "",
     "net.dbc:5: error: signal `t' of frame `X': the signal overlaps `s'"},
    {"no_signal", "BO_ 256 X: 8 ecu\n", "", "net.dbc:3: error: frame `X': a frame without signals cannot be configured"},
    // A start value the signal cannot hold would lose its high bits.
    {"start_value_too_large", "BO_ 256 X: 8 ecu\n SG_ s : 7|8@0+ (1,0) [0|255] \"\" b\n",
     "BA_DEF_ SG_ \"GenSigStartValue\" INT -1000 1000;\nBA_ \"GenSigStartValue\" SG_ 256 s 256;\n",
     "net.dbc:4: error: signal `s' of frame `X': the start value `256' does not fit the signal"},
    {"negative_start_value_unsigned", "BO_ 256 X: 8 ecu\n SG_ s : 7|8@0+ (1,0) [0|255] \"\" b\n",
     "BA_DEF_ SG_ \"GenSigStartValue\" INT -1000 1000;\nBA_ \"GenSigStartValue\" SG_ 256 s -1;\n",
     "net.dbc:4: error: signal `s' of frame `X': the start value `-1' does not fit the signal"},
    {"signed_start_value_below_range", "BO_ 256 X: 8 ecu\n SG_ s : 7|4@0- (1,0) [-8|7] \"\" b\n",
     "BA_DEF_ SG_ \"GenSigStartValue\" INT -1000 1000;\nBA_ \"GenSigStartValue\" SG_ 256 s -9;\n",
     "net.dbc:4: error: signal `s' of frame `X': the start value `-9' does not fit the signal"},
};

void PrintTo(const unsupported& c, std::ostream* out) { *out << c.name; }

class dbc_unsupported : public ::testing::TestWithParam<unsupported> {};

TEST_P(dbc_unsupported, error_or_skipped) {
  const unsupported& c = GetParam();
  // Frame Y is valid and follows the case's frame, to show that the import carries on after a
  // skip. The extra statements come last because they refer to frames and signals that must
  // already be defined.
  const std::string text = std::string("VERSION \"\"\nBU_: ecu b\n") + c.frame +
                           "BO_ 300 Y: 1 ecu\n SG_ y : 7|8@0+ (1,0) [0|255] \"\" b\n" + c.extra;
  const vm::dbc_database db = vm::read_dbc(text, "net.dbc");
  std::string diagnostics;
  EXPECT_TRUE(diagnostics_of([&] { vm::ipdus_of_node(db, "ecu", false); }, diagnostics));
  EXPECT_EQ(std::string("dravel: ") + c.message + "\n", diagnostics);
  std::vector<vm::imported_ipdu> ipdus;
  EXPECT_FALSE(diagnostics_of([&] { ipdus = vm::ipdus_of_node(db, "ecu", true); }, diagnostics));
  std::string warning = std::string("dravel: ") + c.message + "\n";
  // Derives the skip-mode text from the error text; 7 is the length of "error: ". The rest, line
  // number included, must be the same in both modes.
  warning.replace(warning.find("error: "), 7, "warning: skipped: ");
  // A frame whose only signal is skipped is skipped as well.
  EXPECT_EQ(0u, diagnostics.find(warning)) << diagnostics;
  // The other frame is imported all the same.
  ASSERT_FALSE(ipdus.empty());
  // IPDUs follow the order of the file, so Y is last whether the case's frame vanished or, as in
  // the overlap case, kept its other signal.
  EXPECT_EQ("Y", ipdus.back().ipdu.name);
}

INSTANTIATE_TEST_SUITE_P(cases, dbc_unsupported, ::testing::ValuesIn(unsupported_cases),
                         [](const ::testing::TestParamInfo<unsupported>& info) { return info.param.name; });

/// Start values at the ends of their signal's range are imported as raw
/// bits: 0 to 2^n-1 unsigned, -2^(n-1) to 2^(n-1)-1 signed.
TEST(dbc_import, start_values_at_the_ends_of_the_range) {
  // The three signals sit side by side: u fills byte 0, lo the upper half of byte 1 and hi the
  // lower half, so no overlap error can hide the range check.
  const vm::dbc_database db = vm::read_dbc(
      "BU_: ecu b\nBO_ 256 X: 8 ecu\n"
      " SG_ u : 7|8@0+ (1,0) [0|255] \"\" b\n SG_ lo : 15|4@0- (1,0) [-8|7] \"\" b\n"
      " SG_ hi : 11|4@0- (1,0) [-8|7] \"\" b\n"
      "BA_DEF_ SG_ \"GenSigStartValue\" INT -1000 1000;\nBA_ \"GenSigStartValue\" SG_ 256 u 255;\n"
      "BA_ \"GenSigStartValue\" SG_ 256 lo -8;\nBA_ \"GenSigStartValue\" SG_ 256 hi 7;\n",
      "net.dbc");
  std::string text;
  std::vector<vm::imported_ipdu> ipdus;
  EXPECT_FALSE(diagnostics_of([&] { ipdus = vm::ipdus_of_node(db, "ecu", false); }, text)) << text;
  ASSERT_EQ(1u, ipdus.size());
  ASSERT_EQ(3u, ipdus[0].ipdu.signals.size());
  EXPECT_EQ(255u, ipdus[0].ipdu.signals[0].initial_value);
  // -8 in four bits is 16 - 8 = 8, the lowest value the signal can hold.
  EXPECT_EQ(8u, ipdus[0].ipdu.signals[1].initial_value);
  EXPECT_EQ(7u, ipdus[0].ipdu.signals[2].initial_value);
}

/// A frame or signal named like an OIL keyword, an object or reference type
/// or a C keyword or predefined name would give a fragment that dravel
/// cannot read: the import refuses it at its line.
TEST(dbc_import, names_oil_cannot_hold) {
  const char* const names[] = {"CPU", "TRUE", "UINT32", "IPDU", "MESSAGE_TYPE", "signed", "__LINE__", "__func__"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    for (const bool as_frame : {true, false}) {
      const std::string frame = as_frame ? name : "X";
      const std::string signal = as_frame ? "s" : name;
      const vm::dbc_database db = vm::read_dbc(
          "BU_: ecu b\nBO_ 256 " + frame + ": 8 ecu\n SG_ " + signal + " : 7|8@0+ (1,0) [0|255] \"\" b\n", "net.dbc");
      std::string text;
      // Skipping is on, yet the import must still end in an error: a bad name is not something it
      // passes over with a warning.
      EXPECT_TRUE(diagnostics_of([&] { vm::ipdus_of_node(db, "ecu", true); }, text));
      EXPECT_EQ("dravel: net.dbc:" + std::string(as_frame ? "2" : "3") + ": error: `" + name + "' is no OIL name\n",
                text);
    }
  }
  // A name of the standard C library is only a warning of dravel's.
  const vm::dbc_database db =
      vm::read_dbc("BU_: ecu b\nBO_ 256 X: 8 ecu\n SG_ time : 7|8@0+ (1,0) [0|255] \"\" b\n", "net.dbc");
  std::string text;
  // Only the normal end is checked; the captured text is printed if the import fails after all.
  EXPECT_FALSE(diagnostics_of([&] { vm::ipdus_of_node(db, "ecu", false); }, text)) << text;
}

}  // namespace
