// The two files of the CAN driver module: can_drv_def.h with the driver's
// compile-time options and can_drv_table.c with the slot identifier table,
// the slot mask table and the COM and NM ASU tables.
#ifndef MODULES_DIRECTNM_CANDRV_CANDRV_FILES_HPP
#define MODULES_DIRECTNM_CANDRV_CANDRV_FILES_HPP

#include <ostream>
#include <string>

#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"

namespace vorlane::osek::directnm_candrv {

/// The registered name of the module, which its generators carry.
extern const char* const candrv_module_name;

/// The generator of can_drv_def.h; its body is write_candrv_defines.
class osek_candrv_def : public osek_kernel_id_base {
public:
  /// A generator writing `id_file`.
  explicit osek_candrv_def(const std::string& id_file);
};

/// The generator of can_drv_table.c; its tables come from
/// write_candrv_tables.
class osek_candrv_table_cfg : public osek_kernel_cfg_base {
public:
  /// A generator writing `cfg_file`, whose header is `id_file`.
  osek_candrv_table_cfg(const std::string& cfg_file, const std::string& id_file);
  /// The four #include lines of the driver's headers and an empty line.
  void write_includes(std::ostream& out) override;
  /// Does nothing.
  virtual void finish();
};

/// The body of can_drv_def.h from the first CANDRV id record; reports "no
/// CANDRV object" when there is none.
void write_candrv_defines(osek_kernel_id_base& generator, std::ostream& out);

/// The tables of can_drv_table.c from the CANDRV initial blocks; reports
/// "no CANDRV object" when there is none.
void write_candrv_tables(osek_kernel_cfg_base& generator, std::ostream& out);

}  // namespace vorlane::osek::directnm_candrv

#endif
