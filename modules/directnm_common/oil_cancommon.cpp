// The CAN common module's object classes, builders, checker and factory.
#include "modules/directnm_common/oil_cancommon.hpp"

#include "modules/directnm_common/cancommon_registration.hpp"

namespace vorlane::osek::directnm_common {

std::string oil_cancommon::def::type_name() const { return "CANCOMMON_TYPE"; }

bool oil_cancommon::ref::must_resolve() const { return any_option(cancommon_options); }

std::unique_ptr<oil_element> build_cancommon_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancommon::spec>(array, "CANCOMMON");
}

std::unique_ptr<oil_element> build_cancommon_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancommon::def>(array, "CANCOMMON_TYPE");
}

std::unique_ptr<oil_element> build_cancommon_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancommon>(array, "CANCOMMON");
}

void check_cancommon(element_iterator first, element_iterator last) {
  assign_ids<oil_cancommon>(first, last, 0, 255);
}

osek_can_common_factory::osek_can_common_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main) {}

std::string osek_can_common_factory::id_file_name() { return std::string(); }

std::string osek_can_common_factory::cfg_file_name() { return std::string(); }

std::shared_ptr<osek_kernel_id_base> osek_can_common_factory::create_def(const std::string&) { return nullptr; }

std::shared_ptr<osek_kernel_cfg_base> osek_can_common_factory::create_table_cfg(const std::string&, const std::string&) {
  return nullptr;
}

std::shared_ptr<const cfg_writer_list> osek_can_common_factory::cfg_writers() { return nullptr; }

std::shared_ptr<const id_writer_list> osek_can_common_factory::id_writers() { return nullptr; }

const builder_list& osek_can_common_factory::spec_builders() {
  static const builder_list list{build_cancommon_spec};
  return list;
}

const builder_list& osek_can_common_factory::attr_def_builders() {
  static const builder_list list;
  return list;
}

const builder_list& osek_can_common_factory::ref_def_builders() {
  static const builder_list list{build_cancommon_def};
  return list;
}

const builder_list& osek_can_common_factory::object_builders() {
  static const builder_list list{build_cancommon_object};
  return list;
}

std::shared_ptr<oil_cpu::ref_param> osek_can_common_factory::create_ref_param(const std::string& type_name) {
  if (type_name == "CANCOMMON_TYPE") return std::make_shared<oil_cancommon::ref>();
  return nullptr;
}

const checker_list& osek_can_common_factory::checkers() {
  static const checker_list list{{checker_rank::cancommon, check_cancommon}};
  return list;
}

std::shared_ptr<cfg_base> osek_can_common_factory::create_extra_cfg(osek_kernel_cfg_base&) { return nullptr; }

bool osek_can_common_factory::is_selected(std::string& value) {
  return selected_by(cancommon_options, value);
}

void osek_can_common_factory::generate(const std::shared_ptr<oil_data>&, const std::string&) {
  // The common settings have no file of their own: the other modules read
  // the CANCOMMON object from the model.
}

std::shared_ptr<osek_sub_factory> create_cancommon_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_common_factory>(main);
}

}  // namespace vorlane::osek::directnm_common
