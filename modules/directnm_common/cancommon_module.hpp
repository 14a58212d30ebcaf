// The CAN common module: the settings (object type CANCOMMON) that the CAN
// driver, NM and COM modules share. It writes no file.
#ifndef MODULES_DIRECTNM_COMMON_CANCOMMON_MODULE_HPP
#define MODULES_DIRECTNM_COMMON_CANCOMMON_MODULE_HPP

#include "vorlane/osek/module.hpp"

namespace vorlane::osek::directnm_common {

/// The module: no option word and no usage line of its own; selected by
/// any CAN module's option ("-directnm_canmw", "-directnm_cancom",
/// "-directnm_cannm", "-directnm_candrv"), whose CANCOMMON definition file
/// it includes into implementation.oil (the first given, in that order).
extern const module cancommon_module;

}  // namespace vorlane::osek::directnm_common

#endif
