// The allocator of the model's elements: blocks cut one after the other from
// chunks of the heap that are never given back. A model is kept until the
// process ends (the driver hands it over to the end of the process), so an
// element costs its size and one pointer step instead of a heap block of its
// own; giving back does nothing. Builds with AddressSanitizer take every
// element from the heap, so that their leak and use-after-free checks see
// each one.
#ifndef VORLANE_OSEK_MODEL_ALLOCATOR_HPP
#define VORLANE_OSEK_MODEL_ALLOCATOR_HPP

#include <cstddef>
#include <memory>
#include <new>

#include "vorlane/sanitizer.hpp"

#if defined(VORLANE_ADDRESS_SANITIZER)
#define VORLANE_MODEL_ON_HEAP 1
#endif

namespace vorlane {
namespace osek {

/// The chunks the model's elements are cut from.
class model_memory {
public:
  /// `size` bytes aligned to 8, never given back.
  static void* take(std::size_t size) {
    size = (size + 7) & ~std::size_t(7);
    state& s = current();
    if (size > s.left_) {
      // A block larger than a quarter chunk gets one of its own, so that the
      // rest of the current chunk is not lost for it.
      if (size > chunk_size / 4) return new_block(size);
      s.next_ = static_cast<char*>(new_chunk(chunk_size));
      s.left_ = chunk_size;
    }
    void* block = s.next_;
    s.next_ += size;
    s.left_ -= size;
    return block;
  }

private:
  /// 64 KiB: the size of the heap chunks a released parse tree leaves, so
  /// that those serve the model built after it.
  static constexpr std::size_t chunk_size = std::size_t(64) << 10;  ///< bytes of one chunk
  /// A chunk of `size` bytes from the heap, its pages made present in one
  /// call (most are new pages at the top of the heap).
  static void* new_chunk(std::size_t size);
  /// A block of `size` bytes from the heap, kept to the end of the process
  /// (listed, so that a memory checker sees it reachable after an error
  /// unwound the model).
  static void* new_block(std::size_t size);
  /// The chunk being cut.
  struct state {
    char* next_ = nullptr;  ///< the next free byte
    std::size_t left_ = 0;  ///< bytes left behind next_
  };
  /// The process's one state.
  static state& current() {
    static state s;
    return s;
  }
};

/// A standard allocator over `Memory` (a class with a static take(bytes)
/// returning blocks aligned to 8 that are never given back): model_memory
/// for the elements, the lasting tree storage for the parameters;
/// deallocate does nothing.
template <class T, class Memory = model_memory>
struct model_allocator {
  using value_type = T;
  model_allocator() = default;
  template <class U>
  model_allocator(const model_allocator<U, Memory>&) {}
  /// Room for `n` values of T.
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= 8, "model blocks are aligned to 8 bytes");
    return static_cast<T*>(Memory::take(n * sizeof(T)));
  }
  /// Nothing: the model's memory lasts to the end of the process.
  void deallocate(T*, std::size_t) {}
  template <class U>
  bool operator==(const model_allocator<U, Memory>&) const { return true; }
  template <class U>
  bool operator!=(const model_allocator<U, Memory>&) const { return false; }
};

/// A new T of the model: from model_allocator over `Memory`, or from the
/// heap in builds whose memory checker must see every element released.
template <class T, class Memory = model_memory>
std::shared_ptr<T> make_model_element() {
#if defined(VORLANE_MODEL_ON_HEAP)
  return std::make_shared<T>();
#else
  return std::allocate_shared<T>(model_allocator<T, Memory>());
#endif
}

}  // namespace osek
}  // namespace vorlane

#endif
