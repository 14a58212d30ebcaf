// The CANCOM object classes and the two COM module factories.
#include "modules/directnm_com/oil_cancom.hpp"

#include "modules/directnm_com/cancom_registration.hpp"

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

std::shared_ptr<osek_kernel_id_base> osek_can_com_factory::create_def(const std::string&) { return nullptr; }

std::shared_ptr<osek_kernel_cfg_base> osek_can_com_factory::create_table_cfg(const std::string&, const std::string&) {
  return nullptr;
}

std::shared_ptr<const cfg_writer_list> osek_can_com_factory::cfg_writers() { return nullptr; }

std::shared_ptr<const id_writer_list> osek_can_com_factory::id_writers() { return nullptr; }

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

void osek_can_com_factory::generate(const std::shared_ptr<oil_data>&, const std::string&) {
  // can_com_def.h and then can_com_table.c are written here once the COM
  // header and source generators exist; until then nothing is written.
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

std::shared_ptr<osek_kernel_id_base> osek_can_com_api_factory::create_def(const std::string&) { return nullptr; }

std::shared_ptr<osek_kernel_cfg_base> osek_can_com_api_factory::create_table_cfg(const std::string&,
                                                                                const std::string&) {
  return nullptr;
}

std::shared_ptr<const cfg_writer_list> osek_can_com_api_factory::cfg_writers() { return nullptr; }

std::shared_ptr<const id_writer_list> osek_can_com_api_factory::id_writers() { return nullptr; }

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

void osek_can_com_api_factory::generate(const std::shared_ptr<oil_data>&, const std::string&) {
  // can_com_api.h and then can_com_api.c are written here once the COM API
  // header and source generators exist; until then nothing is written.
}

// ---- creators ----

std::shared_ptr<osek_sub_factory> create_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_com_factory>(main);
}

std::shared_ptr<osek_sub_factory> create_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_com_api_factory>(main);
}

}  // namespace vorlane::osek::directnm_com
