// The ENUM attribute type: enumerators that may each open a group of nested
// definitions, and the parameter holding the chosen enumerator with its
// nested parameters.
#ifndef VORLANE_OSEK_OIL_ENUM_HPP
#define VORLANE_OSEK_OIL_ENUM_HPP

#include <cstddef>
#include <memory>
#include <string>
#include <cstdint>
#include <utility>
#include <vector>

#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

/// The ENUM type: a parameter holds the chosen enumerator's text, and the
/// block of the nested parameters of the enumerator's definitions.
class oil_enum {
public:
  /// The definition of an ENUM attribute.
  class def : public oil_implementation::attr_def {
  public:
    /// One allowed value; its children are the nested definitions.
    class enumerator_spec : public oil_implementation::spec {
    public:
      /// 0 name, 1 nested part (empty or "{" list "}"), last description.
      void build(const syntax::tree_array& clause) override;

    protected:
      /// The pool of the enumerators' block of the definition.
      element_pool* definition_pool() const override;
    };

    /// 0 type, 1 WITH_AUTO, 2 "[" enumerator list "]", 3 name part, 4 `[]`,
    /// 5 default, 6 description, 7 ";".
    void build(const syntax::tree_array& clause) override;
    /// "ENUM".
    std::string type_name() const override;
    /// The text names one of the enumerators.
    bool accepts_value(const syntax::token& value) const override;
    /// The chosen enumerator's definitions; a value that is not a name (a
    /// string naming an enumerator) is an invalid attribute value. Their
    /// messages point at the value.
    const oil_implementation::spec* nested_definitions(const syntax::token& value,
                                                       context& owner_location) const override;
    /// The enumerator named `value`.
    const oil_implementation::spec* nested_definitions_named(const syntax::token_text& value) const override;

    /// The enumerators of a definition, in source order.
    class enumerator_list {
    public:
      enumerator_list(const enumerator_spec* first, std::size_t size) : first_(first), size_(size) {}
      const enumerator_spec* begin() const { return first_; }
      const enumerator_spec* end() const { return first_ + size_; }
      std::size_t size() const { return size_; }

    private:
      const enumerator_spec* first_;
      std::size_t size_;
    };
    /// The enumerators in source order.
    enumerator_list enumerators() const {
      return enumerator_list(block_ ? block_->enumerators_.get() : nullptr, enumerator_count_);
    }
    /// The enumerator named `name`, or null.
    enumerator_spec* find_enumerator(const std::string& name) const;
    /// The enumerator named `name`, or null.
    enumerator_spec* find_enumerator(const syntax::token_text& name) const;

  private:
    /// The enumerators and the value types' definitions nested in them.
    struct enumerator_block {
      element_pool nested_;                               ///< the nested definitions, gone last
      std::unique_ptr<enumerator_spec[]> enumerators_;  ///< the allowed values
    };
    std::unique_ptr<enumerator_block> block_;  ///< null without enumerators
    std::uint32_t enumerator_count_ = 0;       ///< the enumerators in the block
    /// (name number, position in enumerators_) of every enumerator, sorted
    /// by name number (names are unique: a second one is an error).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> enumerator_index_;
  };
};

}  // namespace osek
}  // namespace vorlane

#endif
