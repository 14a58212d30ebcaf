// The CANCOM object classes and the two COM module factories.
#include "modules/directnm_com/oil_cancom.hpp"

#include <set>

#include "modules/directnm_com/can_com_api_files.hpp"
#include "modules/directnm_com/can_com_files.hpp"
#include "modules/directnm_com/cancom_registration.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/osek_output.hpp"

namespace vorlane::osek::directnm_com {

void oil_cancom::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  snd_interval_ = com_number(get_attribute("SNDINTERVAL", "UINT32"));
  snd_stop_ = com_number(get_attribute("SNDSTOP", "UINT32"));
  init_interval_ = com_number(get_attribute("INITINTERVAL", "UINT32"));
  evnt_interval_ = com_number(get_attribute("EVNTINTERVAL", "UINT32"));
  rcv_queue_num_ = com_number(get_attribute("RCVQUEUENUM", "UINT32"));
  snd_queue_num_ = com_number(get_attribute("SNDQUEUENUM", "UINT32"));
}

std::shared_ptr<kernel_cfg::initial_block> oil_cancom::make_initial_block() {
  auto block = std::make_shared<inib>();
  block->set("name", name());
  return block;
}

namespace {

/// The value text of the parameter `attribute` of `o`, empty when it has none.
std::string parameter_text(const oil_cpu::object& o, const char* attribute) {
  const std::shared_ptr<oil_element> found = o.root()->find_element(o.qualified_name() + "." + attribute);
  const auto* p = dynamic_cast<const oil_cpu::parameter*>(found.get());
  return p != nullptr ? p->value() : std::string();
}

/// Whether `value` is a multiple of `divisor`; nothing is a multiple of 0.
bool is_multiple(std::uint32_t value, std::uint32_t divisor) { return divisor != 0 && value % divisor == 0; }

}  // namespace

std::shared_ptr<kernel_id::id_number> oil_cancom::make_id_number() {
  auto record = std::make_shared<idb>();
  record->set(name(), id());
  const oil_cpu* cpu = oil_cpu::cpu_of(this);
  VORLANE_INVARIANT(cpu != 0);
  const oil_cpu::object* common = nullptr;  // the last CANCOMMON object wins
  std::uint32_t main_cycle = 0;
  std::string receive_interrupt;
  std::uint32_t sent = 0;
  std::uint32_t received = 0;
  for (const auto& element : cpu->children()) {
    const auto* o = dynamic_cast<const oil_cpu::object*>(element.get());
    if (o == nullptr) continue;
    const std::string type = spec_name_of(*o);
    if (type == "CANCOMMON") {
      common = o;
      main_cycle = com_number(parameter_text(*o, "MAINCYCLE"));
      receive_interrupt = parameter_text(*o, "COMUSERCVINT");
    } else if (const auto* ipdu = dynamic_cast<const oil_ipdu*>(o)) {
      // Counted like the IPDU numbering and the tables count them: every
      // IPDU that is not sent is received, so the array sizes fit.
      ++(ipdu->direction() == 0 ? sent : received);
    }
  }
  record->num_canid_ = count_can_ids();
  record->num_snddata_ = sent;
  record->num_rcvdata_ = received;
  record->num_sndque_ = snd_queue_num_;
  if (rcv_queue_num_ == 1 && receive_interrupt == "TRUE")
    error("When `%1%' is `%2%', attribute `%3%' of `%4%'(%5%) cannot set `%6%'", "COMUSERCVINT", "TRUE",
          "RCVQUEUENUM", name(), "CANCOM", std::to_string(rcv_queue_num_));
  record->num_rcvque_ = rcv_queue_num_;
  // The timing values are checked as multiples of the main cycle.
  if (common == nullptr) error("no %1% object", "CANCOMMON");
  else if (main_cycle == 0)
    error("attribute `%1%' in %2% is invalid value `%3%'", "MAINCYCLE", common->name(),
          parameter_text(*common, "MAINCYCLE"));
  const char* const multiple = "attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'";
  if (!is_multiple(init_interval_, main_cycle)) error(multiple, "INITINTERVAL", "CANCOM", name(), "MAINCYCLE");
  record->ecu_init_time_ = init_interval_;
  if (!is_multiple(snd_stop_, main_cycle) || std::uint64_t{snd_stop_} < 2 * std::uint64_t{main_cycle})
    error(multiple, "SNDSTOP", "CANCOM", name(), "MAINCYCLE");
  record->time_sndstop_ = snd_stop_;
  record->snd_ivl_ = snd_interval_;
  if (!is_multiple(evnt_interval_, main_cycle)) error(multiple, "EVNTINTERVAL", "CANCOM", name(), "MAINCYCLE");
  record->evnt_itv_cntdata_ = evnt_interval_;
  record->main_cycle_ = main_cycle;
  record->use_rcvint_ = receive_interrupt == "TRUE" ? "CAN_TRUE" : "CAN_FALSE";
  return record;
}

std::uint32_t oil_cancom::count_can_ids() const {
  std::set<std::uint32_t> can_ids;
  const oil_cpu* cpu = oil_cpu::cpu_of(this);
  for (const auto& element : cpu->children())
    if (const auto* ipdu = dynamic_cast<const oil_ipdu*>(element.get())) can_ids.insert(ipdu->can_id());
  return static_cast<std::uint32_t>(can_ids.size());
}

std::string oil_cancom::def::type_name() const { return "CANCOM_TYPE"; }

bool oil_cancom::ref::must_resolve() const { return com_module_selected(); }

std::unique_ptr<oil_element> build_cancom_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancom::spec>(array, "CANCOM");
}

std::unique_ptr<oil_element> build_cancom_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancom::def>(array, "CANCOM_TYPE");
}

std::unique_ptr<oil_element> build_cancom_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancom>(array, "CANCOM");
}

void check_cancom(element_iterator first, element_iterator last) { assign_ids<oil_cancom>(first, last, 0, 255); }

std::shared_ptr<oil_cpu::ref_param> create_com_ref_param(const std::string& type_name) {
  if (type_name == "CANCOM_TYPE") return std::make_shared<oil_cancom::ref>();
  if (type_name == "IPDU_TYPE") return std::make_shared<oil_ipdu::ref>();
  if (type_name == "MESSAGE_TYPE") return std::make_shared<oil_message::ref>();
  if (type_name == "NETWORKMESSAGE_TYPE") return std::make_shared<oil_networkmessage::ref>();
  return nullptr;
}

// ---- can_com ----

osek_can_com_factory::osek_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main) {}

std::string osek_can_com_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_com_def.h"); }

std::string osek_can_com_factory::cfg_file_name() { return module_file_name("-directnm_canmw", "can_com_table.c"); }

std::shared_ptr<osek_kernel_id_base> osek_can_com_factory::create_def(const std::string& id_file) {
  return std::make_shared<osek_can_com_def>(id_file);
}

std::shared_ptr<osek_kernel_cfg_base> osek_can_com_factory::create_table_cfg(const std::string& cfg_file,
                                                                            const std::string& id_file) {
  return std::make_shared<osek_can_com_table_cfg>(cfg_file, id_file);
}

std::shared_ptr<const cfg_writer_list> osek_can_com_factory::cfg_writers() {
  static const auto list =
      std::make_shared<const cfg_writer_list>(cfg_writer_list{write_nothing_cfg, write_cancom_tables, write_nothing_cfg});
  return list;
}

std::shared_ptr<const id_writer_list> osek_can_com_factory::id_writers() {
  static const auto list = std::make_shared<const id_writer_list>(id_writer_list{write_cancom_defines});
  return list;
}

const builder_list& osek_can_com_factory::spec_builders() {
  static const builder_list list{build_cancom_spec};
  return list;
}

const builder_list& osek_can_com_factory::attr_def_builders() {
  static const builder_list list;
  return list;
}

const builder_list& osek_can_com_factory::ref_def_builders() {
  static const builder_list list{build_cancom_def};
  return list;
}

const builder_list& osek_can_com_factory::object_builders() {
  static const builder_list list{build_cancom_object};
  return list;
}

std::shared_ptr<oil_cpu::ref_param> osek_can_com_factory::create_ref_param(const std::string& type_name) {
  return create_com_ref_param(type_name);
}

const checker_list& osek_can_com_factory::checkers() {
  static const checker_list list{{checker_rank::cancom, check_cancom}};
  return list;
}

std::shared_ptr<cfg_base> osek_can_com_factory::create_extra_cfg(osek_kernel_cfg_base&) { return nullptr; }

bool osek_can_com_factory::is_selected(std::string& value) { return selected_by(cancom_options, value); }

void osek_can_com_factory::generate(const std::shared_ptr<oil_data>& data, const std::string&) {
  generate_module_files(*this, *data);
}

// ---- can_api ----

osek_can_com_api_factory::osek_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main) {}

std::string osek_can_com_api_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_com_api.h"); }

std::string osek_can_com_api_factory::cfg_file_name() {
  // "-canmw_indirectnm" is no accepted option word, so the default name is
  // always the one used.
  return module_file_name("-canmw_indirectnm", "can_com_api.c");
}

std::shared_ptr<osek_kernel_id_base> osek_can_com_api_factory::create_def(const std::string& id_file) {
  return std::make_shared<osek_can_com_api_def>(id_file);
}

std::shared_ptr<osek_kernel_cfg_base> osek_can_com_api_factory::create_table_cfg(const std::string& cfg_file,
                                                                                const std::string& id_file) {
  return std::make_shared<osek_can_com_api_cfg>(cfg_file, id_file);
}

std::shared_ptr<const cfg_writer_list> osek_can_com_api_factory::cfg_writers() {
  static const auto list = std::make_shared<const cfg_writer_list>(cfg_writer_list{write_api_buffers});
  return list;
}

std::shared_ptr<const id_writer_list> osek_can_com_api_factory::id_writers() {
  static const auto list =
      std::make_shared<const id_writer_list>(id_writer_list{write_nothing_id, write_api_union, write_nothing_id});
  return list;
}

const builder_list& osek_can_com_api_factory::spec_builders() {
  static const builder_list list{build_message_spec, build_ipdu_spec, build_networkmessage_spec};
  return list;
}

const builder_list& osek_can_com_api_factory::attr_def_builders() {
  static const builder_list list;
  return list;
}

const builder_list& osek_can_com_api_factory::ref_def_builders() {
  static const builder_list list{build_message_def, build_ipdu_def, build_networkmessage_def};
  return list;
}

const builder_list& osek_can_com_api_factory::object_builders() {
  static const builder_list list{build_message_object, build_ipdu_object, build_networkmessage_object};
  return list;
}

std::shared_ptr<oil_cpu::ref_param> osek_can_com_api_factory::create_ref_param(const std::string& type_name) {
  return create_com_ref_param(type_name);
}

const checker_list& osek_can_com_api_factory::checkers() {
  // check_ipdus numbers the IPDUs; the CAN identifier consistency check
  // joins it with the rest of the IPDU rules.
  static const checker_list list{{checker_rank::message, check_message},
                                 {checker_rank::ipdu, check_ipdus},
                                 {checker_rank::networkmessage, check_networkmessage}};
  return list;
}

std::shared_ptr<cfg_base> osek_can_com_api_factory::create_extra_cfg(osek_kernel_cfg_base&) { return nullptr; }

bool osek_can_com_api_factory::is_selected(std::string& value) { return selected_by(cancom_options, value); }

void osek_can_com_api_factory::generate(const std::shared_ptr<oil_data>& data, const std::string&) {
  generate_module_files(*this, *data);
}

// ---- creators ----

std::shared_ptr<osek_sub_factory> create_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_com_factory>(main);
}

std::shared_ptr<osek_sub_factory> create_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_com_api_factory>(main);
}

}  // namespace vorlane::osek::directnm_com
