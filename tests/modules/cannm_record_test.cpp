// The numbers of the NM header: the node's NM identifier, the order of the
// timer tests and the header body.
#include <gtest/gtest.h>

#include <sstream>

#include "modules/directnm_nm/oil_cannm.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane::osek::directnm_nm;

// The base is shifted left by the mask's trailing zero bits and the node number added: 0x7E0 has
// five, so 3 becomes 0x60 and node 5 gives 0x065. A zero mask shifts by 11, which turns 3 into
// 0x1800.
TEST(cannm_record, node_identifier_places_the_base_above_the_node_field) {
  EXPECT_EQ(0x065u, node_nm_identifier(3, 5, 0x7E0));
  EXPECT_EQ(0x700u, node_nm_identifier(7, 0, 0x700));
  EXPECT_EQ(0x1801u, node_nm_identifier(3, 1, 0));
}

/// The diagnostics of one timer test; empty when it passes.
std::string timer_report(std::uint32_t ttyp, std::uint32_t tmax, std::uint32_t terror, std::uint32_t twbs) {
  // The reporter is shared by the whole process, so it is reset before and after each call to keep
  // one call's state out of the next.
  vorlane::reset_reporter_for_tests();
  std::ostringstream err;
  vorlane::set_diagnostic_stream(&err);
  cannm_numbers n;
  n.ttyp = ttyp;
  n.tmax = tmax;
  n.terror = terror;
  n.twaitbussleep = twbs;
  n.maincycle = 10;
  // A failing check may end by throwing the terminator; catching it lets the text written so far
  // be compared.
  try {
    check_cannm_timers(n, "nm0");
  } catch (const vorlane::reporter::terminator&) {
  }
  vorlane::reset_reporter_for_tests();
  return err.str();
}

// With a main cycle of 10, values such as 255 or 1001 fail. Several bad timers in one call fix the
// order: TTYP is reported before TMAX, and TERROR before TWAITBUSSLEEP. Comparing the entire text
// also shows that only one is reported.
TEST(cannm_record, first_timer_that_is_no_multiple_is_reported) {
  const std::string prefix = "dravel: error: attribute `";
  const std::string suffix = "' of `CANNM'(nm0) should be a multiple at the `MAINCYCLE'\n";
  EXPECT_EQ("", timer_report(100, 260, 1000, 1500));
  EXPECT_EQ(prefix + "TMAX" + suffix, timer_report(100, 255, 1000, 1500));
  EXPECT_EQ(prefix + "TTYP" + suffix, timer_report(101, 255, 1001, 1501));
  EXPECT_EQ(prefix + "TERROR" + suffix, timer_report(100, 260, 1001, 1501));
  EXPECT_EQ(prefix + "TWAITBUSSLEEP" + suffix, timer_report(100, 260, 1000, 1501));
}

// Identifiers are padded to four lower-case digits, so 0x65 appears as 0x0065. The first search
// expects position 0: nothing may precede the object's heading.
TEST(cannm_record, body_numbers_in_decimal_and_identifiers_in_four_hexadecimal_digits) {
  cannm_numbers n;
  n.nodenum = 8;
  n.maincycle = 10;
  n.can_id = 0x65;
  n.windowmask = 0x7E0;
  std::string body;
  compose_cannm_defines(n, body);
  EXPECT_EQ(body.find(" /***** Object CANNM *****/\n\n#define CAN_ECU_NUM_NODE \t (8) \t\t "), 0u);
  EXPECT_NE(body.find("#define CAN_NM_MY_CAN_ID \t ((UINT16)(0x0065)) \t /* CANID */\n"), std::string::npos);
  EXPECT_NE(body.find("#define CAN_NM_WINDOW_MASK \t ((UINT16)(0x07e0)) \t /* ID Base Mask */ \n\n"), std::string::npos);
}

}  // namespace
