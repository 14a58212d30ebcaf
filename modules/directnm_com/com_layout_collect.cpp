// Gathering the fields of an IPDU from the NETWORKMESSAGE and MESSAGE
// objects that name it.
#include <algorithm>

#include "modules/directnm_com/com_layout.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_com {

namespace {

/// "`name' is not referred from every object".
[[noreturn]] void report_not_referred(const std::string& name) {
  error("`%1%' is not referred from every object", name);
}

}  // namespace

std::vector<com_field> collect_fields(const oil_ipdu& ipdu) {
  // The NETWORKMESSAGEs naming the IPDU, in CPU order (linked by the
  // module's check), ordered by bit position; equal positions keep CPU
  // order.
  std::vector<const oil_networkmessage*> placed = ipdu.network_messages();
  if (placed.empty()) report_not_referred(ipdu.name());
  std::stable_sort(placed.begin(), placed.end(), [](const oil_networkmessage* a, const oil_networkmessage* b) {
    return a->bit_position() < b->bit_position();
  });

  std::vector<com_field> fields;
  fields.reserve(placed.size());
  for (const oil_networkmessage* nm : placed) {
    const oil_message* message = nm->message();
    if (message == nullptr) continue;
    com_field field;
    field.message = message->name();
    field.message_location = message->location();
    field.network_message = nm->name();
    field.network_message_location = nm->location();
    field.bit_position = nm->bit_position();
    field.size = message->message_size();
    field.initial_value = message->initial_value();
    fields.push_back(std::move(field));
    if (message->direction() != ipdu.direction()) {
      error("attribute `%1%' in %2% is different direction from `%3%' in %4%", "MESSAGEPROPERTY", message->name(),
            "IPDUPROPERTY", ipdu.name());
    }
  }
  if (fields.size() < placed.size())
    for (const oil_networkmessage* nm : placed)
      if (nm->message() == nullptr) report_not_referred(nm->name());
  return fields;
}

}  // namespace vorlane::osek::directnm_com
