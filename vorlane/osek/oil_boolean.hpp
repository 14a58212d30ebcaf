// The BOOLEAN attribute type: TRUE and FALSE branches that may each hold
// nested definitions, and the parameter holding the chosen branch with its
// nested parameters.
#ifndef VORLANE_OSEK_OIL_BOOLEAN_HPP
#define VORLANE_OSEK_OIL_BOOLEAN_HPP

#include <memory>
#include <string>

#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

/// The BOOLEAN type: a parameter holds TRUE or FALSE, and the block of the
/// nested parameters of the branch's definitions.
class oil_boolean {
public:
  /// The definition of a BOOLEAN attribute.
  class def : public oil_implementation::attr_def {
  public:
    /// One branch (TRUE or FALSE); its children are the nested definitions.
    class boolean_spec : public oil_implementation::spec {
    public:
      /// The branch part: empty, or "{" definition list "}".
      void build(const syntax::tree_array& clause) override;
    };

    /// 0 type, 1 WITH_AUTO, 2 branch part (empty or 9 items), 3 name part,
    /// 4 `[]`, 5 default, 6 description, 7 ";".
    void build(const syntax::tree_array& clause) override;
    /// "BOOLEAN".
    std::string type_name() const override;
    /// "TRUE" or "FALSE".
    bool accepts_value(const syntax::token& value) const override;
    /// The branch of the value; null without branches (nested parameters
    /// written for such a value are ignored). Their messages have no place
    /// to point at.
    const oil_implementation::spec* nested_definitions(const syntax::token& value,
                                                       context& owner_location) const override;
    /// The branch named `value` ("TRUE" or "FALSE").
    const oil_implementation::spec* nested_definitions_named(const syntax::token_text& value) const override;

    /// The TRUE branch, empty without branches.
    const std::shared_ptr<boolean_spec>& true_spec() const { return true_spec_; }
    /// The FALSE branch, empty without branches.
    const std::shared_ptr<boolean_spec>& false_spec() const { return false_spec_; }

  private:
    std::shared_ptr<boolean_spec> true_spec_;   ///< TRUE branch
    std::shared_ptr<boolean_spec> false_spec_;  ///< FALSE branch
  };
};

}  // namespace osek
}  // namespace vorlane

#endif
