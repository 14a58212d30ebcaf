// The IPDU object classes and builders.
#include "modules/directnm_com/oil_ipdu.hpp"

#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_com {

bool com_module_selected() { return any_option({"-directnm_canmw", "-directnm_cancom"}); }

std::string oil_ipdu::def::type_name() const { return "IPDU_TYPE"; }

bool oil_ipdu::ref::must_resolve() const { return com_module_selected(); }

std::unique_ptr<oil_element> build_ipdu_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_ipdu::spec>(array, "IPDU");
}

std::unique_ptr<oil_element> build_ipdu_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_ipdu::def>(array, "IPDU_TYPE");
}

std::unique_ptr<oil_element> build_ipdu_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_ipdu>(array, "IPDU");
}

}  // namespace vorlane::osek::directnm_com
