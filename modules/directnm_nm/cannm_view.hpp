// The CAN NM module's view of a checked configuration: the definitions of
// can_nm_def.h for every CANNM object, with the main cycle, the identifier
// window and the node's own NM identifier taken from the CAN common
// settings. can_nm_def.h is written from this value alone (from its one
// CANNM object); the companion commands read it to see the configuration
// exactly as dravel does.
//
// The view is derived once per run, after the checks of the model and of
// every object have passed: every timer is a multiple of the main cycle,
// which is not 0.
#ifndef MODULES_DIRECTNM_NM_CANNM_VIEW_HPP
#define MODULES_DIRECTNM_NM_CANNM_VIEW_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "vorlane/context.hpp"

namespace vorlane::osek::directnm_nm {

/// What can_nm_def.h defines for one CANNM object, in the file's order of
/// the attributes.
struct cannm_numbers {
  std::uint32_t nodenum = 0;        ///< NODENUM (CAN_ECU_NUM_NODE): nodes on the network at most
  std::uint32_t ttyp = 0;           ///< TTYP (CAN_NM_TTYP_LIMIT)
  std::uint32_t tmax = 0;           ///< TMAX (CAN_NM_TMAX_LIMIT)
  std::uint32_t terror = 0;         ///< TERROR (CAN_NM_TERR_LIMIT)
  std::uint32_t twaitbussleep = 0;  ///< TWAITBUSSLEEP (CAN_NM_TWBS_LIMIT)
  std::uint32_t nmrxlimit = 0;      ///< NMRXLIMIT (CAN_NM_RX_LIMIT): receive-failure threshold
  std::uint32_t nmtxlimit = 0;      ///< NMTXLIMIT (CAN_NM_TX_LIMIT): transmit-failure threshold
  std::uint32_t nmnumsndque = 0;    ///< NMNUMSNDQUE (CAN_NM_NUM_SNDQUE)
  std::uint32_t nmnumrcvque = 0;    ///< NMNUMRCVQUE (CAN_NM_NUM_RCVQUE)
  std::uint32_t dlc = 0;            ///< DLC (CAN_NM_NUM_DLC): the NM frame's length
  std::uint32_t maincycle = 0;      ///< MAINCYCLE of the CAN common settings (CAN_NM_MAIN_CYCLE)
  std::uint32_t windowmask = 0;     ///< WINDOWMASK of the CAN common settings (CAN_NM_WINDOW_MASK)
  std::uint32_t can_id = 0;         ///< the node's NM identifier (CAN_NM_MY_CAN_ID): IDBASE shifted left
                                    ///< by the window shift of WINDOWMASK, plus SOURCEID
};

/// One CANNM object.
struct cannm_node {
  std::string name;       ///< the CANNM object's name
  context location;       ///< where it is written
  cannm_numbers numbers;  ///< its definitions
};

/// The CAN NM module's view.
struct cannm_view {
  std::vector<cannm_node> nodes;  ///< every CANNM object, in CPU order (can_nm_def.h needs exactly one)
};

}  // namespace vorlane::osek::directnm_nm

#endif
