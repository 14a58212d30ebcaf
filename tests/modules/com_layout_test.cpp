// The bit layout of IPDU fields over plain structures: byte splitting, the
// frame image, the structure members with their fillers and macros, and the
// layout errors with their arguments.
#include <gtest/gtest.h>

#include <sstream>

#include "modules/directnm_com/com_layout.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane::osek::directnm_com;

com_ipdu sent_frame(const std::string& name, std::uint32_t size_in_bits = 64) {
  com_ipdu frame;
  frame.name = name;
  frame.size_in_bits = size_in_bits;
  return frame;
}

com_ipdu data_id_frame(std::uint32_t data_id) {
  com_ipdu frame = sent_frame("RX1");
  frame.direction = com_direction::received;
  frame.format = com_message_format::data_id;
  frame.data_id = data_id;
  frame.number = 2;
  return frame;
}

com_field field(std::uint32_t position, const std::string& name, std::uint32_t size, std::uint64_t value) {
  com_field f;
  f.bit_position = position;
  f.network_message = "NM_" + name;
  f.message = name;
  f.size = size;
  f.initial_value = value;
  return f;
}

/// `frame` with the fields `fields`.
com_ipdu with(com_ipdu frame, std::vector<com_field> fields) {
  frame.fields = std::move(fields);
  return frame;
}

/// The image text of `frame` with `fields`.
std::string image_of(const com_ipdu& frame, std::vector<com_field> fields) {
  return image_text(frame_image(with(frame, std::move(fields))));
}

std::string members_of(const std::vector<com_member>& members) {
  std::string out;
  for (const com_member& m : members) out += m.name + ":" + std::to_string(m.width) + (m.field >= 0 ? "* " : " ");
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

TEST(ComLayoutTest, TwoFieldsOfASentFrame) {
  com_ipdu frame = with(sent_frame("TX1"), {field(4, "SIG_A", 4, 0x5), field(16, "SIG_B", 12, 0xABC)});
  EXPECT_EQ(image_text(frame_image(frame)), "{ 0x05, 0x00, 0xab, 0xc0, 0x00, 0x00, 0x00, 0x00 }");
  frame.members = layout_members(frame);
  EXPECT_EQ(members_of(frame.members),
            "reserved1:4 SIG_A:4* reserved2:8 SIG_B_1:8* SIG_B_2:4* reserved3:4 reserved4:8 reserved5:8 reserved6:8 "
            "reserved7:8 ");
  // Each message member names its field.
  EXPECT_EQ(frame.members[1].field, 0);
  EXPECT_EQ(frame.members[3].field, 1);
  EXPECT_EQ(frame.members[4].field, 1);
  const member_list texts = member_texts(frame);
  EXPECT_EQ(texts.member_text,
            "\tstruct {\n\t\tUINT8\treserved1:4;\n\t\tUINT8\tSIG_A:4;\n\t\tUINT8\treserved2:8;\n"
            "\t\tUINT8\tSIG_B_1:8;\n\t\tUINT8\tSIG_B_2:4;\n\t\tUINT8\treserved3:4;\n\t\tUINT8\treserved4:8;\n"
            "\t\tUINT8\treserved5:8;\n\t\tUINT8\treserved6:8;\n\t\tUINT8\treserved7:8;\n\t} TX1_def;\n");
  EXPECT_EQ(texts.macro_text,
            "#define  SIG_A\tapi_snddata[0].TX1_def.SIG_A\n"
            "#define  SIG_B_1\tapi_snddata[0].TX1_def.SIG_B_1\n"
            "#define  SIG_B_2\tapi_snddata[0].TX1_def.SIG_B_2\n");
}

TEST(ComLayoutTest, FieldShapes) {
  struct row {
    com_field entry;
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
    SCOPED_TRACE(r.image);
    EXPECT_EQ(image_of(sent_frame("F"), {r.entry}), r.image);
    EXPECT_EQ(members_of(layout_members(with(sent_frame("F"), {r.entry}))), r.members);
  }
}

TEST(ComLayoutTest, DataIdFrameStartsWithTheDataIdByte) {
  com_ipdu frame = with(data_id_frame(0x12), {field(8, "V", 8, 0xFF)});
  EXPECT_EQ(image_text(frame_image(frame)), "{ 0x12, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }");
  frame.members = layout_members(frame);
  EXPECT_EQ(members_of(frame.members), "reserved1:8 V:8* reserved2:8 reserved3:8 reserved4:8 reserved5:8 reserved6:8 reserved7:8 ");
  EXPECT_EQ(member_texts(frame).macro_text, "#define  V\tapi_rcvdata[2].RX1_def.V\n");
}

TEST(ComLayoutTest, NoFieldGivesEightFillers) {
  com_ipdu frame = data_id_frame(0);
  EXPECT_EQ(image_text(frame_image(frame)), "{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }");
  frame.members = layout_members(frame);
  const member_list texts = member_texts(frame);
  EXPECT_EQ(texts.macro_text, "");
  EXPECT_NE(texts.member_text.find("reserved8:8;\n\t} RX1_def;\n"), std::string::npos);
}

TEST(ComLayoutTest, SixtyFourBitFieldPutsItsWholeValueIntoTheImage) {
  EXPECT_EQ(image_of(sent_frame("F"), {field(0, "W", 64, 0x0123456789ABCDEFu)}),
            "{ 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef }");
  EXPECT_EQ(image_of(sent_frame("F"), {field(0, "W", 64, 0xFFFFFFFFu)}),
            "{ 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff }");
  EXPECT_EQ(image_of(sent_frame("F"), {field(8, "W", 56, 0xFFFFFFFFFFFFFFFFu)}),
            "{ 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }");
}

TEST(ComLayoutTest, Errors) {
  const std::string overlap_a_b =
      "dravel: error: `BITPOSITION' of `NETWORKMESSAGE' object `NM_A' and `NM_B' is overlapping\n";
  const std::string size_in_bits = "dravel: error: attribute `SIZEINBITS' in F is invalid value `16'\n";
  struct row {
    const char* what;
    com_ipdu frame;
    std::vector<com_field> entries;
    std::string image_error;    ///< what frame_image reports
    std::string members_error;  ///< what layout_members reports
  };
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
    const com_ipdu frame = with(r.frame, r.entries);
    EXPECT_EQ(diagnostic_of([&] { frame_image(frame); }), r.image_error);
    EXPECT_EQ(diagnostic_of([&] { layout_members(frame); }), r.members_error);
  }
}

TEST(ComLayoutTest, FieldEndingAtSizeInBitsIsAccepted) {
  EXPECT_EQ(image_of(sent_frame("F", 16), {field(8, "A", 8, 0x80)}),
            "{ 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }");
  EXPECT_EQ(layout_members(with(sent_frame("F", 16), {field(8, "A", 8, 0)})).size(), 8u);
}

}  // namespace
