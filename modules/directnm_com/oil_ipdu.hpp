// The IPDU object of the CAN COM module: one CAN frame that the COM layer
// sends or receives, with its identifier, length, data-ID format and the
// transmission or reception rules; the module's check that keeps
// identifiers unambiguous and numbers the frames, and the check of each
// IPDU, which lays out its frame and makes its row of the COM view.
#ifndef MODULES_DIRECTNM_COM_OIL_IPDU_HPP
#define MODULES_DIRECTNM_COM_OIL_IPDU_HPP

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modules/directnm_com/com_view.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_com {

class oil_networkmessage;

/// An IPDU object.
class oil_ipdu final : public oil_cpu::object {
public:
  /// The object-type keyword.
  static constexpr const char* keyword = "IPDU";
  /// The keyword of references to it.
  static constexpr const char* reference_keyword = "IPDU_TYPE";

  /// The base object build, then the attributes along the nested paths of
  /// IPDUPROPERTY, TRANSMISSIONMODE and MESSAGEFORMAT. A SIZEINBITS above 64
  /// or a DATAID above 255 is reported only when the frame is laid out.
  void build(const syntax::tree_array& clause) override;

  /// The IPDU's row as its attributes give it: everything but the number,
  /// the fields, the members and the image.
  const com_ipdu& settings() const { return settings_; }
  /// The direction.
  com_direction direction() const { return settings_.direction; }
  /// CANID.
  std::uint32_t can_id() const { return settings_.can_id; }
  /// The message format.
  com_message_format message_format() const { return settings_.format; }
  /// DATAID of the data-ID format, or can_id() in the CANID format.
  std::uint32_t data_id() const { return settings_.data_id; }

  /// A value of an attribute that the tables write as a text, when the
  /// value has no text there (an enumerator that the implementation file
  /// allows besides the known ones, or a data-length rule without a text
  /// for its side).
  struct unwritten_value {
    const char* attribute_ = nullptr;  ///< the attribute ("TRANSMISSIONMODE"); null: every value has its text
    std::string value_;                ///< the value as written
    context location_;                 ///< where the value is written
  };
  /// The first such value in reading order (TRANSMISSIONMODE, or
  /// DLCSIZEOVER then DLCSIZEUNDER); its attribute is null when there is
  /// none. Reported by the module's closing check.
  const unwritten_value& unwritten() const { return unwritten_; }

  /// The NETWORKMESSAGE objects whose IPDU reference names this IPDU, in
  /// CPU list order; set by the module's check, read by the layout.
  const std::vector<const oil_networkmessage*>& network_messages() const { return network_messages_; }
  /// Adds a NETWORKMESSAGE object that names this IPDU.
  void add_network_message(const oil_networkmessage* field) { network_messages_.push_back(field); }
  /// Forgets the NETWORKMESSAGE objects.
  void clear_network_messages() { network_messages_.clear(); }

private:
  /// Keeps `value` of the attribute `attribute` at `path` as the unwritten
  /// value, unless an earlier one is kept.
  void note_unwritten(const char* attribute, const std::string& path, const std::string& value);

  com_ipdu settings_;                                       ///< the row as the attributes give it
  unwritten_value unwritten_;                               ///< the first value without a text
  std::vector<const oil_networkmessage*> network_messages_;  ///< the NETWORKMESSAGEs naming this IPDU
};

/// The IPDU check: two IPDUs may share a CAN ID only when both use the
/// data-ID format with different data IDs (the first clash in object order
/// is reported); then numbers the sent IPDUs 0, 1, 2 … in CPU order and the
/// received ones 0, 1, 2 … in CPU order, without a limit on the count.
void check_ipdus(oil_cpu& cpu);

/// The check of an IPDU: its fields (collect_fields), its structure members
/// and its frame image with their checks; adds its row to the COM view.
void check_ipdu_object(oil_ipdu& ipdu, object_check_context& context);

}  // namespace vorlane::osek::directnm_com

#endif
