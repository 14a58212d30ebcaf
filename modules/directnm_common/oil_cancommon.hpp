// The CAN common module in the OIL model: the CANCOMMON object with its spec,
// reference definition, reference parameter and records, its identifier
// window checks and the accessors through which the other CAN modules read
// the shared settings; the module factory, the builders and the checker.
#ifndef MODULES_DIRECTNM_COMMON_OIL_CANCOMMON_HPP
#define MODULES_DIRECTNM_COMMON_OIL_CANCOMMON_HPP

#include <cstdint>
#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_common {

/// A CANCOMMON object: the settings shared by the CAN modules.
class oil_cancommon final : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of CANCOMMON.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANCOMMON_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANCOMMON_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type CANCOMMON_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when any of "-directnm_canmw", "-directnm_cancom",
    /// "-directnm_cannm", "-directnm_candrv" is given.
    bool must_resolve() const override;
  };

  /// The initial block of a CANCOMMON object: its number and name.
  class inib : public osek_kernel_cfg_base::initial_block {};
  /// The id record of a CANCOMMON object: its name and number.
  class idb : public osek_kernel_id_base::id_number {};

  /// The base build, then the WINDOWMASK tests and, unless
  /// "-directnm_cancom" is given, the SOURCEID and IDBASE tests.
  void build(const syntax::tree_array& clause) override;
  /// An inib with the object's number and the entry "name". Made by the
  /// first call, the same block later.
  std::shared_ptr<kernel_cfg::initial_block> make_initial_block() override;
  /// An idb with the object's name and number. Made by the first call, the
  /// same record later.
  std::shared_ptr<kernel_id::id_number> make_id_number() override;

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
  /// The NM identifier base: IDBASE shifted left by the window shift of
  /// WINDOWMASK.
  std::uint32_t nm_id_base() const;
  /// The node's NM identifier: the NM identifier base plus SOURCEID.
  std::uint32_t node_nm_id() const { return nm_id_base() + source_id(); }

  /// The integer attribute `name` (any integer type), reported when missing.
  std::uint32_t required_number(const std::string& name) const;
  /// The integer attribute `name` as the build reads it: 0 when missing,
  /// AUTO or empty; no message.
  std::uint32_t number_or_zero(const std::string& name) const;

private:
  /// Makes the source record.
  std::shared_ptr<inib> new_initial_block();
  /// Makes the header record.
  std::shared_ptr<idb> new_id_number();

  std::shared_ptr<inib> block_;  ///< the source record, once made
  std::shared_ptr<idb> record_;  ///< the header record, once made
};

/// The window shift of a WINDOWMASK: its number of trailing zero bits, at
/// most 11 (0 gives 11).
unsigned window_shift(std::uint32_t window_mask);

/// The first CANCOMMON object of the CPU in list order, or nothing (CAN
/// driver and NM module).
std::shared_ptr<oil_cancommon> first_cancommon(const oil_cpu& cpu);
/// The last CANCOMMON object of the CPU in list order, or nothing (COM module).
std::shared_ptr<oil_cancommon> last_cancommon(const oil_cpu& cpu);
/// The first CANCOMMON object of the CPU that `element` belongs to;
/// reports "no CANCOMMON object" when there is none.
const oil_cancommon& require_cancommon(const oil_element& element);

/// The module factory of the CAN common settings ("can_common"); its model
/// contributions are cancommon_contribution. It writes no file.
class osek_can_common_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_common_factory(const std::shared_ptr<osek_dravel_factory>& main);
};

/// An oil_cancommon::spec for the keyword CANCOMMON.
std::shared_ptr<oil_element> build_cancommon_spec(const syntax::tree_array& array);
/// An oil_cancommon::def for the keyword CANCOMMON_TYPE.
std::shared_ptr<oil_element> build_cancommon_def(const syntax::tree_array& array);
/// An oil_cancommon for the keyword CANCOMMON.
std::shared_ptr<oil_element> build_cancommon_object(const syntax::tree_array& array);

/// Numbers the CANCOMMON objects of [first, last) from 0, at most 255;
/// while a CAN module is selected, a second CANCOMMON object is reported as
/// "too many CANCOMMON objects".
void check_cancommon(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_common

#endif
