// The integer attribute types INT32, UINT32, INT64 and UINT64: definitions
// with ranges or value lists, parameters normalised to decimal text, and the
// shared conversion of a number token.
#ifndef VORLANE_OSEK_OIL_INTEGER_HPP
#define VORLANE_OSEK_OIL_INTEGER_HPP

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

/// The outcome of converting a text to an integer.
enum class conversion_result {
  ok,            ///< the whole text is a value of the type
  invalid,       ///< characters are left after the number
  out_of_range   ///< the text was read to its end without a value (overflow, "0x", "")
};

/// Converts `text` exactly as the formatted stream extraction of T does
/// (hexadecimal when the text starts with "0x"): white space before the
/// number is skipped, a sign is taken, an overflow or a text without digits
/// is out of range and characters after the number make it invalid. `out`
/// is the value on success.
template <class T>
conversion_result convert_integer(const std::string& text, T& out);

/// The integer type T: a parameter holds the number, and its value text is
/// the decimal number (a default taken from the definition is normalised
/// too, so a default written 0x10 reads "16").
template <class T>
class oil_integer {
public:
  /// The definition of an integer attribute.
  class def : public oil_implementation::attr_def {
  public:
    /// 0 type, 1 WITH_AUTO, 2 range part, 3 name part, 4 `[]`, 5 default,
    /// 6 description, 7 ";".
    void build(const syntax::tree_array& clause) override;
    /// "INT32", "UINT32", "INT64" or "UINT64".
    std::string type_name() const override;
    /// Within the range, one of the listed values, or any value of T.
    bool accepts_value(const syntax::token& value) const override;
    /// The number, converted once and tested as accepts_value does.
    std::uint64_t held_value(const syntax::token& value) const override;
    /// The decimal text of a held number.
    std::string text_of_held(std::uint64_t held) const override;
    /// True.
    bool holds_numbers() const override;
    /// The default as decimal text ("AUTO" as it stands), converted once.
    const std::string* parameter_default() const override;
    /// The default's number (0 for "AUTO" and without a default).
    std::uint64_t held_default() const override;

    /// A range (lower, upper) was given.
    bool is_range() const { return is_range_; }
    /// The two bounds of a range, otherwise the listed values.
    const std::vector<T>& number_list() const;

  private:
    // The small members first, so that they pack behind the base's.
    bool is_range_ = false;  ///< lower ".." upper given
    T lower_ = T();          ///< the lower bound of a range
    T upper_ = T();          ///< the upper bound of a range
    /// What most definitions never need: the values of a list, and the
    /// default converted once.
    struct value_lists {
      std::vector<T> numbers_;  ///< the allowed values as written; for a range its two bounds
      std::vector<T> sorted_;   ///< the allowed values sorted, for the value test (empty: not a list)
      bool decimal_known_ = false;          ///< decimal_default_ is computed
      syntax::token_text decimal_default_;  ///< parameter_default, once computed
      T number_default_ = T();              ///< held_default, once computed
    };
    /// The block, made for a list of values, or when number_list() or the
    /// converted default is asked; null otherwise (most definitions have a
    /// range or no values at all, and need no block).
    mutable std::unique_ptr<value_lists> lists_;
    /// The block, made when missing.
    value_lists& lists() const;
    /// Whether `v` is within the range, listed, or any value is allowed.
    bool allows(T v) const;
  };

  /// Converts a number token ("0x" hexadecimal or decimal) by the stream
  /// extraction of T. A negative text for an unsigned T, and a text read to
  /// its end without a value of T (an overflow, or "0x" alone) are out of
  /// range; characters left after the number are an invalid attribute value.
  static T convert(const syntax::token& value);
};

extern template class oil_integer<std::int32_t>;
extern template class oil_integer<std::uint32_t>;
extern template class oil_integer<std::int64_t>;
extern template class oil_integer<std::uint64_t>;

}  // namespace osek
}  // namespace vorlane

#endif
