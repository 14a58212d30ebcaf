// The IPDU object classes and builders.
#include "modules/directnm_com/oil_ipdu.hpp"

#include <vector>

#include "modules/directnm_com/cancom_registration.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek::directnm_com {

bool com_module_selected(const oil_element& element) { return any_option(element, cancom_options); }

void oil_ipdu::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  direction_ = get_enum("IPDUPROPERTY") == "SENT" ? 0 : 1;
}

void check_ipdus(element_iterator first, element_iterator last) {
  std::vector<oil_ipdu*> sent;
  std::vector<oil_ipdu*> received;
  for (element_iterator it = first; it != last; ++it)
    if (auto* ipdu = dynamic_cast<oil_ipdu*>(it->get())) (ipdu->direction() == 0 ? sent : received).push_back(ipdu);
  long id = 0;
  for (oil_ipdu* ipdu : sent) ipdu->set_id(id++);
  id = 0;
  for (oil_ipdu* ipdu : received) ipdu->set_id(id++);
}

std::string oil_ipdu::def::type_name() const { return "IPDU_TYPE"; }

bool oil_ipdu::ref::must_resolve() const { return com_module_selected(*this); }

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
