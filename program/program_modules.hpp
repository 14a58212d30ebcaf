// The program's middleware modules: the one ordered list of module tables,
// and the registry filled from it.
#ifndef PROGRAM_PROGRAM_MODULES_HPP
#define PROGRAM_PROGRAM_MODULES_HPP

#include <vector>

#include "vorlane/osek/module_registry.hpp"

namespace vorlane {

/// The module tables in registration order: CAN driver, CAN COM (can_com
/// and can_api), CAN common, CAN NM. The order fixes the module catalogs,
/// option words, help lines and implementation.oil lines.
const std::vector<const osek::module_table*>& program_modules();

/// The process-wide registry, filled from program_modules() on the first
/// call; the reporter is handed the module catalogs at the same time.
const osek::module_registry& register_all_modules();

}  // namespace vorlane

#endif
