// Parameter values as numbers and boolean texts.
#include "modules/directnm_common/attribute_reading.hpp"

#include <cctype>
#include <cstdlib>

namespace vorlane::osek::directnm_common {

// Accepts text that strtoull consumes to its end with base 0, so "0x1F" and "010" pass, while "08"
// stops at the 8 and "12 " at the trailing blank. The digit test on the first character is needed
// because strtoull itself takes a sign: without it "-1" would count as a number.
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

std::shared_ptr<oil_cpu::parameter> parameter_at(const oil_cpu::object& object, const std::string& name, long index) {
  if (object.root() == nullptr) return nullptr;
  // The element is tested by class before the static cast, so an element of another kind gives
  // null.
  std::shared_ptr<oil_element> found = object.root()->find_child_element(object, name, index);
  if (element_cast<oil_cpu::parameter>(found.get()) == nullptr) return nullptr;
  return std::static_pointer_cast<oil_cpu::parameter>(std::move(found));
}

std::string value_or_empty(const oil_cpu::object& object, const std::string& name) {
  // Position 0 means that only the first value of a multiple attribute is read.
  const std::shared_ptr<oil_cpu::parameter> p = parameter_at(object, name, 0);
  return p ? p->value() : std::string();
}

}  // namespace vorlane::osek::directnm_common
