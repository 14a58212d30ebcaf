// A fixed-size, zero-filled array for large hash tables: mapped with huge
// pages where the system offers them, so that entries reached at random
// cost fewer page-table misses and fewer page faults.
#ifndef VORLANE_ZEROED_ARRAY_HPP
#define VORLANE_ZEROED_ARRAY_HPP

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace vorlane {

/// A zero-filled array of trivially copyable T (all-zero bytes being a
/// valid T) that does not change its size; from 2 MiB on it is mapped.
template <class T>
class zeroed_array {
public:
  /// `size` entries, every byte zero.
  explicit zeroed_array(std::size_t size) : size_(size) {
    const std::size_t bytes = size * sizeof(T);
    if (bytes >= huge) {
      void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
      madvise(p, bytes, MADV_HUGEPAGE);
#endif
      data_ = static_cast<T*>(p);
    } else {
      data_ = static_cast<T*>(std::calloc(size, sizeof(T)));
      if (data_ == nullptr) throw std::bad_alloc();
    }
  }
  zeroed_array(const zeroed_array&) = delete;
  zeroed_array& operator=(const zeroed_array&) = delete;
  /// Gives the memory back.
  ~zeroed_array() { release(); }
  /// Exchanges the entries with those of `other`.
  void swap(zeroed_array& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
  }
  /// The entry at `i`, which must be below size().
  T& operator[](std::size_t i) { return data_[i]; }
  /// The entry at `i`, which must be below size().
  const T& operator[](std::size_t i) const { return data_[i]; }
  /// The number of entries.
  std::size_t size() const { return size_; }

private:
  static constexpr std::size_t huge = 2 * 1024 * 1024;  ///< from this size on mapped
  /// Unmaps or frees the entries.
  void release() {
    if (data_ == nullptr) return;
    if (size_ * sizeof(T) >= huge)
      munmap(data_, size_ * sizeof(T));
    else
      std::free(data_);
  }
  T* data_ = nullptr;     ///< the entries
  std::size_t size_ = 0;  ///< their number
};

}  // namespace vorlane

#endif
