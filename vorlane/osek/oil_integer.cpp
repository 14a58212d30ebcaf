// The integer attribute types: number conversion, ranges and value lists,
// and the decimal normalisation of parameter values and defaults.
#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_integer.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

namespace vorlane {
namespace osek {

namespace {

template <class T>
struct integer_traits;
template <>
struct integer_traits<std::int32_t> {
  static const char* keyword() { return "INT32"; }
};
template <>
struct integer_traits<std::uint32_t> {
  static const char* keyword() { return "UINT32"; }
};
template <>
struct integer_traits<std::int64_t> {
  static const char* keyword() { return "INT64"; }
};
template <>
struct integer_traits<std::uint64_t> {
  static const char* keyword() { return "UINT64"; }
};

/// White space as the stream extraction skips it (the classic locale).
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

/// Whether the text, after leading white space, starts with a minus sign.
bool negative_text(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && is_white(text[first])) ++first;
  return first < text.size() && text[first] == '-';
}

/// The value of a digit in `base` (10 or 16, either case), or -1.
int digit_value(char c, unsigned base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16) {
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

template <class T>
conversion_result convert_integer(const std::string& text, T& out) {
  // The formatted extraction of T from a stream holding `text`, in hex
  // mode when the text starts with "0x", step by step: white space skipped,
  // an optional sign, the leading zeros (in hex mode the "0x" prefix), then
  // digits; an overflow reads on to the end of the digits.
  using unsigned_type = typename std::make_unsigned<T>::type;
  const std::size_t size = text.size();
  // Up to nine decimal digits alone (nearly every value) fit every type.
  if (size != 0 && size <= 9) {
    unsigned_type quick = 0;
    std::size_t i = 0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i)
      quick = static_cast<unsigned_type>(quick * 10 + static_cast<unsigned_type>(text[i] - '0'));
    if (i == size) {
      out = static_cast<T>(quick);
      return conversion_result::ok;
    }
  }
  // "0x" and one to seven hexadecimal digits (the usual bounds) fit every type.
  if (size >= 3 && size <= 9 && text[0] == '0' && text[1] == 'x') {
    unsigned_type quick = 0;
    std::size_t i = 2;
    for (int digit; i < size && (digit = digit_value(text[i], 16)) >= 0; ++i)
      quick = static_cast<unsigned_type>(quick * 16 + static_cast<unsigned_type>(digit));
    if (i == size) {
      out = static_cast<T>(quick);
      return conversion_result::ok;
    }
  }
  const unsigned base = size >= 2 && text[0] == '0' && text[1] == 'x' ? 16 : 10;
  std::size_t pos = 0;
  out = T();
  while (pos < size && is_white(text[pos])) ++pos;
  if (pos == size) return conversion_result::out_of_range;  // nothing to read: the extraction fails at the end
  bool negative = false;
  if (text[pos] == '-' || text[pos] == '+') {
    negative = text[pos] == '-';
    ++pos;
  }
  bool found_zero = false;
  int digits = 0;
  // Leading zeros: any number of them in decimal; in hex mode one, and the
  // "x" or "X" after it, which ends the prefix.
  while (pos < size) {
    const char c = text[pos];
    if (c == '.') break;
    if (c == '0' && (!found_zero || base == 10)) {
      found_zero = true;
      ++digits;
    } else if (found_zero && (c == 'x' || c == 'X') && base == 16) {
      found_zero = false;
      digits = 0;
    } else {
      break;
    }
    ++pos;
    if (!found_zero) break;
  }
  const unsigned_type max = negative && std::is_signed<T>::value
                                ? static_cast<unsigned_type>(-static_cast<unsigned_type>(std::numeric_limits<T>::min()))
                                : static_cast<unsigned_type>(std::numeric_limits<T>::max());
  const unsigned_type smax = max / base;
  unsigned_type result = 0;
  bool overflow = false;
  for (; pos < size; ++pos) {
    const int digit = digit_value(text[pos], base);
    if (digit < 0) break;
    if (result > smax) {
      overflow = true;
    } else {
      result = static_cast<unsigned_type>(result * base);
      overflow = overflow || result > static_cast<unsigned_type>(max - static_cast<unsigned_type>(digit));
      result = static_cast<unsigned_type>(result + static_cast<unsigned_type>(digit));
      ++digits;
    }
  }
  // Characters left over: the stream has not reached its end.
  if (pos < size) return conversion_result::invalid;
  if ((digits == 0 && !found_zero) || overflow) return conversion_result::out_of_range;
  out = negative ? static_cast<T>(static_cast<unsigned_type>(0) - result) : static_cast<T>(result);
  return conversion_result::ok;
}

template conversion_result convert_integer<std::int32_t>(const std::string&, std::int32_t&);
template conversion_result convert_integer<std::uint32_t>(const std::string&, std::uint32_t&);
template conversion_result convert_integer<std::int64_t>(const std::string&, std::int64_t&);
template conversion_result convert_integer<std::uint64_t>(const std::string&, std::uint64_t&);

template <class T>
T oil_integer<T>::convert(const syntax::token& value) {
  // A decimal number below 2^31 written as such is held as its value, a
  // value of every integer type.
  std::uint32_t number = 0;
  if (value.value_.is_number(number)) return static_cast<T>(number);
  const std::string& text = value.value_;
  // A negative text never fits an unsigned type. White space before the
  // sign (a string literal such as " -1") is looked past as well: the
  // extraction would skip it and wrap the negative number round.
  if (std::is_unsigned<T>::value && negative_text(text)) {
    error(value.where(), "`%1%' is out of range", text);
    return T();
  }
  T read = T();
  switch (convert_integer(text, read)) {
    case conversion_result::invalid:
      error(value.where(), "invalid attribute value `%1%'", text);
      break;
    case conversion_result::out_of_range:
      error(value.where(), "`%1%' is out of range", text);
      break;
    case conversion_result::ok:
      break;
  }
  return read;
}

template <class T>
void oil_integer<T>::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  const attr_def_clause parts(clause);
  is_range_ = false;
  lists_.reset();
  const range_clause range(parts.type_part());
  if (!range.empty()) {
    if (range.has_bounds()) {
      const syntax::token& lower = range.lower();
      const syntax::token& upper = range.upper();
      const T low = convert(lower);
      const T high = convert(upper);
      lower_ = low;
      upper_ = high;
      is_range_ = true;
      if (high < low) error(range.dots().where(), "upper bound is less than lower bound");
    } else {
      // A comma-separated list: (number, rest) at every level but the last,
      // which holds the number alone.
      std::vector<T> numbers;
      for_each_item(range.numbers(), list_form::separated,
                    [&](const syntax::value& item) { numbers.push_back(convert(required_token(item))); });
      if (!numbers.empty()) {
        lists_ = std::make_unique<value_lists>();
        lists_->sorted_ = numbers;
        std::sort(lists_->sorted_.begin(), lists_->sorted_.end());
        lists_->numbers_ = std::move(numbers);
      }
    }
  }
  set_name_from(parts.name_part());
}

template <class T>
const std::vector<T>& oil_integer<T>::def::number_list() const {
  if (is_range_ && lists().numbers_.empty()) lists_->numbers_.assign({lower_, upper_});
  static const std::vector<T> none;
  return lists_ ? lists_->numbers_ : none;
}

template <class T>
typename oil_integer<T>::def::value_lists& oil_integer<T>::def::lists() const {
  if (!lists_) lists_ = std::make_unique<value_lists>();
  return *lists_;
}

template <class T>
std::string oil_integer<T>::def::type_name() const {
  return integer_traits<T>::keyword();
}

template <class T>
bool oil_integer<T>::def::allows(T v) const {
  if (is_range_) return lower_ <= v && v <= upper_;
  if (!lists_ || lists_->sorted_.empty()) return true;
  return std::binary_search(lists_->sorted_.begin(), lists_->sorted_.end(), v);
}

template <class T>
bool oil_integer<T>::def::accepts_value(const syntax::token& value) const {
  return allows(convert(value));
}

template <class T>
std::uint64_t oil_integer<T>::def::held_value(const syntax::token& value) const {
  const T v = convert(value);
  if (!allows(v)) error(value.where(), "`%1%' is out of range", value.value_);
  return static_cast<std::uint64_t>(v);
}

template <class T>
std::string oil_integer<T>::def::text_of_held(std::uint64_t held) const {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<T>(held));
  return std::string(digits, written.ptr);
}

template <class T>
bool oil_integer<T>::def::holds_numbers() const {
  return true;
}

template <class T>
const std::string* oil_integer<T>::def::parameter_default() const {
  const std::string* written = attr_def::parameter_default();
  if (written == nullptr || *written == "AUTO") return written;
  value_lists& block = lists();
  if (!block.decimal_known_) {
    // The spec has accepted the default, so it converts without a diagnostic.
    syntax::token t;
    t.value_ = default_text();
    t.location = location();
    block.number_default_ = convert(t);
    block.decimal_default_ = std::to_string(block.number_default_);
    block.decimal_known_ = true;
  }
  return &block.decimal_default_.str();
}

template <class T>
std::uint64_t oil_integer<T>::def::held_default() const {
  const std::string* text = parameter_default();
  return text == nullptr || *text == "AUTO" ? 0 : static_cast<std::uint64_t>(lists_->number_default_);
}

template class oil_integer<std::int32_t>;
template class oil_integer<std::uint32_t>;
template class oil_integer<std::int64_t>;
template class oil_integer<std::uint64_t>;

}  // namespace osek
}  // namespace vorlane
