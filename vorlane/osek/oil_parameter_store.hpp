// The parameters of a CPU object as data. An object holds one block per
// element that has parameters: its own, and one for each ENUM or BOOLEAN
// value that opens nested definitions. A block has one slot per definition
// of its spec (the object type, the enumerator or the boolean branch), at
// the definition's position: the value in place for a definition that is
// not multiple, or the number of a run that holds the values of a multiple
// one one after the other. A slot that was not written reads its
// definition's default.
#ifndef VORLANE_OSEK_OIL_PARAMETER_STORE_HPP
#define VORLANE_OSEK_OIL_PARAMETER_STORE_HPP

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/syntax_token.hpp"

namespace vorlane {
namespace osek {

/// One value in 16 bytes: what its definition holds of it (see
/// oil_implementation::attr_def::held_value; an ENUM or BOOLEAN value keeps
/// the number of the block of its nested parameters in the upper half, 0
/// for none) and where its parameter was written.
struct stored_value {
  std::uint64_t held = 0;       ///< the held value
  syntax::token_location where;  ///< the parameter's name token; none when not written
};
static_assert(sizeof(stored_value) == 16, "a stored value is 16 bytes");
static_assert(std::is_trivially_copyable<stored_value>::value, "runs move their values as bytes");

/// The block number kept in the upper half of an ENUM or BOOLEAN value.
inline std::uint32_t nested_block_of(std::uint64_t held) { return static_cast<std::uint32_t>(held >> 32); }
/// The text number kept in the lower half of a text value.
inline std::uint32_t text_number_of(std::uint64_t held) { return static_cast<std::uint32_t>(held); }

/// What is known of a slot beyond its value.
enum slot_flags : std::uint8_t {
  slot_written = 1,  ///< a value was written (otherwise the default is read)
  slot_auto = 2,     ///< the value is AUTO
  slot_run = 4       ///< the values of a multiple definition are in the run numbered by the slot's value
};

/// The values of one multiple definition, one after the other. A long run
/// grows in place where the C library can (a large block is remapped, not
/// copied).
class value_run {
public:
  value_run() = default;
  value_run(const value_run&) = delete;
  value_run& operator=(const value_run&) = delete;
  value_run(value_run&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  value_run& operator=(value_run&&) = delete;
  ~value_run() { std::free(data_); }

  /// Appends `v`.
  void push_back(const stored_value& v) {
    if (size_ == capacity_) grow();
    data_[size_++] = v;
  }
  /// Keeps the first `n` values.
  void resize_down(std::size_t n) { size_ = static_cast<std::uint32_t>(n); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  stored_value& operator[](std::size_t i) { return data_[i]; }
  const stored_value& operator[](std::size_t i) const { return data_[i]; }
  stored_value* begin() { return data_; }
  stored_value* end() { return data_ + size_; }
  const stored_value* begin() const { return data_; }
  const stored_value* end() const { return data_ + size_; }

private:
  /// Twice the room (16 values at first).
  void grow() {
    const std::size_t capacity = capacity_ == 0 ? 16 : std::size_t(capacity_) * 2;
    if (capacity > 0xFFFFFFFFu) throw std::bad_alloc();
    void* grown = std::realloc(data_, capacity * sizeof(stored_value));
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<stored_value*>(grown);
    capacity_ = static_cast<std::uint32_t>(capacity);
  }
  stored_value* data_ = nullptr;  ///< the values, from malloc
  std::uint32_t size_ = 0;        ///< values held
  std::uint32_t capacity_ = 0;    ///< values that fit
};

/// Memory for the blocks of one object: taken one after the other from
/// chunks that go with the arena.
class block_arena {
public:
  block_arena() = default;
  block_arena(const block_arena&) = delete;
  block_arena& operator=(const block_arena&) = delete;
  ~block_arena() {
    while (chunk* c = chunks_) {
      chunks_ = c->next_;
      std::free(c);
    }
  }

  /// `bytes` of zeroed memory aligned to 8.
  void* take(std::size_t bytes) {
    bytes = (bytes + 7) & ~std::size_t(7);
    if (bytes > left_) new_chunk(bytes);
    void* block = next_;
    next_ += bytes;
    left_ -= bytes;
    return block;
  }

private:
  /// A chunk: the link to the one before, then its bytes.
  struct chunk {
    chunk* next_;  ///< the chunk made before
  };
  /// Makes a chunk of at least `bytes`: the first one just fits (most
  /// objects have one block), later ones grow to 64 KiB.
  void new_chunk(std::size_t bytes) {
    std::size_t size = chunks_ == nullptr ? bytes : std::max(bytes, std::min(chunk_size_ * 2, std::size_t(64) << 10));
    chunk_size_ = std::max(size, std::size_t(256));
    auto* c = static_cast<chunk*>(std::calloc(1, sizeof(chunk) + size));
    if (c == nullptr) throw std::bad_alloc();
    c->next_ = chunks_;
    chunks_ = c;
    next_ = reinterpret_cast<char*>(c + 1);
    left_ = size;
  }
  chunk* chunks_ = nullptr;        ///< the newest chunk
  char* next_ = nullptr;           ///< its first free byte
  std::size_t left_ = 0;           ///< bytes left behind next_
  std::size_t chunk_size_ = 128;   ///< the size of the newest chunk
};

/// The parameters of one element: a slot and its flags per definition of
/// the spec, by position. A multiple definition's one value stays in the
/// slot; with more, the slot holds the number of their run (slot_run).
class param_block {
public:
  /// A new block for `spec` in `arena`, every slot not written.
  static param_block* make(block_arena& arena, const oil_implementation::spec& spec) {
    const std::size_t n = spec.definition_count();
    void* memory = arena.take(sizeof(param_block) + n * (sizeof(stored_value) + 1));
    return ::new (memory) param_block(spec, n);
  }

  /// The definitions.
  const oil_implementation::spec& spec() const { return *spec_; }
  /// The number of slots.
  std::size_t size() const { return size_; }
  /// The value of the slot at `position`.
  stored_value& value(std::size_t position) { return slots()[position]; }
  const stored_value& value(std::size_t position) const { return slots()[position]; }
  /// The flags of the slot at `position`.
  std::uint8_t& flags(std::size_t position) { return flag_bytes()[position]; }
  std::uint8_t flags(std::size_t position) const { return flag_bytes()[position]; }

private:
  param_block(const oil_implementation::spec& spec, std::size_t n)
      : spec_(&spec), size_(static_cast<std::uint32_t>(n)) {
    for (std::size_t i = 0; i < n; ++i) ::new (slots() + i) stored_value();
    std::memset(flag_bytes(), 0, n);
  }
  stored_value* slots() { return reinterpret_cast<stored_value*>(this + 1); }
  const stored_value* slots() const { return reinterpret_cast<const stored_value*>(this + 1); }
  std::uint8_t* flag_bytes() { return reinterpret_cast<std::uint8_t*>(slots() + size_); }
  const std::uint8_t* flag_bytes() const { return reinterpret_cast<const std::uint8_t*>(slots() + size_); }

  const oil_implementation::spec* spec_;  ///< the definitions of the slots
  std::uint32_t size_;                    ///< the number of slots
};
static_assert(sizeof(param_block) % 8 == 0, "the slots behind a block header are aligned to 8");

}  // namespace osek
}  // namespace vorlane

#endif
