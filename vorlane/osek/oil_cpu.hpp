// The CPU section: the configured objects, their parameters built against
// the IMPLEMENTATION definitions, the -os= steps, the reference check, the
// accessors the modules read values with and the object numbering.
#ifndef VORLANE_OSEK_OIL_CPU_HPP
#define VORLANE_OSEK_OIL_CPU_HPP

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorlane/osek/oil_element.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {

/// The CPU section; its children are the objects in source order.
class oil_cpu : public oil_element_list {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_cpu;
  oil_cpu() { add_tag(tag); }

  class object;
  class parameter;
  class attr_param;
  class ref_param;

  /// 0 "CPU", 1 name, 2 "{", 3 object list, 4 "}", 5 description, 6 ";".
  void build(const syntax::tree_array& clause) override;
  /// Builds every object, then runs the -os= steps.
  void build_children(const syntax::tree_array& clause, element_list& list) override;
  /// Reports the first reference (objects in order, their parameters in
  /// order, nested parameters depth first) that names no object of its type
  /// while its module needs it: "object `%1%' is undefined" at the
  /// reference.
  void check_references() const;

  /// The first object whose spec is named "OS", or nothing.
  std::shared_ptr<object> find_os_object() const;
  /// The index-th reference parameter (insertion order) naming
  /// `object_name`, or nothing.
  std::shared_ptr<ref_param> references_to(const std::string& object_name, long index) const;
  /// Records that `reference` names the object `object_name`.
  void add_reference(const std::string& object_name, const std::shared_ptr<ref_param>& reference);

  /// Creates one parameter per definition of `definitions` (a spec) and
  /// appends them to `list`.
  static void create_parameters(const oil_element_list& definitions, element_list& list);
  /// Fills the parameters in `list` from a parameter list clause, then keeps,
  /// drops and registers them. Used for objects and for the nested
  /// parameters of ENUM and BOOLEAN values. Directly consecutive values of
  /// one name add parameters in written order (A A A gives three); a name
  /// repeated after another name refills its first parameter (A B A). A
  /// multiple definition without values leaves no parameter; a required one
  /// is reported as "`%1%' does not have a parameter `%2%'".
  static void fill_parameters(oil_element& owner, const syntax::tree_array& clause, element_list& list);
  /// The CPU an element belongs to (the nearest oil_cpu ancestor), or null.
  static oil_cpu* cpu_of(const oil_element* element);

private:
  /// Builds one object from its definition clause.
  std::shared_ptr<object> build_object(const syntax::value& definition);
  /// The automatic RES_SCHEDULER resource and the OS selection (-os=).
  void run_os_steps(element_list& list);
  /// Reports the unresolved references of one object.
  void check_object_references(const object& o) const;

  std::multimap<std::string, std::shared_ptr<ref_param>> references_;  ///< object name -> references naming it
  const oil_implementation* implementation_ = nullptr;  ///< the root's IMPLEMENTATION while the objects are built
};

/// A configured object; module object classes derive from it and may
/// override build (calling this build first).
///
/// An object written without a body (`CANNM d;`) is built with an empty
/// parameter list and then checked like any other. An object whose type has
/// no spec in the IMPLEMENTATION is reported as "object type `%1%' is not
/// defined in IMPLEMENTATION" at the object.
class oil_cpu::object : public oil_element_list {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_object;
  object() { add_tag(tag); }

  /// Object clause: 6 items with a body, 3 without one.
  void build(const syntax::tree_array& clause) override;
  /// Eight spaces, the name, a newline.
  void dump(std::ostream& out) const override;
  /// Creates the parameters of the spec and fills them from the clause.
  void build_children(const syntax::tree_array& clause, element_list& list) override;
  /// Reports the unresolved references among the nested parameters of an
  /// attribute parameter (all nesting levels); false when one was reported.
  virtual bool check_references(const oil_element& element) const;
  /// Selects the OS named by -os=; does nothing here.
  virtual bool select_os(const std::string& os_name);

  /// The value of the attribute parameter `attribute_name`; an empty
  /// `expected_type` skips the type test, "STRING" also admits DATATYPE and
  /// SYMBOLNAME.
  std::string get_attribute(const std::string& attribute_name, const std::string& expected_type) const;
  /// The referenced object's name of the reference parameter `reference_name`.
  std::string get_reference(const std::string& reference_name, const std::string& expected_type) const;

  // Typed accessors for module code. `name` is the parameter's name, or a
  // path through the nested parameters of ENUM and BOOLEAN values joined
  // with "." ("IPDUPROPERTY.SENT.TRANSMISSIONMODE"): the part of the
  // parameter's qualified name below this object. Each reports exactly what
  // get_attribute or get_reference reports ("attribute `%1%.%2%' is
  // undefined" with the whole path as %2%, "type of attribute `%1%.%2%' is
  // not `%3%'", "type of reference `%1%.%2%' is not `%3%'"), and those end
  // the run.

  /// get_attribute (name, "UINT32") converted by to_uint32.
  std::uint32_t get_uint32(const std::string& name) const;
  /// get_attribute (name, "UINT64") converted by to_uint64.
  std::uint64_t get_uint64(const std::string& name) const;
  /// get_attribute (name, "ENUM"): the enumerator text.
  std::string get_enum(const std::string& name) const;
  /// get_attribute (name, "BOOLEAN"): true unless the text is "FALSE".
  bool get_boolean(const std::string& name) const;
  /// get_attribute (name, "STRING"): a STRING, SYMBOLNAME or DATATYPE value.
  std::string get_string(const std::string& name) const;
  /// get_reference (name, reference_type): the referenced object's name.
  std::string get_reference_name(const std::string& name, const std::string& reference_type) const;
  /// The object that the reference `name` of type `reference_type` names
  /// (get_reference's checks), or nothing when no such object exists.
  std::shared_ptr<object> get_reference_target(const std::string& name, const std::string& reference_type) const;
  /// The parameters registered under `name` (several for a multiple
  /// attribute), in written order, as find_element_at gives them from index
  /// 0 up to the first index that finds nothing; empty when there is none.
  /// Reports nothing.
  std::vector<std::shared_ptr<parameter>> values_of(const std::string& name) const;

  /// A value text as an unsigned 32-bit number, the way C strtoul with base
  /// 0 reads it; an empty text gives 0 and a value beyond 32 bits gives
  /// 4294967295.
  static std::uint32_t to_uint32(const std::string& text);
  /// A value text as an unsigned 64-bit number, the way C strtoull with
  /// base 0 reads it; an empty text gives 0, a value beyond 64 bits
  /// 18446744073709551615.
  static std::uint64_t to_uint64(const std::string& text);

  /// The object-type spec.
  const std::shared_ptr<oil_implementation::spec>& spec() const { return spec_; }
  /// Sets the object-type spec.
  void set_spec(const std::shared_ptr<oil_implementation::spec>& s) { spec_ = s; }
  /// The number within the type, -1 until assigned.
  long id() const { return id_; }
  /// Sets the number.
  void set_id(long id) { id_ = id; }
  /// The object-type keyword as written.
  const std::string& type_keyword() const { return type_keyword_; }

private:
  /// The node of the name index under which `name` (a path as in the typed
  /// accessors) below this object is registered, or -1: what
  /// find_child_element finds at each index. `sure` is set false when only
  /// find_child_element can tell (a dotted path that names nothing from this
  /// object's node, or no node yet).
  long registered(const std::string& name, bool& sure) const;
  /// The element find_child_element finds under `name` at `index`, or null.
  oil_element* registered_at(const std::string& name, std::size_t index = 0) const;
  /// get_attribute's checks; the value text of the parameter found.
  const std::string& attribute_value(const std::string& attribute_name, const std::string& expected_type) const;
  /// get_reference's checks; the parameter found.
  const ref_param& reference_named(const std::string& reference_name, const std::string& expected_type) const;

  std::shared_ptr<oil_implementation::spec> spec_;  ///< the object-type spec
  mutable long read_node_ = -1;                      ///< this object's name index node for reads, -1 until known
  std::string type_keyword_;                         ///< the object-type keyword
  long id_ = -1;                                     ///< number within the type
};

/// A parameter of an object (or of a nested value): one value of one
/// definition.
class oil_cpu::parameter : public oil_element {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_parameter;
  parameter() { add_tag(tag); }

  /// 0 name part, 1 "=", 2 value part, 3 description.
  void build(const syntax::tree_array& clause) override;

  /// The value text.
  const std::string& value() const { return value_.str(); }
  /// The value as an interned text.
  const syntax::token_text& value_text() const { return value_; }
  /// The interned text "AUTO".
  static const syntax::token_text& auto_text();
  /// Replaces the value text.
  void set_value(const std::string& value) { value_ = value; }
  /// The definition this parameter instantiates.
  const std::shared_ptr<oil_implementation::def>& definition() const { return definition_; }
  /// Takes the definition's name and, for a single-valued attribute with a
  /// default, the default as value.
  virtual void set_definition(const std::shared_ptr<oil_implementation::def>& definition);
  /// The value token of a parameter clause: item 0 of the value part.
  static const syntax::token& value_token_of(const syntax::tree_array& clause);

private:
  // In this order the derived classes' first small members take the four
  // bytes behind value_.
  std::shared_ptr<oil_implementation::def> definition_;  ///< the definition
  syntax::token_text value_;                         ///< the value as text (interned)
};

/// An attribute parameter; the value types derive from it.
class oil_cpu::attr_param : public parameter {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_attr_param;
  attr_param() { add_tag(tag); }

  /// The parameter build, then AUTO handling and the value test.
  void build(const syntax::tree_array& clause) override;
  /// The nested parameters of an ENUM or BOOLEAN value; nothing here.
  virtual std::shared_ptr<oil_element_list> sub_parameters() const;

  /// The value is AUTO.
  bool is_auto() const { return auto_; }
  /// Sets the AUTO flag.
  void set_auto(bool value) { auto_ = value; }
  /// The definition as an attribute definition (null for none).
  const oil_implementation::attr_def* attr_definition() const;

private:
  bool auto_ = false;  ///< the value is AUTO
};

/// A reference parameter; modules subclass it per reference type.
class oil_cpu::ref_param : public parameter {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_ref_param;
  ref_param() { add_tag(tag); }

  /// The parameter build; only a written name, string, float or boolean
  /// names the referenced object. A number leaves the value empty, so a
  /// required reference written as a number is reported as missing and a
  /// multiple one leaves no parameter.
  void build(const syntax::tree_array& clause) override;
  /// Whether a reference naming no object is an error (module selected).
  virtual bool must_resolve() const = 0;
  /// The object-type keyword of the objects it may name; null for any.
  virtual const char* target_type() const { return nullptr; }
  /// Whether it names a numbered object of its type.
  bool resolves() const;
  /// The referenced element, looked up as CPU name + "." + value and cached
  /// once found.
  std::shared_ptr<oil_element> target() const;
  /// The referenced element as an object, or nothing.
  std::shared_ptr<object> target_object() const;
  /// The target's number, -1 without a target object.
  long target_id() const;

private:
  /// Cached target. Weak, because an object may refer to itself or to an
  /// object that refers back, and the tree must still be released.
  mutable std::weak_ptr<oil_element> target_;
};

/// The spec name of an object, for messages (empty without a spec).
std::string spec_name_of(const oil_cpu::object& o);

/// Numbers the objects of [first, last) whose object-type keyword is
/// `keyword` from `start_id`; the object that makes the count exceed
/// `max_count` reports "too many %1% objects".
void assign_ids(element_iterator first, element_iterator last, const std::string& keyword, long start_id,
                long max_count);

}  // namespace osek
}  // namespace vorlane

#endif
