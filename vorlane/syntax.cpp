// The grammar engine: parse-tree values and clauses, the separator base, the
// tokenizer loop and the character helpers of the lexers (the storage is in
// syntax_storage.cpp, interning in syntax_token_text.cpp, the matcher in
// syntax_match.cpp).
#include "vorlane/syntax.hpp"

#include <cstddef>
#include <cstring>
#include <new>

#include "vorlane/reporter.hpp"

namespace vorlane {
namespace syntax {

// ---------------------------------------------------------------- clauses and values

namespace {

/// Room for `n` values in the tree storage.
value* allocate_values(std::size_t n) { return static_cast<value*>(tree_storage::allocate(n * sizeof(value))); }

/// The empty clause every empty value refers to; it is never changed.
tree_array& empty_array() {
  static tree_array empty;
  return empty;
}

}  // namespace

tree_array::tree_array(std::initializer_list<value> values) {
  reserve(values.size());
  for (const value& v : values) push_back(v);
}

tree_array::tree_array(const tree_array& other) {
  reserve(other.size_);
  for (const value& v : other) push_back(v);
}

tree_array& tree_array::operator=(const tree_array& other) {
  if (this == &other) return *this;
  tree_array copy(other);
  return *this = std::move(copy);
}

tree_array& tree_array::operator=(tree_array&& other) noexcept {
  if (this == &other) return *this;
  data_ = other.data_;
  size_ = other.size_;
  capacity_ = other.capacity_;
  other.data_ = nullptr;
  other.size_ = other.capacity_ = 0;
  return *this;
}

const value& tree_array::at(std::size_t i) const {
  VORLANE_INVARIANT(i < size_);
  return data_[i];
}

void tree_array::move_to(std::size_t n) {
  VORLANE_INVARIANT(this != &empty_array());
  VORLANE_INVARIANT(n <= 0xFFFFFFFFu);
  value* fresh = allocate_values(n);
  for (std::uint32_t i = 0; i < size_; ++i) new (fresh + i) value(data_[i]);
  data_ = fresh;
  capacity_ = static_cast<std::uint32_t>(n);
}

void tree_array::grow_and_push(const value& v) {
  const value copy = v;  // `v` may lie in the block that moves
  reserve(capacity_ == 0 ? 2 : std::size_t(capacity_) * 2);
  new (data_ + size_++) value(copy);
}

std::uintptr_t value::empty_bits() { return reinterpret_cast<std::uintptr_t>(&empty_array()) | 1u; }

value::value() : bits_(empty_bits()) {}

value::value(const tree_array& array) : value(tree_array(array)) {}

tree_array* value::own_array() {
  if (array() == &empty_array()) {
    tree_array* node = new (tree_storage::allocate(sizeof(tree_array))) tree_array();
    bits_ = reinterpret_cast<std::uintptr_t>(node) | 1u;
  }
  return array();
}

// ---------------------------------------------------------------- separator and tokenizer

separator::~separator() = default;
void separator::reset() {}

void tokenize(const text& source, separator& sep, token_sequence& tokens) {
  sep.reset();
  text::const_iterator next = source.begin();
  const text::const_iterator end = source.end();
  // Room for a token every four characters, as address space (the part not
  // used is never touched); a text of denser tokens makes the sequence
  // grow, which remaps it and copies no token.
  tokens.reserve(tokens.size() + source.size() / 4 + 1);
  token t;
  while (sep(next, end, t)) {
    tokens.push_back(t);
    t = token();
  }
}

// ---------------------------------------------------------------- character helpers

bool find_word(const char* const* words, const std::string& word) {
  for (; *words != nullptr; ++words) {
    if (word == *words) return true;
  }
  return false;
}

int digraph(const char* first, const char* last) {
  if (last - first < 2) return -1;
  static const char* const forms[] = {"<%", "%>", "<:", ":>", "%:"};
  static const char meanings[] = {'{', '}', '[', ']', '#'};
  for (int i = 0; i < 5; ++i) {
    if (first[0] == forms[i][0] && first[1] == forms[i][1]) return meanings[i];
  }
  return -1;
}

int trigraph(const char* first, const char* last) {
  if (last - first < 3 || first[0] != '?' || first[1] != '?') return -1;
  static const char forms[] = "=(/)'<!>-";
  static const char meanings[] = "#[\\]^{|}~";
  const char* found = std::strchr(forms, first[2]);
  if (first[2] == '\0' || found == nullptr) return -1;
  return meanings[found - forms];
}

long universal_character(const char* first, const char* last, const char*& end) {
  const char* p = first;
  if (p < last && *p == '\\') {
    ++p;
  } else if (last - p >= 3 && p[0] == '?' && p[1] == '?' && p[2] == '/') {
    p += 3;
  } else {
    return -1;
  }
  if (p >= last) return -1;
  int digits;
  if (*p == 'u') {
    digits = 4;
  } else if (*p == 'U') {
    digits = 8;
  } else {
    return -1;
  }
  ++p;
  if (last - p < digits) return -1;
  long code = 0;
  for (int i = 0; i < digits; ++i, ++p) {
    const char c = *p;
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return -1;
    }
    code = code * 16 + d;
  }
  const bool allowed = code >= 0xA0 || code == 0x24 || code == 0x40 || code == 0x60;
  if (!allowed || (code >= 0xD800 && code < 0xE000)) return -1;
  end = p;
  return code;
}

}  // namespace syntax
}  // namespace vorlane
