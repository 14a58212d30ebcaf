// The IPDU object of the CAN COM module: one CAN frame that the COM layer
// sends or receives, with its spec, reference definition, reference
// parameter and builders.
#ifndef MODULES_DIRECTNM_COM_OIL_IPDU_HPP
#define MODULES_DIRECTNM_COM_OIL_IPDU_HPP

#include <cstdint>
#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane::osek::directnm_com {

/// An IPDU object.
class oil_ipdu : public oil_cpu::object {
public:
  /// The base object build, then the direction from IPDUPROPERTY.
  void build(const syntax::tree_array& clause) override;
  /// 0 for a sent IPDU (IPDUPROPERTY is SENT), 1 for a received one.
  std::uint32_t direction() const { return direction_; }

  /// The IMPLEMENTATION declaration of IPDU.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type IPDU_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "IPDU_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type IPDU_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cancom" is given.
    bool must_resolve() const override;
  };

private:
  std::uint32_t direction_ = 0;  ///< 0 SENT, 1 any other IPDUPROPERTY value
};

/// Numbers the IPDU objects: the sent ones 0, 1, 2 … in CPU order, then the
/// received ones 0, 1, 2 … in CPU order; there is no limit on the count.
void check_ipdus(element_iterator first, element_iterator last);

/// An oil_ipdu::spec for the keyword IPDU.
std::unique_ptr<oil_element> build_ipdu_spec(const syntax::tree_array& array);
/// An oil_ipdu::def for the keyword IPDU_TYPE.
std::unique_ptr<oil_element> build_ipdu_def(const syntax::tree_array& array);
/// An oil_ipdu for the keyword IPDU.
std::unique_ptr<oil_element> build_ipdu_object(const syntax::tree_array& array);

/// Whether the COM module is selected in the run that built `element`:
/// "-directnm_canmw" or "-directnm_cancom" is given.
bool com_module_selected(const oil_element& element);

}  // namespace vorlane::osek::directnm_com

#endif
