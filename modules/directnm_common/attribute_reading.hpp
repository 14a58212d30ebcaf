// Reading the values of a CPU object's parameters as the CAN modules use
// them beyond the object's typed accessors: number texts and values that
// may be missing. Missing or mistyped attributes are reported by the
// object's accessors.
#ifndef MODULES_DIRECTNM_COMMON_ATTRIBUTE_READING_HPP
#define MODULES_DIRECTNM_COMMON_ATTRIBUTE_READING_HPP

#include <string>

#include "vorlane/context.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_common {

/// Whether the whole text (after leading white space) is a number in C
/// notation (decimal, octal or hexadecimal with 0x).
bool is_number_text(const std::string& text);

/// The value text of the first parameter `name` of `object`; empty when
/// there is none. Reports nothing.
std::string value_or_empty(const oil_cpu::object& object, const std::string& name);

/// Where the first parameter `name` of `object` is written; no location
/// when there is none.
context location_of(const oil_cpu::object& object, const std::string& name);

}  // namespace vorlane::osek::directnm_common

#endif
