// Gathering the fields of an IPDU from its NETWORKMESSAGE and MESSAGE
// objects, and the two layouts of an IPDU made from them.
#include <algorithm>

#include "modules/directnm_com/com_layout.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "modules/directnm_com/oil_networkmessage.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_com {

namespace {

/// "`name' is not referred from every object".
[[noreturn]] void report_not_referred(const std::string& name) {
  error("`%1%' is not referred from every object", name);
}

/// What the layout reads of an IPDU.
layout_frame frame_of(const oil_ipdu& ipdu) {
  layout_frame frame;
  frame.name = ipdu.name();
  frame.direction = ipdu.direction();
  frame.message_format = ipdu.message_format();
  frame.data_id = ipdu.data_id();
  frame.size_in_bits = ipdu.size_in_bits();
  frame.number = ipdu.id();
  return frame;
}

}  // namespace

std::vector<layout_entry> collect_layout(const oil_ipdu& ipdu) {
  // The NETWORKMESSAGEs naming the IPDU, in CPU order (set by their
  // checker), ordered by bit position; equal positions keep CPU order.
  std::vector<const oil_networkmessage*> fields = ipdu.fields();
  if (fields.empty()) report_not_referred(ipdu.name());
  std::stable_sort(fields.begin(), fields.end(), [](const oil_networkmessage* a, const oil_networkmessage* b) {
    return a->bit_position() < b->bit_position();
  });

  std::vector<layout_entry> entries;
  entries.reserve(fields.size());
  for (const oil_networkmessage* field : fields) {
    const oil_message* message = field->message();
    if (message == nullptr) continue;
    entries.push_back({field->bit_position(), field->name(), message->name(), message->message_size(),
                       message->initial_value()});
    if (message->direction() != ipdu.direction()) {
      error("attribute `%1%' in %2% is different direction from `%3%' in %4%", "MESSAGEPROPERTY", message->name(),
            "IPDUPROPERTY", ipdu.name());
    }
  }
  if (entries.size() < fields.size())
    for (const oil_networkmessage* field : fields)
      if (field->message() == nullptr) report_not_referred(field->name());
  return entries;
}

std::string build_frame_image(const oil_ipdu& ipdu) { return frame_image(frame_of(ipdu), collect_layout(ipdu)); }

member_list build_member_list(const oil_ipdu& ipdu) {
  const layout_frame frame = frame_of(ipdu);
  return member_texts(frame, layout_members(frame, collect_layout(ipdu)));
}

}  // namespace vorlane::osek::directnm_com
