// The process-wide module registry and the one ordered list of module
// registrations. Registration is explicit (called from main and from tests)
// so that no module depends on the order of static initialisation.
#include "vorlane/module_registry.hpp"

#include "modules/directnm_candrv/candrv_registration.hpp"
#include "modules/directnm_com/cancom_registration.hpp"
#include "modules/directnm_common/cancommon_registration.hpp"
#include "modules/directnm_nm/cannm_registration.hpp"

namespace vorlane {

module_registry& registry() {
  static module_registry r;
  return r;
}

void register_all_modules() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  module_registry& r = registry();
  // The order fixes the module catalogs, option words, help lines and
  // implementation.oil lines: CAN driver, CAN COM, CAN common, CAN NM.
  osek::directnm_candrv::register_candrv_module(r);
  osek::directnm_com::register_cancom_module(r);
  osek::directnm_common::register_cancommon_module(r);
  osek::directnm_nm::register_cannm_module(r);
}

}  // namespace vorlane
