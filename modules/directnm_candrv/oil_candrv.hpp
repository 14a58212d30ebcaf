// The CAN driver module in the OIL model: the CANDRV object with the
// attribute reading and checks of its build, the module's RCVCANID
// uniqueness check, and the check of each CANDRV object against the CAN
// common settings, which makes its row of the driver view.
#ifndef MODULES_DIRECTNM_CANDRV_OIL_CANDRV_HPP
#define MODULES_DIRECTNM_CANDRV_OIL_CANDRV_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "modules/directnm_candrv/candrv_view.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_candrv {

/// A CANDRV object: the settings of the CAN controller driver.
class oil_candrv final : public oil_cpu::object {
public:
  /// The object-type keyword.
  static constexpr const char* keyword = "CANDRV";
  /// The keyword of references to it.
  static constexpr const char* reference_keyword = "CANDRV_TYPE";

  /// The base build, then the attribute reads and the DirectNM flag,
  /// RCVCANID and pin/clock checks, in this order.
  void build(const syntax::tree_array& clause) override;

  /// The settings as read (the name, the location and the values taken
  /// from the CAN common settings are left for the object's check).
  const candrv_settings& settings() const { return settings_; }
  /// The BOOLEAN attribute texts as read, "TRUE" or "FALSE": USEPOLRCV.
  const std::string& use_pol_rcv() const { return usepolrcv_; }
  /// USECOMRCV as read.
  const std::string& use_com_rcv() const { return usecomrcv_; }

private:
  candrv_settings settings_;  ///< the numbers, flags and RCVCANID values
  std::string usepolrcv_;     ///< USEPOLRCV as read
  std::string usecomrcv_;     ///< USECOMRCV as read
};

/// Numbers the CANDRV objects from 0, at most 255, and reports a value that
/// occurs twice in the first object's RCVCANID list.
void check_candrv_rcvcanid(oil_cpu& cpu);

/// The check of a CANDRV object against the first CANCOMMON object, which
/// makes its row of the driver view: COMUSERCVINT must equal USECOMRCV and
/// differ from USEPOLRCV; no RCVCANID may be the NM identifier base; while
/// the driver module is selected, no RCVCANID may be above 0x7FF and the
/// NM window must end at 0x7FF at the latest.
void check_candrv_object(oil_candrv& candrv, object_check_context& context);

/// The combination code of a NUMTQ, CLOCK, PORTIN and PORTOUT: the sum of
/// the weights of the listed values (unlisted values weigh 0).
unsigned port_clock_code(std::uint32_t numtq, std::uint32_t clock, std::uint32_t portin, std::uint32_t portout);
/// Whether `code` is an accepted combination on `channel` (0 or 1).
bool accepted_port_clock_code(std::uint32_t channel, unsigned code);

}  // namespace vorlane::osek::directnm_candrv

#endif
