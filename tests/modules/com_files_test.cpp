// The number texts of the COM tables, the texts an IPDU's indexes map to,
// and the blocks of can_com_def.h.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "modules/directnm_com/can_com_files.hpp"
#include "modules/directnm_com/oil_cancom.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "modules/directnm_com/oil_networkmessage.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"

namespace {

using namespace vorlane::osek::directnm_com;

// Both texts pad to three hexadecimal digits and grow for larger values, as 0x1234 shows. They
// differ at zero, where the data ID text has four digits.
TEST(com_files, CanIdAndDataIdTexts) {
  const struct {
    std::uint32_t value;
    const char* can_id;
    const char* data_id;
  } rows[] = {{0, "0x000", "0x0000"}, {1, "0x001", "0x001"}, {0x12, "0x012", "0x012"},
              {0xff, "0x0ff", "0x0ff"}, {0x7ff, "0x7ff", "0x7ff"}, {0x1234, "0x1234", "0x1234"}};
  for (const auto& row : rows) {
    EXPECT_EQ(canid_text(row.value), row.can_id) << row.value;
    EXPECT_EQ(dataid_text(row.value), row.data_id) << row.value;
  }
}

// Each function maps a small index to a macro name. An index past the last mode, here 4, gives an
// empty string and not a null pointer, which EXPECT_STREQ would tell apart.
TEST(com_files, ModeAndDataLengthTexts) {
  EXPECT_STREQ(send_mode_text(0), "CAN_COM_EVENT_MODE");
  EXPECT_STREQ(send_mode_text(3), "CAN_COM_CHGSND_PERIODIC_MODE");
  EXPECT_STREQ(send_mode_text(4), "");
  // The two tables are indexed by the same numbers but agree just at index 3. Index 0 has a text
  // for an oversized length and none for an undersized one, while 1 and 2 are the other way round.
  const char* const over[] = {"CAN_COM_GET_DATA_8BYTE", "", "", "CAN_COM_GET_DATA_CANCEL"};
  const char* const under[] = {"", "CAN_COM_GET_DATA_AND_0", "CAN_COM_GET_DATA_ONLY", "CAN_COM_GET_DATA_CANCEL"};
  for (std::uint32_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(dlc_size_over_text(i), over[i]) << i;
    EXPECT_STREQ(dlc_size_under_text(i), under[i]) << i;
  }
}

// 4294967296 is the first value past 32 bits. The next one is the largest that fits in 64 bits,
// and the last fits in neither, so both a narrowing cut and a failed 64-bit conversion have to end
// at the same maximum.
TEST(com_files, NumbersBeyond32BitsSaturate) {
  EXPECT_EQ(com_number("0"), 0u);
  EXPECT_EQ(com_number("4294967295"), 4294967295u);
  EXPECT_EQ(com_number("4294967296"), 4294967295u);
  EXPECT_EQ(com_number("18446744073709551615"), 4294967295u);
  EXPECT_EQ(com_number("99999999999999999999999"), 4294967295u);
}

/// A CANCOM record whose values all derive from `seed`.
std::shared_ptr<oil_cancom::idb> cancom_record(std::uint32_t seed) {
  // Each number gets its own offset from the seed, so two members swapped in the output show up as
  // a wrong value. Seed 10 gives 10 for the first and 19 for the last.
  auto r = std::make_shared<oil_cancom::idb>();
  r->ecu_init_time_ = seed;
  r->num_rcvque_ = seed + 1;
  r->num_sndque_ = seed + 2;
  r->time_sndstop_ = seed + 3;
  r->snd_ivl_ = seed + 4;
  r->evnt_itv_cntdata_ = seed + 5;
  r->main_cycle_ = seed + 6;
  r->num_canid_ = seed + 7;
  r->num_snddata_ = seed + 8;
  r->num_rcvdata_ = seed + 9;
  // An even seed selects CAN_TRUE and an odd one CAN_FALSE, so seeds 10 and 11 differ in this text
  // as well as in the numbers.
  r->use_rcvint_ = seed % 2 == 0 ? "CAN_TRUE" : "CAN_FALSE";
  return r;
}

/// The body of can_com_def.h for CANCOM records made from `seeds`.
std::string defines_of(const std::vector<std::uint32_t>& seeds) {
  osek_can_com_def header("can_com_def.h");
  // The records are added in the order of the seeds, and the writer keeps that order, which the
  // comparison of joined blocks relies on.
  for (const std::uint32_t seed : seeds) header.add_id("CANCOM", cancom_record(seed));
  std::ostringstream out;
  write_cancom_defines(header, out);
  return out.str();
}

TEST(com_files, EveryCancomRecordGetsItsOwnBlock) {
  const std::string one = defines_of({10});
  EXPECT_NE(std::string::npos, one.find("#define CAN_ECU_INIT_TIME\t\t(10)\n"));
  EXPECT_NE(std::string::npos, one.find("#define CAN_COM_NUM_RCVDATA\t\t(19)\t"));
  EXPECT_NE(std::string::npos, one.find("#define CAN_COM_USE_RCVINT\t\t(CAN_TRUE)\t"));
  // Equal records in a row repeat the block; a differing one breaks the run.
  EXPECT_EQ(one + one + defines_of({11}) + one + one, defines_of({10, 10, 11, 10, 10}));
  // Without a record the body is empty, so no define is written with a default value.
  EXPECT_EQ("", defines_of({}));
}

TEST(com_files, ObjectsMakeEachRecordOnce) {
  // Every collect of a run gets the records the first one made.
  oil_message message;
  oil_networkmessage network_message;
  vorlane::osek::directnm_common::oil_cancommon common;
  const auto block = message.make_initial_block();
  // Two null pointers would compare equal, so the first block has to be proved non-null before the
  // comparisons mean anything.
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(block, message.make_initial_block());
  EXPECT_EQ(message.make_id_number(), message.make_id_number());
  EXPECT_EQ(network_message.make_initial_block(), network_message.make_initial_block());
  EXPECT_EQ(network_message.make_id_number(), network_message.make_id_number());
  EXPECT_EQ(common.make_initial_block(), common.make_initial_block());
  EXPECT_EQ(common.make_id_number(), common.make_id_number());
  // The record is kept per object: another object makes its own block and does not hand out the
  // message's one.
  EXPECT_NE(block, network_message.make_initial_block());
}

}  // namespace
