// The CANCOM object classes and the two COM module factories.
#include "modules/directnm_com/oil_cancom.hpp"

#include "modules/directnm_com/cancom_registration.hpp"

namespace vorlane::osek::directnm_com {

std::string oil_cancom::def::type_name() const { return "CANCOM_TYPE"; }

bool oil_cancom::ref::must_resolve() const { return com_module_selected(*this); }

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

// ---- can_com ----

osek_can_com_factory::osek_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main, cancom_contribution) {}

std::string osek_can_com_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_com_def.h"); }

std::string osek_can_com_factory::cfg_file_name() { return module_file_name("-directnm_canmw", "can_com_table.c"); }

// ---- can_api ----

osek_can_com_api_factory::osek_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main, cancom_api_contribution) {}

std::string osek_can_com_api_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_com_api.h"); }

std::string osek_can_com_api_factory::cfg_file_name() {
  // "-canmw_indirectnm" is no accepted option word, so the default name is
  // always the one used.
  return module_file_name("-canmw_indirectnm", "can_com_api.c");
}

// ---- creators ----

std::shared_ptr<osek_sub_factory> create_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_com_factory>(main);
}

std::shared_ptr<osek_sub_factory> create_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_com_api_factory>(main);
}

}  // namespace vorlane::osek::directnm_com
