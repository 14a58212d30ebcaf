// The MESSAGE and NETWORKMESSAGE objects, their numbering and the links
// through their references.
#include "modules/directnm_com/oil_message.hpp"

#include "modules/directnm_com/oil_ipdu.hpp"

namespace vorlane::osek::directnm_com {

// The builds copy the numbers and check only that a reference is written, since the object it
// names may come later in the list. Once the CPU is complete, check_network_messages resolves the
// references and stores plain pointers: a MESSAGE in its NETWORKMESSAGE, a NETWORKMESSAGE in its
// IPDU. The links own nothing, so they hold only as long as the CPU keeps its objects.
void oil_message::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  direction_ = get_enum("MESSAGEPROPERTY") == "SEND" ? com_direction::sent : com_direction::received;
  initial_value_ = get_uint32("INITIALVALUE");
  message_size_ = get_uint32("MESSAGESIZE");
  // The reference is checked here; its target is found through it once
  // every object is built.
  (void)get_reference_name("NETWORKMESSAGE", oil_networkmessage::reference_keyword);
}

void oil_networkmessage::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  bit_position_ = get_uint32("BITPOSITION");
  (void)get_reference_name("IPDU", oil_ipdu::reference_keyword);
}

void check_messages(oil_cpu& cpu) {
  assign_ids(cpu.children().cbegin(), cpu.children().cend(), oil_message::keyword, 0, 255);
}

void check_network_messages(oil_cpu& cpu) {
  const oil_cpu::element_list& objects = cpu.children();
  assign_ids(objects.cbegin(), objects.cend(), oil_networkmessage::keyword, 0, 255);
  // Clearing needs a pass of its own: a reference may point forward or backward in the list, so
  // clearing while linking could erase a link just made.
  for (const std::shared_ptr<oil_element>& child : objects) {
    if (auto* nm = object_of_type<oil_networkmessage>(child.get())) nm->set_message(nullptr);
    if (auto* ipdu = object_of_type<oil_ipdu>(child.get())) ipdu->clear_network_messages();
  }
  for (const std::shared_ptr<oil_element>& child : objects) {
    if (const auto* message = object_of_type<const oil_message>(child.get())) {
      const std::shared_ptr<oil_cpu::object> target =
          message->get_reference_target("NETWORKMESSAGE", oil_networkmessage::reference_keyword);
      auto* nm = object_of_type<oil_networkmessage>(target.get());
      // The first MESSAGE in list order wins: if A and then B name the same NETWORKMESSAGE, it
      // keeps A and B is passed over silently.
      if (nm != nullptr && nm->message() == nullptr) nm->set_message(message);
    } else if (const auto* nm = object_of_type<const oil_networkmessage>(child.get())) {
      const std::shared_ptr<oil_cpu::object> target = nm->get_reference_target("IPDU", oil_ipdu::reference_keyword);
      if (auto* ipdu = object_of_type<oil_ipdu>(target.get())) ipdu->add_network_message(nm);
    }
  }
}

}  // namespace vorlane::osek::directnm_com
