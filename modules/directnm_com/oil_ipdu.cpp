// The IPDU object: the attribute reading along the nested ENUM paths, the
// identifier check with the numbering, and the check that lays out the
// frame.
#include "modules/directnm_com/oil_ipdu.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "modules/directnm_com/com_files.hpp"
#include "modules/directnm_com/com_layout.hpp"

namespace vorlane::osek::directnm_com {

namespace {

/// The transmission-mode names, in the order of com_transmission_mode.
const char* const transmission_mode_names[4] = {"DIRECT", "PERIODIC", "MIXED", "MIXEDEXT"};
/// The data-length rule names, in the order of com_dlc_rule.
const char* const data_length_names[4] = {"GETDATA8BYTE", "GETDATAAND0", "GETDATAONLY", "GETDATACANCEL"};

/// A 64-bit attribute value held in 32 bits: beyond 32 bits it is 4294967295.
std::uint32_t held_in_32_bits(std::uint64_t value) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 4294967295u));
}

/// The data-length rule named `name`; the first rule for any other name.
com_dlc_rule data_length_rule(const std::string& name) {
  for (std::size_t i = 0; i < 4; ++i)
    if (name == data_length_names[i]) return static_cast<com_dlc_rule>(i);
  return com_dlc_rule::get_data_8byte;
}

/// Whether `name` is a data-length rule that `text_of` has a text for.
bool rule_has_text(const std::string& name, const char* (*text_of)(com_dlc_rule)) {
  for (std::size_t i = 0; i < 4; ++i)
    if (name == data_length_names[i]) return *text_of(static_cast<com_dlc_rule>(i)) != '\0';
  return false;
}

}  // namespace

void oil_ipdu::note_unwritten(const char* attribute, const std::string& path, const std::string& value) {
  if (unwritten_.attribute_ != nullptr) return;
  unwritten_.attribute_ = attribute;
  unwritten_.value_ = value;
  unwritten_.location_ = location();
  const std::optional<oil_cpu::parameter_value> written = value_at(path);
  if (written && written->location().has_location()) unwritten_.location_ = written->location();
}

void oil_ipdu::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  com_ipdu& s = settings_;
  s = com_ipdu();
  unwritten_ = unwritten_value();
  s.name = name();
  s.location = location();
  // A SIZEINBITS above 64 or a DATAID above 255 is reported only when the
  // frame is laid out (com_layout.cpp): until then it harms nothing.
  s.size_in_bits = get_uint32("SIZEINBITS");
  s.dlc = (s.size_in_bits + 7) / 8;
  const std::string property = get_enum("IPDUPROPERTY");
  s.direction = property == "SENT" ? com_direction::sent : com_direction::received;
  if (s.direction == com_direction::sent) {
    s.timeout = held_in_32_bits(get_uint64("IPDUPROPERTY.SENT.TIMEOUT"));
    const std::string mode = get_enum("IPDUPROPERTY.SENT.TRANSMISSIONMODE");
    std::size_t index = 0;
    while (index < 4 && mode != transmission_mode_names[index]) ++index;
    s.mode = static_cast<com_transmission_mode>(index);
    if (*send_mode_text(s.mode) == '\0')
      note_unwritten("TRANSMISSIONMODE", "IPDUPROPERTY.SENT.TRANSMISSIONMODE", mode);
    const std::string mode_path = "IPDUPROPERTY.SENT.TRANSMISSIONMODE." + mode + ".";
    if (s.mode == com_transmission_mode::periodic || s.mode == com_transmission_mode::mixed ||
        s.mode == com_transmission_mode::mixed_ext) {
      s.time_period = held_in_32_bits(get_uint64(mode_path + "TIMEPERIOD"));
      s.time_offset = held_in_32_bits(get_uint64(mode_path + "TIMEOFFSET"));
    }
    // Only the text FALSE turns the send interval off.
    if (s.mode == com_transmission_mode::direct || s.mode == com_transmission_mode::mixed ||
        s.mode == com_transmission_mode::mixed_ext)
      s.use_snd_interval = get_attribute(mode_path + "USESNDINTERVAL", "BOOLEAN") != "FALSE";
  } else {
    const std::string property_path = "IPDUPROPERTY." + property + ".";
    s.timeout = held_in_32_bits(get_uint64(property_path + "TIMEOUT"));
    s.first_timeout = held_in_32_bits(get_uint64(property_path + "FIRSTTIMEOUT"));
    const std::string over = get_enum(property_path + "DLCSIZEOVER");
    const std::string under = get_enum(property_path + "DLCSIZEUNDER");
    s.dlc_size_over = data_length_rule(over);
    s.dlc_size_under = data_length_rule(under);
    if (!rule_has_text(over, dlc_size_over_text)) note_unwritten("DLCSIZEOVER", property_path + "DLCSIZEOVER", over);
    if (!rule_has_text(under, dlc_size_under_text)) note_unwritten("DLCSIZEUNDER", property_path + "DLCSIZEUNDER", under);
  }
  s.can_id = get_uint32("CANID");
  const std::string format = get_enum("MESSAGEFORMAT");
  if (format == "CANID") {
    s.format = com_message_format::can_id;
    s.data_id = s.can_id;
  } else {
    s.format = com_message_format::data_id;
    s.data_id = get_uint32("MESSAGEFORMAT." + format + ".DATAID");
  }
}

void check_ipdus(oil_cpu& cpu) {
  std::vector<oil_ipdu*> sent;
  std::vector<oil_ipdu*> received;
  // The earlier IPDUs of each CAN ID, in object order.
  std::unordered_map<std::uint32_t, std::vector<const oil_ipdu*>> by_can_id;
  for (const std::shared_ptr<oil_element>& child : cpu.children()) {
    auto* ipdu = object_of_type<oil_ipdu>(child.get());
    if (ipdu == nullptr) continue;
    std::vector<const oil_ipdu*>& earlier = by_can_id[ipdu->can_id()];
    // A checker that reports every error goes on with the next IPDU (and
    // numbers them all); each clash is reported at the later IPDU.
    go_on_after_error([&] {
      for (const oil_ipdu* other : earlier) {
        const auto at_other = [other](diagnostic& d) {
          d.notes_.push_back({other->location(), format_message("`%1%' is defined here", other->name())});
        };
        if (ipdu->message_format() != other->message_format())
          error_about_with(ipdu->location(), at_other,
                           "`%1%' is not corresponding though attribute value `%2%' is equal by `%3%' object `%4%' and `%5%'",
                           "MESSAGEFORMAT", "CANID", "IPDU", ipdu->name(), other->name());
        else if (ipdu->message_format() == com_message_format::can_id)
          error_about_with(ipdu->location(), at_other, "attribute `%1%' in %2% and `%3%' in %4% are `%5%'", "CANID",
                           ipdu->name(), "CANID", other->name(), std::to_string(ipdu->can_id()));
        else if (ipdu->data_id() == other->data_id())
          error_about_with(ipdu->location(), at_other, "attribute `%1%' in %2% and `%3%' in %4% are `%5%'", "DATAID",
                           ipdu->name(), "DATAID", other->name(), std::to_string(ipdu->data_id()));
      }
    });
    earlier.push_back(ipdu);
    (ipdu->direction() == com_direction::sent ? sent : received).push_back(ipdu);
  }
  long id = 0;
  for (oil_ipdu* ipdu : sent) ipdu->set_id(id++);
  id = 0;
  for (oil_ipdu* ipdu : received) ipdu->set_id(id++);
}

void check_ipdu_object(oil_ipdu& ipdu, object_check_context& context) {
  com_ipdu row = ipdu.settings();
  row.number = ipdu.id();
  row.fields = collect_fields(ipdu);
  row.members = layout_members(row);
  row.image = frame_image(row);
  context.views.make<com_view>().ipdus.push_back(std::move(row));
}

}  // namespace vorlane::osek::directnm_com
