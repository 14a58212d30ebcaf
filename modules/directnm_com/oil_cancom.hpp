// The CANCOM object of the CAN COM module: the timing and queue settings of
// the COM layer, its numbering, and its check against the CANCOMMON
// object, which makes its row of the COM view.
#ifndef MODULES_DIRECTNM_COM_OIL_CANCOM_HPP
#define MODULES_DIRECTNM_COM_OIL_CANCOM_HPP

#include "modules/directnm_com/com_view.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_common {
class oil_cancommon;
}

namespace vorlane::osek::directnm_com {

/// A CANCOM object: the timing and queue settings of the COM layer.
class oil_cancom final : public oil_cpu::object {
public:
  /// The object-type keyword.
  static constexpr const char* keyword = "CANCOM";
  /// The keyword of references to it.
  static constexpr const char* reference_keyword = "CANCOM_TYPE";

  /// The base object build, then SNDINTERVAL, SNDSTOP, INITINTERVAL,
  /// EVNTINTERVAL, RCVQUEUENUM and SNDQUEUENUM in this order.
  void build(const syntax::tree_array& clause) override;

  /// The settings as read (main cycle and receive interrupt left for the
  /// object's check).
  const com_settings& settings() const { return settings_; }
  /// The CANCOMMON object whose settings it takes (the last of the CPU), or
  /// null; set by the module's check.
  const directnm_common::oil_cancommon* common() const { return common_; }
  /// Sets the CANCOMMON object.
  void set_common(const directnm_common::oil_cancommon* common) { common_ = common; }

private:
  com_settings settings_;                                  ///< the six settings
  const directnm_common::oil_cancommon* common_ = nullptr;  ///< the last CANCOMMON object, not owned
};

/// Numbers the CANCOM objects from 0, at most 255, and gives each the last
/// CANCOMMON object of the CPU.
void check_cancoms(oil_cpu& cpu);

/// The check of a CANCOM object against the last CANCOMMON object: RCVQUEUENUM
/// 1 with COMUSERCVINT TRUE, then a missing CANCOMMON object, a MAINCYCLE of
/// 0, then INITINTERVAL, SNDSTOP (also at least twice the cycle) and
/// EVNTINTERVAL as multiples of MAINCYCLE; adds its row to the COM view.
void check_cancom_object(oil_cancom& cancom, object_check_context& context);

}  // namespace vorlane::osek::directnm_com

#endif
