// The CAN common module's view of a checked configuration: the settings
// that the CAN driver, NM and COM modules share, from the CANCOMMON object.
// The module writes no file; the other modules' views carry what they take
// of these settings, and the companion commands read this view for the
// identifier window and the node's own NM identifier.
//
// The view is derived once per run, after the checks of the model and of
// every object have passed. A CAN module allows one CANCOMMON object; the
// view holds the first one. Values that the object lacks read 0.
#ifndef MODULES_DIRECTNM_COMMON_CANCOMMON_VIEW_HPP
#define MODULES_DIRECTNM_COMMON_CANCOMMON_VIEW_HPP

#include <cstdint>
#include <string>

#include "vorlane/context.hpp"

namespace vorlane::osek::directnm_common {

/// The CAN common module's view.
struct cancommon_view {
  bool present = false;                ///< whether a CANCOMMON object exists (all else is 0 without)
  std::string name;                    ///< the CANCOMMON object's name
  context location;                    ///< where it is written
  std::uint32_t main_cycle = 0;        ///< MAINCYCLE: the middleware's main cycle in ms
  std::uint32_t id_base = 0;           ///< IDBASE, in units of the NM window
  std::uint32_t source_id = 0;         ///< SOURCEID: this node's number in the NM window
  std::uint32_t window_mask = 0;       ///< WINDOWMASK: the identifier bits that select the NM window
  bool receive_interrupt = false;      ///< COMUSERCVINT: COM receives by interrupt
  std::uint32_t window_shift = 0;      ///< the trailing zero bits of WINDOWMASK, at most 11
  std::uint32_t nm_id_base = 0;        ///< the NM window's first identifier: IDBASE << window_shift
  std::uint32_t node_nm_id = 0;        ///< this node's NM identifier: nm_id_base + SOURCEID
};

}  // namespace vorlane::osek::directnm_common

#endif
