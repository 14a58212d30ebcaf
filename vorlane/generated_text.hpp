// Number and form texts for the file writers' loops: the same bytes as the
// stream and Boost.Format output they stand for, appended to a text without
// a stream or a format object per number.
#ifndef VORLANE_GENERATED_TEXT_HPP
#define VORLANE_GENERATED_TEXT_HPP

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace vorlane {

/// Appends `value` in decimal, as an output stream prints an unsigned
/// number (and "%1%" formats it).
inline void append_decimal(std::string& out, std::uint64_t value) {
  char digits[20];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end.ptr);
}

/// Appends `value` in hexadecimal with at least `width` digits, zeros in
/// front, in lower or upper case: what "%0Nx" or "%0NX" prints (N = width).
inline void append_hex(std::string& out, std::uint64_t value, unsigned width, bool upper_case) {
  char digits[16];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, 16);
  const std::size_t count = static_cast<std::size_t>(end.ptr - digits);
  if (count < width) out.append(width - count, '0');
  for (const char* d = digits; d != end.ptr; ++d)
    out += upper_case && *d >= 'a' ? static_cast<char>(*d - 'a' + 'A') : *d;
}

/// Appends a text as it stands (the text argument of append_form).
inline void append_value(std::string& out, std::string_view value) { out += value; }
/// Appends a number in decimal (the number argument of append_form).
inline void append_value(std::string& out, std::uint64_t value) { append_decimal(out, value); }

/// Appends `form` with its first "%1%" replaced by `value` (a text, or a
/// number in decimal): what boost::format (form) % value gives for a form
/// whose only directive is that one "%1%" (no other "%" in it).
template <class Value>
void append_form(std::string& out, std::string_view form, const Value& value) {
  const std::size_t at = form.find("%1%");
  if (at == std::string_view::npos) {
    out += form;
    return;
  }
  out += form.substr(0, at);
  if constexpr (std::is_integral_v<Value>)
    append_value(out, static_cast<std::uint64_t>(value));
  else
    append_value(out, std::string_view(value));
  out += form.substr(at + 3);
}

}  // namespace vorlane

#endif
