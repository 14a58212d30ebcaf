// A fixed-size, zero-filled array for hash tables. A small table is taken
// from calloc, so that it starts as untouched zero pages instead of being
// written over once before use; a large one (256 KiB and up) is a mapping
// of its own with all its pages made present in one call, since its slots
// are written all over it and every page would otherwise be faulted in one
// by one.
#ifndef VORLANE_ZEROED_ARRAY_HPP
#define VORLANE_ZEROED_ARRAY_HPP

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace vorlane {

/// A zero-filled array of trivially copyable T (all-zero bytes being a
/// valid T) that does not change its size.
template <class T>
class zeroed_array {
public:
  /// `size` entries, every byte zero.
  explicit zeroed_array(std::size_t size) : data_(nullptr), size_(size), mapped_(false) {
    const std::size_t bytes = size * sizeof(T);
    if (bytes >= mapped_bytes) {
      void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
      if (p != MAP_FAILED) {
        data_ = static_cast<T*>(p);
        mapped_ = true;
        return;
      }
    }
    data_ = static_cast<T*>(std::calloc(size, sizeof(T)));
    if (data_ == nullptr) throw std::bad_alloc();
  }
  zeroed_array(const zeroed_array&) = delete;
  zeroed_array& operator=(const zeroed_array&) = delete;
  /// Gives the memory back.
  ~zeroed_array() {
    if (mapped_)
      ::munmap(data_, size_ * sizeof(T));
    else
      std::free(data_);
  }
  /// Exchanges the entries with those of `other`.
  void swap(zeroed_array& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(mapped_, other.mapped_);
  }
  /// The entry at `i`, which must be below size().
  T& operator[](std::size_t i) { return data_[i]; }
  /// The entry at `i`, which must be below size().
  const T& operator[](std::size_t i) const { return data_[i]; }
  /// The number of entries.
  std::size_t size() const { return size_; }

private:
  /// Tables from this size on are mappings of their own.
  static constexpr std::size_t mapped_bytes = std::size_t(256) << 10;
  T* data_;           ///< the entries
  std::size_t size_;  ///< their number
  bool mapped_;       ///< data_ is a mapping of its own, otherwise from calloc
};

}  // namespace vorlane

#endif
