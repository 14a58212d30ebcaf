// The FLOAT attribute type: a definition with inclusive bounds checked as
// 32-bit floats, and its parameter.
#ifndef VORLANE_OSEK_OIL_FLOAT_HPP
#define VORLANE_OSEK_OIL_FLOAT_HPP

#include <string>

#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

/// Converts a token's text to a 32-bit float. Reports an invalid attribute
/// value when characters remain after the number (or no number was read at
/// all); false when the value is not representable as a finite float.
bool convert_float(const syntax::token& value, float& out);

/// The FLOAT type: a parameter holds the value's text as written.
class oil_float {
public:
  /// The definition of a FLOAT attribute.
  class def : public oil_implementation::attr_def {
  public:
    /// 0 type, 1 WITH_AUTO, 2 range part, 3 name part, 4 `[]`, 5 default,
    /// 6 description, 7 ";".
    void build(const syntax::tree_array& clause) override;
    /// "FLOAT".
    std::string type_name() const override;
    /// Convertible and within the bounds.
    bool accepts_value(const syntax::token& value) const override;

    /// The lower bound.
    float lower() const { return lower_; }
    /// The upper bound.
    float upper() const { return upper_; }

  private:
    float lower_ = -3.40282347e+38f;  ///< inclusive lower bound
    float upper_ = 3.40282347e+38f;   ///< inclusive upper bound
  };
};

}  // namespace osek
}  // namespace vorlane

#endif
