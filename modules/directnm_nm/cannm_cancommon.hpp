// The CAN common settings that the NM header reads from the first
// CANCOMMON object of the CPU.
#ifndef MODULES_DIRECTNM_NM_CANNM_CANCOMMON_HPP
#define MODULES_DIRECTNM_NM_CANNM_CANCOMMON_HPP

#include <cstdint>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_nm {

/// MAINCYCLE, IDBASE, SOURCEID and WINDOWMASK of a CANCOMMON object.
struct cancommon_values {
  std::string name;              ///< the CANCOMMON object's name
  std::uint32_t maincycle = 0;   ///< MAINCYCLE
  std::uint32_t idbase = 0;      ///< IDBASE
  std::uint32_t sourceid = 0;    ///< SOURCEID
  std::uint32_t windowmask = 0;  ///< WINDOWMASK
};

/// The values of the first CANCOMMON object in the object list of the CPU
/// that holds `object`; a value that is missing or empty reads as 0. False
/// (and `values` untouched) when the CPU has no CANCOMMON object.
bool first_cancommon_values(const oil_cpu::object& object, cancommon_values& values);

}  // namespace vorlane::osek::directnm_nm

#endif
