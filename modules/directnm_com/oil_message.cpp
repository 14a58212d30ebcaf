// The MESSAGE object class, builders and numbering checker.
#include "modules/directnm_com/oil_message.hpp"

#include "modules/directnm_com/oil_ipdu.hpp"

namespace vorlane::osek::directnm_com {

// Reads the size, initial value and direction of one application field and keeps the name of the
// network message that places it. That name stays plain text here; check_networkmessage later
// looks it up and links the two objects. Both records are made on the first request and then
// reused, so numbering has to come before the header record is asked for.
void oil_message::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  direction_ = get_enum("MESSAGEPROPERTY") == "SEND" ? 0 : 1;
  initial_value_ = get_uint32("INITIALVALUE");
  // A MESSAGESIZE of 0 is reported when the member list is made
  // (com_layout.cpp).
  message_size_ = get_uint32("MESSAGESIZE");
  network_message_ = get_reference_name("NETWORKMESSAGE", "NETWORKMESSAGE_TYPE");
}

std::shared_ptr<kernel_cfg::initial_block> oil_message::make_initial_block() {
  if (!block_) {
    block_ = std::make_shared<inib>();
    block_->set("name", name());
  }
  return block_;
}

// The header record takes the number that id() has at the first call; numbering the object again
// afterwards would leave the record with the old one.
std::shared_ptr<kernel_id::id_number> oil_message::make_id_number() {
  if (!record_) {
    record_ = std::make_shared<idb>();
    record_->set(name(), id());
  }
  return record_;
}

std::string oil_message::def::type_name() const { return "MESSAGE_TYPE"; }

bool oil_message::ref::must_resolve() const { return com_module_selected(*this); }

std::shared_ptr<oil_element> build_message_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_message::spec>(array, "MESSAGE");
}

std::shared_ptr<oil_element> build_message_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_message::def>(array, "MESSAGE_TYPE");
}

std::shared_ptr<oil_element> build_message_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_message>(array, "MESSAGE");
}

// The numbers run across both directions together, unlike those of the IPDUs, which restart for
// received frames.
void check_message(element_iterator first, element_iterator last) { assign_ids<oil_message>(first, last, 0, 255); }

}  // namespace vorlane::osek::directnm_com
