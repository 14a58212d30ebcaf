// The CAN common module's object classes, builders, checker and factory.
#include "modules/directnm_common/oil_cancommon.hpp"

#include "modules/directnm_common/cancommon_registration.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek::directnm_common {

std::string oil_cancommon::def::type_name() const { return "CANCOMMON_TYPE"; }

bool oil_cancommon::ref::must_resolve() const { return any_option(*this, cancommon_options); }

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
    : osek_sub_factory(main, cancommon_contribution) {}

std::shared_ptr<osek_sub_factory> create_cancommon_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_common_factory>(main);
}

}  // namespace vorlane::osek::directnm_common
