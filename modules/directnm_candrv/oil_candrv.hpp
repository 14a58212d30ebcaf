// The CAN driver module in the OIL model: the CANDRV object with its spec,
// reference definition and reference parameter, the module factory, the
// builders and the checker.
#ifndef MODULES_DIRECTNM_CANDRV_OIL_CANDRV_HPP
#define MODULES_DIRECTNM_CANDRV_OIL_CANDRV_HPP

#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_candrv {

/// A CANDRV object: the settings of the CAN controller driver.
class oil_candrv : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of CANDRV.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANDRV_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANDRV_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type CANDRV_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_candrv" is given.
    bool must_resolve() const override;
  };
};

/// The module factory of the CAN driver ("candrv"); its model contributions
/// are candrv_contribution.
class osek_candrv_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main);

  /// "can_drv_def.h" in the output directory.
  std::string id_file_name() override;
  /// "can_drv_table.c" in the output directory.
  std::string cfg_file_name() override;
};

/// An oil_candrv::spec for the keyword CANDRV.
std::unique_ptr<oil_element> build_candrv_spec(const syntax::tree_array& array);
/// An oil_candrv::def for the keyword CANDRV_TYPE.
std::unique_ptr<oil_element> build_candrv_def(const syntax::tree_array& array);
/// An oil_candrv for the keyword CANDRV.
std::unique_ptr<oil_element> build_candrv_object(const syntax::tree_array& array);

/// Numbers the CANDRV objects of [first, last) from 0, at most 255.
void check_candrv_rcvcanid(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_candrv

#endif
