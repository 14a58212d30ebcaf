// The typed accessors through which module code reads the parameters of an
// object: numbers, enumerators, booleans, strings, references and the
// values of a multiple attribute.
#include <cstdlib>
#include <limits>

#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek {

std::uint64_t oil_cpu::object::to_uint64(const std::string& text) {
  if (text.empty()) return 0;
  return std::strtoull(text.c_str(), nullptr, 0);  // beyond 64 bits: the largest value
}

std::uint32_t oil_cpu::object::to_uint32(const std::string& text) {
  const std::uint64_t value = to_uint64(text);
  const std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(value > largest ? largest : value);
}

std::uint32_t oil_cpu::object::get_uint32(const std::string& name) const {
  return to_uint32(attribute_value(name, "UINT32"));
}

std::uint64_t oil_cpu::object::get_uint64(const std::string& name) const {
  return to_uint64(attribute_value(name, "UINT64"));
}

std::string oil_cpu::object::get_enum(const std::string& name) const { return get_attribute(name, "ENUM"); }

bool oil_cpu::object::get_boolean(const std::string& name) const { return attribute_value(name, "BOOLEAN") != "FALSE"; }

std::string oil_cpu::object::get_string(const std::string& name) const { return get_attribute(name, "STRING"); }

std::string oil_cpu::object::get_reference_name(const std::string& name, const std::string& reference_type) const {
  return get_reference(name, reference_type);
}

std::shared_ptr<oil_cpu::object> oil_cpu::object::get_reference_target(const std::string& name,
                                                                       const std::string& reference_type) const {
  const ref_param& checked = reference_named(name, reference_type);
  // Where this object's node reads the name, the reference checked is the
  // one the whole qualified name finds.
  bool sure = false;
  registered(name, sure);
  if (sure) return checked.target_object();
  auto reference = std::dynamic_pointer_cast<ref_param>(root()->find_element(qualified_name() + "." + name));
  return reference ? reference->target_object() : nullptr;
}

std::vector<std::shared_ptr<oil_cpu::parameter>> oil_cpu::object::values_of(const std::string& name) const {
  std::vector<std::shared_ptr<parameter>> values;
  if (root() == nullptr) return values;
  bool sure = false;
  const long found = registered(name, sure);
  if (sure) {
    // Every registered element is a handle; the index lookups stop at the end.
    oil_root::element_handles all;
    root()->elements_at(found, all);
    values.reserve(all.size());
    for (auto& e : all) {
      if (element_cast<parameter>(e.get()) != nullptr) values.push_back(std::static_pointer_cast<parameter>(std::move(e)));
    }
    return values;
  }
  for (long index = 0;; ++index) {
    std::shared_ptr<oil_element> found_at = root()->find_child_element(*this, name, index);
    if (!found_at) break;
    if (element_cast<parameter>(found_at.get()) != nullptr)
      values.push_back(std::static_pointer_cast<parameter>(std::move(found_at)));
  }
  return values;
}

}  // namespace vorlane::osek
