// The CANCOM object: its six settings, its numbering and its check against
// the CANCOMMON object.
#include "modules/directnm_com/oil_cancom.hpp"

#include "modules/directnm_common/attribute_reading.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_com {

void oil_cancom::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  settings_.snd_interval = get_uint32("SNDINTERVAL");
  settings_.snd_stop = get_uint32("SNDSTOP");
  settings_.init_interval = get_uint32("INITINTERVAL");
  settings_.evnt_interval = get_uint32("EVNTINTERVAL");
  settings_.rcv_queue_num = get_uint32("RCVQUEUENUM");
  settings_.snd_queue_num = get_uint32("SNDQUEUENUM");
}

void check_cancoms(oil_cpu& cpu) {
  assign_ids(cpu.children().cbegin(), cpu.children().cend(), oil_cancom::keyword, 0, 255);
  const directnm_common::oil_cancommon* common = directnm_common::last_cancommon(cpu);
  for (const std::shared_ptr<oil_element>& child : cpu.children())
    if (auto* cancom = object_of_type<oil_cancom>(child.get())) cancom->set_common(common);
}

namespace {

/// Whether `value` is a multiple of `divisor` (not 0).
bool is_multiple(std::uint32_t value, std::uint32_t divisor) { return value % divisor == 0; }

}  // namespace

void check_cancom_object(oil_cancom& cancom, object_check_context& context) {
  com_settings row = cancom.settings();
  row.name = cancom.name();
  row.location = cancom.location();
  // The CAN common settings of the last CANCOMMON object, read as they are
  // stored (no message for a missing one).
  const directnm_common::oil_cancommon* common = cancom.common();
  const std::uint32_t main_cycle = common ? common->number_or_zero("MAINCYCLE") : 0;
  const std::string receive_interrupt = common ? directnm_common::value_or_empty(*common, "COMUSERCVINT") : "";
  if (row.rcv_queue_num == 1 && receive_interrupt == "TRUE")
    error("When `%1%' is `%2%', attribute `%3%' of `%4%'(%5%) cannot set `%6%'", "COMUSERCVINT", "TRUE",
          "RCVQUEUENUM", row.name, "CANCOM", std::to_string(row.rcv_queue_num));
  // The timing values are checked as multiples of the main cycle.
  if (common == nullptr) error("no %1% object", "CANCOMMON");
  if (main_cycle == 0) error("attribute `%1%' in %2% is invalid value `%3%'", "MAINCYCLE", common->name(), "0");
  const char* const multiple = "attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'";
  if (!is_multiple(row.init_interval, main_cycle)) error(multiple, "INITINTERVAL", "CANCOM", row.name, "MAINCYCLE");
  if (!is_multiple(row.snd_stop, main_cycle) || std::uint64_t{row.snd_stop} < 2 * std::uint64_t{main_cycle})
    error(multiple, "SNDSTOP", "CANCOM", row.name, "MAINCYCLE");
  if (!is_multiple(row.evnt_interval, main_cycle)) error(multiple, "EVNTINTERVAL", "CANCOM", row.name, "MAINCYCLE");
  row.main_cycle = main_cycle;
  row.receive_interrupt = receive_interrupt == "TRUE";
  context.views.make<com_view>().settings.push_back(std::move(row));
}

}  // namespace vorlane::osek::directnm_com
