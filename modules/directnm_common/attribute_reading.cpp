// Parameter values as numbers and boolean texts.
#include "modules/directnm_common/attribute_reading.hpp"

#include <cctype>
#include <cstdlib>

namespace vorlane::osek::directnm_common {

std::uint32_t to_uint32(const std::string& text) { return oil_cpu::object::to_uint32(text); }

bool is_number_text(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
  if (i == text.size()) return false;
  const char* start = text.c_str() + i;
  char* end = nullptr;
  std::strtoull(start, &end, 0);
  return end != start && *end == '\0' && std::isdigit(static_cast<unsigned char>(*start)) != 0;
}

std::uint32_t read_uint32(const oil_cpu::object& object, const std::string& name) {
  return object.get_uint32(name);
}

std::string read_boolean(const oil_cpu::object& object, const std::string& name) {
  return object.get_attribute(name, "BOOLEAN");
}

std::shared_ptr<oil_cpu::parameter> parameter_at(const oil_cpu::object& object, const std::string& name, long index) {
  const std::vector<std::shared_ptr<oil_cpu::parameter>> values = object.values_of(name);
  return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[index] : nullptr;
}

std::string value_or_empty(const oil_cpu::object& object, const std::string& name) {
  const std::shared_ptr<oil_cpu::parameter> p = parameter_at(object, name, 0);
  return p ? p->value() : std::string();
}

}  // namespace vorlane::osek::directnm_common
