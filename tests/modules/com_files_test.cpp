// The number texts of the COM tables and the texts an IPDU's indexes map to.
#include <gtest/gtest.h>

#include "modules/directnm_com/can_com_files.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"

namespace {

using namespace vorlane::osek::directnm_com;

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

TEST(com_files, ModeAndDataLengthTexts) {
  EXPECT_STREQ(send_mode_text(0), "CAN_COM_EVENT_MODE");
  EXPECT_STREQ(send_mode_text(3), "CAN_COM_CHGSND_PERIODIC_MODE");
  EXPECT_STREQ(send_mode_text(4), "");
  const char* const over[] = {"CAN_COM_GET_DATA_8BYTE", "", "", "CAN_COM_GET_DATA_CANCEL"};
  const char* const under[] = {"", "CAN_COM_GET_DATA_AND_0", "CAN_COM_GET_DATA_ONLY", "CAN_COM_GET_DATA_CANCEL"};
  for (std::uint32_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(dlc_size_over_text(i), over[i]) << i;
    EXPECT_STREQ(dlc_size_under_text(i), under[i]) << i;
  }
}

TEST(com_files, NumbersBeyond32BitsSaturate) {
  EXPECT_EQ(com_number("0"), 0u);
  EXPECT_EQ(com_number("4294967295"), 4294967295u);
  EXPECT_EQ(com_number("4294967296"), 4294967295u);
  EXPECT_EQ(com_number("18446744073709551615"), 4294967295u);
  EXPECT_EQ(com_number("99999999999999999999999"), 4294967295u);
}

}  // namespace
