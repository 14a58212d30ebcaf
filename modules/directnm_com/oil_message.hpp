// The MESSAGE and NETWORKMESSAGE objects of the CAN COM module: a field of
// an IPDU as the application sees it, and its place in the IPDU; with their
// specs, reference definitions, reference parameters, builders and
// numbering checkers.
#ifndef MODULES_DIRECTNM_COM_OIL_MESSAGE_HPP
#define MODULES_DIRECTNM_COM_OIL_MESSAGE_HPP

#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane::osek::directnm_com {

/// A MESSAGE object.
class oil_message : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of MESSAGE.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type MESSAGE_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "MESSAGE_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type MESSAGE_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cancom" is given.
    bool must_resolve() const override;
  };
};

/// A NETWORKMESSAGE object.
class oil_networkmessage : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of NETWORKMESSAGE.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type NETWORKMESSAGE_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "NETWORKMESSAGE_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type NETWORKMESSAGE_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cancom" is given.
    bool must_resolve() const override;
  };
};

/// An oil_message::spec for the keyword MESSAGE.
std::unique_ptr<oil_element> build_message_spec(const syntax::tree_array& array);
/// An oil_message::def for the keyword MESSAGE_TYPE.
std::unique_ptr<oil_element> build_message_def(const syntax::tree_array& array);
/// An oil_message for the keyword MESSAGE.
std::unique_ptr<oil_element> build_message_object(const syntax::tree_array& array);
/// An oil_networkmessage::spec for the keyword NETWORKMESSAGE.
std::unique_ptr<oil_element> build_networkmessage_spec(const syntax::tree_array& array);
/// An oil_networkmessage::def for the keyword NETWORKMESSAGE_TYPE.
std::unique_ptr<oil_element> build_networkmessage_def(const syntax::tree_array& array);
/// An oil_networkmessage for the keyword NETWORKMESSAGE.
std::unique_ptr<oil_element> build_networkmessage_object(const syntax::tree_array& array);

/// Numbers the MESSAGE objects of [first, last) from 0, at most 255.
void check_message(element_iterator first, element_iterator last);
/// Numbers the NETWORKMESSAGE objects of [first, last) from 0, at most 255.
void check_networkmessage(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_com

#endif
