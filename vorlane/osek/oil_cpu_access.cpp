// The typed accessors through which module code reads the parameters of an
// object: numbers, enumerators, booleans, strings, references and the
// values of a multiple attribute. Every read finds its values one way: the
// path names a spec and a slot (place_of), the object's blocks of that
// spec hold the values (visit_values).
#include <cstdlib>
#include <limits>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_value_types.hpp"

namespace vorlane::osek {

std::uint64_t oil_cpu::object::to_uint64(const std::string& text) {
  if (text.empty()) return 0;
  // Base 0 takes the radix from the prefix, so "0x10" gives 16 and "010" gives 8. With no end
  // pointer, characters after the number are ignored.
  return std::strtoull(text.c_str(), nullptr, 0);  // beyond 64 bits: the largest value
}

std::uint32_t oil_cpu::object::to_uint32(const std::string& text) {
  const std::uint64_t value = to_uint64(text);
  const std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
  // Clamped before the cast, which alone would keep the low 32 bits and turn 4294967296 into 0.
  return static_cast<std::uint32_t>(value > largest ? largest : value);
}

// ---------------------------------------------------------------- parameter_value

std::string oil_cpu::parameter_value::value() const {
  // This test must come before the AUTO one: filling sets slot_auto without slot_written when the
  // default is AUTO, and such a parameter reads as the text "AUTO", while a written AUTO reads as
  // empty.
  if ((flags_ & slot_written) == 0) {
    // Not written: the default of a single-valued attribute, else nothing.
    const auto* attr = element_cast<const oil_implementation::attr_def>(definition_);
    const std::string* d = attr != nullptr && !attr->multiple() ? attr->parameter_default() : nullptr;
    return d != nullptr ? *d : std::string();
  }
  if ((flags_ & slot_auto) != 0) return std::string();
  return definition_->text_of_held(value_.held);
}

std::uint64_t oil_cpu::parameter_value::number() const {
  // Meaningful for integer definitions only: the held value of an ENUM or BOOLEAN carries a nested
  // block number in its upper 32 bits. A written integer AUTO is held as 0.
  if ((flags_ & slot_written) != 0) return value_.held;
  const auto* attr = element_cast<const oil_implementation::attr_def>(definition_);
  return attr != nullptr ? attr->held_default() : 0;
}

// ---------------------------------------------------------------- lookups

bool oil_cpu::object::place_of(const std::string& path, path_place& place) const {
  const oil_implementation::spec* s = spec_.get();
  if (s == nullptr) return false;
  // name ( "." value "." name )*: each name a definition of the spec
  // reached, each value an enumerator or branch that opens the next spec.
  std::size_t start = 0;
  // Each pass consumes one name and, unless it is the last, the value after it. For
  // "IPDUPROPERTY.SENT.TIMEOUT" the first pass finds dots at 12 and 17, moves to the spec nested
  // under SENT and restarts at 18; the second finds no dot and answers with the slot of TIMEOUT.
  // `place` is written only on success.
  for (;;) {
    const std::size_t dot = path.find('.', start);
    const std::size_t end = dot == std::string::npos ? path.size() : dot;
    syntax::token_text name;
    if (!syntax::token_text::find(path.data() + start, end - start, name)) return false;
    const long position = s->position_of(name);
    if (position < 0) return false;
    if (dot == std::string::npos) {
      place.spec = s;
      place.position = static_cast<std::size_t>(position);
      return true;
    }
    const auto* attr = element_cast<const oil_implementation::attr_def>(&s->definition(static_cast<std::size_t>(position)));
    const std::size_t value_end = path.find('.', dot + 1);
    // A path has to end in a parameter name, so "IPDUPROPERTY.SENT" fails here for lack of a
    // second dot. A reference fails too, having no nested definitions.
    if (attr == nullptr || value_end == std::string::npos) return false;
    syntax::token_text value;
    if (!syntax::token_text::find(path.data() + dot + 1, value_end - dot - 1, value)) return false;
    s = attr->nested_definitions_named(value);
    if (s == nullptr) return false;
    start = value_end + 1;
  }
}

std::optional<oil_cpu::parameter_value> oil_cpu::object::value_at(const std::string& name, std::size_t index) const {
  std::optional<parameter_value> found;
  path_place place;
  if (!place_of(name, place)) return found;
  visit_values(place, [&](const parameter_value& v) {
    // Counts down to the wanted value: with index 1 the first call sees 1 and goes on, the second
    // sees 0 and stores. The count runs on across blocks of the same spec.
    if (index-- != 0) return true;
    found.emplace(v);
    return false;
  });
  return found;
}

std::vector<oil_cpu::parameter_value> oil_cpu::object::values_of(const std::string& name) const {
  std::vector<parameter_value> values;
  path_place place;
  if (!place_of(name, place)) return values;
  visit_values(place, [&](const parameter_value& v) {
    // The entry copies the stored value but only points to its definition, so it must not outlive
    // the definitions.
    values.push_back(v);
    return true;
  });
  return values;
}

// ---------------------------------------------------------------- checked reads

oil_cpu::parameter_value oil_cpu::object::attribute_value(const std::string& attribute_name,
                                                          const std::string& expected_type) const {
  const std::optional<parameter_value> p = value_at(attribute_name);
  // A single-valued parameter left unwritten still yields a value here, reading as its default.
  // Nothing is found when the path names no definition, the enclosing ENUM or BOOLEAN value was
  // not chosen, or a multiple attribute has no values. AUTO, written or by default, counts as
  // undefined. The code below dereferences `p` unguarded, so it relies on error not returning.
  if (!p || p->definition().is_reference() || p->is_auto())
    error(spec_ ? spec_->location() : context(), "attribute `%1%.%2%' is undefined", spec_name_of(*this), attribute_name);
  if (!expected_type.empty()) {
    const std::string actual = p->definition().type_name();
    // Apart from STRING the names must be equal, so a UINT32 attribute read as UINT64 is reported,
    // not widened.
    const bool matches = expected_type == "STRING" ? is_string_like(actual) : actual == expected_type;
    if (!matches)
      error(p->location(), "type of attribute `%1%.%2%' is not `%3%'", spec_name_of(*this), name(), expected_type);
  }
  return *p;
}

oil_cpu::parameter_value oil_cpu::object::reference_named(const std::string& reference_name,
                                                          const std::string& expected_type) const {
  const std::optional<parameter_value> r = value_at(reference_name);
  // AUTO needs no test, because filling never sets slot_auto on a reference.
  if (!r || !r->definition().is_reference())
    error(spec_ ? spec_->location() : context(), "attribute `%1%.%2%' is undefined", spec_name_of(*this), reference_name);
  if (!expected_type.empty() && r->definition().type_name() != expected_type)
    error(r->location(), "type of reference `%1%.%2%' is not `%3%'", spec_name_of(*this), name(), expected_type);
  return *r;
}

std::string oil_cpu::object::get_attribute(const std::string& attribute_name, const std::string& expected_type) const {
  return attribute_value(attribute_name, expected_type).value();
}

std::string oil_cpu::object::get_reference(const std::string& reference_name, const std::string& expected_type) const {
  return reference_named(reference_name, expected_type).value();
}

std::uint32_t oil_cpu::object::get_uint32(const std::string& name) const {
  // Reads the held number directly, with no detour through text, and limits it as to_uint32 does.
  const std::uint64_t value = attribute_value(name, "UINT32").number();
  const std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(value > largest ? largest : value);
}

std::uint64_t oil_cpu::object::get_uint64(const std::string& name) const {
  return attribute_value(name, "UINT64").number();
}

std::string oil_cpu::object::get_enum(const std::string& name) const { return get_attribute(name, "ENUM"); }

// A written AUTO, whose text is empty and would count as true, has already been reported by
// attribute_value.
bool oil_cpu::object::get_boolean(const std::string& name) const { return attribute_value(name, "BOOLEAN").value() != "FALSE"; }

std::string oil_cpu::object::get_string(const std::string& name) const { return get_attribute(name, "STRING"); }

std::string oil_cpu::object::get_reference_name(const std::string& name, const std::string& reference_type) const {
  return get_reference(name, reference_type);
}

std::shared_ptr<oil_cpu::object> oil_cpu::object::get_reference_target(const std::string& name,
                                                                       const std::string& reference_type) const {
  // The checks come first, so they also apply to an object outside a CPU; a null result means
  // either no CPU or no object of that name.
  const parameter_value checked = reference_named(name, reference_type);
  const oil_cpu* cpu = cpu_of(this);
  return cpu != nullptr ? cpu->target_of(checked) : nullptr;
}

}  // namespace vorlane::osek
