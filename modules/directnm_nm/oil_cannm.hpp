// The CAN NM module in the OIL model: the CANNM object with its spec,
// reference definition and reference parameter, the module factory, the
// builders and the checker.
#ifndef MODULES_DIRECTNM_NM_OIL_CANNM_HPP
#define MODULES_DIRECTNM_NM_OIL_CANNM_HPP

#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_nm {

/// A CANNM object: the settings of direct network management.
class oil_cannm : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of CANNM.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANNM_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANNM_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type CANNM_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cannm" is given.
    bool must_resolve() const override;
  };
};

/// The module factory of the CAN NM module ("can_nm"); its model
/// contributions are cannm_contribution. The module writes only its header.
class osek_can_nm_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_nm_factory(const std::shared_ptr<osek_dravel_factory>& main);
  /// "can_nm_def.h" in the output directory.
  std::string id_file_name() override;
};

/// An oil_cannm::spec for the keyword CANNM.
std::unique_ptr<oil_element> build_cannm_spec(const syntax::tree_array& array);
/// An oil_cannm::def for the keyword CANNM_TYPE.
std::unique_ptr<oil_element> build_cannm_def(const syntax::tree_array& array);
/// An oil_cannm for the keyword CANNM.
std::unique_ptr<oil_element> build_cannm_object(const syntax::tree_array& array);

/// Numbers the CANNM objects of [first, last) from 0, at most 255.
void check_cannm(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_nm

#endif
