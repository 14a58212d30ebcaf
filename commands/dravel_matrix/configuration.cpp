// Reading a configuration through dravel's own phases, without its module
// files, and the adapter that turns the modules' views into the CAN matrix.
#include "commands/dravel_matrix/configuration.hpp"

#include <utility>

#include "modules/directnm_candrv/candrv_view.hpp"
#include "modules/directnm_com/com_view.hpp"
#include "modules/directnm_common/cancommon_view.hpp"
#include "modules/directnm_nm/cannm_view.hpp"
#include "vorlane/cmdline.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::matrix {

// Runs dravel's configuration phases and copies what the modules found into the plain CAN matrix.
// load_configuration keeps the finished run inside loaded_configuration; matrix_from_model then
// looks up each module's view in that run and hands it to ipdu_of, fill_nm or fill_driver. A view
// that is not found leaves its part of the matrix at the defaults, so users of the matrix must
// look at the present flags or for an empty IPDU list.
loaded_configuration::loaded_configuration() = default;
loaded_configuration::~loaded_configuration() = default;
loaded_configuration::loaded_configuration(loaded_configuration&&) noexcept = default;
loaded_configuration& loaded_configuration::operator=(loaded_configuration&&) noexcept = default;

std::optional<loaded_configuration> load_configuration(const std::vector<std::string>& args) {
  // The first element stands for the program name, as in main. The other pointers borrow from
  // args, which must stay unchanged during the run.
  std::vector<const char*> argv{"dravel"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  configuration_output output;
  loaded_configuration loaded;
  loaded.run = run_configuration(static_cast<int>(argv.size()), argv.data(), output);
  if (!loaded.run) return std::nullopt;  // the usage text was printed
  return loaded;
}

namespace {

namespace com = osek::directnm_com;
namespace drv = osek::directnm_candrv;
namespace cmn = osek::directnm_common;
namespace nm = osek::directnm_nm;

matrix_ipdu ipdu_of(const com::com_ipdu& ipdu) {
  matrix_ipdu row;
  row.name = ipdu.name;
  row.at = ipdu.location;
  row.sent = ipdu.direction == com::com_direction::sent;
  row.number = ipdu.number;
  row.can_id = ipdu.can_id;
  row.data_id_format = ipdu.format == com::com_message_format::data_id;
  row.data_id = ipdu.data_id;
  row.size_in_bits = ipdu.size_in_bits;
  // The cast carries over the bare number, so both enumerations must list their modes in the same
  // order; reordering one would change modes without a compile error.
  row.mode = static_cast<transmission_mode>(ipdu.mode);
  row.time_period = ipdu.time_period;
  row.time_offset = ipdu.time_offset;
  row.use_snd_interval = ipdu.use_snd_interval;
  row.timeout = ipdu.timeout;
  row.first_timeout = ipdu.first_timeout;
  // These numbers serve as indexes into data_length_rule_names, so the order of the enumerators
  // has to match that table.
  row.dlc_size_over = static_cast<unsigned>(ipdu.dlc_size_over);
  row.dlc_size_under = static_cast<unsigned>(ipdu.dlc_size_under);
  for (const com::com_field& field : ipdu.fields) {
    matrix_signal signal;
    signal.name = field.message;
    signal.network_message = field.network_message;
    signal.position = field.bit_position;
    signal.size = field.size;
    // Cut to the field's width: 0x1FF in an 8-bit field becomes 0xFF.
    signal.initial_value = low_bits(field.initial_value, field.size);
    signal.message_at = field.message_location;
    signal.network_message_at = field.network_message_location;
    row.signals.push_back(std::move(signal));
  }
  // The image is the one the COM module holds, not one worked out by image_of from the signals
  // above.
  row.image = ipdu.image;
  return row;
}

void fill_nm(const cmn::cancommon_view& common, const nm::cannm_view* nodes, matrix_nm& out) {
  if (!common.present) return;
  out.present = true;
  out.at = common.location;
  out.window_mask = common.window_mask;
  out.shift = common.window_shift;
  out.base = common.nm_id_base;
  out.source_id = common.source_id;
  out.own_id = common.node_nm_id;
  // The DLC comes from the first node; without a view or a node the default of 8 stays.
  if (nodes != nullptr && !nodes->nodes.empty()) out.dlc = nodes->nodes.front().numbers.dlc;
}

void fill_driver(const drv::candrv_view& view, matrix_driver& driver) {
  if (view.drivers.empty()) return;
  // Only the first driver is taken over.
  const drv::candrv_settings& candrv = view.drivers.front();
  driver.present = true;
  driver.name = candrv.name;
  driver.at = candrv.location;
  driver.receive_ids = candrv.rcvcanid;
  driver.polling = candrv.use_pol_rcv;
  driver.local_mask = candrv.local_mask;
  // Slots 0 to 10 receive COM identifiers when polling, 11 to 13 send, 14
  // and 15 receive the NM window; identifiers without a slot go through the
  // COM ASU table.
  constexpr std::size_t com_slots = 11;
  // The counter is shared by both loops, so the second goes on where the first stopped: three
  // identifiers when polling fill slots 0 to 2 and leave 3 to 10 unused. Without polling all
  // eleven are unused.
  std::size_t slot = 0;
  if (driver.polling)
    for (; slot < com_slots && slot < driver.receive_ids.size(); ++slot)
      driver.slots[slot] = {slot_use::com_receive, driver.receive_ids[slot]};
  for (; slot < com_slots; ++slot) driver.slots[slot] = {slot_use::unused, 0};
  driver.slots[11] = {slot_use::nm_send, 0};
  driver.slots[12] = {slot_use::com_send, 0};
  driver.slots[13] = {slot_use::reserve_send, 0};
  driver.slots[14] = {slot_use::nm_receive, candrv.nm_base};
  driver.slots[15] = {slot_use::nm_receive, candrv.nm_base};
  // The test keeps begin() + 11 from running past the end of a shorter list. With 13 identifiers
  // when polling, the last two go into asu_com; without polling, the whole list does.
  if (!(driver.polling && driver.receive_ids.size() <= com_slots))
    driver.asu_com.assign(driver.receive_ids.begin() + (driver.polling ? com_slots : 0), driver.receive_ids.end());
}

}  // namespace

can_matrix matrix_from_model(const loaded_configuration& configuration) {
  can_matrix matrix;
  if (!configuration.run) return matrix;
  const configuration_run& run = *configuration.run;
  matrix.node = run.cpu().name();
  matrix.node_at = run.cpu().location();
  const osek::module_views& views = run.views();
  // The order of the view is kept, and access_check_source numbers the IPDUs by it.
  if (const com::com_view* com_view = views.find<com::com_view>())
    for (const com::com_ipdu& ipdu : com_view->ipdus) matrix.ipdus.push_back(ipdu_of(ipdu));
  // The NM part depends on these options as well as on the view; without either option it stays
  // marked as not present. The second view may be null, which fill_nm allows for.
  if (run.options().has_any_option({"-directnm_canmw", "-directnm_cannm"}))
    if (const cmn::cancommon_view* common = views.find<cmn::cancommon_view>())
      fill_nm(*common, views.find<nm::cannm_view>(), matrix.nm);
  if (const drv::candrv_view* driver = views.find<drv::candrv_view>()) fill_driver(*driver, matrix.driver);
  return matrix;
}

}  // namespace vorlane::matrix
