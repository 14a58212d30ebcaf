// The STRING attribute type: any string literal.
#ifndef VORLANE_OSEK_OIL_STRING_HPP
#define VORLANE_OSEK_OIL_STRING_HPP

#include <string>

#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

/// The STRING type: a parameter holds the literal's text.
class oil_string {
public:
  /// The definition of a STRING attribute.
  class def : public oil_implementation::attr_def {
  public:
    /// 0 type, 1 WITH_AUTO, 2 name part, 3 `[]`, 4 default, 5 description, 6 ";".
    void build(const syntax::tree_array& clause) override;
    /// "STRING".
    std::string type_name() const override;
    /// Reports a value that is not a string literal; always true.
    bool accepts_value(const syntax::token& value) const override;
  };
};

/// Reports a value that is not a string literal.
void require_string_literal(const syntax::token& value);

}  // namespace osek
}  // namespace vorlane

#endif
