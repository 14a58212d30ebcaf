// The NETWORKMESSAGE object class, builders and checker.
#include "modules/directnm_com/oil_networkmessage.hpp"

#include <unordered_map>
#include <vector>

#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "modules/directnm_common/object_cast.hpp"

namespace vorlane::osek::directnm_com {

using directnm_common::object_cast;

// Places a message in a frame: it holds a bit position and the name of an IPDU, and the checker
// turns such names into links. Build stores names only, since the objects are matched later over
// the whole range. The checker numbers the network messages, gives each its message and hands each
// IPDU its list of network messages, which the frame layout then reads. It must run before any
// IPDU record is made.
void oil_networkmessage::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  bit_position_ = get_uint32("BITPOSITION");
  ipdu_ = get_reference_name("IPDU", "IPDU_TYPE");
}

std::shared_ptr<kernel_cfg::initial_block> oil_networkmessage::make_initial_block() {
  if (!block_) {
    block_ = std::make_shared<inib>();
    block_->set("name", name());
  }
  return block_;
}

// Asks for id() on the first call only, so the numbering in check_networkmessage has to be done by
// then.
std::shared_ptr<kernel_id::id_number> oil_networkmessage::make_id_number() {
  if (!record_) {
    record_ = std::make_shared<idb>();
    record_->set(name(), id());
  }
  return record_;
}

std::string oil_networkmessage::def::type_name() const { return "NETWORKMESSAGE_TYPE"; }

bool oil_networkmessage::ref::must_resolve() const { return com_module_selected(*this); }

std::shared_ptr<oil_element> build_networkmessage_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_networkmessage::spec>(array, "NETWORKMESSAGE");
}

std::shared_ptr<oil_element> build_networkmessage_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_networkmessage::def>(array, "NETWORKMESSAGE_TYPE");
}

std::shared_ptr<oil_element> build_networkmessage_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_networkmessage>(array, "NETWORKMESSAGE");
}

// Works in separate passes because a message may stand before the network message it names, and an
// IPDU before its fields. The links are plain pointers without ownership, so the objects have to
// outlive them.
void check_networkmessage(element_iterator first, element_iterator last) {
  assign_ids<oil_networkmessage>(first, last, 0, 255);
  // Object names are unique in a CPU, so a name map finds the one object a
  // name can mean.
  std::unordered_map<std::string, oil_networkmessage*> by_name;
  for (element_iterator it = first; it != last; ++it)
    if (auto* nm = object_cast<oil_networkmessage>(it->get())) {
      // Clears the link of an earlier run; otherwise the null test below would keep the old
      // message.
      nm->set_message(nullptr);
      by_name.emplace(nm->name(), nm);
    }
  std::unordered_map<std::string, std::vector<const oil_networkmessage*>> by_ipdu;
  for (element_iterator it = first; it != last; ++it) {
    if (const auto* message = object_cast<const oil_message>(it->get())) {
      auto found = by_name.find(message->network_message());
      // The first message in object order wins: if A and B both name N, N keeps A. A name that
      // matches no network message is passed over here without a report.
      if (found != by_name.end() && found->second->message() == nullptr) found->second->set_message(message);
    } else if (const auto* nm = object_cast<const oil_networkmessage>(it->get())) {
      by_ipdu[nm->ipdu()].push_back(nm);
    }
  }
  for (element_iterator it = first; it != last; ++it)
    if (auto* ipdu = object_cast<oil_ipdu>(it->get())) {
      auto found = by_ipdu.find(ipdu->name());
      // An IPDU that nobody names gets an empty list, which also replaces one from an earlier run.
      // Moving the group out is possible because names are unique, so no second IPDU will ask for
      // it.
      ipdu->set_fields(found == by_ipdu.end() ? std::vector<const oil_networkmessage*>() : std::move(found->second));
    }
}

}  // namespace vorlane::osek::directnm_com
