// The CAN driver module's object classes, builders, checker and factory.
#include "modules/directnm_candrv/oil_candrv.hpp"

#include "modules/directnm_candrv/candrv_registration.hpp"

namespace vorlane::osek::directnm_candrv {

std::string oil_candrv::def::type_name() const { return "CANDRV_TYPE"; }

bool oil_candrv::ref::must_resolve() const { return any_option(candrv_options); }

std::unique_ptr<oil_element> build_candrv_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_candrv::spec>(array, "CANDRV");
}

std::unique_ptr<oil_element> build_candrv_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_candrv::def>(array, "CANDRV_TYPE");
}

std::unique_ptr<oil_element> build_candrv_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_candrv>(array, "CANDRV");
}

void check_candrv_rcvcanid(element_iterator first, element_iterator last) {
  assign_ids<oil_candrv>(first, last, 0, 255);
}

osek_candrv_factory::osek_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main) {}

std::string osek_candrv_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_drv_def.h"); }

std::string osek_candrv_factory::cfg_file_name() { return module_file_name("-directnm_canmw", "can_drv_table.c"); }

std::shared_ptr<osek_kernel_id_base> osek_candrv_factory::create_def(const std::string&) { return nullptr; }

std::shared_ptr<osek_kernel_cfg_base> osek_candrv_factory::create_table_cfg(const std::string&, const std::string&) {
  return nullptr;
}

std::shared_ptr<const cfg_writer_list> osek_candrv_factory::cfg_writers() { return nullptr; }

std::shared_ptr<const id_writer_list> osek_candrv_factory::id_writers() { return nullptr; }

const builder_list& osek_candrv_factory::spec_builders() {
  static const builder_list list{build_candrv_spec};
  return list;
}

const builder_list& osek_candrv_factory::attr_def_builders() {
  static const builder_list list;
  return list;
}

const builder_list& osek_candrv_factory::ref_def_builders() {
  static const builder_list list{build_candrv_def};
  return list;
}

const builder_list& osek_candrv_factory::object_builders() {
  static const builder_list list{build_candrv_object};
  return list;
}

std::shared_ptr<oil_cpu::ref_param> osek_candrv_factory::create_ref_param(const std::string& type_name) {
  if (type_name == "CANDRV_TYPE") return std::make_shared<oil_candrv::ref>();
  return nullptr;
}

const checker_list& osek_candrv_factory::checkers() {
  static const checker_list list{{checker_rank::candrv, check_candrv_rcvcanid}};
  return list;
}

std::shared_ptr<cfg_base> osek_candrv_factory::create_extra_cfg(osek_kernel_cfg_base&) { return nullptr; }

bool osek_candrv_factory::is_selected(std::string& value) {
  return selected_by(candrv_options, value);
}

void osek_candrv_factory::generate(const std::shared_ptr<oil_data>&, const std::string&) {
  // can_drv_def.h and can_drv_table.c are written here once the driver's
  // header and source generators exist; until then nothing is written.
}

std::shared_ptr<osek_sub_factory> create_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_candrv_factory>(main);
}

}  // namespace vorlane::osek::directnm_candrv
