// Parameter values as numbers and boolean texts.
#include "modules/directnm_common/attribute_reading.hpp"

#include <cctype>
#include <cstdlib>

namespace vorlane::osek::directnm_common {

bool is_number_text(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
  if (i == text.size()) return false;
  const char* start = text.c_str() + i;
  char* end = nullptr;
  std::strtoull(start, &end, 0);
  return end != start && *end == '\0' && std::isdigit(static_cast<unsigned char>(*start)) != 0;
}

std::string read_boolean(const oil_cpu::object& object, const std::string& name) {
  return object.get_attribute(name, "BOOLEAN");
}

std::optional<oil_cpu::parameter_value> parameter_at(const oil_cpu::object& object, const std::string& name,
                                                     long index) {
  if (index < 0) return std::nullopt;
  return object.value_at(name, static_cast<std::size_t>(index));
}

std::string value_or_empty(const oil_cpu::object& object, const std::string& name) {
  const std::optional<oil_cpu::parameter_value> p = parameter_at(object, name, 0);
  return p ? p->value() : std::string();
}

}  // namespace vorlane::osek::directnm_common
