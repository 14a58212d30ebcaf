// The CANCOM object classes: the six settings, the records with the checks
// against the CANCOMMON object, the builders and the numbering checker.
#include "modules/directnm_com/oil_cancom.hpp"

#include <set>

#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_common/attribute_reading.hpp"
#include "modules/directnm_common/object_cast.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"

namespace vorlane::osek::directnm_com {

using directnm_common::object_cast;

// The base class must build first: get_uint32 is given only a name, so it can read only what the
// object has already stored from `clause`. The six values are kept in members, and new_id_number
// checks and copies them later.
void oil_cancom::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  snd_interval_ = get_uint32("SNDINTERVAL");
  snd_stop_ = get_uint32("SNDSTOP");
  init_interval_ = get_uint32("INITINTERVAL");
  evnt_interval_ = get_uint32("EVNTINTERVAL");
  rcv_queue_num_ = get_uint32("RCVQUEUENUM");
  snd_queue_num_ = get_uint32("SNDQUEUENUM");
}

// The block is made on the first request and the same one is returned afterwards, so a later
// change of the object does not reach it.
std::shared_ptr<kernel_cfg::initial_block> oil_cancom::make_initial_block() {
  if (!block_) block_ = new_initial_block();
  return block_;
}

// Cached in the same way, so the checks of new_id_number run once per successful record. The first
// call must come after check_cancom, which supplies the number and the CPU summary that the record
// copies.
std::shared_ptr<kernel_id::id_number> oil_cancom::make_id_number() {
  if (!record_) record_ = new_id_number();
  return record_;
}

std::shared_ptr<oil_cancom::inib> oil_cancom::new_initial_block() {
  auto block = std::make_shared<inib>();
  block->set("name", name());
  return block;
}

namespace {

/// Whether `value` is a multiple of `divisor` (not 0).
bool is_multiple(std::uint32_t value, std::uint32_t divisor) { return value % divisor == 0; }

}  // namespace

// Fills the record from three sources: the object's own settings, the counts in the CPU summary,
// and the CANCOMMON object. The first failed check ends the work, because error does not return,
// and then no record is cached.
std::shared_ptr<oil_cancom::idb> oil_cancom::new_id_number() {
  auto record = std::make_shared<idb>();
  record->set(name(), id());
  VORLANE_INVARIANT(cpu_summary_ != nullptr);
  // The CAN common settings of the last CANCOMMON object, read as they are
  // stored (no message for a missing one).
  const std::shared_ptr<directnm_common::oil_cancommon>& common = cpu_summary_->common;
  // Without a CANCOMMON object these fall back to 0 and an empty text, so the queue check below
  // passes and the missing object is reported after it.
  const std::uint32_t main_cycle = common ? common->number_or_zero("MAINCYCLE") : 0;
  const std::string receive_interrupt = common ? directnm_common::value_or_empty(*common, "COMUSERCVINT") : "";
  record->num_canid_ = cpu_summary_->can_ids;
  record->num_snddata_ = cpu_summary_->sent;
  record->num_rcvdata_ = cpu_summary_->received;
  record->num_sndque_ = snd_queue_num_;
  // Only the value 1 conflicts with receive interrupts; 0, 2 or more are accepted together with
  // "TRUE".
  if (rcv_queue_num_ == 1 && receive_interrupt == "TRUE")
    error("When `%1%' is `%2%', attribute `%3%' of `%4%'(%5%) cannot set `%6%'", "COMUSERCVINT", "TRUE",
          "RCVQUEUENUM", name(), "CANCOM", std::to_string(rcv_queue_num_));
  record->num_rcvque_ = rcv_queue_num_;
  // The timing values are checked as multiples of the main cycle.
  if (common == nullptr) error("no %1% object", "CANCOMMON");
  // This test must stay ahead of the multiple checks, since is_multiple would otherwise divide by
  // zero.
  if (main_cycle == 0)
    error("attribute `%1%' in %2% is invalid value `%3%'", "MAINCYCLE", common->name(), "0");
  const char* const multiple = "attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'";
  if (!is_multiple(init_interval_, main_cycle)) error(multiple, "INITINTERVAL", "CANCOM", name(), "MAINCYCLE");
  record->ecu_init_time_ = init_interval_;
  // SNDSTOP must also be at least two main cycles: with a cycle of 10, 20 and 30 pass, while 0, 10
  // and 25 are reported. The 64-bit product keeps a large cycle from wrapping to a small limit.
  // INITINTERVAL and EVNTINTERVAL have no such minimum, so 0 passes for them.
  if (!is_multiple(snd_stop_, main_cycle) || std::uint64_t{snd_stop_} < 2 * std::uint64_t{main_cycle})
    error(multiple, "SNDSTOP", "CANCOM", name(), "MAINCYCLE");
  record->time_sndstop_ = snd_stop_;
  record->snd_ivl_ = snd_interval_;
  if (!is_multiple(evnt_interval_, main_cycle)) error(multiple, "EVNTINTERVAL", "CANCOM", name(), "MAINCYCLE");
  record->evnt_itv_cntdata_ = evnt_interval_;
  record->main_cycle_ = main_cycle;
  // Any text other than exactly "TRUE", including the empty one of an absent setting, gives
  // "CAN_FALSE".
  record->use_rcvint_ = receive_interrupt == "TRUE" ? "CAN_TRUE" : "CAN_FALSE";
  return record;
}

// One pass gathers everything: a later CANCOMMON replaces an earlier one, and the set removes
// repeated CAN IDs. Three IPDUs with IDs 0x100, 0x100 and 0x200 and directions 0, 1 and 1 give
// sent 1, received 2 and can_ids 2.
std::shared_ptr<const cancom_cpu_summary> summarize_cpu(element_iterator first, element_iterator last) {
  auto summary = std::make_shared<cancom_cpu_summary>();
  std::set<std::uint32_t> can_ids;
  for (element_iterator it = first; it != last; ++it) {
    if (auto common = object_cast<directnm_common::oil_cancommon>(*it)) summary->common = common;
    // Counted like the IPDU numbering and the tables count them: every IPDU
    // that is not sent is received, so the array sizes fit their rows.
    if (const auto* ipdu = object_cast<const oil_ipdu>(it->get())) {
      ++(ipdu->direction() == 0 ? summary->sent : summary->received);
      can_ids.insert(ipdu->can_id());
    }
  }
  summary->can_ids = static_cast<std::uint32_t>(can_ids.size());
  return summary;
}

std::string oil_cancom::def::type_name() const { return "CANCOM_TYPE"; }

// A reference has to resolve only while the COM module is selected.
bool oil_cancom::ref::must_resolve() const { return com_module_selected(*this); }

std::shared_ptr<oil_element> build_cancom_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancom::spec>(array, "CANCOM");
}

std::shared_ptr<oil_element> build_cancom_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancom::def>(array, "CANCOM_TYPE");
}

std::shared_ptr<oil_element> build_cancom_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancom>(array, "CANCOM");
}

// Numbers the CANCOM objects, then counts the range once and gives all of them the same read-only
// summary. This has to happen before any record is requested, or the invariant in new_id_number
// fails.
void check_cancom(element_iterator first, element_iterator last) {
  assign_ids<oil_cancom>(first, last, 0, 255);
  const std::shared_ptr<const cancom_cpu_summary> summary = summarize_cpu(first, last);
  for (element_iterator it = first; it != last; ++it)
    if (auto* cancom = object_cast<oil_cancom>(it->get())) cancom->set_cpu_summary(summary);
}

}  // namespace vorlane::osek::directnm_com
