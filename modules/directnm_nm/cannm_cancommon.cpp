// Reading the CAN common settings for the NM header.
#include "modules/directnm_nm/cannm_cancommon.hpp"

#include "modules/directnm_common/oil_cancommon.hpp"
#include "modules/directnm_nm/cannm_record.hpp"

namespace vorlane::osek::directnm_nm {

namespace {

/// The value text of the parameter registered as `qualified_name`, read as
/// a number; 0 when there is none.
std::uint32_t value_of(const oil_root& root, const std::string& qualified_name) {
  const auto* p = dynamic_cast<const oil_cpu::parameter*>(root.find_element(qualified_name).get());
  return p == nullptr ? 0 : to_uint32(p->value());
}

}  // namespace

bool first_cancommon_values(const oil_cpu::object& object, cancommon_values& values) {
  const oil_cpu* cpu = oil_cpu::cpu_of(&object);
  if (cpu == nullptr || object.root() == nullptr) return false;
  for (const auto& element : cpu->children()) {
    const auto* common = dynamic_cast<const directnm_common::oil_cancommon*>(element.get());
    if (common == nullptr) continue;
    const std::string prefix = common->qualified_name() + ".";
    const oil_root& root = *object.root();
    values.name = common->name();
    values.maincycle = value_of(root, prefix + "MAINCYCLE");
    values.idbase = value_of(root, prefix + "IDBASE");
    values.sourceid = value_of(root, prefix + "SOURCEID");
    values.windowmask = value_of(root, prefix + "WINDOWMASK");
    return true;
  }
  return false;
}

}  // namespace vorlane::osek::directnm_nm
