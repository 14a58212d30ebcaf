// The one list of the program's modules. Adding a module is its folder, one
// row here and one add_subdirectory.
#include "program/program_modules.hpp"

#include "modules/directnm_candrv/candrv_module.hpp"
#include "modules/directnm_com/com_module.hpp"
#include "modules/directnm_common/cancommon_module.hpp"
#include "modules/directnm_nm/cannm_module.hpp"

namespace vorlane {

const std::vector<osek::module_entry>& program_module_entries() {
  // The rows stand in the order the modules announce themselves: their
  // usage lines, their lines of implementation.oil, their message catalogs.
  // The checks run in ascending check places and the files are written in
  // ascending write places; both orders keep the first error of every
  // configuration as the program has always reported it: the driver's
  // checks before the common settings', NM's and COM's; the COM files first
  // (API header and source, then definitions and tables), then NM's, then
  // the driver's, so that a file that cannot be written comes before the
  // checks of the files after it.
  static const std::vector<osek::module_entry> rows{
      // module                                check  write
      {&osek::directnm_candrv::candrv_module,     1,    4},
      {&osek::directnm_com::com_module,           4,    1},
      {&osek::directnm_common::cancommon_module,  2,    2},
      {&osek::directnm_nm::cannm_module,          3,    3},
  };
  return rows;
}

const osek::module_set& program_modules() {
  static const osek::module_set modules(program_module_entries());
  return modules;
}

}  // namespace vorlane
