// The DATATYPE attribute type: a string literal naming a C type, checked
// against the DATATYPE reserved words and the form of an identifier.
#ifndef VORLANE_OSEK_OIL_DATATYPE_HPP
#define VORLANE_OSEK_OIL_DATATYPE_HPP

#include <cstddef>
#include <string>
#include <vector>

#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

/// The DATATYPE type: a parameter holds the literal's text.
class oil_datatype {
public:
  /// The definition of a DATATYPE attribute.
  class def : public oil_implementation::attr_def {
  public:
    /// 0 type, 1 WITH_AUTO, 2 name part, 3 `[]`, 4 default, 5 description, 6 ";".
    void build(const syntax::tree_array& clause) override;
    /// "DATATYPE".
    std::string type_name() const override;
    /// Reports a value that is not a string literal, a reserved word
    /// and a text that is not an identifier (at the definition); always true.
    bool accepts_value(const syntax::token& value) const override;
  };
};

/// The DATATYPE reserved words in order (947 entries: C keywords that
/// cannot start a type, C++ words, predefined macros and "__cplusplus",
/// standard C library names).
const std::vector<const char*>& datatype_reserved_words();
/// Whether `text` is a DATATYPE reserved word (exact comparison).
bool is_datatype_reserved_word(const std::string& text);
}  // namespace osek
}  // namespace vorlane

#endif
