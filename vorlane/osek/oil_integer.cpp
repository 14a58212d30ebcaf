// The integer attribute types: number conversion, ranges and value lists,
// and the decimal normalisation of parameter values and defaults.
#include "vorlane/osek/oil_integer.hpp"

#include <cctype>
#include <limits>
#include <sstream>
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

/// Whether the text holds any digit of the base (tells an overflow from a
/// text with nothing readable when the extraction ran to the end).
bool has_digit(const std::string& text, bool hexadecimal) {
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (hexadecimal ? std::isxdigit(u) : std::isdigit(u)) return true;
  }
  return false;
}

}  // namespace

template <class T>
T oil_integer<T>::convert(const syntax::token& value) {
  const std::string& text = value.value_;
  if (std::is_unsigned<T>::value && !text.empty() && text[0] == '-') {
    error(value.location, "`%1%' is out of range", text);
    return T();
  }
  const bool hexadecimal = text.compare(0, 2, "0x") == 0;
  const std::string body = hexadecimal ? text.substr(2) : text;
  std::istringstream in(body);
  if (hexadecimal) in >> std::hex;
  // Extracted through a wider type so that a signed 32-bit overflow and the
  // 64-bit types behave alike: the read fails and the range test below
  // catches what does not fit T.
  using wide = typename std::conditional<std::is_unsigned<T>::value, unsigned long long, long long>::type;
  wide read = 0;
  in >> read;
  const bool reached_end = in.eof();
  const bool failed = in.fail();
  const bool bad_start = hexadecimal && (body.empty() || !std::isxdigit(static_cast<unsigned char>(body[0])));
  if (!reached_end || bad_start || (failed && !has_digit(body, hexadecimal)) || body.empty()) {
    error(value.location, "invalid attribute value `%1%'", text);
    return T();
  }
  if (failed || read < static_cast<wide>(std::numeric_limits<T>::min()) ||
      read > static_cast<wide>(std::numeric_limits<T>::max())) {
    error(value.location, "`%1%' is out of range", text);
    return T();
  }
  return static_cast<T>(read);
}

template <class T>
void oil_integer<T>::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  VORLANE_INVARIANT(clause.size() == 8);
  is_range_ = false;
  number_list_.clear();
  const syntax::tree_array& range = array_of(clause[2]);
  if (!range.empty()) {
    VORLANE_INVARIANT(range.size() >= 3);
    const syntax::token* dots = syntax::get_token(range[2]);
    if (range.size() == 5 && dots != nullptr && dots->value_ == "..") {
      const syntax::token* lower = value_token(range[1]);
      const syntax::token* upper = value_token(range[3]);
      VORLANE_INVARIANT(lower != 0 && upper != 0);
      const T low = convert(*lower);
      const T high = convert(*upper);
      number_list_.push_back(low);
      number_list_.push_back(high);
      is_range_ = true;
      if (high < low) error(dots->location, "upper bound is less than lower bound");
    } else {
      // A comma-separated list: (number, ",", rest) at every level but the
      // last, which holds the number alone.
      const syntax::tree_array* list = &array_of(range[1]);
      while (!list->empty()) {
        const syntax::token* number = value_token(list->front());
        VORLANE_INVARIANT(number != 0);
        number_list_.push_back(convert(*number));
        if (list->size() < 3) break;
        list = &array_of((*list)[2]);
      }
    }
  }
  set_name_from(clause[3]);
}

template <class T>
std::string oil_integer<T>::def::type_name() const {
  return integer_traits<T>::keyword();
}

template <class T>
bool oil_integer<T>::def::accepts_value(const syntax::token& value) const {
  const T v = convert(value);
  if (is_range_) {
    VORLANE_INVARIANT(number_list_.size() == 2);
    return number_list_[0] <= v && v <= number_list_[1];
  }
  if (number_list_.empty()) return true;
  for (const T& allowed : number_list_) {
    if (allowed == v) return true;
  }
  return false;
}

template <class T>
void oil_integer<T>::build(const syntax::tree_array& clause) {
  attr_param::build(clause);
  if (is_auto()) return;
  const syntax::token& number = value_token_of(clause);
  const auto* d = attr_definition();
  VORLANE_INVARIANT(d != 0);
  const T v = convert(number);
  if (d->accepts_value(number)) set_value(std::to_string(v));
}

template <class T>
void oil_integer<T>::set_definition(const std::shared_ptr<oil_implementation::def>& definition) {
  attr_param::set_definition(definition);
  // A default is held as decimal text like a written value (0x10 -> "16");
  // the definition has already accepted it.
  if (value().empty() || value() == "AUTO" || !definition) return;
  syntax::token t;
  t.value_ = value();
  t.location = definition->location();
  set_value(std::to_string(convert(t)));
}

template class oil_integer<std::int32_t>;
template class oil_integer<std::uint32_t>;
template class oil_integer<std::int64_t>;
template class oil_integer<std::uint64_t>;

}  // namespace osek
}  // namespace vorlane
