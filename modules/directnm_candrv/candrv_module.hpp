// The CAN driver module: the CAN controller driver (object type CANDRV)
// and its files can_drv_def.h and can_drv_table.c.
#ifndef MODULES_DIRECTNM_CANDRV_CANDRV_MODULE_HPP
#define MODULES_DIRECTNM_CANDRV_CANDRV_MODULE_HPP

#include "vorlane/osek/module.hpp"

namespace vorlane::osek::directnm_candrv {

/// The module: the option word "-directnm_candrv"; selected by it or by
/// "-directnm_canmw".
extern const module candrv_module;

}  // namespace vorlane::osek::directnm_candrv

#endif
