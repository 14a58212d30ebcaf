// The CAN NM module's object classes, builders, checker and factory.
#include "modules/directnm_nm/oil_cannm.hpp"

#include "modules/directnm_nm/cannm_registration.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek::directnm_nm {

std::string oil_cannm::def::type_name() const { return "CANNM_TYPE"; }

bool oil_cannm::ref::must_resolve() const { return any_option(*this, cannm_options); }

std::unique_ptr<oil_element> build_cannm_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_cannm::spec>(array, "CANNM");
}

std::unique_ptr<oil_element> build_cannm_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_cannm::def>(array, "CANNM_TYPE");
}

std::unique_ptr<oil_element> build_cannm_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_cannm>(array, "CANNM");
}

void check_cannm(element_iterator first, element_iterator last) {
  assign_ids<oil_cannm>(first, last, 0, 255);
}

osek_can_nm_factory::osek_can_nm_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main, cannm_contribution) {}

std::string osek_can_nm_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_nm_def.h"); }

std::shared_ptr<osek_sub_factory> create_cannm_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_nm_factory>(main);
}

}  // namespace vorlane::osek::directnm_nm
