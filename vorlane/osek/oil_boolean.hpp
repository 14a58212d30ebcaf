// The BOOLEAN attribute type: TRUE and FALSE branches that may each hold
// nested definitions, and the parameter holding the chosen branch with its
// nested parameters.
#ifndef VORLANE_OSEK_OIL_BOOLEAN_HPP
#define VORLANE_OSEK_OIL_BOOLEAN_HPP

#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

/// A BOOLEAN parameter.
class oil_boolean : public oil_cpu::attr_param {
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

    /// The TRUE branch, empty without branches.
    const std::shared_ptr<boolean_spec>& true_spec() const { return true_spec_; }
    /// The FALSE branch, empty without branches.
    const std::shared_ptr<boolean_spec>& false_spec() const { return false_spec_; }

  private:
    std::shared_ptr<boolean_spec> true_spec_;   ///< TRUE branch
    std::shared_ptr<boolean_spec> false_spec_;  ///< FALSE branch
  };

  /// The nested parameter list of the chosen branch.
  class boolean_parameter : public oil_element_list {
  public:
    /// 1 item ("TRUE" or "FALSE") or 4 items (value, "{", list, "}").
    void build(const syntax::tree_array& clause) override;
    /// Creates and fills the nested parameters of the chosen branch;
    /// nothing when the definition has no branches.
    void build_children(const syntax::tree_array& clause, element_list& list) override;
  };

  /// The attribute build, then the nested parameters of the chosen value.
  void build(const syntax::tree_array& clause) override;
  /// The nested list when it has at least one parameter, otherwise nothing.
  std::shared_ptr<oil_element_list> sub_parameters() const override;

private:
  std::shared_ptr<boolean_parameter> sub_list_;  ///< nested parameters
};

}  // namespace osek
}  // namespace vorlane

#endif
