// A fixed-size, zero-filled array for hash tables, taken from calloc: a
// large table starts as untouched zero pages instead of being written over
// once before use.
#ifndef VORLANE_ZEROED_ARRAY_HPP
#define VORLANE_ZEROED_ARRAY_HPP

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
  explicit zeroed_array(std::size_t size) : data_(static_cast<T*>(std::calloc(size, sizeof(T)))), size_(size) {
    if (data_ == nullptr) throw std::bad_alloc();
  }
  zeroed_array(const zeroed_array&) = delete;
  zeroed_array& operator=(const zeroed_array&) = delete;
  /// Gives the memory back.
  ~zeroed_array() { std::free(data_); }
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
  T* data_;           ///< the entries
  std::size_t size_;  ///< their number
};

}  // namespace vorlane

#endif
