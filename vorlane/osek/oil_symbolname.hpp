// The SYMBOLNAME attribute type: a string literal that names a C identifier,
// checked like an OIL name against the reserved words of C and C++.
#ifndef VORLANE_OSEK_OIL_SYMBOLNAME_HPP
#define VORLANE_OSEK_OIL_SYMBOLNAME_HPP

#include <string>

#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

/// The SYMBOLNAME type: a parameter holds the literal's text.
class oil_symbolname {
public:
  /// The definition of a SYMBOLNAME attribute.
  class def : public oil_implementation::attr_def {
  public:
    /// 0 type, 1 WITH_AUTO, 2 name part, 3 `[]`, 4 default, 5 description, 6 ";".
    void build(const syntax::tree_array& clause) override;
    /// "SYMBOLNAME".
    std::string type_name() const override;
    /// Reports a value that is not a string literal and applies the
    /// reserved-name checks of OIL names; always true.
    bool accepts_value(const syntax::token& value) const override;
  };
};

}  // namespace osek
}  // namespace vorlane

#endif
