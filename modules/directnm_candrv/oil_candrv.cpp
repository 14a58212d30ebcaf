// The CAN driver module's object classes, builders, checker and factory.
#include "modules/directnm_candrv/oil_candrv.hpp"

#include "modules/directnm_candrv/candrv_registration.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek::directnm_candrv {

std::string oil_candrv::def::type_name() const { return "CANDRV_TYPE"; }

bool oil_candrv::ref::must_resolve() const { return any_option(*this, candrv_options); }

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
    : osek_sub_factory(main, candrv_contribution) {}

std::string osek_candrv_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_drv_def.h"); }

std::string osek_candrv_factory::cfg_file_name() { return module_file_name("-directnm_canmw", "can_drv_table.c"); }

std::shared_ptr<osek_sub_factory> create_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_candrv_factory>(main);
}

}  // namespace vorlane::osek::directnm_candrv
