// The CANDRV object: attribute reading and checks of its build, the
// RCVCANID uniqueness check, the check against the CAN common settings and
// the pin/clock combination table.
#include "modules/directnm_candrv/oil_candrv.hpp"

#include <algorithm>
#include <utility>

#include "modules/directnm_candrv/candrv_module.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_candrv {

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

}  // namespace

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

  candrv_settings s;
  s.baudrate = get_uint32("BAUDRATE");
  s.channel = get_uint32("CHANNEL");
  s.clock = get_uint32("CLOCK");
  s.numtq = get_uint32("NUMTQ");
  s.portin = get_uint32("PORTIN");
  s.portout = get_uint32("PORTOUT");

  const std::string usesleepmode = get_attribute("USESLEEPMODE", "BOOLEAN");
  const std::string canrcvint = get_attribute("CANRCVINT", "BOOLEAN");
  const std::string usenmsnd = get_attribute("USENMSND", "BOOLEAN");
  const std::string usecomsnd = get_attribute("USECOMSND", "BOOLEAN");
  const std::string usenmrcv = get_attribute("USENMRCV", "BOOLEAN");
  const std::string usepolrcv = get_attribute("USEPOLRCV", "BOOLEAN");
  const std::string usecomrcv = get_attribute("USECOMRCV", "BOOLEAN");
  const std::string useerrcall = get_attribute("USEERRCALL", "BOOLEAN");

  s.wkupintlevel = get_uint32("WKUPINTLEVEL");
  s.rcvintlevel = get_uint32("RCVINTLEVEL");
  s.sndintlevel = get_uint32("SNDINTLEVEL");
  s.errintlevel = get_uint32("ERRINTLEVEL");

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

  for (const oil_cpu::parameter_value& p : values_of("RCVCANID")) {
    const std::uint32_t id = to_uint32(p.value());
    if (id == 0) error("undefined attribute `%1%'", "RCVCANID");
    s.rcvcanid.push_back(id);
  }
  if (s.rcvcanid.empty()) error("undefined attribute `%1%'", "RCVCANID");

  if (!accepted_port_clock_code(s.channel, port_clock_code(s.numtq, s.clock, s.portin, s.portout))) {
    error("The combination of attribute values `CHANNEL,NUMTQ,CLOCK,PORT' of `%1%' is illegal", name());
  }

  // A BOOLEAN attribute reads TRUE or FALSE.
  s.use_sleep_mode = usesleepmode == "TRUE";
  s.can_rcv_int = canrcvint == "TRUE";
  s.use_nm_snd = usenmsnd == "TRUE";
  s.use_com_snd = usecomsnd == "TRUE";
  s.use_nm_rcv = usenmrcv == "TRUE";
  s.use_pol_rcv = usepolrcv == "TRUE";
  s.use_com_rcv = usecomrcv == "TRUE";
  s.use_err_call = useerrcall == "TRUE";
  settings_ = std::move(s);
  usepolrcv_ = usepolrcv;
  usecomrcv_ = usecomrcv;
}

void check_candrv_rcvcanid(oil_cpu& cpu) {
  const oil_cpu::element_list& objects = cpu.children();
  assign_ids(objects.cbegin(), objects.cend(), oil_candrv::keyword, 0, 255);
  const oil_candrv* candrv = nullptr;
  for (auto it = objects.cbegin(); it != objects.cend() && candrv == nullptr; ++it)
    candrv = object_of_type<const oil_candrv>(it->get());
  if (candrv == nullptr) return;
  std::vector<std::uint32_t> sorted = candrv->settings().rcvcanid;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i] == sorted[i - 1]) error("RCVCANID `%1%' is not unique on CANDRV object", sorted[i]);
  }
}

void check_candrv_object(oil_candrv& candrv, object_check_context& context) {
  const directnm_common::oil_cancommon* common = directnm_common::first_cancommon(context.cpu);

  // The reception settings. Without a CANCOMMON object the text is empty
  // and differs from USECOMRCV.
  {
    const std::string comusercvint = common ? common->com_use_rcv_int() : std::string();
    if (comusercvint != candrv.use_com_rcv()) {
      error("The attribute of `%1%'(%2%) and `%3%'(%4%) must be the same.", "COMUSERCVINT", "CANCOMMON", "USECOMRCV",
            "CANDRV");
    }
    // Exactly one of COM reception by interrupt and polling reception is on.
    if (comusercvint == candrv.use_pol_rcv()) {
      error("When attribute `%1%'(%2%) is `%3%', Specify `%4%' as attribute`%5%'(%6%).", "COMUSERCVINT", "CANCOMMON",
            comusercvint, candrv.use_pol_rcv() == "TRUE" ? "FALSE" : "TRUE", "USEPOLRCV", "CANDRV");
    }
  }

  // The identifiers. Without a CANCOMMON object the text stays empty and
  // the numbers 0.
  candrv_settings row = candrv.settings();
  const std::string comusercvint = common ? common->com_use_rcv_int() : std::string();
  const std::uint32_t window_mask = common ? common->window_mask() : 0;
  const std::uint32_t id_base = common ? common->id_base() : 0;
  row.local_mask = comusercvint == "TRUE" ? 0 : window_mask;
  row.window_shift = directnm_common::window_shift(window_mask);
  row.nm_base = id_base << row.window_shift;

  // The ASU tables of the driver's own files cover the standard identifiers
  // only; while the driver is not selected, no table is made.
  const bool tables_made = is_selected(candrv_module, context.run.options());
  for (const std::uint32_t can_id : row.rcvcanid) {
    if (can_id == row.nm_base)
      error("attribute `%1%' in %2% is invalid value `%3%'", "CANID", candrv.name(), can_id);
    if (tables_made && can_id > max_can_id)
      error("attribute `%1%' in %2% is invalid value `%3%'", "RCVCANID", candrv.name(), can_id);
  }
  // The NM window (the base and every value of the node field) must be
  // standard identifiers.
  if (tables_made && id_base >= ((max_can_id + 1) >> row.window_shift)) {
    error("attribute `%1%' in %2% is invalid value `%3%'", "IDBASE", common ? common->name() : std::string(), id_base);
  }

  row.name = candrv.name();
  row.location = candrv.location();
  context.views.make<candrv_view>().drivers.push_back(std::move(row));
}

}  // namespace vorlane::osek::directnm_candrv
