// The MESSAGE object of the CAN COM module: a field of an IPDU as the
// application sees it (size, initial value, direction and the
// NETWORKMESSAGE that places it); with its spec, reference definition,
// reference parameter, builders and numbering checker.
#ifndef MODULES_DIRECTNM_COM_OIL_MESSAGE_HPP
#define MODULES_DIRECTNM_COM_OIL_MESSAGE_HPP

#include <cstdint>
#include <memory>
#include <string>

#include "modules/directnm_com/oil_networkmessage.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"

namespace vorlane::osek::directnm_com {

/// A MESSAGE object.
class oil_message final : public oil_cpu::object {
public:
  /// The base object build, then MESSAGEPROPERTY, INITIALVALUE, MESSAGESIZE
  /// (a size of 0 is reported) and the NETWORKMESSAGE reference.
  void build(const syntax::tree_array& clause) override;

  /// 0 when MESSAGEPROPERTY is SEND, 1 for any other value.
  std::uint32_t direction() const { return direction_; }
  /// INITIALVALUE (a 32-bit attribute, so the high half is 0).
  std::uint64_t initial_value() const { return initial_value_; }
  /// MESSAGESIZE: the field's size in bits, at least 1.
  std::uint32_t message_size() const { return message_size_; }
  /// The name of the NETWORKMESSAGE object the reference names.
  const std::string& network_message() const { return network_message_; }

  /// The source record: "name" only; no writer reads it. Made by the first
  /// call, the same record later.
  std::shared_ptr<kernel_cfg::initial_block> make_initial_block() override;
  /// The header record: name and number only; no writer reads it. Made by
  /// the first call, the same record later.
  std::shared_ptr<kernel_id::id_number> make_id_number() override;

  /// The IMPLEMENTATION declaration of MESSAGE.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type MESSAGE_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "MESSAGE_TYPE".
    std::string type_name() const override;
  };

  /// The source record of a MESSAGE.
  class inib : public osek_kernel_cfg_base::initial_block {};
  /// The header record of a MESSAGE.
  class idb : public osek_kernel_id_base::id_number {};

  /// A reference parameter of type MESSAGE_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cancom" is given.
    bool must_resolve() const override;
  };

private:
  std::uint32_t direction_ = 0;      ///< 0 SEND, 1 otherwise
  std::uint64_t initial_value_ = 0;  ///< INITIALVALUE
  std::uint32_t message_size_ = 0;   ///< MESSAGESIZE
  std::string network_message_;      ///< name of the NETWORKMESSAGE object
  std::shared_ptr<inib> block_;      ///< the source record, once made
  std::shared_ptr<idb> record_;      ///< the header record, once made
};

/// An oil_message::spec for the keyword MESSAGE.
std::shared_ptr<oil_element> build_message_spec(const syntax::tree_array& array);
/// An oil_message::def for the keyword MESSAGE_TYPE.
std::shared_ptr<oil_element> build_message_def(const syntax::tree_array& array);
/// An oil_message for the keyword MESSAGE.
std::shared_ptr<oil_element> build_message_object(const syntax::tree_array& array);

/// Numbers the MESSAGE objects of [first, last) from 0, at most 255.
void check_message(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_com

#endif
