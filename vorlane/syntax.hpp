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
#include <string>
#include <vector>

#include "vorlane/context.hpp"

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

/// A lexical unit: kind (> 0 for real tokens), text and location; 24 bytes.
struct token {
  int kind = 0;            ///< token kind, see the lexical rules
  token_text value_;       ///< the token's text
  context location;        ///< file and line the token was read from
};

class tree_array;

/// A parse-tree value: a handle to one token or to one tree array, both in
/// the tree storage (a token of the token sequence is referred to, not
/// copied). Values are 8 bytes and copy as handles.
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

  const token* get_token() const { return is_array() ? nullptr : reinterpret_cast<const token*>(bits_); }
  const tree_array* get_tree_array() const { return is_array() ? array() : nullptr; }
  /// The held tree array, to be changed: an empty array shared by many
  /// values is first replaced by one of this value's own.
  tree_array* get_tree_array() { return is_array() ? own_array() : nullptr; }

private:
  explicit value(std::nullptr_t) {}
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

  /// Makes room for `n` values in all.
  void reserve(std::size_t n);
  void push_back(const value& v);
  template <typename... Args>
  void emplace_back(Args&&... args);
  void pop_back() { --size_; }
  void clear() { size_ = 0; }

private:
  friend class value;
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
/// a process-wide storage that lives until the process ends.
class tree_storage {
public:
  tree_storage();
  tree_storage(const tree_storage&) = delete;
  tree_storage& operator=(const tree_storage&) = delete;
  /// Frees every block and makes the enclosing storage current again.
  ~tree_storage();

  /// `bytes` of memory aligned for any value or token, in the current storage.
  static void* allocate(std::size_t bytes);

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
  std::vector<chunk> chunks_;  ///< the chunks, oldest first
  char* next_ = nullptr;                         ///< first free byte of the newest chunk
  std::size_t left_ = 0;                         ///< free bytes behind next_
  std::size_t chunk_size_ = 64 * 1024;           ///< size of the next chunk
  tree_storage* enclosing_ = nullptr;            ///< the storage current before this one
  /// Takes `bytes` from this storage.
  void* take(std::size_t bytes);
  /// The storage blocks are taken from.
  static tree_storage*& current();
};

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

  /// Adds characters; an iterator that can hand out whole pieces of its
  /// output (take_chunk) is read piece by piece.
  template <typename InputIterator>
  void append(InputIterator first, InputIterator last) {
    if constexpr (has_chunks<InputIterator>(0)) {
      const char* data;
      std::size_t size;
      while (first.take_chunk(data, size)) push_chars(data, size);
    } else {
      for (; first != last; ++first) push_char(static_cast<char>(*first));
    }
    finish();
  }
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
  static constexpr auto has_chunks(int) -> decltype(std::declval<I&>().take_chunk(std::declval<const char*&>(),
                                                                                   std::declval<std::size_t&>()),
                                                    bool()) {
    return true;
  }
  template <typename I>
  static constexpr bool has_chunks(long) {
    return false;
  }

  /// A run of lines: its first line and the location of that line.
  struct run {
    std::size_t first_line_;  ///< index of the run's first line
    context location_;        ///< the location of that line
  };
  /// Ends the line that starts at pending_ and ends at the buffer's end.
  void end_line();
  /// The location of line `index` in run `r`.
  context location_of(std::size_t index, std::size_t r) const;

  std::string chars_;               ///< every stored line, one after the other
  std::vector<std::size_t> starts_; ///< start of every stored line in chars_
  std::vector<run> runs_;           ///< the location runs, by first line
  std::size_t pending_ = 0;         ///< start of the line being built
  context current_;                 ///< location of the next stored line
};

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

/// A token sequence, each value holding one token.
using token_sequence = std::vector<value>;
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
};

/// A pattern: elements up to one of kind 0.
using pattern = const pattern_element*;
/// Alternatives: patterns up to a null entry.
using pattern_list = const pattern*;

/// Matches one pattern; see the grammar engine rules for commit behaviour.
bool match(pattern p, token_iterator& first, token_iterator last, tree_array& clause);
/// Tries each pattern in order from the same position; the first success wins.
bool match_any(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause);

/// The token sequence the matcher is working on; set by the parser before
/// matching so that the end of input can be located one line below the last
/// token. An empty range means "no token at all".
void set_match_sequence(token_iterator begin, token_iterator end);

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
