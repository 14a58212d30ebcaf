// A growable array of characters whose appends are inlined: the working
// buffer of the preprocessor and the character store of the located text,
// which append a few bytes per line millions of times. It grows by realloc,
// which moves a large buffer by remapping its pages rather than copying
// them (a text of the input's size, grown once past its size, would
// otherwise be held twice for a moment).
#ifndef VORLANE_CHAR_BUFFER_HPP
#define VORLANE_CHAR_BUFFER_HPP

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace vorlane {

/// Characters one after the other, like a std::string without its
/// terminator and its many operations; a copy copies the characters.
class char_buffer {
public:
  char_buffer() = default;
  char_buffer(const char_buffer& other) { append(other.data(), other.size()); }
  char_buffer(char_buffer&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  char_buffer& operator=(const char_buffer& other) {
    if (this != &other) {
      clear();
      append(other.data(), other.size());
    }
    return *this;
  }
  char_buffer& operator=(char_buffer&& other) noexcept {
    if (this != &other) {
      std::free(data_);
      data_ = other.data_;
      size_ = other.size_;
      capacity_ = other.capacity_;
      other.data_ = nullptr;
      other.size_ = other.capacity_ = 0;
    }
    return *this;
  }
  ~char_buffer() { std::free(data_); }

  const char* data() const { return data_; }
  char* data() { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  const char& operator[](std::size_t i) const { return data_[i]; }
  char back() const { return data_[size_ - 1]; }

  void clear() { size_ = 0; }
  /// Drops the characters from `n` on; `n` must not exceed size().
  void truncate(std::size_t n) { size_ = n; }
  /// Makes room for `n` characters in all.
  void reserve(std::size_t n) {
    if (n > capacity_) reallocate(n);
  }
  void append(const char* chars, std::size_t n) {
    if (n > capacity_ - size_) grow(n);
    char* to = data_ + size_;
    // The few bytes of most appends are moved in place rather than by a
    // call: two overlapping moves of a fixed size cover every length.
    if (n >= 8 && n <= 16) {
      std::memcpy(to, chars, 8);
      std::memcpy(to + n - 8, chars + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(to, chars, 4);
      std::memcpy(to + n - 4, chars + n - 4, 4);
    } else if (n > 0 && n < 4) {
      to[0] = chars[0];
      to[n / 2] = chars[n / 2];
      to[n - 1] = chars[n - 1];
    } else if (n > 16) {
      std::memcpy(to, chars, n);
    }
    size_ += n;
  }
  void push_back(char c) {
    if (size_ == capacity_) grow(1);
    data_[size_++] = c;
  }

private:
  /// Makes room for `n` more characters, at least doubling the capacity.
  void grow(std::size_t n) {
    std::size_t wanted = capacity_ * 2;
    if (wanted < size_ + n) wanted = size_ + n;
    if (wanted < 64) wanted = 64;
    reallocate(wanted);
  }
  void reallocate(std::size_t capacity) {
    void* larger = std::realloc(data_, capacity);
    if (larger == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(larger);
    capacity_ = capacity;
  }

  char* data_ = nullptr;          ///< the characters, from malloc
  std::size_t size_ = 0;          ///< characters held
  std::size_t capacity_ = 0;      ///< characters that fit
};

}  // namespace vorlane

#endif
