// The CANDRV object: attribute reading and checks of its build, its initial
// block and id record with the CANCOMMON cross checks, the RCVCANID
// uniqueness checker and the pin/clock combination table.
#include "modules/directnm_candrv/oil_candrv.hpp"

#include <algorithm>
#include <utility>

#include "modules/directnm_candrv/candrv_registration.hpp"
#include "modules/directnm_common/attribute_reading.hpp"
#include "modules/directnm_common/object_cast.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_candrv {

using directnm_common::read_boolean;

namespace {

/// The highest standard CAN identifier.
const std::uint32_t max_can_id = 0x7FF;

/// A value and the weight it adds to the combination code.
struct weight {
  std::uint32_t value_;
  unsigned weight_;
};

/// The weight of `value` in its group; 0 when it is not listed.
unsigned weight_of(const weight (&group)[3], std::uint32_t value) {
  unsigned sum = 0;
  for (const weight& w : group) {
    if (w.value_ == value) sum += w.weight_;
  }
  return sum;
}

const weight numtq_weights[3] = {{16, 0}, {20, 1}, {0, 0}};
const weight clock_weights[3] = {{20, 2}, {30, 4}, {32, 8}};
const weight portin_weights[3] = {{77, 16}, {83, 32}, {95, 64}};
const weight portout_weights[3] = {{76, 128}, {82, 256}, {96, 512}};

/// Accepted codes: channel 0 receives on 77 or 83 and sends on 76 or 82,
/// channel 1 receives on 83 or 95 and sends on 82 or 96; 32 MHz goes with
/// 16 time quanta, 30 and 20 MHz with 20.
const unsigned channel0_codes[] = {296, 168, 280, 152, 293, 165, 277, 149, 291, 163, 275, 147};
const unsigned channel1_codes[] = {296, 552, 328, 584, 293, 549, 325, 581, 291, 547, 323, 579};

/// The first CANCOMMON object of the CPU that `object` belongs to, or nothing.
std::shared_ptr<directnm_common::oil_cancommon> first_cancommon_of(const oil_element& object) {
  const oil_cpu* cpu = oil_cpu::cpu_of(&object);
  return cpu ? directnm_common::first_cancommon(*cpu) : nullptr;
}

/// "CAN_" + the flag text: CAN_TRUE or CAN_FALSE.
std::string flag_text(const std::string& flag) { return "CAN_" + flag; }

}  // namespace

std::string oil_candrv::def::type_name() const { return "CANDRV_TYPE"; }

bool oil_candrv::ref::must_resolve() const { return any_option(*this, candrv_options); }

unsigned port_clock_code(std::uint32_t numtq, std::uint32_t clock, std::uint32_t portin, std::uint32_t portout) {
  return weight_of(numtq_weights, numtq) + weight_of(clock_weights, clock) + weight_of(portin_weights, portin) +
         weight_of(portout_weights, portout);
}

bool accepted_port_clock_code(std::uint32_t channel, unsigned code) {
  if (channel == 0) return std::find(std::begin(channel0_codes), std::end(channel0_codes), code) != std::end(channel0_codes);
  if (channel == 1) return std::find(std::begin(channel1_codes), std::end(channel1_codes), code) != std::end(channel1_codes);
  return false;
}

void oil_candrv::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);

  const std::uint32_t baudrate = get_uint32("BAUDRATE");
  const std::uint32_t channel = get_uint32("CHANNEL");
  const std::uint32_t clock = get_uint32("CLOCK");
  const std::uint32_t numtq = get_uint32("NUMTQ");
  const std::uint32_t portin = get_uint32("PORTIN");
  const std::uint32_t portout = get_uint32("PORTOUT");

  const std::string usesleepmode = read_boolean(*this, "USESLEEPMODE");
  const std::string canrcvint = read_boolean(*this, "CANRCVINT");
  const std::string usenmsnd = read_boolean(*this, "USENMSND");
  const std::string usecomsnd = read_boolean(*this, "USECOMSND");
  const std::string usenmrcv = read_boolean(*this, "USENMRCV");
  const std::string usepolrcv = read_boolean(*this, "USEPOLRCV");
  const std::string usecomrcv = read_boolean(*this, "USECOMRCV");
  const std::string useerrcall = read_boolean(*this, "USEERRCALL");

  const std::uint32_t wkupintlevel = get_uint32("WKUPINTLEVEL");
  const std::uint32_t rcvintlevel = get_uint32("RCVINTLEVEL");
  const std::uint32_t sndintlevel = get_uint32("SNDINTLEVEL");
  const std::uint32_t errintlevel = get_uint32("ERRINTLEVEL");

  // DirectNM needs these flags on: all five for the whole middleware, only
  // the COM transmission for the driver alone.
  const std::pair<const std::string*, const char*> flags[] = {{&usesleepmode, "USESLEEPMODE"},
                                                              {&canrcvint, "CANRCVINT"},
                                                              {&usenmsnd, "USENMSND"},
                                                              {&usecomsnd, "USECOMSND"},
                                                              {&usenmrcv, "USENMRCV"}};
  const option_array& options = run_of(*this).options();
  if (options.has_option("-directnm_canmw")) {
    for (const auto& [value, attribute] : flags) {
      if (*value == "FALSE") error("When Use DirectNM, Specify `%1%' as attribute `%2%', please.", "TRUE", attribute);
    }
  } else if (options.has_option("-directnm_candrv")) {
    if (usecomsnd == "FALSE") error("When Use DirectNM, Specify `%1%' as attribute `%2%', please.", "TRUE", "USECOMSND");
  }

  std::vector<std::uint32_t> ids;
  for (const oil_cpu::parameter_value& p : values_of("RCVCANID")) {
    const std::uint32_t id = to_uint32(p.value());
    if (id == 0) error("undefined attribute `%1%'", "RCVCANID");
    ids.push_back(id);
  }
  if (ids.empty()) error("undefined attribute `%1%'", "RCVCANID");

  if (!accepted_port_clock_code(channel, port_clock_code(numtq, clock, portin, portout))) {
    error("The combination of attribute values `CHANNEL,NUMTQ,CLOCK,PORT' of `%1%' is illegal", name());
  }

  baudrate_ = baudrate;
  channel_ = channel;
  clock_ = clock;
  numtq_ = numtq;
  portin_ = portin;
  portout_ = portout;
  wkupintlevel_ = wkupintlevel;
  rcvintlevel_ = rcvintlevel;
  sndintlevel_ = sndintlevel;
  errintlevel_ = errintlevel;
  usesleepmode_ = usesleepmode;
  canrcvint_ = canrcvint;
  usenmsnd_ = usenmsnd;
  usecomsnd_ = usecomsnd;
  usenmrcv_ = usenmrcv;
  usepolrcv_ = usepolrcv;
  usecomrcv_ = usecomrcv;
  useerrcall_ = useerrcall;
  rcvcanid_ = std::move(ids);
}

std::shared_ptr<kernel_cfg::initial_block> oil_candrv::make_initial_block() {
  if (!block_) block_ = new_initial_block();
  return block_;
}

std::shared_ptr<kernel_id::id_number> oil_candrv::make_id_number() {
  if (!record_) record_ = new_id_number();
  return record_;
}

std::shared_ptr<oil_candrv::inib> oil_candrv::new_initial_block() {
  auto block = std::make_shared<inib>();
  block->set_index(id());
  block->set("name", name());

  // Without a CANCOMMON object the text stays empty and the numbers 0.
  const std::shared_ptr<directnm_common::oil_cancommon> common = first_cancommon_of(*this);
  const std::string comusercvint = common ? common->com_use_rcv_int() : std::string();
  const std::uint32_t window_mask = common ? common->window_mask() : 0;
  const std::uint32_t id_base = common ? common->id_base() : 0;

  const std::uint32_t local_mask = comusercvint == "TRUE" ? 0 : window_mask;
  const unsigned shift = directnm_common::window_shift(window_mask);
  const std::uint32_t nm_base = id_base << shift;

  // The ASU tables of the driver's own files cover the standard identifiers
  // only; when another module collects the block, no table is printed.
  const bool tables_printed = any_option(*this, candrv_options);
  for (const std::uint32_t can_id : rcvcanid_) {
    if (can_id == nm_base) error("attribute `%1%' in %2% is invalid value `%3%'", "CANID", name(), can_id);
    if (tables_printed && can_id > max_can_id) {
      error("attribute `%1%' in %2% is invalid value `%3%'", "RCVCANID", name(), can_id);
    }
  }
  // The NM window (the base and every value of the node field) must be
  // standard identifiers.
  if (tables_printed && id_base >= ((max_can_id + 1) >> shift)) {
    error("attribute `%1%' in %2% is invalid value `%3%'", "IDBASE", common ? common->name() : std::string(), id_base);
  }

  block->local_mask_ = local_mask;
  block->nm_base_ = nm_base;
  block->shift_ = shift;
  block->can_ids_ = rcvcanid_;
  block->use_pol_rcv_ = usepolrcv_;
  return block;
}

std::shared_ptr<oil_candrv::idb> oil_candrv::new_id_number() {
  auto entry = std::make_shared<idb>();

  // Without a CANCOMMON object the text is empty and differs from USECOMRCV.
  const std::shared_ptr<directnm_common::oil_cancommon> common = first_cancommon_of(*this);
  const std::string comusercvint = common ? common->com_use_rcv_int() : std::string();
  if (comusercvint != usecomrcv_) {
    error("The attribute of `%1%'(%2%) and `%3%'(%4%) must be the same.", "COMUSERCVINT", "CANCOMMON", "USECOMRCV",
          "CANDRV");
  }
  // Exactly one of COM reception by interrupt and polling reception is on.
  if (comusercvint == usepolrcv_) {
    error("When attribute `%1%'(%2%) is `%3%', Specify `%4%' as attribute`%5%'(%6%).", "COMUSERCVINT", "CANCOMMON",
          comusercvint, usepolrcv_ == "TRUE" ? "FALSE" : "TRUE", "USEPOLRCV", "CANDRV");
  }

  entry->baudrate_ = "CAN_DRV_" + std::to_string(baudrate_) + "KBPS";
  entry->channel_ = "CAN_DRV_CH" + std::to_string(channel_);
  entry->clock_ = "CAN_DRV_CLK_" + std::to_string(clock_) + "MHZ";
  entry->numtq_ = "CAN_DRV_" + std::to_string(numtq_) + "TQ";
  entry->portin_ = "CAN_DRV_USE_P" + std::to_string(portin_);
  entry->portout_ = "CAN_DRV_USE_P" + std::to_string(portout_);
  entry->wkupintlevel_ = std::to_string(wkupintlevel_);
  entry->rcvintlevel_ = std::to_string(rcvintlevel_);
  entry->sndintlevel_ = std::to_string(sndintlevel_);
  entry->errintlevel_ = std::to_string(errintlevel_);
  entry->sleepmode_ = flag_text(usesleepmode_);
  entry->rcvint_ = flag_text(canrcvint_);
  entry->nmsnd_ = flag_text(usenmsnd_);
  entry->comsnd_ = flag_text(usecomsnd_);
  entry->nmrcv_ = flag_text(usenmrcv_);
  entry->polrcv_ = flag_text(usepolrcv_);
  entry->comrcv_ = flag_text(usecomrcv_);
  entry->errcall_ = flag_text(useerrcall_);
  return entry;
}

std::shared_ptr<oil_element> build_candrv_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_candrv::spec>(array, "CANDRV");
}

std::shared_ptr<oil_element> build_candrv_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_candrv::def>(array, "CANDRV_TYPE");
}

std::shared_ptr<oil_element> build_candrv_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_candrv>(array, "CANDRV");
}

void check_candrv_rcvcanid(element_iterator first, element_iterator last) {
  assign_ids<oil_candrv>(first, last, 0, 255);
  const oil_candrv* candrv = nullptr;
  for (element_iterator it = first; it != last && candrv == nullptr; ++it) {
    candrv = directnm_common::object_cast<const oil_candrv>(it->get());
  }
  if (candrv == nullptr) return;
  std::vector<std::uint32_t> sorted = candrv->rcvcanid();
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i] == sorted[i - 1]) error("RCVCANID `%1%' is not unique on CANDRV object", sorted[i]);
  }
}

}  // namespace vorlane::osek::directnm_candrv
