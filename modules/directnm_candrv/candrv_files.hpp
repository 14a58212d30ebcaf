// The two files of the CAN driver module, from the driver view:
// can_drv_def.h with the driver's compile-time options and can_drv_table.c
// with the slot identifier table, the slot mask table and the COM and NM ASU
// tables; and the making of those tables.
#ifndef MODULES_DIRECTNM_CANDRV_CANDRV_FILES_HPP
#define MODULES_DIRECTNM_CANDRV_CANDRV_FILES_HPP

#include <string>
#include <vector>

#include "modules/directnm_candrv/candrv_view.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_candrv {

/// Makes the tables of `view` from its drivers: the slot identifiers (with
/// polling reception, the RCVCANID values of every driver in order, at most
/// 11 of each, on slots 0 to 10; the slots left without one unused; the
/// three send slots; the NM window's base on the slots left), the local
/// masks and the NM window of the last driver, the COM ASU table of the
/// first driver's identifiers without a slot of their own. Nothing without
/// a driver.
void make_candrv_tables(candrv_view& view);

/// The module's view step: the driver view's tables, while the module is
/// selected.
void derive_candrv_view(const oil_cpu& cpu, const run_context& run, module_views& views);

/// The driver configures one controller: a second CANDRV object is
/// reported as "too many CANDRV objects".
void check_at_most_one_candrv(const oil_cpu& cpu);
/// The driver's files need a CANDRV object: "no CANDRV object" without.
void check_some_candrv(const oil_cpu& cpu);

/// The body of can_drv_def.h: the definitions of the first driver.
void compose_can_drv_def(const candrv_view& view, std::string& body);
/// The body of can_drv_table.c: its includes and the four tables.
void compose_can_drv_table(const candrv_view& view, std::string& body);

/// The file-scope names of can_drv_def.h besides the objects' names: its
/// definitions, the constants they name (the option constants of the first
/// driver of the run's view).
void list_can_drv_def_names(const module_views& views, std::vector<std::string>& names);
/// The file-scope names of can_drv_table.c: its tables, the target's types,
/// sizes and storage keyword it uses.
void list_can_drv_table_names(const module_views& views, std::vector<std::string>& names);

/// compose_can_drv_def of the run's driver view.
void compose_can_drv_def_file(const module_views& views, std::string& body);
/// compose_can_drv_table of the run's driver view.
void compose_can_drv_table_file(const module_views& views, std::string& body);

}  // namespace vorlane::osek::directnm_candrv

#endif
