// The MESSAGE and NETWORKMESSAGE objects of the CAN COM module: a MESSAGE
// is a field of an IPDU as the application sees it (size, initial value,
// direction), placed by the NETWORKMESSAGE it names (the IPDU and the bit
// position); with the module's checks that number them and link each
// NETWORKMESSAGE to its IPDU and its MESSAGE through their references.
#ifndef MODULES_DIRECTNM_COM_OIL_MESSAGE_HPP
#define MODULES_DIRECTNM_COM_OIL_MESSAGE_HPP

#include <cstdint>
#include <string>

#include "modules/directnm_com/com_view.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_com {

/// A MESSAGE object.
class oil_message final : public oil_cpu::object {
public:
  /// The object-type keyword.
  static constexpr const char* keyword = "MESSAGE";
  /// The keyword of references to it.
  static constexpr const char* reference_keyword = "MESSAGE_TYPE";

  /// The base object build, then MESSAGEPROPERTY, INITIALVALUE, MESSAGESIZE
  /// (a size of 0 is reported when the frame is laid out) and the
  /// NETWORKMESSAGE reference.
  void build(const syntax::tree_array& clause) override;

  /// Sent when MESSAGEPROPERTY is SEND, received for any other value.
  com_direction direction() const { return direction_; }
  /// INITIALVALUE.
  std::uint64_t initial_value() const { return initial_value_; }
  /// MESSAGESIZE: the field's size in bits.
  std::uint32_t message_size() const { return message_size_; }

private:
  com_direction direction_ = com_direction::sent;  ///< MESSAGEPROPERTY
  std::uint64_t initial_value_ = 0;                ///< INITIALVALUE
  std::uint32_t message_size_ = 0;                 ///< MESSAGESIZE
};

/// A NETWORKMESSAGE object.
class oil_networkmessage final : public oil_cpu::object {
public:
  /// The object-type keyword.
  static constexpr const char* keyword = "NETWORKMESSAGE";
  /// The keyword of references to it.
  static constexpr const char* reference_keyword = "NETWORKMESSAGE_TYPE";

  /// The base object build, then BITPOSITION and the IPDU reference.
  void build(const syntax::tree_array& clause) override;

  /// BITPOSITION: where the field starts.
  std::uint32_t bit_position() const { return bit_position_; }
  /// The first MESSAGE object in CPU order that names this NETWORKMESSAGE,
  /// null for none; set by the module's check.
  const oil_message* message() const { return message_; }
  /// Sets the first MESSAGE object that names this NETWORKMESSAGE.
  void set_message(const oil_message* message) { message_ = message; }

private:
  std::uint32_t bit_position_ = 0;        ///< BITPOSITION
  const oil_message* message_ = nullptr;  ///< first MESSAGE naming this one, not owned
};

/// Numbers the MESSAGE objects from 0, at most 255.
void check_messages(oil_cpu& cpu);

/// Numbers the NETWORKMESSAGE objects from 0, at most 255; then gives
/// every NETWORKMESSAGE the first MESSAGE whose NETWORKMESSAGE reference
/// names it and every IPDU the NETWORKMESSAGEs whose IPDU reference names
/// it (both in CPU order). Runs last of the module's checks; the links do
/// not change afterwards.
void check_network_messages(oil_cpu& cpu);

}  // namespace vorlane::osek::directnm_com

#endif
