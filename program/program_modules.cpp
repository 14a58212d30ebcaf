// The one ordered list of the program's modules. Adding a module is one
// line here (and its folder with its table).
#include "program/program_modules.hpp"

#include "modules/directnm_candrv/candrv_registration.hpp"
#include "modules/directnm_com/cancom_registration.hpp"
#include "modules/directnm_common/cancommon_registration.hpp"
#include "modules/directnm_nm/cannm_registration.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {

const std::vector<const osek::module_table*>& program_modules() {
  static const std::vector<const osek::module_table*> list{
      &osek::directnm_candrv::candrv_module,
      &osek::directnm_com::cancom_module,
      &osek::directnm_common::cancommon_module,
      &osek::directnm_nm::cannm_module,
  };
  return list;
}

const osek::module_registry& register_all_modules() {
  static const bool filled = [] {
    for (const osek::module_table* table : program_modules()) osek::add_module(osek::registry(), *table);
    set_module_catalogs(osek::registry().translators_);
    return true;
  }();
  (void)filled;
  return osek::registry();
}

}  // namespace vorlane
