// The table behind the name index: a tree of names in which every node
// stands for one qualified name and is reached from its parent node by one
// interned name. Open addressing over (parent, name) keys, grown at three
// quarters full.
#ifndef VORLANE_OSEK_NAME_NODES_HPP
#define VORLANE_OSEK_NAME_NODES_HPP

#include <cstddef>
#include <cstdint>

#include "vorlane/zeroed_array.hpp"

namespace vorlane {
namespace osek {

/// The nodes of a name tree. Node 0 is the root; the others are numbered
/// 1, 2, ... in the order they are added.
class name_nodes {
public:
  /// The child of `parent` reached by the name number `name`, 0 for none.
  std::uint32_t child(std::uint32_t parent, std::uint32_t name) const {
    const slot& s = slots_[slot_of(parent, name)];
    return s.node_;
  }
  /// The child of `parent` reached by `name`, added (numbered count()) when
  /// there is none yet.
  std::uint32_t add_child(std::uint32_t parent, std::uint32_t name) {
    const std::size_t i = slot_of(parent, name);
    if (slots_[i].node_ != 0) return slots_[i].node_;
    const std::uint32_t node = count_++;
    slots_[i] = slot{parent, name, node};
    if (std::size_t(count_) * 4 > slots_.size() * 3) grow();
    return node;
  }
  /// The number of nodes, the root included.
  std::uint32_t count() const { return count_; }

private:
  /// One slot: the key (parent node, name number) and the node it leads
  /// to; node 0 (the root) is never a child, so 0 marks a free slot.
  struct slot {
    std::uint32_t parent_;  ///< the parent node
    std::uint32_t name_;    ///< the name number
    std::uint32_t node_;    ///< the child node, 0 for a free slot
  };
  /// The slot of (parent, name): the one holding it, or the free one where it goes.
  std::size_t slot_of(std::uint32_t parent, std::uint32_t name) const {
    // The key's two halves are mixed so that the children of different
    // parents under one name spread over the table.
    std::uint64_t h = (static_cast<std::uint64_t>(parent) << 32) | name;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(h) & mask;
    while (slots_[i].node_ != 0 && (slots_[i].parent_ != parent || slots_[i].name_ != name)) i = (i + 1) & mask;
    return i;
  }
  /// Twice the slots, every key placed anew.
  void grow() {
    zeroed_array<slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (std::size_t k = 0; k < old.size(); ++k) {
      if (old[k].node_ != 0) slots_[slot_of(old[k].parent_, old[k].name_)] = old[k];
    }
  }
  zeroed_array<slot> slots_{256};  ///< a power of two
  std::uint32_t count_ = 1;        ///< nodes, the root included
};

}  // namespace osek
}  // namespace vorlane

#endif
