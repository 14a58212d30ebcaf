// The integer attribute types: number conversion, ranges and value lists,
// and the decimal normalisation of parameter values and defaults.
#include "vorlane/osek/oil_integer.hpp"

#include <algorithm>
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

/// Whether the text, after leading white space, starts with a minus sign.
bool negative_text(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
  return first != std::string::npos && text[first] == '-';
}

}  // namespace

template <class T>
T oil_integer<T>::convert(const syntax::token& value) {
  const std::string& text = value.value_;
  // A negative text never fits an unsigned type. White space before the
  // sign (a string literal such as " -1") is looked past as well: the
  // extraction would skip it and wrap the negative number round.
  if (std::is_unsigned<T>::value && negative_text(text)) {
    error(value.location, "`%1%' is out of range", text);
    return T();
  }
  // The whole text goes to the extraction; in hexadecimal mode it accepts
  // the "0x" prefix itself.
  std::istringstream in(text);
  if (text.compare(0, 2, "0x") == 0) in >> std::hex;
  T read = T();
  in >> read;
  // Text left over (trailing characters, or nothing readable at the start)
  // makes the value invalid. A text read to its end whose extraction still
  // failed ("0x" or "" alone, or a number too large for T) is out of range.
  if (!in.eof()) {
    error(value.location, "invalid attribute value `%1%'", text);
    return T();
  }
  if (in.fail()) {
    error(value.location, "`%1%' is out of range", text);
    return T();
  }
  return read;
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
  sorted_values_.clear();
  if (!is_range_) {
    sorted_values_ = number_list_;
    std::sort(sorted_values_.begin(), sorted_values_.end());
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
  return std::binary_search(sorted_values_.begin(), sorted_values_.end(), v);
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
