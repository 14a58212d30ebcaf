// The CAN COM module in the OIL model: the CANCOM object with its spec,
// reference definition and reference parameter, and the module's two
// factories, "can_com" (definition and table files) and "can_api" (API
// files), with their builders and checkers.
#ifndef MODULES_DIRECTNM_COM_OIL_CANCOM_HPP
#define MODULES_DIRECTNM_COM_OIL_CANCOM_HPP

#include <memory>
#include <string>

#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_com {

/// A CANCOM object: the timing and queue settings of the COM layer.
class oil_cancom : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of CANCOM.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANCOM_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANCOM_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type CANCOM_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cancom" is given.
    bool must_resolve() const override;
  };
};

/// The "can_com" module factory: CANCOM, can_com_def.h and can_com_table.c;
/// its model contributions are cancom_contribution.
class osek_can_com_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main);
  /// "can_com_def.h" in the output directory.
  std::string id_file_name() override;
  /// "can_com_table.c" in the output directory.
  std::string cfg_file_name() override;
};

/// The "can_api" module factory: MESSAGE, IPDU, NETWORKMESSAGE,
/// can_com_api.h and can_com_api.c; its model contributions are
/// cancom_api_contribution.
class osek_can_com_api_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main);
  /// "can_com_api.h" in the output directory.
  std::string id_file_name() override;
  /// "can_com_api.c" in the output directory.
  std::string cfg_file_name() override;
};

/// An oil_cancom::spec for the keyword CANCOM.
std::unique_ptr<oil_element> build_cancom_spec(const syntax::tree_array& array);
/// An oil_cancom::def for the keyword CANCOM_TYPE.
std::unique_ptr<oil_element> build_cancom_def(const syntax::tree_array& array);
/// An oil_cancom for the keyword CANCOM.
std::unique_ptr<oil_element> build_cancom_object(const syntax::tree_array& array);

/// Numbers the CANCOM objects of [first, last) from 0, at most 255.
void check_cancom(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_com

#endif
