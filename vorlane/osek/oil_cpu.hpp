// The CPU section: the configured objects, their parameters built against
// the IMPLEMENTATION definitions, the -os= steps, the reference check, the
// accessors the modules read values with and the object numbering.
#ifndef VORLANE_OSEK_OIL_CPU_HPP
#define VORLANE_OSEK_OIL_CPU_HPP

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vorlane/osek/oil_element.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/oil_parameter_store.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {

class parameter_filling;

/// The CPU section; its children are the objects in source order.
class oil_cpu : public oil_element_list {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_cpu;
  using tag_owner = oil_cpu;
  oil_cpu() { add_tag(tag); }

  class object;
  class parameter_value;
  class ref_param;

  /// 0 "CPU", 1 name, 2 "{", 3 object list, 4 "}", 5 description, 6 ";".
  void build(const syntax::tree_array& clause) override;
  /// Builds every object, then runs the -os= steps.
  void build_children(const syntax::tree_array& clause, element_list& list) override;

  // The steps of build(), for a model built while the input is read: the
  // name (the section's start, "CPU NAME {"), then each object as it is
  // matched, then, once the whole input has matched, the steps that
  // follow the objects. (The description is set on its own.)

  /// Starts the section named `name`: no objects yet.
  void open(const syntax::token& name);
  /// Builds the object of `definition`, an object definition clause, and
  /// adds it to `list` (the section's children) and the name index; a
  /// checker that goes on after errors leaves an object with an error out.
  void add_object(const syntax::value& definition, element_list& list);
  /// The steps after the objects: the -os= steps.
  void close_objects(element_list& list);
  /// Reports the first reference (objects in order, their parameters in
  /// order, nested parameters depth first) that names no object of its type
  /// while its module needs it: "object `%1%' is undefined" at the
  /// reference.
  void check_references() const;

  /// The first object whose spec is named "OS", or nothing.
  std::shared_ptr<object> find_os_object() const;
  /// Where the index-th reference written (in the order the parameters
  /// were filled) that names `object_name` was written, or null.
  const context* references_to(const std::string& object_name, long index) const;
  /// Records that a reference written at `where` names the object `object_name`.
  void add_reference(const std::string& object_name, const context& where);
  /// The object a reference names (CPU name + "." + its value), or nothing.
  std::shared_ptr<object> target_of(const parameter_value& reference) const;

  /// The CPU an element belongs to (the nearest oil_cpu ancestor), or null.
  static oil_cpu* cpu_of(const oil_element* element);

private:
  /// Builds one object from its definition clause.
  std::shared_ptr<object> build_object(const syntax::value& definition);
  /// The automatic RES_SCHEDULER resource and the OS selection (-os=).
  void run_os_steps(element_list& list);
  /// Reports the unresolved references of one object.
  void check_object_references(const object& o) const;

  std::multimap<std::string, context> references_;  ///< object name -> where a reference names it
  const oil_implementation* implementation_ = nullptr;  ///< the root's IMPLEMENTATION while the objects are built
};

/// One value of a parameter as the accessors hand it out: the definition,
/// the value and where it was written. A parameter that was not written
/// reads its definition's default.
class oil_cpu::parameter_value {
public:
  parameter_value(const oil_implementation::def& definition, const stored_value& value, std::uint8_t flags)
      : definition_(&definition), value_(value), flags_(flags) {}

  /// The definition.
  const oil_implementation::def& definition() const { return *definition_; }
  /// The definition's name.
  const std::string& name() const { return definition_->name(); }
  /// The value as text: an integer's decimal number, an enumerator,
  /// TRUE or FALSE, a string's content, the referenced object's name; the
  /// default's text when not written; empty for a written AUTO.
  std::string value() const;
  /// The value of an integer definition as a number (see value()).
  std::uint64_t number() const;
  /// Where the parameter was written (no location when it was not).
  context location() const { return value_.where; }
  /// The value is AUTO.
  bool is_auto() const { return (flags_ & slot_auto) != 0; }
  /// The value as held.
  const stored_value& stored() const { return value_; }

private:
  const oil_implementation::def* definition_;  ///< the definition
  stored_value value_;                        ///< the value
  std::uint8_t flags_;                        ///< slot_flags
};

/// A configured object; module object classes derive from it and may
/// override build (calling this build first).
///
/// The parameters are held as data (oil_parameter_store.hpp): a block with a
/// slot per definition of the spec, and a block for each ENUM or BOOLEAN
/// value with nested parameters, in the order they were made. A parameter
/// is found by its path below the object ("IPDUPROPERTY.SENT.TIMEOUT"): the
/// definitions and the values it passes name the spec and the slot, and the
/// blocks of that spec, in the order made, hold the parameters registered
/// under the path.
///
/// An object written without a body (`CANNM d;`) is built with an empty
/// parameter list and then checked like any other. An object whose type has
/// no spec in the IMPLEMENTATION is reported as "object type `%1%' is not
/// defined in IMPLEMENTATION" at the object.
class oil_cpu::object : public oil_element_list {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_object;
  using tag_owner = object;
  object() { add_tag(tag); }

  /// Object clause: 6 items with a body, 3 without one.
  void build(const syntax::tree_array& clause) override;
  /// Eight spaces, the name, a newline.
  void dump(std::ostream& out) const override;
  /// Fills the parameters from the clause and checks them (see
  /// parameter_filling); the element list stays empty.
  void build_children(const syntax::tree_array& clause, element_list& list) override;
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
  // with "." ("IPDUPROPERTY.SENT.TRANSMISSIONMODE"). Each reports exactly
  // what get_attribute or get_reference reports ("attribute `%1%.%2%' is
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
  /// The values registered under `name` (several for a multiple attribute),
  /// in written order; empty when there is none. Reports nothing.
  std::vector<parameter_value> values_of(const std::string& name) const;
  /// The value at `index` of values_of(name), or nothing. Reports nothing.
  std::optional<parameter_value> value_at(const std::string& name, std::size_t index = 0) const;
  /// Calls `visit` (parameter_value) for every reference value in the
  /// order the reference check takes them: the parameters by definition,
  /// the values of a multiple one in order, each value's nested parameters
  /// right after it, depth first.
  template <class Visit>
  void for_each_reference(Visit visit) const {
    if (!blocks_.empty()) visit_references(0, visit);
  }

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
  friend class osek::parameter_filling;

  /// Where the parameters registered under a path are: the spec of their
  /// blocks and the definition's position in it.
  struct path_place {
    const oil_implementation::spec* spec = nullptr;  ///< the spec of the blocks
    std::size_t position = 0;                        ///< the slot
  };
  /// The place of `path`, false when the path names no definition.
  bool place_of(const std::string& path, path_place& place) const;
  /// Calls `visit` (parameter_value) -> bool for the values registered at
  /// `place` in order, until it answers false.
  template <class Visit>
  void visit_values(const path_place& place, Visit visit) const;
  /// The reference visit of block `block`.
  template <class Visit>
  void visit_references(std::uint32_t block, Visit& visit) const;
  /// The values of slot `position` of `block`, as visit_values hands them.
  template <class Visit>
  bool visit_slot(const param_block& block, std::size_t position, Visit& visit) const;
  /// get_attribute's checks; the value found.
  parameter_value attribute_value(const std::string& attribute_name, const std::string& expected_type) const;
  /// get_reference's checks; the value found.
  parameter_value reference_named(const std::string& reference_name, const std::string& expected_type) const;

  std::shared_ptr<oil_implementation::spec> spec_;  ///< the object-type spec
  std::string type_keyword_;                         ///< the object-type keyword
  long id_ = -1;                                     ///< number within the type
  /// The parameter blocks: the object's own first, then the nested ones in
  /// the order they were made.
  std::vector<param_block*> blocks_;
  std::vector<value_run> runs_;  ///< the runs of the multiple definitions, by number
  block_arena arena_;            ///< the blocks' memory
};

/// The rule of the references of one reference definition: whether a
/// reference that names no object is an error (its module is selected).
/// Modules subclass it per reference type; the main factory makes one for
/// each reference definition, placed below it.
class oil_cpu::ref_param : public oil_element {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_ref_param;
  using tag_owner = ref_param;
  ref_param() { add_tag(tag); }

  /// Never built from a clause: does nothing.
  void build(const syntax::tree_array& clause) override;
  /// Whether a reference naming no object is an error (module selected).
  virtual bool must_resolve() const = 0;
  /// The object-type keyword of the objects it may name; null for any.
  virtual const char* target_type() const { return nullptr; }
  /// Whether a reference that finds `target` (null: none) names a
  /// numbered object of its type.
  bool resolves(const object* target) const;
};

template <class Visit>
bool oil_cpu::object::visit_slot(const param_block& block, std::size_t position, Visit& visit) const {
  const oil_implementation::def& d = block.spec().definition(position);
  const stored_value& v = block.value(position);
  const std::uint8_t flags = block.flags(position);
  if (!d.multiple()) return visit(parameter_value(d, v, flags));
  if ((flags & slot_run) == 0) return (flags & slot_written) == 0 || visit(parameter_value(d, v, slot_written));
  for (const stored_value& each : runs_[v.held]) {
    if (!visit(parameter_value(d, each, slot_written))) return false;
  }
  return true;
}

template <class Visit>
void oil_cpu::object::visit_values(const path_place& place, Visit visit) const {
  for (const param_block* b : blocks_) {
    if (&b->spec() != place.spec) continue;
    if (!visit_slot(*b, place.position, visit)) return;
    // The object's own spec has the first block alone.
    if (place.spec == spec_.get()) return;
  }
}

template <class Visit>
void oil_cpu::object::visit_references(std::uint32_t block, Visit& visit) const {
  const param_block& b = *blocks_[block];
  for (std::size_t i = 0; i < b.size(); ++i) {
    const oil_implementation::def& d = b.spec().definition(i);
    const bool is_reference = d.is_reference();
    // Only text values (ENUM and BOOLEAN) keep a nested block.
    const bool may_nest = !is_reference && !d.holds_numbers();
    auto each = [&](const parameter_value& value) {
      if (is_reference) {
        visit(value);
      } else if (const std::uint32_t nested = may_nest ? nested_block_of(value.stored().held) : 0) {
        visit_references(nested, visit);
      }
      return true;
    };
    visit_slot(b, i, each);
  }
}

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
