// Parameter values as numbers and texts.
#include "modules/directnm_common/attribute_reading.hpp"

#include <cctype>
#include <cstdlib>

namespace vorlane::osek::directnm_common {

// Tests number texts and reads a parameter's first value or place, giving an empty result instead
// of a report when the parameter is missing.
bool is_number_text(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
  if (i == text.size()) return false;
  const char* start = text.c_str() + i;
  char* end = nullptr;
  std::strtoull(start, &end, 0);
  // Base 0 reads "08" as octal and stops at the 8, so it fails; the digit test rejects "-1", which
  // strtoull would accept.
  return end != start && *end == '\0' && std::isdigit(static_cast<unsigned char>(*start)) != 0;
}

std::string value_or_empty(const oil_cpu::object& object, const std::string& name) {
  const auto values = object.values_of(name);
  return values.empty() ? std::string() : values.front().value();
}

context location_of(const oil_cpu::object& object, const std::string& name) {
  const auto values = object.values_of(name);
  return values.empty() ? context() : values.front().location();
}

}  // namespace vorlane::osek::directnm_common
