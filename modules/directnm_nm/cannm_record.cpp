// The numbers of the NM header: conversion, the node's NM identifier, the
// timer tests and the header body.
#include "modules/directnm_nm/cannm_record.hpp"

#include <boost/format.hpp>

#include "modules/directnm_common/oil_cancommon.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_nm {

// The same sum as oil_cancommon::node_nm_id, but from numbers already read, so nothing is looked
// up or reported here. With idbase 4, sourceid 0x12 and windowmask 0x700 the shift is 8 and the
// result 0x412.
std::uint32_t node_nm_identifier(std::uint32_t idbase, std::uint32_t sourceid, std::uint32_t windowmask) {
  return static_cast<std::uint32_t>((idbase << directnm_common::window_shift(windowmask)) + sourceid);
}

void check_cannm_timers(const cannm_numbers& numbers, const std::string& object_name) {
  // The order of this table is the order in which the timers are tested, and so decides which one
  // is reported first.
  const struct {
    const char* name;
    std::uint32_t value;
  } timers[] = {{"TTYP", numbers.ttyp},
                {"TMAX", numbers.tmax},
                {"TERROR", numbers.terror},
                {"TWAITBUSSLEEP", numbers.twaitbussleep}};
  // The remainder below is undefined for a divisor of 0, so callers must pass a nonzero maincycle.
  // With maincycle 10, a timer of 100 passes, 255 leaves 5 and is reported, and 0 passes.
  VORLANE_INVARIANT(numbers.maincycle != 0);
  for (const auto& timer : timers)
    if (timer.value % numbers.maincycle != 0)
      error("attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'", timer.name, "CANNM", object_name,
            "MAINCYCLE");
}

namespace {

/// One body line with one number.
void line(std::ostream& out, const char* format, std::uint32_t number) { out << boost::format(format) % number; }

}  // namespace

// Each call of line fills exactly one placeholder, so a format string here must hold one
// directive, either %1% or a printf-style one.
void write_cannm_body(std::ostream& out, const cannm_numbers& n) {
  out << " /***** Object CANNM *****/\n\n";
  line(out, "#define CAN_ECU_NUM_NODE \t (%1%) \t\t /* ネットワークに繋がるノード最大数 */\n\n", n.nodenum);
  // The cast is part of the written text: the number is printed in full and converted only where
  // the header is compiled.
  line(out, "#define CAN_NM_TTYP_LIMIT \t ((UINT8)(%1%)) \t\t /* Ttyp最大値 */\n", n.ttyp);
  line(out, "#define CAN_NM_TMAX_LIMIT \t ((UINT16)(%1%)) \t\t /* Tmax最大値 */\n", n.tmax);
  line(out, "#define CAN_NM_TERR_LIMIT \t ((UINT16)(%1%)) \t\t /* Terr最大値 */\n", n.terror);
  line(out, "#define CAN_NM_TWBS_LIMIT \t ((UINT16)(%1%)) \t\t /* Twbs最大値 */\n", n.twaitbussleep);
  line(out, "#define CAN_NM_RX_LIMIT \t ((UINT8)(%1%)) \t\t\t /* NMの受信不能カウンタ閾値 */\n", n.nmrxlimit);
  line(out, "#define CAN_NM_TX_LIMIT \t ((UINT8)(%1%)) \t\t\t /* NMの送信不能カウンタ閾値 */\n", n.nmtxlimit);
  // The receive queue comes first in the file.
  line(out, "\n#define CAN_NM_NUM_RCVQUE \t ((UINT8)(%1%)) \t\t\t /* NMの受信キューの数 */\n", n.nmnumrcvque);
  line(out, "#define CAN_NM_NUM_SNDQUE \t ((UINT8)(%1%)) \t\t\t /* NMの送信キューの数 */\n", n.nmnumsndque);
  line(out, "\n#define CAN_NM_NUM_DLC \t\t ((UINT8)(%1%)) \t\t\t /* DLC */ \n", n.dlc);
  line(out, "\n#define CAN_NM_MAIN_CYCLE \t (%1%) \t\t\t\t\t /* メイン1周期 */\n", n.maincycle);
  // Padded with zeros to four hexadecimal digits, so 0x412 is written as 0x0412.
  line(out, "#define CAN_NM_MY_CAN_ID \t ((UINT16)(0x%04x)) \t /* CANID */\n", n.can_id);
  line(out, "#define CAN_NM_WINDOW_MASK \t ((UINT16)(0x%04x)) \t /* ID Base Mask */ \n", n.windowmask);
  out << "\n";
}

}  // namespace vorlane::osek::directnm_nm
