// The program's middleware modules: the one list that names them, with the
// orders of a run it keeps.
#ifndef PROGRAM_PROGRAM_MODULES_HPP
#define PROGRAM_PROGRAM_MODULES_HPP

#include <vector>

#include "vorlane/osek/module.hpp"

namespace vorlane {

/// The rows of the program's module list (module, check place, write place).
const std::vector<osek::module_entry>& program_module_entries();

/// The modules of the program: the CAN driver, CAN COM, the CAN common
/// settings and CAN NM, in the order of their usage lines, implementation.oil
/// lines and message catalogs; with their check order (driver, common, NM,
/// COM) and write order (COM, common, NM, driver).
const osek::module_set& program_modules();

}  // namespace vorlane

#endif
