// The number texts of the COM tables, the texts the view's enumerations map
// to, and the files composed from small COM views.
#include <gtest/gtest.h>

#include <string>

#include "modules/directnm_com/com_closing.hpp"
#include "modules/directnm_com/com_files.hpp"
#include "modules/directnm_com/com_view.hpp"

namespace {

using namespace vorlane::osek::directnm_com;

// Both texts pad to at least three hexadecimal digits and let larger values grow, as 0x1234 shows.
// They differ only for zero, where the data id has four digits.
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

// Each rule is looked up twice, once for data that is too long and once for data that is too
// short. An empty text means the rule has no flag for that side; only get_data_cancel has one for
// both.
TEST(com_files, ModeAndDataLengthTexts) {
  EXPECT_STREQ(send_mode_text(com_transmission_mode::direct), "CAN_COM_EVENT_MODE");
  EXPECT_STREQ(send_mode_text(com_transmission_mode::periodic), "CAN_COM_PERIODIC_MODE");
  EXPECT_STREQ(send_mode_text(com_transmission_mode::mixed), "CAN_COM_EVENT_PERIODIC_MODE");
  EXPECT_STREQ(send_mode_text(com_transmission_mode::mixed_ext), "CAN_COM_CHGSND_PERIODIC_MODE");
  EXPECT_STREQ(send_mode_text(com_transmission_mode::none), "");
  const com_dlc_rule rules[] = {com_dlc_rule::get_data_8byte, com_dlc_rule::get_data_and_0, com_dlc_rule::get_data_only,
                                com_dlc_rule::get_data_cancel};
  const char* const over[] = {"CAN_COM_GET_DATA_8BYTE", "", "", "CAN_COM_GET_DATA_CANCEL"};
  const char* const under[] = {"", "CAN_COM_GET_DATA_AND_0", "CAN_COM_GET_DATA_ONLY", "CAN_COM_GET_DATA_CANCEL"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(dlc_size_over_text(rules[i]), over[i]) << i;
    EXPECT_STREQ(dlc_size_under_text(rules[i]), under[i]) << i;
  }
}

/// A CANCOM row whose values all derive from `seed`.
com_settings cancom_row(std::uint32_t seed) {
  // Consecutive offsets give each numeric field its own value, so a define that takes the wrong
  // field shows up: seed 10 makes snd_interval 14. The interrupt flag is true for even seeds.
  com_settings r;
  r.init_interval = seed;
  r.rcv_queue_num = seed + 1;
  r.snd_queue_num = seed + 2;
  r.snd_stop = seed + 3;
  r.snd_interval = seed + 4;
  r.evnt_interval = seed + 5;
  r.main_cycle = seed + 6;
  r.receive_interrupt = seed % 2 == 0;
  return r;
}

/// The body of can_com_def.h for CANCOM rows made from `seeds`.
std::string defines_of(const std::vector<std::uint32_t>& seeds) {
  com_view view;
  for (const std::uint32_t seed : seeds) view.settings.push_back(cancom_row(seed));
  // Two identifiers, three sent and four received: the counts differ so that swapped defines are
  // noticed. They are the same for every seed list, which lets the outputs of separate calls be
  // compared.
  view.can_ids = {{1, com_message_format::can_id}, {2, com_message_format::can_id}};
  view.sent = 3;
  view.received = 4;
  std::string body;
  compose_can_com_def(view, body);
  return body;
}

TEST(com_files, IdentifierKeysJoinTheSpellingsOfAUniversalCharacter) {
  const std::pair<const char*, const char*> rows[] = {
      {"speed", "speed"},
      {"caf\\u00e9", "caf\\U000000e9"},
      {"caf\\u00E9", "caf\\U000000e9"},
      {"caf\\U000000E9", "caf\\U000000e9"},
      {"\\u0100\\U0001F600x\\u00a8", "\\U00000100\\U0001f600x\\U000000a8"},
  };
  for (const auto& [name, key] : rows) EXPECT_EQ(identifier_key(name), key) << name;
}

TEST(com_files, EveryCancomObjectGetsItsOwnBlock) {
  const std::string one = defines_of({10});
  EXPECT_NE(std::string::npos, one.find("#define CAN_ECU_INIT_TIME\t\t(10)\n"));
  EXPECT_NE(std::string::npos, one.find("#define CAN_COM_SND_IVL\t\t\t(14)\t"));
  EXPECT_NE(std::string::npos, one.find("#define CAN_COM_NUM_CANID\t\t(2)\t"));
  EXPECT_NE(std::string::npos, one.find("#define CAN_COM_NUM_SNDDATA\t\t(3)\t"));
  EXPECT_NE(std::string::npos, one.find("#define CAN_COM_NUM_RCVDATA\t\t(4)\t"));
  EXPECT_NE(std::string::npos, one.find("#define CAN_COM_USE_RCVINT\t\t(CAN_TRUE)\t"));
  // Blocks follow the order of the rows and equal rows are not merged: seeds 10, 10, 11, 10 give
  // four blocks, three of them identical.
  EXPECT_EQ(one + one + defines_of({11}) + one, defines_of({10, 10, 11, 10}));
  // Two objects that differ only in SNDINTERVAL each get their own value.
  com_view view;
  // Only the second row's interval changes, from 14 to 99. Both values must appear, so a block may
  // not be dropped because its other fields match an earlier one.
  view.settings = {cancom_row(10), cancom_row(10)};
  view.settings[1].snd_interval = 99;
  std::string body;
  compose_can_com_def(view, body);
  EXPECT_NE(std::string::npos, body.find("#define CAN_COM_SND_IVL\t\t\t(14)\t"));
  EXPECT_NE(std::string::npos, body.find("#define CAN_COM_SND_IVL\t\t\t(99)\t"));
  // Without any row the body is empty, even though the view still holds identifiers and counts.
  EXPECT_EQ("", defines_of({}));
}

// Sent and received count every ipdu, while can_ids holds each identifier once. Identifier 0x310
// is both sent and received, so four ipdus give two of each direction but three identifiers.
TEST(com_files, FinishingTheViewCountsDirectionsAndDistinctCanIds) {
  com_view view;
  const struct {
    std::uint32_t can_id;
    com_direction direction;
    com_message_format format;
  } rows[] = {{0x300, com_direction::sent, com_message_format::can_id},
              {0x310, com_direction::sent, com_message_format::data_id},
              {0x310, com_direction::received, com_message_format::data_id},
              {0x120, com_direction::received, com_message_format::can_id}};
  for (const auto& r : rows) {
    com_ipdu ipdu;
    ipdu.can_id = r.can_id;
    ipdu.direction = r.direction;
    ipdu.format = r.format;
    view.ipdus.push_back(ipdu);
  }
  // The counts and the identifier list are filled in here from ipdus, so this call has to come
  // before the table is composed.
  finish_com_view(view);
  EXPECT_EQ(view.sent, 2u);
  EXPECT_EQ(view.received, 2u);
  ASSERT_EQ(view.can_ids.size(), 3u);
  EXPECT_EQ(view.can_ids[1].can_id, 0x310u);
  EXPECT_EQ(view.can_ids[1].format, com_message_format::data_id);
  // Identifiers keep the order of first appearance and are not sorted: 0x120 is the smallest but
  // stays last, in the table as well.
  EXPECT_EQ(view.can_ids[2].can_id, 0x120u);
  std::string table;
  compose_can_com_table(view, table);
  EXPECT_NE(table.find("\t{ 0x300, CAN_COM_DATAID_IS_CANID },\n\t{ 0x310, CAN_COM_DATAID_IS_DATA },\n"
                       "\t{ 0x120, CAN_COM_DATAID_IS_CANID }\n};\n"),
            std::string::npos)
      << table;
}

}  // namespace
