// The CAN NM module: direct network management (object type CANNM) and its
// header can_nm_def.h.
#ifndef MODULES_DIRECTNM_NM_CANNM_MODULE_HPP
#define MODULES_DIRECTNM_NM_CANNM_MODULE_HPP

#include "vorlane/osek/module.hpp"

namespace vorlane::osek::directnm_nm {

/// The module: the option word "-directnm_cannm"; selected by it or by
/// "-directnm_canmw".
extern const module cannm_module;

}  // namespace vorlane::osek::directnm_nm

#endif
