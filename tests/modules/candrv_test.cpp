// The CAN driver's pin and clock combinations, its slot table rule, and the
// window shift and number reading of the CAN common settings.
#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "modules/directnm_candrv/candrv_files.hpp"
#include "modules/directnm_candrv/oil_candrv.hpp"
#include "modules/directnm_common/attribute_reading.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"

namespace {

using namespace vorlane::osek;

struct combination {
  unsigned channel, numtq, clock, portin, portout, code;
  bool accepted;
};

TEST(PortClockCode, AcceptedCombinationsPerChannel) {
  const combination rows[] = {
      {0, 16, 32, 83, 82, 296, true},  {0, 16, 32, 83, 76, 168, true},  {0, 16, 32, 77, 82, 280, true},
      {0, 16, 32, 77, 76, 152, true},  {0, 20, 30, 83, 82, 293, true},  {0, 20, 30, 83, 76, 165, true},
      {0, 20, 30, 77, 82, 277, true},  {0, 20, 30, 77, 76, 149, true},  {0, 20, 20, 83, 82, 291, true},
      {0, 20, 20, 83, 76, 163, true},  {0, 20, 20, 77, 82, 275, true},  {0, 20, 20, 77, 76, 147, true},
      {1, 16, 32, 83, 82, 296, true},  {1, 16, 32, 83, 96, 552, true},  {1, 16, 32, 95, 82, 328, true},
      {1, 16, 32, 95, 96, 584, true},  {1, 20, 30, 83, 82, 293, true},  {1, 20, 30, 83, 96, 549, true},
      {1, 20, 30, 95, 82, 325, true},  {1, 20, 30, 95, 96, 581, true},  {1, 20, 20, 83, 82, 291, true},
      {1, 20, 20, 83, 96, 547, true},  {1, 20, 20, 95, 82, 323, true},  {1, 20, 20, 95, 96, 579, true},
      {0, 16, 32, 83, 96, 552, false},  // transmit port 96 only on channel 1
      {1, 16, 32, 77, 82, 280, false},  // receive port 77 only on channel 0
      {2, 16, 32, 83, 82, 296, false},  // no channel 2
      {0, 18, 32, 83, 82, 296, true},   // an unlisted NUMTQ weighs like 16
      {0, 20, 32, 83, 82, 297, false},  // 32 MHz needs 16 time quanta
      {0, 16, 30, 83, 82, 292, false},  // 30 MHz needs 20
      {0, 16, 32, 80, 82, 264, false},  // unlisted port
  };
  for (const combination& r : rows) {
    SCOPED_TRACE(testing::Message() << r.channel << " " << r.numtq << " " << r.clock << " " << r.portin << " "
                                    << r.portout);
    const unsigned code = directnm_candrv::port_clock_code(r.numtq, r.clock, r.portin, r.portout);
    EXPECT_EQ(r.code, code);
    EXPECT_EQ(r.accepted, directnm_candrv::accepted_port_clock_code(r.channel, code));
  }
}

TEST(WindowShift, TrailingZeroBitsUpToEleven) {
  const std::pair<std::uint32_t, unsigned> rows[] = {{0x7E0, 5}, {0x700, 8}, {0x7F8, 3}, {1, 0}, {0, 11}, {0x800, 11}};
  for (const auto& [mask, shift] : rows) EXPECT_EQ(shift, directnm_common::window_shift(mask)) << mask;
}

TEST(ToUint32, ReadsLikeStrtoulWithBaseZero) {
  const std::pair<const char*, std::uint32_t> rows[] = {
      {"", 0}, {"256", 256}, {"0x100", 256}, {"010", 8}, {"4294967295", 0xFFFFFFFF}, {"4294967296", 0xFFFFFFFF}};
  for (const auto& [text, value] : rows) EXPECT_EQ(value, oil_cpu::object::to_uint32(text)) << text;
  EXPECT_TRUE(directnm_common::is_number_text(" 12"));
  EXPECT_FALSE(directnm_common::is_number_text("12a"));
  EXPECT_FALSE(directnm_common::is_number_text(""));
  EXPECT_FALSE(directnm_common::is_number_text("-1"));
}

}  // namespace

namespace {

using namespace vorlane::osek;

/// A driver with polling reception and the identifiers first, first + 1, ...
directnm_candrv::candrv_settings driver_with(unsigned count, unsigned first) {
  directnm_candrv::candrv_settings driver;
  driver.window_shift = 5;
  driver.nm_base = 96;
  driver.local_mask = 2016;
  driver.use_pol_rcv = true;
  for (unsigned i = 0; i < count; ++i) driver.rcvcanid.push_back(first + i);
  return driver;
}

TEST(CandrvTables, SlotRowsAreNeverRepeatedNorPastTheLastSlot) {
  // Two drivers fill more slots than the controller has: 11 + 11 identifier
  // rows would pass the send and NM slots, which are then not written.
  directnm_candrv::candrv_view view;
  view.drivers = {driver_with(11, 0x100), driver_with(11, 0x200)};
  directnm_candrv::make_candrv_tables(view);
  std::string text;
  directnm_candrv::compose_can_drv_table(view, text);
  const std::string table = text.substr(0, text.find("};"));
  std::size_t rows = 0;
  for (std::size_t at = table.find("/* SLOT"); at != std::string::npos; at = table.find("/* SLOT", at + 1)) ++rows;
  EXPECT_EQ(16u, rows);
  EXPECT_NE(std::string::npos, table.find("\t0x0204,\t\t\t/* SLOT15: "));
  EXPECT_EQ(std::string::npos, table.find("SLOT11: NM"));
  EXPECT_EQ(std::string::npos, table.find("0x0205"));
}

TEST(CandrvTables, OneDriverFillsItsSlotsThenTheSendAndNmSlots) {
  directnm_candrv::candrv_view view;
  view.drivers = {driver_with(3, 0x120)};
  directnm_candrv::make_candrv_tables(view);
  ASSERT_TRUE(view.tables);
  using use = directnm_candrv::candrv_slot_use;
  EXPECT_EQ(view.slots[2].use, use::com_receive);
  EXPECT_EQ(view.slots[2].can_id, 0x122u);
  EXPECT_EQ(view.slots[3].use, use::unused);
  EXPECT_EQ(view.slots[11].use, use::nm_send);
  EXPECT_EQ(view.slots[13].use, use::reserve_send);
  EXPECT_EQ(view.slots[15].use, use::nm_receive);
  EXPECT_EQ(view.slots[15].can_id, 96u);
  EXPECT_EQ(view.local_mask, 2016u);
  // Every identifier has a slot: the COM table is empty; the NM window is
  // 32 identifiers from 96.
  EXPECT_EQ(view.com_asu, directnm_candrv::candrv_asu_table{});
  EXPECT_EQ(view.nm_asu[12], 0xFF);
  EXPECT_EQ(view.nm_asu[15], 0xFF);
  EXPECT_EQ(view.nm_asu[16], 0x00);
  // Without a driver no table is made.
  directnm_candrv::candrv_view none;
  directnm_candrv::make_candrv_tables(none);
  EXPECT_FALSE(none.tables);
}

}  // namespace
