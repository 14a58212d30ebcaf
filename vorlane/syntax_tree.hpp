// The parse tree: values (handles to a token or a clause), clauses (tree
// arrays), the storage they are placed in and the sections of it that are
// given back early.
#ifndef VORLANE_SYNTAX_TREE_HPP
#define VORLANE_SYNTAX_TREE_HPP

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "vorlane/reporter.hpp"
#include "vorlane/syntax_token.hpp"

namespace vorlane {
namespace syntax {

class tree_array;
class token_pairs;

/// A parse-tree value: a handle to one token, to one tree array or to one
/// run of token pairs, all in the tree storage. Values are 8 bytes and copy
/// as handles.
class value {
public:
  value();                                ///< an empty tree array
  value(const token& t);                  ///< a copy of `t` in the tree storage
  value(tree_array&& array);
  value(const tree_array& array);
  /// A value referring to `t`, which must outlive it (a token of the sequence).
  static value refer(const token& t) {
    value v(nullptr);
    v.bits_ = reinterpret_cast<std::uintptr_t>(&t);
    return v;
  }

  /// A value referring to the tree array `a`, which must outlive it.
  static value refer(const tree_array& a) {
    value v(nullptr);
    v.bits_ = reinterpret_cast<std::uintptr_t>(&a) | 1u;
    return v;
  }
  /// A value referring to the token pairs `p`, which must outlive it.
  static value refer(const token_pairs& p) {
    value v(nullptr);
    v.bits_ = reinterpret_cast<std::uintptr_t>(&p) | 2u;
    return v;
  }

  const token* get_token() const { return (bits_ & 3u) == 0 ? reinterpret_cast<const token*>(bits_) : nullptr; }
  const tree_array* get_tree_array() const { return is_array() ? array() : nullptr; }
  /// The held run of token pairs, or nullptr.
  const token_pairs* get_token_pairs() const {
    return (bits_ & 3u) == 2 ? reinterpret_cast<const token_pairs*>(bits_ & ~std::uintptr_t(3)) : nullptr;
  }
  /// The held tree array, to be changed: an empty array shared by many
  /// values is first replaced by one of this value's own.
  tree_array* get_tree_array() { return is_array() ? own_array() : nullptr; }

private:
  explicit value(std::nullptr_t) {}
  /// The handle bits of the empty clause every empty value refers to.
  static std::uintptr_t empty_bits();
  /// The held array, made this value's own when it is the shared empty one.
  tree_array* own_array();
  bool is_array() const { return (bits_ & 3u) == 1; }
  tree_array* array() const { return reinterpret_cast<tree_array*>(bits_ & ~std::uintptr_t(3)); }
  std::uintptr_t bits_ = 0;  ///< the token's address, the array's address + 1, the pairs' address + 2
};

/// A clause of the parse tree: an ordered sequence of values. The values
/// live in the tree storage (below), contiguous, so a clause is a pointer, a
/// size and a capacity; copying a clause copies its values (the handles, not
/// the nested clauses, which trees share freely: they are not changed once
/// built).
class tree_array {
public:
  using value_type = value;
  using const_iterator = const value*;
  using iterator = value*;

  tree_array() = default;
  tree_array(std::initializer_list<value> values);
  tree_array(const tree_array& other);
  tree_array(tree_array&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = other.capacity_ = 0;
  }
  tree_array& operator=(const tree_array& other);
  tree_array& operator=(tree_array&& other) noexcept;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const value& operator[](std::size_t i) const { return data_[i]; }
  value& operator[](std::size_t i) { return data_[i]; }
  /// The value at `i`, which must be below size().
  const value& at(std::size_t i) const;
  const value& front() const { return data_[0]; }
  const value& back() const { return data_[size_ - 1]; }
  value& back() { return data_[size_ - 1]; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }

  /// Makes an empty clause without room take `capacity` values at `data`
  /// (a block of the tree storage that nothing else uses) as its room.
  void adopt(value* data, std::size_t capacity) {
    VORLANE_INVARIANT(capacity_ == 0 && capacity <= 0xFFFFFFFFu);
    data_ = data;
    capacity_ = static_cast<std::uint32_t>(capacity);
  }
  /// Makes room for `n` values in all.
  void reserve(std::size_t n) {
    if (n > capacity_) move_to(n);
  }
  void push_back(const value& v);
  /// Appends `v` to a full clause, moving its values to a block twice the size.
  void grow_and_push(const value& v);
  template <typename... Args>
  void emplace_back(Args&&... args);
  void pop_back() { --size_; }
  void clear() { size_ = 0; }

private:
  friend class value;
  /// Moves the values to a block of `n` values, `n` above the capacity.
  void move_to(std::size_t n);
  value* data_ = nullptr;       ///< the values, in the tree storage
  std::uint32_t size_ = 0;      ///< values held
  std::uint32_t capacity_ = 0;  ///< values that fit before data_ must move
};

template <typename... Args>
void tree_array::emplace_back(Args&&... args) {
  push_back(value(std::forward<Args>(args)...));
}

/// A run of consecutive list items that are two tokens each (as the OIL
/// parameters `NAME = value ;` of one token), held as the pairs one after
/// the other: 32 bytes an item, where a level of the list would take a
/// clause and copies of its tokens. Made in the tree storage by the list
/// rule, which appends a pair while the run is the last block taken.
class token_pairs {
public:
  /// A run of the one pair (`first`, `second`) in the current storage.
  static token_pairs* make(const token& first, const token& second);
  /// Appends a pair when the run can grow where it lies (it is the last
  /// block of the current storage and the chunk has room); false otherwise.
  bool append(const token& first, const token& second);

  /// The number of pairs.
  std::size_t size() const { return static_cast<std::size_t>(size_); }
  /// The first token of pair `i`.
  const token& first(std::size_t i) const { return tokens()[2 * i]; }
  /// The second token of pair `i`.
  const token& second(std::size_t i) const { return tokens()[2 * i + 1]; }

private:
  token_pairs() = default;
  const token* tokens() const { return reinterpret_cast<const token*>(this + 1); }
  token* tokens() { return reinterpret_cast<token*>(this + 1); }
  std::uint64_t size_ = 0;  ///< pairs held (8 bytes: the tokens behind stay aligned)
};

/// The held token, or nullptr when the value holds a tree array.
inline const token* get_token(const value& v) { return v.get_token(); }
/// The held tree array, or nullptr when the value holds a token.
inline const tree_array* get_tree_array(const value& v) { return v.get_tree_array(); }

/// The storage of parse trees and token sequences: blocks taken from large
/// chunks and given back all at once, so that building a tree of millions
/// of clauses costs no allocation per clause and freeing it no walk. While
/// a tree_storage is open, every token and clause is placed in it; when it
/// is closed (destroyed), they are gone. Outside any open storage they go to
/// a process-wide storage that lives until the process ends. The matcher
/// puts copies of the tokens it keeps into the tree, so the token sequence
/// may go once the input has parsed (or piece by piece while it parses).
class tree_storage {
public:
  tree_storage();
  tree_storage(const tree_storage&) = delete;
  tree_storage& operator=(const tree_storage&) = delete;
  /// Frees every block and makes the enclosing storage current again.
  ~tree_storage();

  /// `bytes` of memory aligned for any value or token, in the current storage.
  static void* allocate(std::size_t bytes) {
    tree_storage* const s = open_;
    bytes = (bytes + 7) & ~std::size_t(7);
    if (s != nullptr && bytes <= s->left_) {
      void* p = s->next_;
      s->next_ += bytes;
      s->left_ -= bytes;
      return p;
    }
    return current()->take(bytes);
  }
  /// A place in the current storage: what is taken after it can be given
  /// back at once (rewind).
  struct mark {
    tree_storage* storage_ = nullptr;  ///< the storage current when the mark was taken
    char* next_ = nullptr;             ///< its first free byte then
    char* end_ = nullptr;              ///< the end of the chunk it was filling then
  };
  /// The current storage's place now.
  static mark place() {
    tree_storage* const s = open_;
    return s == nullptr ? mark() : mark{s, s->next_, s->next_ + s->left_};
  }
  /// Makes the block that ends at `end`, the last one taken from the
  /// current storage, `bytes` longer where it lies, when the chunk has the
  /// room; false (nothing changed) otherwise.
  static bool extend(const void* end, std::size_t bytes) {
    tree_storage* const s = open_;
    if (s == nullptr || s->next_ != end || bytes > s->left_ || bytes % 8 != 0) return false;
    s->next_ += bytes;
    s->left_ -= bytes;
    return true;
  }
  /// Gives back every block taken from the current storage since `m`, when
  /// it is still the storage of `m` and still fills the same chunk (else
  /// nothing): nothing may use those blocks any more.
  static void rewind(const mark& m) {
    tree_storage* const s = open_;
    if (s == nullptr || s != m.storage_ || m.next_ == nullptr || s->next_ + s->left_ != m.end_ ||
        s->next_ < m.next_)
      return;
    s->left_ += static_cast<std::size_t>(s->next_ - m.next_);
    s->next_ = m.next_;
  }
  /// Gives back every block taken from the current storage since `m`,
  /// when it is still the storage of `m`: as rewind, and the chunks begun
  /// since are kept to serve the blocks taken next (their pages present
  /// already). Nothing may use those blocks any more.
  static void give_back(const mark& m);

private:
  /// The process-wide storage, which encloses no other.
  explicit tree_storage(std::nullptr_t);
  /// A chunk of memory, given back to the system when destroyed.
  struct chunk {
    char* data_;        ///< the memory
    std::size_t size_;  ///< its size
    chunk(char* data, std::size_t size) : data_(data), size_(size) {}
    chunk(chunk&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr; }
    chunk(const chunk&) = delete;
    chunk& operator=(const chunk&) = delete;
    chunk& operator=(chunk&&) = delete;
    ~chunk();
  };
  friend class token_sequence;  // hands its pages to the spare chunks
  std::vector<chunk> chunks_;  ///< the chunks, oldest first
  std::vector<chunk> free_;    ///< chunks given back (give_back) that wait to be filled again
  char* next_ = nullptr;                         ///< first free byte of the newest chunk
  std::size_t left_ = 0;                         ///< free bytes behind next_
  std::size_t chunk_size_ = 64 * 1024;           ///< size of the next chunk
  tree_storage* enclosing_ = nullptr;            ///< the storage current before this one
  /// Takes `bytes` from this storage.
  void* take(std::size_t bytes);
  /// The storage blocks are taken from.
  static tree_storage*& current();
  /// The current storage; null until the process-wide one is made on first use.
  static tree_storage* open_;

  // Sections (tree_section).
  friend class tree_section;
  /// Frees the sections this storage keeps.
  void free_sections();
  /// Gives back the chunks of a section's storage.
  void free_section_chunks();
  /// Gives back the pages of the newest chunk that no block has used (a
  /// section's chunks have their pages present from the start).
  void trim_section();
  std::vector<tree_storage*> sections_;  ///< the sections this storage keeps (null: released)
  const void* section_key_ = nullptr;    ///< a kept section's key (see tree_section)
  std::size_t section_slot_ = 0;         ///< a kept section's index in its keeper's sections_
  bool section_ = false;                 ///< whether this is a section's storage
};

/// One part of a parse tree in a storage of its own (a section), so that
/// the part's memory can be given back once the part has been read for the
/// last time, before the rest of the tree. While a tree_section is open,
/// every block is taken from the section's storage. keep() closes it and
/// hands the storage to the storage current before (the keeper), which
/// holds it until release() is called for the part or until the keeper is
/// closed itself. A section destroyed without keep() (its part did not
/// match) is freed at once. Only values below the part may lie in a
/// section: what refers to the part from outside (the clause that holds
/// it) is made after keep().
class tree_section {
public:
  /// Opens a section: its storage is current until keep() or destruction.
  tree_section();
  /// Frees the section's storage unless keep() handed it over.
  ~tree_section();
  tree_section(const tree_section&) = delete;
  tree_section& operator=(const tree_section&) = delete;

  /// Closes the section and hands its storage to the keeper, to be found
  /// by `part`, the value made while the section was open that holds the
  /// part's tree (a section that took no memory, or whose part is the
  /// shared empty clause, is freed instead).
  void keep(const value& part);
  /// Frees the storage of the section kept for `part` (every value made
  /// while it was open is gone); false, doing nothing, when no section is
  /// kept for it.
  static bool release(const value& part);
  /// The number of sections kept and not released, by all storages.
  static std::size_t kept();

private:
  tree_storage* storage_;  ///< the section's storage until keep()
};

inline value::value(tree_array&& array) {
  if (array.empty() && array.capacity_ == 0) {
    bits_ = empty_bits();
    return;
  }
  tree_array* node = new (tree_storage::allocate(sizeof(tree_array))) tree_array(std::move(array));
  bits_ = reinterpret_cast<std::uintptr_t>(node) | 1u;
}

inline token_pairs* token_pairs::make(const token& first, const token& second) {
  void* memory = tree_storage::allocate(sizeof(token_pairs) + 2 * sizeof(token));
  auto* pairs = ::new (memory) token_pairs();
  ::new (pairs->tokens()) token(first);
  ::new (pairs->tokens() + 1) token(second);
  pairs->size_ = 1;
  return pairs;
}

inline bool token_pairs::append(const token& first, const token& second) {
  token* const end = tokens() + 2 * size_;
  if (!tree_storage::extend(end, 2 * sizeof(token))) return false;
  ::new (end) token(first);
  ::new (end + 1) token(second);
  ++size_;
  return true;
}

inline value::value(const token& t) {
  token* copy = new (tree_storage::allocate(sizeof(token))) token(t);
  bits_ = reinterpret_cast<std::uintptr_t>(copy);
}

inline void tree_array::push_back(const value& v) {
  if (size_ == capacity_) {
    grow_and_push(v);
    return;
  }
  new (data_ + size_++) value(v);
}

}  // namespace syntax
}  // namespace vorlane

#endif
