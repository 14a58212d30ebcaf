// The numbers of the NM header: the CANNM settings, the main cycle and the
// identifier window of the CAN common settings and the node's NM
// identifier; how they are derived, the timer tests and the text of the
// header body.
#ifndef MODULES_DIRECTNM_NM_CANNM_RECORD_HPP
#define MODULES_DIRECTNM_NM_CANNM_RECORD_HPP

#include <cstdint>
#include <ostream>
#include <string>

namespace vorlane::osek::directnm_nm {

/// What can_nm_def.h prints for the CANNM object, in record order.
struct cannm_numbers {
  std::uint32_t nodenum = 0;        ///< CAN_ECU_NUM_NODE
  std::uint32_t ttyp = 0;           ///< CAN_NM_TTYP_LIMIT
  std::uint32_t tmax = 0;           ///< CAN_NM_TMAX_LIMIT
  std::uint32_t terror = 0;         ///< CAN_NM_TERR_LIMIT
  std::uint32_t twaitbussleep = 0;  ///< CAN_NM_TWBS_LIMIT
  std::uint32_t nmrxlimit = 0;      ///< CAN_NM_RX_LIMIT
  std::uint32_t nmtxlimit = 0;      ///< CAN_NM_TX_LIMIT
  std::uint32_t nmnumsndque = 0;    ///< CAN_NM_NUM_SNDQUE
  std::uint32_t nmnumrcvque = 0;    ///< CAN_NM_NUM_RCVQUE
  std::uint32_t dlc = 0;            ///< CAN_NM_NUM_DLC
  std::uint32_t maincycle = 0;      ///< CAN_NM_MAIN_CYCLE (CAN common settings)
  std::uint32_t windowmask = 0;     ///< CAN_NM_WINDOW_MASK (CAN common settings)
  std::uint32_t can_id = 0;         ///< CAN_NM_MY_CAN_ID, the node's NM identifier
};

/// The node's NM identifier: `idbase` shifted left by the window shift of
/// `windowmask`, plus `sourceid` (32-bit arithmetic).
std::uint32_t node_nm_identifier(std::uint32_t idbase, std::uint32_t sourceid, std::uint32_t windowmask);

/// Reports the first of TTYP, TMAX, TERROR, TWAITBUSSLEEP (in this order)
/// that is not a multiple of `numbers.maincycle`, which must not be 0:
/// "attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'" with
/// the attribute, "CANNM", `object_name` and "MAINCYCLE".
void check_cannm_timers(const cannm_numbers& numbers, const std::string& object_name);

/// Writes the body of can_nm_def.h (between the include guard lines).
void write_cannm_body(std::ostream& out, const cannm_numbers& numbers);

}  // namespace vorlane::osek::directnm_nm

#endif
