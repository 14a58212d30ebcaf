// The CAN COM module: the COM layer (object types CANCOM, IPDU, MESSAGE,
// NETWORKMESSAGE) and its files can_com_api.h, can_com_api.c,
// can_com_def.h and can_com_table.c. Its option "-directnm_canmw" stands
// for the whole CAN middleware.
#ifndef MODULES_DIRECTNM_COM_COM_MODULE_HPP
#define MODULES_DIRECTNM_COM_COM_MODULE_HPP

#include "vorlane/osek/module.hpp"

namespace vorlane::osek::directnm_com {

/// The module: the option words "-directnm_canmw" and "-directnm_cancom",
/// either of which selects it.
extern const module com_module;

}  // namespace vorlane::osek::directnm_com

#endif
