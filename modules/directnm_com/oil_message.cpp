// The MESSAGE and NETWORKMESSAGE object classes, builders and numbering.
#include "modules/directnm_com/oil_message.hpp"

#include "modules/directnm_com/oil_ipdu.hpp"

namespace vorlane::osek::directnm_com {

std::string oil_message::def::type_name() const { return "MESSAGE_TYPE"; }

bool oil_message::ref::must_resolve() const { return com_module_selected(*this); }

std::string oil_networkmessage::def::type_name() const { return "NETWORKMESSAGE_TYPE"; }

bool oil_networkmessage::ref::must_resolve() const { return com_module_selected(*this); }

std::unique_ptr<oil_element> build_message_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_message::spec>(array, "MESSAGE");
}

std::unique_ptr<oil_element> build_message_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_message::def>(array, "MESSAGE_TYPE");
}

std::unique_ptr<oil_element> build_message_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_message>(array, "MESSAGE");
}

std::unique_ptr<oil_element> build_networkmessage_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_networkmessage::spec>(array, "NETWORKMESSAGE");
}

std::unique_ptr<oil_element> build_networkmessage_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_networkmessage::def>(array, "NETWORKMESSAGE_TYPE");
}

std::unique_ptr<oil_element> build_networkmessage_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_networkmessage>(array, "NETWORKMESSAGE");
}

void check_message(element_iterator first, element_iterator last) { assign_ids<oil_message>(first, last, 0, 255); }

void check_networkmessage(element_iterator first, element_iterator last) {
  assign_ids<oil_networkmessage>(first, last, 0, 255);
}

}  // namespace vorlane::osek::directnm_com
