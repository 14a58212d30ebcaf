// The CAN common module in the OIL model: the CANCOMMON object with its
// identifier window checks, the accessors through which the other CAN
// modules read the shared settings, the module's check and its view.
#ifndef MODULES_DIRECTNM_COMMON_OIL_CANCOMMON_HPP
#define MODULES_DIRECTNM_COMMON_OIL_CANCOMMON_HPP

#include <cstdint>
#include <memory>
#include <string>

#include "modules/directnm_common/cancommon_view.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_common {

/// A CANCOMMON object: the settings shared by the CAN modules.
class oil_cancommon final : public oil_cpu::object {
public:
  /// The object-type keyword.
  static constexpr const char* keyword = "CANCOMMON";
  /// The keyword of references to it.
  static constexpr const char* reference_keyword = "CANCOMMON_TYPE";

  /// The base build, then the WINDOWMASK tests and, unless
  /// "-directnm_cancom" is given, the SOURCEID and IDBASE tests.
  void build(const syntax::tree_array& clause) override;

  /// The settings as the other modules read them. Each reads the model
  /// afresh; a missing (or AUTO) attribute is reported as "attribute
  /// `CANCOMMON.%2%' is undefined", a value that is no number as "type of
  /// attribute ... is not `UINT32'", a non-boolean COMUSERCVINT as not
  /// `BOOLEAN'.
  /// MAINCYCLE.
  std::uint32_t main_cycle() const { return required_number("MAINCYCLE"); }
  /// IDBASE, in units of the window.
  std::uint32_t id_base() const { return required_number("IDBASE"); }
  /// SOURCEID.
  std::uint32_t source_id() const { return required_number("SOURCEID"); }
  /// WINDOWMASK.
  std::uint32_t window_mask() const { return required_number("WINDOWMASK"); }
  /// COMUSERCVINT: "TRUE" or "FALSE".
  std::string com_use_rcv_int() const;

  /// The integer attribute `name` (any integer type), reported when missing.
  std::uint32_t required_number(const std::string& name) const;
  /// The integer attribute `name` as the build reads it: 0 when missing,
  /// AUTO or empty; no message.
  std::uint32_t number_or_zero(const std::string& name) const;
};

/// The window shift of a WINDOWMASK: its number of trailing zero bits, at
/// most 11 (0 gives 11).
unsigned window_shift(std::uint32_t window_mask);

/// The first CANCOMMON object of the CPU in list order, or null (CAN driver
/// and NM module).
const oil_cancommon* first_cancommon(const oil_cpu& cpu);
/// The last CANCOMMON object of the CPU in list order, or null (COM module).
const oil_cancommon* last_cancommon(const oil_cpu& cpu);
/// The first CANCOMMON object of the CPU; reports "no CANCOMMON object"
/// when there is none.
const oil_cancommon& require_cancommon(const oil_cpu& cpu);

/// Numbers the CANCOMMON objects from 0, at most 255; while a CAN module is
/// selected, a second CANCOMMON object is reported as "too many CANCOMMON
/// objects".
void check_cancommon(oil_cpu& cpu);

/// The CAN common view of the first CANCOMMON object (values read as
/// written, 0 where one is missing).
cancommon_view make_cancommon_view(const oil_cpu& cpu);

/// The module's view step: make_cancommon_view into the run's views.
void derive_cancommon_view(const oil_cpu& cpu, const run_context& run, module_views& views);

}  // namespace vorlane::osek::directnm_common

#endif
