// Tokens: the interned token texts, the eight-byte token locations and the
// 16-byte token itself.
#ifndef VORLANE_SYNTAX_TOKEN_HPP
#define VORLANE_SYNTAX_TOKEN_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "vorlane/context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace syntax {

/// The text of a token, interned: every distinct text is stored once for the
/// whole process and a token_text is its number, so a token stays small and
/// copies and compares as an integer. It reads like a constant string.
/// A decimal number below 2^31 written as such (no leading zero, no sign)
/// is not entered: its number is the value with the top bit set, and its
/// text is made only when it is read as a string.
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
  /// The text with number `id` (a number id() gave).
  static token_text of_number(std::uint32_t id) {
    token_text t;
    t.id_ = id;
    return t;
  }
  /// Whether the text is a decimal number held as its value (see above);
  /// `value` is the number then.
  bool is_number(std::uint32_t& value) const {
    value = id_ & ~number_bit;
    return (id_ & number_bit) != 0;
  }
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
    if ((id & number_bit) != 0) return number_text(id);
    if (blocks_ == nullptr) set_up();
    return blocks_[id >> block_bits][id & ((1u << block_bits) - 1)];
  }
  /// The text of a number held as its value, made on first use.
  static const std::string& number_text(std::uint32_t id);
  /// The number of a decimal number of up to ten digits held as its value,
  /// or 0 when the text is not one.
  static std::uint32_t number_id(const char* data, std::size_t size) {
    if (size == 0 || size > 10 || (data[0] == '0' && size > 1)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const unsigned digit = static_cast<unsigned char>(data[i]) - '0';
      if (digit > 9) return 0;
      value = value * 10 + digit;
    }
    return value < number_bit ? static_cast<std::uint32_t>(value) | number_bit : 0;
  }
  static constexpr std::uint32_t number_bit = 0x80000000u;  ///< marks a number held as its value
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

/// A lexical unit: kind (> 0 for real tokens), text and location; 16 bytes,
/// aligned to 8 (a tree value tells a token from other nodes by the low
/// bits of its address). The three bytes behind the kind are free (room
/// for a column).
struct alignas(8) token {
  token() = default;
  token(int k, token_text value, token_location where)
      : kind(static_cast<std::uint8_t>(k)), value_(value), location(where) {}
  std::uint8_t kind = 0;   ///< token kind, see the lexical rules (all below 256)
  token_text value_;       ///< the token's text
  token_location location; ///< file and line the token was read from
};
static_assert(sizeof(token) == 16, "a token is 16 bytes");

}  // namespace syntax
}  // namespace vorlane

#endif
