// Reading the values of a CPU object's parameters as the CAN modules use
// them beyond the object's typed accessors: number texts, boolean texts and
// values that may be missing. Missing or mistyped attributes are reported by
// the object's accessors.
#ifndef MODULES_DIRECTNM_COMMON_ATTRIBUTE_READING_HPP
#define MODULES_DIRECTNM_COMMON_ATTRIBUTE_READING_HPP

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_common {

/// Whether the whole text (after leading white space) is a number in C
/// notation (decimal, octal or hexadecimal with 0x).
bool is_number_text(const std::string& text);

/// The attribute `name` of `object` requested as BOOLEAN: "TRUE" or "FALSE".
std::string read_boolean(const oil_cpu::object& object, const std::string& name);

/// The value at position `index` of the parameter `name` of `object` (the
/// values of a multiple attribute), or nothing.
std::optional<oil_cpu::parameter_value> parameter_at(const oil_cpu::object& object, const std::string& name,
                                                     long index);

/// The value text of the parameter `name` of `object`; empty when there is
/// no such parameter.
std::string value_or_empty(const oil_cpu::object& object, const std::string& name);

}  // namespace vorlane::osek::directnm_common

#endif
