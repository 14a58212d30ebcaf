// The IPDU object classes: the attribute reading along the nested ENUM
// paths, the identifier check with the numbering, and the builders.
#include "modules/directnm_com/oil_ipdu.hpp"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <vector>

#include "modules/directnm_com/cancom_registration.hpp"
#include "modules/directnm_com/com_layout.hpp"
#include "modules/directnm_common/object_cast.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek::directnm_com {

// Turns the attributes of one CAN frame into numbers, and those numbers into the texts and records
// from which the COM tables and header are made. The build step reads the nested attribute paths
// and stores modes as indexes into the name tables here; the text functions later map the same
// indexes to generated constants, so the order of the tables must match. The checker compares
// identifiers and assigns numbers, and the records are made on first request and then kept. They
// should therefore be requested only after build, the numbering and the linking of fields.
const char* const transmission_mode_names[5] = {"DIRECT", "PERIODIC", "MIXED", "MIXEDEXT", "ERROR"};

const char* send_mode_text(std::uint32_t mode) {
  // Parallel to transmission_mode_names: index 2 is "MIXED" there and CAN_COM_EVENT_PERIODIC_MODE
  // here, so an entry moved in one table has to move in the other. Index 4, the unknown mode,
  // gives an empty text, as does anything beyond the table.
  static const char* const texts[5] = {"CAN_COM_EVENT_MODE", "CAN_COM_PERIODIC_MODE", "CAN_COM_EVENT_PERIODIC_MODE",
                                       "CAN_COM_CHGSND_PERIODIC_MODE", ""};
  return mode < 5 ? texts[mode] : "";
}

const char* const data_length_names[4] = {"GETDATA8BYTE", "GETDATAAND0", "GETDATAONLY", "GETDATACANCEL"};

const char* dlc_size_over_text(std::uint32_t index) {
  // The over and under tables share one index but not the same choices: GETDATA8BYTE has a text
  // only here, GETDATAAND0 and GETDATAONLY only in the under table, and GETDATACANCEL in both.
  static const char* const texts[4] = {"CAN_COM_GET_DATA_8BYTE", "", "", "CAN_COM_GET_DATA_CANCEL"};
  return index < 4 ? texts[index] : "";
}

const char* dlc_size_under_text(std::uint32_t index) {
  static const char* const texts[4] = {"", "CAN_COM_GET_DATA_AND_0", "CAN_COM_GET_DATA_ONLY", "CAN_COM_GET_DATA_CANCEL"};
  return index < 4 ? texts[index] : "";
}

// Parses in 64 bits so that a value just above 32 bits can be clamped instead of wrapped:
// "4294967296" gives 4294967295. Parsing stops at the first character that is no digit, so "12ab"
// gives 12, while an empty text or a leading sign or space gives 0.
std::uint32_t com_number(const std::string& text) {
  unsigned long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return 4294967295u;
  if (result.ec != std::errc()) return 0;
  return value > 4294967295ull ? 4294967295u : static_cast<std::uint32_t>(value);
}

bool com_module_selected(const oil_element& element) { return any_option(element, cancom_options); }

namespace {

/// A 64-bit attribute value held in 32 bits: beyond 32 bits it is 4294967295.
std::uint32_t held_in_32_bits(std::uint64_t value) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 4294967295u));
}

}  // namespace

void oil_ipdu::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  // A SIZEINBITS above 64 or a DATAID above 255 is reported only when a
  // layout is made (com_layout.cpp): until then it harms nothing.
  size_in_bits_ = get_uint32("SIZEINBITS");
  const std::string property = get_enum("IPDUPROPERTY");
  direction_ = property == "SENT" ? 0 : 1;
  // Clears what only one of the two directions or some of the modes set, so that a getter for an
  // attribute that does not apply returns 0 or false.
  timeout_ = first_timeout_ = time_period_ = time_offset_ = dlc_size_over_ = dlc_size_under_ = 0;
  use_snd_interval_ = false;
  transmission_mode_ = 4;
  if (direction_ == 0) {
    timeout_ = held_in_32_bits(get_uint64("IPDUPROPERTY.SENT.TIMEOUT"));
    const std::string mode = get_enum("IPDUPROPERTY.SENT.TRANSMISSIONMODE");
    // The search stops at 4 without comparing the last entry, so an unknown mode ends as 4.
    // "MIXED" fails at 0 and 1 and stops at 2.
    transmission_mode_ = 0;
    while (transmission_mode_ < 4 && mode != transmission_mode_names[transmission_mode_]) ++transmission_mode_;
    // The attributes of a mode lie below its own name, for example
    // IPDUPROPERTY.SENT.TRANSMISSIONMODE.MIXED.TIMEPERIOD. DIRECT has no period or offset read,
    // PERIODIC no send interval, and an unknown mode none of the three.
    const std::string mode_path = "IPDUPROPERTY.SENT.TRANSMISSIONMODE." + mode + ".";
    if (transmission_mode_ >= 1 && transmission_mode_ <= 3) {
      time_period_ = held_in_32_bits(get_uint64(mode_path + "TIMEPERIOD"));
      time_offset_ = held_in_32_bits(get_uint64(mode_path + "TIMEOFFSET"));
    }
    // Only the text FALSE turns the send interval off.
    if (transmission_mode_ == 0 || transmission_mode_ == 2 || transmission_mode_ == 3)
      use_snd_interval_ = get_attribute(mode_path + "USESNDINTERVAL", "BOOLEAN") != "FALSE";
  } else {
    // The path uses the text actually given, because every value other than SENT counts as
    // received.
    const std::string property_path = "IPDUPROPERTY." + property + ".";
    timeout_ = held_in_32_bits(get_uint64(property_path + "TIMEOUT"));
    first_timeout_ = held_in_32_bits(get_uint64(property_path + "FIRSTTIMEOUT"));
    const std::string over = get_enum(property_path + "DLCSIZEOVER");
    const std::string under = get_enum(property_path + "DLCSIZEUNDER");
    // A name that matches no entry leaves its index at 0, the same as GETDATA8BYTE.
    for (std::uint32_t i = 0; i < 4; ++i) {
      if (over == data_length_names[i]) dlc_size_over_ = i;
      if (under == data_length_names[i]) dlc_size_under_ = i;
    }
  }
  can_id_ = get_uint32("CANID");
  const std::string format = get_enum("MESSAGEFORMAT");
  if (format == "CANID") {
    message_format_ = 0;
    // Copying the CAN ID lets the source record take data_id_ without asking for the format;
    // message_format_ tells the two meanings apart.
    data_id_ = can_id_;
  } else {
    message_format_ = 1;
    data_id_ = get_uint32("MESSAGEFORMAT." + format + ".DATAID");
  }
}

std::shared_ptr<kernel_cfg::initial_block> oil_ipdu::make_initial_block() {
  if (!block_) block_ = new_initial_block();
  return block_;
}

// The number and the message fields are read on the first call only, so a later change by a
// checker would not reach the record.
std::shared_ptr<kernel_id::id_number> oil_ipdu::make_id_number() {
  if (!record_) record_ = new_id_number();
  return record_;
}

std::shared_ptr<oil_ipdu::inib> oil_ipdu::new_initial_block() {
  auto block = std::make_shared<inib>();
  block->set("name", name());
  block->can_id_ = can_id_;
  block->data_id_ = data_id_;
  block->received_ = direction_ == 1;
  block->data_id_format_ = message_format_ == 1;
  block->use_snd_interval_ = use_snd_interval_;
  block->send_mode_ = send_mode_text(transmission_mode_);
  block->timeout_ = timeout_;
  // Rounds up to whole bytes: 12 bits give (12 + 7) / 8 = 2, 8 bits give 1, and 0 bits give 0.
  block->dlc_ = (size_in_bits_ + 7) / 8;
  block->dlc_size_over_ = dlc_size_over_text(dlc_size_over_);
  block->dlc_size_under_ = dlc_size_under_text(dlc_size_under_);
  // The image depends on the fields linked to this IPDU by check_networkmessage, so that checker
  // has to run before the first call.
  block->image_ = build_frame_image(*this);
  block->time_offset_ = time_offset_;
  block->time_period_ = time_period_;
  return block;
}

std::shared_ptr<oil_ipdu::idb> oil_ipdu::new_id_number() {
  auto record = std::make_shared<idb>();
  record->set(name(), id());
  record->can_id_ = can_id_;
  member_list members = build_member_list(*this);
  record->member_text_ = std::move(members.member_text);
  record->macro_text_ = std::move(members.macro_text);
  return record;
}

// Compares each IPDU with the earlier ones of the same CAN ID, then numbers both directions.
// Sharing a CAN ID passes only if both use the data-ID format with different data IDs. With data
// IDs 1, 2 and 1 on one CAN ID, the second passes and the third clashes with the first.
void check_ipdus(element_iterator first, element_iterator last) {
  std::vector<oil_ipdu*> sent;
  std::vector<oil_ipdu*> received;
  // The earlier IPDUs of each CAN ID, in object order.
  std::unordered_map<std::uint32_t, std::vector<const oil_ipdu*>> by_can_id;
  for (element_iterator it = first; it != last; ++it) {
    auto* ipdu = directnm_common::object_cast<oil_ipdu>(it->get());
    if (ipdu == nullptr) continue;
    std::vector<const oil_ipdu*>& earlier = by_can_id[ipdu->can_id()];
    for (const oil_ipdu* other : earlier) {
      if (ipdu->message_format() != other->message_format())
        error("`%1%' is not corresponding though attribute value `%2%' is equal by `%3%' object `%4%' and `%5%'",
              "MESSAGEFORMAT", "CANID", "IPDU", ipdu->name(), other->name());
      else if (ipdu->message_format() == 0)
        error("attribute `%1%' in %2% and `%3%' in %4% are `%5%'", "CANID", ipdu->name(), "CANID", other->name(),
              std::to_string(ipdu->can_id()));
      else if (ipdu->data_id() == other->data_id())
        error("attribute `%1%' in %2% and `%3%' in %4% are `%5%'", "DATAID", ipdu->name(), "DATAID", other->name(),
              std::to_string(ipdu->data_id()));
    }
    // Added after the comparison, so an IPDU is never compared with itself.
    earlier.push_back(ipdu);
    (ipdu->direction() == 0 ? sent : received).push_back(ipdu);
  }
  // Each direction counts from 0 on its own: the order sent, received, sent gives 0, 0, 1. A
  // number therefore identifies an IPDU only together with its direction.
  long id = 0;
  for (oil_ipdu* ipdu : sent) ipdu->set_id(id++);
  id = 0;
  for (oil_ipdu* ipdu : received) ipdu->set_id(id++);
}

std::string oil_ipdu::def::type_name() const { return "IPDU_TYPE"; }

bool oil_ipdu::ref::must_resolve() const { return com_module_selected(*this); }

std::shared_ptr<oil_element> build_ipdu_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_ipdu::spec>(array, "IPDU");
}

std::shared_ptr<oil_element> build_ipdu_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_ipdu::def>(array, "IPDU_TYPE");
}

std::shared_ptr<oil_element> build_ipdu_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_ipdu>(array, "IPDU");
}

}  // namespace vorlane::osek::directnm_com
