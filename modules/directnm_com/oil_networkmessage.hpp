// The NETWORKMESSAGE object of the CAN COM module: the place of one field in
// the data of an IPDU (the IPDU and the bit position); with its spec,
// reference definition, reference parameter, builders and the checker that
// numbers NETWORKMESSAGE objects and links the fields to their IPDUs and
// MESSAGEs.
#ifndef MODULES_DIRECTNM_COM_OIL_NETWORKMESSAGE_HPP
#define MODULES_DIRECTNM_COM_OIL_NETWORKMESSAGE_HPP

#include <cstdint>
#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"

namespace vorlane::osek::directnm_com {

class oil_message;

/// A NETWORKMESSAGE object.
class oil_networkmessage final : public oil_cpu::object {
public:
  /// The base object build, then BITPOSITION and the IPDU reference.
  void build(const syntax::tree_array& clause) override;

  /// BITPOSITION: where the field starts.
  std::uint32_t bit_position() const { return bit_position_; }
  /// The name of the IPDU object the IPDU reference names.
  const std::string& ipdu() const { return ipdu_; }
  /// The first MESSAGE object in CPU order that names this NETWORKMESSAGE,
  /// null for none; set by check_networkmessage.
  const oil_message* message() const { return message_; }
  /// Sets the first MESSAGE object that names this NETWORKMESSAGE.
  void set_message(const oil_message* message) { message_ = message; }

  /// The source record: "name" only; no writer reads it. Made by the first
  /// call, the same record later.
  std::shared_ptr<kernel_cfg::initial_block> make_initial_block() override;
  /// The header record: name and number only; no writer reads it. Made by
  /// the first call, the same record later.
  std::shared_ptr<kernel_id::id_number> make_id_number() override;

  /// The IMPLEMENTATION declaration of NETWORKMESSAGE.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type NETWORKMESSAGE_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "NETWORKMESSAGE_TYPE".
    std::string type_name() const override;
  };

  /// The source record of a NETWORKMESSAGE.
  class inib : public osek_kernel_cfg_base::initial_block {};
  /// The header record of a NETWORKMESSAGE.
  class idb : public osek_kernel_id_base::id_number {};

  /// A reference parameter of type NETWORKMESSAGE_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_cancom" is given.
    bool must_resolve() const override;
  };

private:
  std::uint32_t bit_position_ = 0;       ///< BITPOSITION
  std::string ipdu_;                     ///< name of the IPDU object
  const oil_message* message_ = nullptr; ///< first MESSAGE naming this one, not owned
  std::shared_ptr<inib> block_;          ///< the source record, once made
  std::shared_ptr<idb> record_;          ///< the header record, once made
};

/// An oil_networkmessage::spec for the keyword NETWORKMESSAGE.
std::shared_ptr<oil_element> build_networkmessage_spec(const syntax::tree_array& array);
/// An oil_networkmessage::def for the keyword NETWORKMESSAGE_TYPE.
std::shared_ptr<oil_element> build_networkmessage_def(const syntax::tree_array& array);
/// An oil_networkmessage for the keyword NETWORKMESSAGE.
std::shared_ptr<oil_element> build_networkmessage_object(const syntax::tree_array& array);

/// Numbers the NETWORKMESSAGE objects of [first, last) from 0, at most 255;
/// then gives every NETWORKMESSAGE the first MESSAGE that names it and every
/// IPDU the NETWORKMESSAGEs that name it (both in CPU order). Runs last of
/// the module checkers; the model does not change afterwards.
void check_networkmessage(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_com

#endif
