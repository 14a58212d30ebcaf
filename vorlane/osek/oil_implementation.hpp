// The IMPLEMENTATION section: object-type specs and the attribute and
// reference definitions that say what an object of each type may carry.
#ifndef VORLANE_OSEK_OIL_IMPLEMENTATION_HPP
#define VORLANE_OSEK_OIL_IMPLEMENTATION_HPP

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <ostream>
#include <string>

#include "vorlane/osek/oil_element.hpp"

namespace vorlane {
namespace osek {

struct value_type;

/// The IMPLEMENTATION section; its children are the object-type specs.
///
/// An empty spec list (`IMPLEMENTATION Standard { };`) builds no spec.
/// A spec keyword that no spec builder recognises (a module registered the
/// keyword but contributes no builder) is reported as "no builder for `%1%'"
/// at the keyword; the same holds for definitions.
class oil_implementation : public oil_element_list {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_implementation;
  using tag_owner = oil_implementation;
  oil_implementation() { add_tag(tag); }

  class spec;
  class def;
  class attr_def;
  class ref_def;

  /// 0 "IMPLEMENTATION", 1 name, 2 "{", 3 spec list, 4 "}", 5 description, 6 ";".
  void build(const syntax::tree_array& clause) override;
  /// Builds, attaches and registers one spec per list entry.
  void build_children(const syntax::tree_array& clause, element_list& list) override;

  // The steps of build(), for a model built while the input is read: the
  // name (the section's start), then each spec as it is matched, then the
  // description.

  /// Starts the section named `name`: no specs yet.
  void open(const syntax::token& name);
  /// Builds the spec of the list entry `entry`, adds it to `list` (the
  /// section's children) and registers it; the spec's tree goes back then.
  void add_spec(const syntax::value& entry, element_list& list);
};

/// An object-type spec; its children are the definitions of the type. Module
/// spec classes derive from it for their class identity. The parameters of
/// an object of the type (and the nested parameters of an enumerator or
/// boolean branch, which are specs too) are held by definition position.
class oil_implementation::spec : public oil_element_list {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_spec;
  using tag_owner = spec;
  spec() { add_tag(tag); }

  /// 0 keyword, 1 "{", 2 definition list, 3 "}", 4 description, 5 ";".
  void build(const syntax::tree_array& clause) override;
  /// "+--[name]" and the dump of every definition.
  void dump(std::ostream& out) const override;
  /// Builds, default-checks, attaches and registers one definition per entry
  /// of a definition list.
  void build_children(const syntax::tree_array& clause, element_list& list) override;
  /// The position of the definition named `name` among the children, or -1:
  /// a look at each of a few, otherwise one look into the root's name index.
  long position_of(const syntax::token_text& name) const;
  /// The number of definitions.
  std::size_t definition_count() const { return size(); }
  /// The definition at `position`, which must be below definition_count().
  const def& definition(std::size_t position) const;

protected:
  /// Where the value types' definitions of the spec are made, a pool that
  /// lives as long as the spec; null (each made on its own) here.
  virtual element_pool* definition_pool() const;
};

/// A definition (attribute or reference) inside a spec.
class oil_implementation::def : public oil_element {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_def;
  using tag_owner = def;
  def() { add_tag(tag); }

  /// The reference-definition listing line.
  void dump(std::ostream& out) const override;
  /// The type keyword ("UINT32", "CANDRV_TYPE", ...).
  virtual std::string type_name() const = 0;
  /// Whether the definition accepts several values.
  bool multiple() const { return multiple_; }
  /// The row of the value-type table for type_name(), null for a reference
  /// type; looked up on first use (the type of a definition never changes).
  const value_type* value_type_entry() const;
  /// STRING, SYMBOLNAME or DATATYPE: an empty value is a value.
  bool string_like() const;
  /// Whether the definition is a reference definition.
  bool is_reference() const { return !has_tag(tag_attr_def); }
  /// The position among the definitions of its spec.
  std::size_t position() const { return position_; }

  /// The text of a held value (see attr_def::held_value; a reference holds
  /// the number of its text).
  virtual std::string text_of_held(std::uint64_t held) const;
  /// Whether held values are numbers (the integer types).
  virtual bool holds_numbers() const;

protected:
  /// `multiple_` from a `[]` part, or inherited from the nearest enclosing
  /// definition that is multiple.
  void set_multiple(const syntax::value& part);

private:
  friend class spec;
  // The flags here and those of attr_def share the bytes behind the
  // position.
  std::uint32_t position_ = 0;  ///< place among the spec's definitions
  bool multiple_ = false;       ///< several values allowed
  /// value_type_entry, once looked up: 0 not yet, 1 none, otherwise its
  /// row of the value-type table + 2.
  mutable std::uint8_t value_type_row_ = 0;
};

/// An attribute definition; each value type derives from it.
class oil_implementation::attr_def : public def {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_attr_def;
  using tag_owner = attr_def;
  attr_def() { add_tag(tag); }

  /// The common attribute part: WITH_AUTO, default, multiplicity and
  /// description. Value types call it first, then read their own items.
  void build(const syntax::tree_array& clause) override;
  /// The attribute-definition listing line (the default as written).
  void dump(std::ostream& out) const override;
  /// Whether a value token is acceptable; may report diagnostics itself.
  virtual bool accepts_value(const syntax::token& value) const = 0;
  /// What a parameter holds of a value written in the CPU section, once
  /// tested: accepts_value, reporting "`%1%' is out of range" for a value
  /// it does not accept. The integer types hold the number (their text is
  /// its decimal form), the others the number of the text as written.
  virtual std::uint64_t held_value(const syntax::token& value) const;
  /// The value a single-valued parameter that is not written reads: the
  /// default (it may be "AUTO"), normalised as a written value; null
  /// without a default.
  virtual const std::string* parameter_default() const;
  /// parameter_default as a held value (for the integer types the number;
  /// 0 for "AUTO" and without a default).
  virtual std::uint64_t held_default() const;
  /// The nested definitions a written value opens (an ENUM value its
  /// enumerator's, a BOOLEAN value its branch's), null when it opens none;
  /// reports a value that cannot carry any. `owner_location` is where the
  /// messages about them point when a nested parameter has no location of
  /// its own. Nothing here.
  virtual const spec* nested_definitions(const syntax::token& value, context& owner_location) const;
  /// The nested definitions read below the value named `value` in a path
  /// ("IPDUPROPERTY.SENT.TIMEOUT"), or null. Nothing here.
  virtual const spec* nested_definitions_named(const syntax::token_text& value) const;

  /// WITH_AUTO was written.
  bool with_auto() const { return with_auto_; }
  /// The definition has no default.
  bool no_default() const { return no_default_; }
  /// The default as written (may be "AUTO"), nothing without one.
  std::optional<std::string> default_value() const;
  /// The default as written, empty without one.
  const syntax::token_text& default_text() const { return default_value_; }

protected:
  /// Sets `name` from a name part (an array whose item 0 is the name token).
  void set_name_from(const syntax::value& name_part);

private:
  bool with_auto_ = false;            ///< WITH_AUTO was written
  bool no_default_ = true;            ///< no default given
  syntax::token_text default_value_;  ///< the default text, empty without one
};

/// A reference definition; modules subclass it per reference type and
/// provide type_name.
class oil_implementation::ref_def : public def {
public:
  /// 0 reference type, 1 name part, 2 `[]` part, 3 description, 4 ";".
  void build(const syntax::tree_array& clause) override;
  /// The rule of the definition's references (the module's reference
  /// class, see oil_cpu::ref_param), null until set.
  const oil_element* rule() const { return rule_.get(); }
  /// Sets the rule.
  void set_rule(std::shared_ptr<oil_element> rule) const { rule_ = std::move(rule); }

private:
  mutable std::shared_ptr<oil_element> rule_;  ///< made on first use by the main factory
};

}  // namespace osek
}  // namespace vorlane

#endif
