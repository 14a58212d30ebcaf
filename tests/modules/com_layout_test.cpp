// The bit layout of IPDU fields over plain structures: byte splitting, the
// frame image, the structure members with their fillers and macros, and the
// layout errors with their arguments.
#include <gtest/gtest.h>

#include <sstream>

#include "modules/directnm_com/com_layout.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane::osek::directnm_com;

// The members not set here keep their defaults, which lay the frame out as a sent one: its macros
// go through api_snddata[0], and no byte is set aside for a data ID.
layout_frame sent_frame(const std::string& name, std::uint32_t size_in_bits = 64) {
  layout_frame frame;
  frame.name = name;
  frame.size_in_bits = size_in_bits;
  return frame;
}

// Direction and message format are both set to 1 to get a received frame whose first byte holds
// the data ID. The number 2 comes back as the index in api_rcvdata[2].
layout_frame data_id_frame(std::uint32_t data_id) {
  layout_frame frame = sent_frame("RX1");
  frame.direction = 1;
  frame.message_format = 1;
  frame.data_id = data_id;
  frame.number = 2;
  return frame;
}

// An entry carries two names: the one with the NM_ prefix is quoted in overlap errors, the plain
// one becomes the structure member and macro name.
layout_entry field(std::uint32_t position, const std::string& name, std::uint32_t size, std::uint64_t value) {
  return {position, "NM_" + name, name, size, value};
}

// Writes each member as name:width, with a star after those that belong to a message. Fillers have
// no star, so the expected strings also check which members get a macro.
std::string members_of(const std::vector<layout_member>& members) {
  std::string out;
  for (const layout_member& m : members) out += m.name + ":" + std::to_string(m.width) + (m.is_message ? "* " : " ");
  return out;
}

/// Runs `f`, which must end the run with an error; returns the diagnostic.
template <class F>
std::string diagnostic_of(F f) {
  std::ostringstream diagnostics;
  vorlane::set_diagnostic_stream(&diagnostics);
  // EXPECT_THROW records a failure and goes on when nothing is thrown, so the reset below is still
  // reached and the caller then compares against whatever was written.
  EXPECT_THROW(f(), vorlane::reporter::terminator);
  vorlane::reset_reporter_for_tests();
  return diagnostics.str();
}

// The arguments are a start bit and an end bit that is not included; the result lists the piece
// widths between byte borders. From 3 to 19 the cuts fall at 8 and 16, giving 5, 8 and 3. An empty
// range gives no piece.
TEST(ComLayoutTest, SplitAtBytes) {
  EXPECT_EQ(split_at_bytes(3, 19), (std::vector<unsigned>{5, 8, 3}));
  EXPECT_EQ(split_at_bytes(8, 24), (std::vector<unsigned>{8, 8}));
  EXPECT_EQ(split_at_bytes(6, 9), (std::vector<unsigned>{2, 1}));
  EXPECT_EQ(split_at_bytes(0, 64).size(), 8u);
  EXPECT_TRUE(split_at_bytes(5, 5).empty());
}

// Bit 0 is the highest bit of byte 0. SIG_A takes bits 4 to 7, so 5 lands in the low half of byte
// 0 as 0x05. SIG_B takes bits 16 to 27, so 0xABC fills byte 2 with 0xab and the high half of byte
// 3 with 0xc.
TEST(ComLayoutTest, TwoFieldsOfASentFrame) {
  const layout_frame frame = sent_frame("TX1");
  const std::vector<layout_entry> entries = {field(4, "SIG_A", 4, 0x5), field(16, "SIG_B", 12, 0xABC)};
  EXPECT_EQ(frame_image(frame, entries), "{ 0x05, 0x00, 0xab, 0xc0, 0x00, 0x00, 0x00, 0x00 }");
  const std::vector<layout_member> members = layout_members(frame, entries);
  // A field gets numbered pieces when it crosses a byte border; SIG_A fits in one byte and keeps
  // its name. The gaps are cut at byte borders too: the 36 bits after SIG_B become one filler of 4
  // and four of 8. The filler numbers run on through the frame.
  EXPECT_EQ(members_of(members),
            "reserved1:4 SIG_A:4* reserved2:8 SIG_B_1:8* SIG_B_2:4* reserved3:4 reserved4:8 reserved5:8 reserved6:8 "
            "reserved7:8 ");
  const member_list texts = member_texts(frame, members);
  EXPECT_EQ(texts.member_text,
            "\tstruct {\n\t\tUINT8\treserved1:4;\n\t\tUINT8\tSIG_A:4;\n\t\tUINT8\treserved2:8;\n"
            "\t\tUINT8\tSIG_B_1:8;\n\t\tUINT8\tSIG_B_2:4;\n\t\tUINT8\treserved3:4;\n\t\tUINT8\treserved4:8;\n"
            "\t\tUINT8\treserved5:8;\n\t\tUINT8\treserved6:8;\n\t\tUINT8\treserved7:8;\n\t} TX1_def;\n");
  // Fillers get no macro, and a split field gets one for each piece and none for the whole, so
  // code using SIG_B must join the pieces itself.
  EXPECT_EQ(texts.macro_text,
            "#define  SIG_A\tapi_snddata[0].TX1_def.SIG_A\n"
            "#define  SIG_B_1\tapi_snddata[0].TX1_def.SIG_B_1\n"
            "#define  SIG_B_2\tapi_snddata[0].TX1_def.SIG_B_2\n");
}

// Each row lays a single field into an otherwise empty 64-bit frame, and the image and the member
// list must agree on where the bits go. In the five-byte row, 0xDEADBEEF starts at bit 4, so its
// top digit d ends byte 0 and its last digit f opens byte 4.
TEST(ComLayoutTest, FieldShapes) {
  struct row {
    layout_entry entry;
    const char* image;
    const char* members;
  };
  const row rows[] = {
      // a 16-bit field at 0: two whole-byte pieces, no extra member or byte
      {field(0, "NAME", 16, 0x1234), "{ 0x12, 0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }",
       "NAME_1:8* NAME_2:8* reserved1:8 reserved2:8 reserved3:8 reserved4:8 reserved5:8 reserved6:8 "},
      // 3 bits at 6, value 101: byte 0 ends in 10, byte 1 starts with 1
      {field(6, "NAME", 3, 5), "{ 0x02, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }",
       "reserved1:6 NAME_1:2* NAME_2:1* reserved2:7 reserved3:8 reserved4:8 reserved5:8 reserved6:8 reserved7:8 "
       "reserved8:8 "},
      // only the low MESSAGESIZE bits of the initial value count
      {field(0, "NAME", 4, 0x1F), "{ 0xf0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }",
       "NAME:4* reserved1:4 reserved2:8 reserved3:8 reserved4:8 reserved5:8 reserved6:8 reserved7:8 reserved8:8 "},
      // the last bit of the frame, a 32-bit value over five bytes
      {field(63, "NAME", 1, 1), "{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01 }",
       "reserved1:8 reserved2:8 reserved3:8 reserved4:8 reserved5:8 reserved6:8 reserved7:8 reserved8:7 NAME:1* "},
      {field(4, "NAME", 32, 0xDEADBEEF), "{ 0x0d, 0xea, 0xdb, 0xee, 0xf0, 0x00, 0x00, 0x00 }",
       "reserved1:4 NAME_1:4* NAME_2:8* NAME_3:8* NAME_4:8* NAME_5:4* reserved2:4 reserved3:8 reserved4:8 "
       "reserved5:8 "},
  };
  for (const row& r : rows) {
    // The rows share one loop body, so the image text is what identifies the row in a failure
    // message.
    SCOPED_TRACE(r.image);
    EXPECT_EQ(frame_image(sent_frame("F"), {r.entry}), r.image);
    EXPECT_EQ(members_of(layout_members(sent_frame("F"), {r.entry})), r.members);
  }
}

// The data ID 0x12 fills byte 0 of the image. In the structure that byte is a plain filler,
// reserved1, so no macro reaches it, and the first field can start at bit 8 at the earliest.
TEST(ComLayoutTest, DataIdFrameStartsWithTheDataIdByte) {
  const layout_frame frame = data_id_frame(0x12);
  const std::vector<layout_entry> entries = {field(8, "V", 8, 0xFF)};
  EXPECT_EQ(frame_image(frame, entries), "{ 0x12, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }");
  const std::vector<layout_member> members = layout_members(frame, entries);
  EXPECT_EQ(members_of(members), "reserved1:8 V:8* reserved2:8 reserved3:8 reserved4:8 reserved5:8 reserved6:8 reserved7:8 ");
  EXPECT_EQ(member_texts(frame, members).macro_text, "#define  V\tapi_rcvdata[2].RX1_def.V\n");
}

// With no entries the data ID byte and the seven free bytes all turn into fillers. The structure
// is still written in full, while the macro text stays empty.
TEST(ComLayoutTest, NoFieldGivesEightFillers) {
  EXPECT_EQ(frame_image(data_id_frame(0), {}), "{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }");
  const member_list texts = member_texts(data_id_frame(0), layout_members(data_id_frame(0), {}));
  EXPECT_EQ(texts.macro_text, "");
  EXPECT_NE(texts.member_text.find("reserved8:8;\n\t} RX1_def;\n"), std::string::npos);
}

// Both functions check the layout on their own, so each row holds two expected texts. They differ
// in the last row: its first field ends at bit 24, past 16, and also overlaps the second at bit
// 20.
TEST(ComLayoutTest, Errors) {
  const std::string overlap_a_b =
      "dravel: error: `BITPOSITION' of `NETWORKMESSAGE' object `NM_A' and `NM_B' is overlapping\n";
  const std::string size_in_bits = "dravel: error: attribute `SIZEINBITS' in F is invalid value `16'\n";
  struct row {
    const char* what;
    layout_frame frame;
    std::vector<layout_entry> entries;
    std::string image_error;    ///< what frame_image reports
    std::string members_error;  ///< what layout_members reports
  };
  // The size rows move outwards. 8 + 9 = 17 is one bit over the limit of 16, 60 + 8 = 68 also
  // leaves the eight bytes, and 4294967295 + 32 no longer fits in 32 bits.
  const row rows[] = {
      {"overlap", sent_frame("F"), {field(0, "A", 9, 0), field(8, "B", 1, 0)}, overlap_a_b, overlap_a_b},
      {"inside the data ID byte", data_id_frame(1), {field(4, "B", 1, 0)},
       "dravel: error: `BITPOSITION' of `NETWORKMESSAGE' object `DATAID' and `NM_B' is overlapping\n",
       "dravel: error: `BITPOSITION' of `NETWORKMESSAGE' object `DATAID' and `NM_B' is overlapping\n"},
      {"one bit beyond SIZEINBITS", sent_frame("F", 16), {field(8, "A", 9, 0)}, size_in_bits, size_in_bits},
      {"beyond bit 64", sent_frame("F", 16), {field(60, "A", 8, 0)}, size_in_bits, size_in_bits},
      {"far beyond", sent_frame("F", 16), {field(4294967295u, "A", 32, 0)}, size_in_bits, size_in_bits},
      // the frame image stops at the first entry; the member list checks
      // every overlap before it looks at SIZEINBITS
      {"size first, then overlap", sent_frame("F", 16), {field(0, "A", 24, 0), field(20, "B", 4, 0)},
       "dravel: error: attribute `SIZEINBITS' in F is invalid value `16'\n", overlap_a_b},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each call ends in an exception, so the two functions need separate runs, each with its own
    // diagnostic stream.
    EXPECT_EQ(diagnostic_of([&] { frame_image(r.frame, r.entries); }), r.image_error);
    EXPECT_EQ(diagnostic_of([&] { layout_members(r.frame, r.entries); }), r.members_error);
  }
}

// The limit itself is allowed: 8 + 8 = 16 equals SIZEINBITS.
TEST(ComLayoutTest, FieldEndingAtSizeInBitsIsAccepted) {
  EXPECT_EQ(frame_image(sent_frame("F", 16), {field(8, "A", 8, 0x80)}),
            "{ 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }");
  // The structure still covers all eight bytes, not just the two that SIZEINBITS allows: one
  // member for the field and seven fillers.
  EXPECT_EQ(layout_members(sent_frame("F", 16), {field(8, "A", 8, 0)}).size(), 8u);
}

}  // namespace
