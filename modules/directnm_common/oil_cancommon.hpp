// The CAN common module in the OIL model: the CANCOMMON object with its spec,
// reference definition and reference parameter, the module factory, the
// builders and the checker.
#ifndef MODULES_DIRECTNM_COMMON_OIL_CANCOMMON_HPP
#define MODULES_DIRECTNM_COMMON_OIL_CANCOMMON_HPP

#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_common {

/// A CANCOMMON object: the settings shared by the CAN modules.
class oil_cancommon : public oil_cpu::object {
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
};

/// The module factory of the CAN common settings ("can_common"); its model
/// contributions are cancommon_contribution. It writes no file.
class osek_can_common_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_common_factory(const std::shared_ptr<osek_dravel_factory>& main);
};

/// An oil_cancommon::spec for the keyword CANCOMMON.
std::unique_ptr<oil_element> build_cancommon_spec(const syntax::tree_array& array);
/// An oil_cancommon::def for the keyword CANCOMMON_TYPE.
std::unique_ptr<oil_element> build_cancommon_def(const syntax::tree_array& array);
/// An oil_cancommon for the keyword CANCOMMON.
std::unique_ptr<oil_element> build_cancommon_object(const syntax::tree_array& array);

/// Numbers the CANCOMMON objects of [first, last) from 0, at most 255.
void check_cancommon(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_common

#endif
