// The language-independent half of the front end: tokens, parse-tree values,
// the located-lines store, the separator interface, the tokenizer loop and the
// table-driven matcher.
#ifndef VORLANE_SYNTAX_HPP
#define VORLANE_SYNTAX_HPP

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "vorlane/char_buffer.hpp"
#include "vorlane/context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace syntax {

/// The text of a token, interned: every distinct text is stored once for the
/// whole process and a token_text is its number, so a token stays small and
/// copies and compares as an integer. It reads like a constant string.
class token_text {
public:
  token_text() = default;  ///< the empty text
  token_text(const std::string& text) : id_(intern(text.data(), text.size())) {}
  token_text(const char* text) : token_text(std::string(text)) {}
  token_text(const char* data, std::size_t size) : id_(intern(data, size)) {}

  /// The text.
  const std::string& str() const { return text_of(id_); }
  /// The number of the text: equal texts have equal numbers, 0 is the empty text.
  std::uint32_t id() const { return id_; }
  /// The text `data` when it has been entered before; false (and `out`
  /// unchanged) otherwise. Enters nothing.
  static bool find(const char* data, std::size_t size, token_text& out);
  operator const std::string&() const { return str(); }
  bool empty() const { return id_ == 0; }
  std::size_t size() const { return str().size(); }
  char operator[](std::size_t i) const { return str()[i]; }
  char front() const { return str().front(); }
  char back() const { return str().back(); }
  const char* c_str() const { return str().c_str(); }
  std::string::const_iterator begin() const { return str().begin(); }
  std::string::const_iterator end() const { return str().end(); }
  int compare(std::size_t pos, std::size_t count, const char* s) const { return str().compare(pos, count, s); }

  friend bool operator==(const token_text& a, const token_text& b) { return a.id_ == b.id_; }
  friend bool operator!=(const token_text& a, const token_text& b) { return a.id_ != b.id_; }
  friend bool operator==(const token_text& a, const std::string& b) { return a.str() == b; }
  friend bool operator!=(const token_text& a, const std::string& b) { return a.str() != b; }
  friend bool operator==(const std::string& a, const token_text& b) { return a == b.str(); }
  friend bool operator!=(const std::string& a, const token_text& b) { return a != b.str(); }
  // Texts that differ mostly differ early: the bytes are compared first,
  // the length (a text may hold a NUL) only when they agree.
  friend bool operator==(const token_text& a, const char* b) {
    const std::string& s = a.str();
    return std::strcmp(s.c_str(), b) == 0 && std::strlen(b) == s.size();
  }
  friend bool operator!=(const token_text& a, const char* b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const token_text& t) { return os << t.str(); }
  friend std::string operator+(const std::string& a, const token_text& b) { return a + b.str(); }
  friend std::string operator+(const char* a, const token_text& b) { return a + b.str(); }
  friend std::string operator+(const token_text& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const token_text& a, const char* b) { return a.str() + b; }

private:
  /// The number of the text, entering it on first use; 0 is the empty text.
  static std::uint32_t intern(const char* data, std::size_t size);
  /// The text with number `id`: read in place from the table's blocks.
  static const std::string& text_of(std::uint32_t id) {
    if (blocks_ == nullptr) set_up();
    return blocks_[id >> block_bits][id & ((1u << block_bits) - 1)];
  }
  /// Makes the table (with the empty text) on first use.
  static void set_up();
  friend class token_text_table;
  static constexpr unsigned block_bits = 12;  ///< a block holds 2^block_bits texts
  inline static std::string* const* blocks_ = nullptr;  ///< the table's blocks of texts, by number >> block_bits
  std::uint32_t id_ = 0;  ///< number of the interned text
};

/// The location of a token in eight bytes: the file and a 32-bit line
/// number. Lines of the located text always fit (a marker's line is at most
/// 2^31 - 1, and no file has 2^31 lines); it converts to and from context.
struct token_location {
  file_ref file_;          ///< file name as the preprocessor opened it
  std::int32_t line_ = 0;  ///< 1 is the first line; 0 or less: no location

  token_location() = default;
  token_location(const context& where) : file_(where.file_), line_(static_cast<std::int32_t>(where.line_)) {
    VORLANE_INVARIANT(where.line_ == line_);
  }
  operator context() const { return context(file_, line_); }
  bool has_location() const { return line_ > 0; }
};

/// A lexical unit: kind (> 0 for real tokens), text and location; 16 bytes.
struct token {
  int kind = 0;            ///< token kind, see the lexical rules
  token_text value_;       ///< the token's text
  token_location location; ///< file and line the token was read from
};

class tree_array;

/// A parse-tree value: a handle to one token or to one tree array, both in
/// the tree storage. Values are 8 bytes and copy as handles.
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

  const token* get_token() const { return is_array() ? nullptr : reinterpret_cast<const token*>(bits_); }
  const tree_array* get_tree_array() const { return is_array() ? array() : nullptr; }
  /// The held tree array, to be changed: an empty array shared by many
  /// values is first replaced by one of this value's own.
  tree_array* get_tree_array() { return is_array() ? own_array() : nullptr; }

private:
  explicit value(std::nullptr_t) {}
  /// The handle bits of the empty clause every empty value refers to.
  static std::uintptr_t empty_bits();
  /// The held array, made this value's own when it is the shared empty one.
  tree_array* own_array();
  bool is_array() const { return (bits_ & 1u) != 0; }
  tree_array* array() const { return reinterpret_cast<tree_array*>(bits_ & ~std::uintptr_t(1)); }
  std::uintptr_t bits_ = 0;  ///< the token's address, or the array's address + 1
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
  /// A storage of its own that is never current and lives until the process
  /// ends: blocks of the model that are never given back.
  static tree_storage& lasting();
  /// `bytes` of memory aligned to 8 bytes, in this storage.
  void* take_block(std::size_t bytes);
  /// The next storage closed inside another open one, or the next token
  /// sequence freed while a storage is open, keeps about `bytes` of its
  /// large chunks (of its pages) for the chunks made after it (their pages
  /// are present, so reusing them costs no page faults); closing the
  /// outermost storage gives back what is left of them.
  static void keep_spare(std::size_t bytes);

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

/// The located-lines store built from the preprocessor's output: one buffer
/// of characters, the start of every line in it and the locations of the
/// lines as runs (a run is a line whose location is not the successor of
/// the line before it, and the lines that follow it in the same file).
class text {
public:
  /// A line with its location, as lines() gives it.
  struct line {
    std::string chars_;   ///< the characters, final newline included (the last line may lack it)
    context location_;    ///< file and line of this line
  };

  /// Position in the text: an index into the buffer and the line it lies in.
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const_iterator() = default;
    reference operator*() const { return owner_->chars_[pos_]; }
    const_iterator& operator++() {
      if (++pos_ == next_start_) step_line();
      return *this;
    }
    const_iterator operator++(int) { const_iterator t = *this; ++*this; return t; }
    /// Moves `n` characters on, as `n` increments would; the characters
    /// must lie within line_rest().
    const_iterator& skip_in_line(std::size_t n) {
      if (n == 0) return *this;
      pos_ += n;
      if (pos_ == next_start_) step_line();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return pos_ == o.pos_; }
    bool operator!=(const const_iterator& o) const { return pos_ != o.pos_; }
    /// The location of the line this position points into (the last line's
    /// location at the end position).
    context location() const;
    /// The index of the line this position points into.
    std::size_t line_index() const { return line_; }
    /// The characters from this position to the end of its line, which lie
    /// one after the other: their start and (by `count`) their number.
    const char* line_rest(std::size_t& count) const {
      const std::size_t stop = std::min(next_start_, owner_->chars_.size());
      count = stop > pos_ ? stop - pos_ : 0;
      return owner_->chars_.data() + pos_;
    }

  private:
    friend class text;
    /// Moves on to the line that starts at pos_.
    void step_line();
    const text* owner_ = nullptr;
    std::size_t pos_ = 0;         ///< index in the buffer
    std::size_t line_ = 0;        ///< index of the line holding pos_
    std::size_t next_start_ = 0;  ///< start of the next line (the end for the last one)
    std::size_t run_ = 0;         ///< index of the run holding line_
  };

  text();
  /// Builds the store from characters; lines starting with "#" are line markers.
  template <typename InputIterator>
  text(InputIterator first, InputIterator last) : text() { append(first, last); }

  /// Adds characters; an iterator that can hand out whole lines with the
  /// locations of their markers (take_line, as the preprocessor's does) is
  /// read line by line, and its markers are not parsed again.
  template <typename InputIterator>
  void append(InputIterator first, InputIterator last) {
    if constexpr (has_lines<InputIterator>(0)) {
      (void)last;
      reserve_more(first.size_hint());
      const char* data;
      std::size_t size;
      const context* where;
      bool one_line;
      while (first.take_line(data, size, where, one_line)) {
        if (where) place_marker(*where);
        if (one_line && size > 0 && data[size - 1] == '\n' && pending_ == chars_.size() && data[0] != '#') {
          note_line(chars_.size());
          chars_.append(data, size);
          pending_ = chars_.size();
        } else {
          push_lines(data, size);
        }
      }
    } else {
      for (; first != last; ++first) push_char(static_cast<char>(*first));
    }
    finish();
  }
  /// Adds whole lines, the last one ending with its newline (else the
  /// characters are added as push_chars adds them).
  void push_lines(const char* data, std::size_t size) {
    if (size > 0 && data[size - 1] == '\n' && pending_ == chars_.size())
      store_lines(data, size);
    else
      push_chars(data, size);
  }
  /// Sets the location of the next line as a line marker stating `where`
  /// would (a marker with a line number no marker may give counts as a line).
  void place_marker(const context& where);
  /// Adds one character to the line being built.
  void push_char(char c) { push_chars(&c, 1); }
  /// Adds characters to the line being built.
  void push_chars(const char* data, std::size_t size);
  /// Stores a pending line that lacks its newline.
  void finish();

  const_iterator begin() const;
  const_iterator end() const;
  /// Copies of the stored lines with their locations.
  std::vector<line> lines() const;
  bool empty() const { return starts_.empty(); }
  /// Number of characters stored.
  std::size_t size() const { return chars_.size(); }

private:
  template <typename I>
  static constexpr auto has_lines(int)
      -> decltype(std::declval<I&>().take_line(std::declval<const char*&>(), std::declval<std::size_t&>(),
                                               std::declval<const context*&>(), std::declval<bool&>()),
                  bool()) {
    return true;
  }
  template <typename I>
  static constexpr bool has_lines(long) {
    return false;
  }
  /// Makes room for `bytes` more characters, when that is more than there is.
  void reserve_more(std::size_t bytes);
  /// Stores whole lines, the last one ending with its newline; no line is
  /// pending. The characters of lines that are no markers go in as one
  /// piece.
  void store_lines(const char* data, std::size_t size) {
    const char* const end = data + size;
    const char* piece = data;  // lines not yet added to chars_
    while (data < end) {
      const std::size_t length =
          static_cast<std::size_t>(static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data))) - data) + 1;
      if (*data == '#') {
        chars_.append(piece, static_cast<std::size_t>(data - piece));
        pending_ = chars_.size();
        push_chars(data, length);
        piece = data + length;
      } else {
        note_line(chars_.size() + static_cast<std::size_t>(data - piece));
      }
      data += length;
    }
    chars_.append(piece, static_cast<std::size_t>(end - piece));
    pending_ = chars_.size();
  }
  /// Records a line that starts at `start` and is no marker.
  void note_line(std::size_t start) {
    const std::size_t index = starts_.size();
    const run* last = runs_.empty() ? nullptr : &runs_.back();
    if (!last || last->location_.line_ + static_cast<long>(index - last->first_line_) != current_.line_ ||
        last->location_.file_ != current_.file_)
      runs_.push_back(run{index, current_});
    if (start > max_size_) too_large();
    starts_.push_back(static_cast<std::uint32_t>(start));
    ++current_.line_;
  }
  /// The largest start of a line.
  static constexpr std::size_t max_size_ = 0xFFFFFFFFu;
  /// Reports a text whose lines start beyond max_size_ as a lack of memory.
  [[noreturn]] static void too_large();

  /// A run of lines: its first line and the location of that line.
  struct run {
    std::size_t first_line_;  ///< index of the run's first line
    context location_;        ///< the location of that line
  };
  /// Ends the line that starts at pending_ and ends at the buffer's end.
  void end_line();
  /// The location of line `index` in run `r`.
  context location_of(std::size_t index, std::size_t r) const;

  char_buffer chars_;                  ///< every stored line, one after the other
  std::vector<std::uint32_t> starts_;  ///< start of every stored line in chars_
  std::vector<run> runs_;              ///< the location runs, by first line
  std::size_t pending_ = 0;            ///< start of the line being built
  context current_;                    ///< location of the next stored line
};

inline context text::location_of(std::size_t index, std::size_t r) const {
  const run& found = runs_[r];
  return context(found.location_.file_, found.location_.line_ + static_cast<long>(index - found.first_line_));
}

inline void text::const_iterator::step_line() {
  const std::vector<std::uint32_t>& starts = owner_->starts_;
  if (line_ + 1 >= starts.size()) {
    next_start_ = owner_->chars_.size() + 1;  // at the end: stay on the last line
    return;
  }
  ++line_;
  next_start_ = line_ + 1 < starts.size() ? starts[line_ + 1] : owner_->chars_.size();
  const std::vector<run>& runs = owner_->runs_;
  if (run_ + 1 < runs.size() && runs[run_ + 1].first_line_ <= line_) ++run_;
}

inline context text::const_iterator::location() const {
  if (!owner_ || owner_->starts_.empty()) return context();
  return owner_->location_of(line_, run_);
}

/// The lexer interface.
class separator {
public:
  virtual ~separator();
  /// Called once before the first token is read; does nothing here.
  virtual void reset();
  /// Skips what it must, reads one token at `next`, advances `next` past it
  /// and fills `result`; false when no token is left.
  virtual bool operator()(text::const_iterator& next, text::const_iterator end, token& result) = 0;
};

/// A token sequence: the tokens one after the other, 16 bytes each, in a
/// mapping of its own. Room that is reserved costs address space only; the
/// pages are made present a large piece at a time as tokens are appended
/// (one system call rather than a page fault every 256 tokens), and the
/// mapping grows without copying. Once the sequence is freed, pieces of its
/// pages serve as chunks of the tree storage (see tree_storage::keep_spare).
/// Appending may move the tokens; positions are taken once it is complete.
class token_sequence {
public:
  using value_type = token;
  using const_iterator = const token*;
  using iterator = token*;

  token_sequence() = default;
  token_sequence(const token_sequence&) = delete;
  token_sequence& operator=(const token_sequence&) = delete;
  token_sequence(token_sequence&& other) noexcept { swap(other); }
  token_sequence& operator=(token_sequence&& other) noexcept {
    token_sequence gone(std::move(*this));
    swap(other);
    return *this;
  }
  /// Gives the memory back (or keeps pieces of it as spare tree-storage chunks).
  ~token_sequence();

  /// Gives up the whole large pieces of pages that lie before `position`
  /// (a position in this sequence; the tokens there are never read again):
  /// they become spare tree-storage chunks while a storage is open.
  void give_up_before(const_iterator position);

  /// Makes room for `n` tokens in all (address space; nothing is touched).
  void reserve(std::size_t n);
  /// Appends a copy of `t`.
  void push_back(const token& t) {
    if (size_ == ready_) make_room();
    new (data_ + size_++) token(t);
  }
  /// Appends a copy of `t`.
  void emplace_back(const token& t) { push_back(t); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const token& operator[](std::size_t i) const { return data_[i]; }
  token& operator[](std::size_t i) { return data_[i]; }
  const token& back() const { return data_[size_ - 1]; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }
  const_iterator cbegin() const { return data_; }
  const_iterator cend() const { return data_ + size_; }
  iterator begin() { return data_; }
  iterator end() { return data_ + size_; }

private:
  /// Whether pages given up become spare tree-storage chunks (else they go
  /// back to the system): while a storage is open to give them back.
  static bool keeps_spare();
  /// Makes at least one more token fit in present memory.
  void make_room();
  /// Makes the mapping hold `n` tokens (more than it holds), moving it if need be.
  void remap(std::size_t n);
  void swap(token_sequence& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(ready_, other.ready_);
    std::swap(capacity_, other.capacity_);
    std::swap(given_up_, other.given_up_);
  }
  token* data_ = nullptr;      ///< the tokens, at the start of the mapping
  std::size_t size_ = 0;       ///< tokens held
  std::size_t ready_ = 0;      ///< tokens that fit in the part whose pages were made present
  std::size_t capacity_ = 0;   ///< tokens that fit in the mapping
  std::size_t given_up_ = 0;   ///< bytes at the start of the mapping given up (give_up_before)
};
/// Position in a token sequence.
using token_iterator = token_sequence::const_iterator;

/// Runs the separator over the whole text, appending every token to `tokens`.
void tokenize(const text& source, separator& sep, token_sequence& tokens);

/// A rule of a grammar: (first position in/out, last position, clause) -> bool.
/// On success it has advanced `first` and appended exactly one value.
using rule_function = bool (*)(token_iterator& first, token_iterator last, tree_array& clause);

/// One element of a pattern.
struct pattern_element {
  int kind;                 ///< 0 ends the pattern; > 0 a token kind; < 0 call `rule`
  const char* text;         ///< when not null, the token's value_ must equal it
  rule_function rule;       ///< the rule called for a negative kind
  bool commit;              ///< reaching this element commits the pattern
  /// The clause holds a process-wide token of the same kind and text, without
  /// a location, in place of a copy of the token: for punctuation whose place
  /// no one asks for once the input has parsed.
  bool shared = false;
  /// The token is matched but not held: the clause has no value for it
  /// (punctuation that no one reads at all).
  bool dropped = false;
};

/// A pattern: elements up to one of kind 0.
using pattern = const pattern_element*;
/// Alternatives: patterns up to a null entry.
using pattern_list = const pattern*;

/// The process-wide token of the kind and text of `t`, without a location
/// (what a pattern element marked `shared` puts into its clause).
const token& shared_token(const token& t);

/// Matches one pattern; see the grammar engine rules for commit behaviour.
bool match(pattern p, token_iterator& first, token_iterator last, tree_array& clause);
/// Tries each pattern in order from the same position; the first success wins.
bool match_any(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause);

/// Takes one token of kind `kind_a` or `kind_b` at `first` into `clause`
/// as the value itself, where the table rule `X : kind_a | kind_b` would
/// append the clause [token]: the same tokens, positions, nesting check and
/// (at the end of input) the same empty clause, without a clause per token.
/// False, reporting nothing, for a token of another kind.
bool match_token(int kind_a, int kind_b, token_iterator& first, token_iterator last, tree_array& clause);

/// Matches rule `a`, or else rule `b`, at `first`, appending the value of
/// the one that matched itself, where the table rule `X : a | b` would
/// append the clause [value]: the same positions, nesting check and (at the
/// end of input) the same empty clause, without a clause around the value.
bool match_either(rule_function a, rule_function b, token_iterator& first, token_iterator last, tree_array& clause);

/// Matches as match_any does, but a matched clause of exactly one value is
/// appended as that value itself (as `{ list }` with its braces not held:
/// the list), without a clause around it.
bool match_any_single(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause);

/// Matches as match_any does; when the matched clause has `size` values
/// and holds a token at `index`, a copy of that token alone takes the
/// clause's place (the clause's other values are dropped and its blocks
/// given back), otherwise the clause is appended as it is. For clauses of
/// one token, or whose other values are punctuation that nothing reads, as
/// `: "text"` or `= value`.
bool match_any_token(pattern_list patterns, std::size_t size, std::size_t index, token_iterator& first,
                     token_iterator last, tree_array& clause);

/// The token sequence the matcher is working on; set by the parser before
/// matching so that the end of input can be located one line below the last
/// token. An empty range means "no token at all".
void set_match_sequence(token_iterator begin, token_iterator end);

/// While it lives, the matcher gives up the pages of `tokens` that lie
/// wholly before every position it may still read (the list rules look
/// once in a while), so that the tree being built reuses them: the tokens
/// and the tree do not take memory side by side. The tokens before the
/// position matched must not be read by anyone else meanwhile.
class token_release {
public:
  explicit token_release(token_sequence& tokens);
  ~token_release();
  token_release(const token_release&) = delete;
  token_release& operator=(const token_release&) = delete;

private:
  token_sequence* saved_;  ///< the sequence released before
};

/// Exact byte-wise comparison against each word of a null-terminated list.
bool find_word(const char* const* words, const std::string& word);
/// "<%" "%>" "<:" ":>" "%:" -> '{' '}' '[' ']' '#', else -1.
int digraph(const char* first, const char* last);
/// The C trigraphs "??=" … "??-", else -1.
int trigraph(const char* first, const char* last);
/// A universal character name (\uXXXX, \UXXXXXXXX, also ??/ for the backslash)
/// at `first`: the code point with `end` set behind it, or -1.
long universal_character(const char* first, const char* last, const char*& end);

}  // namespace syntax
}  // namespace vorlane

#endif
