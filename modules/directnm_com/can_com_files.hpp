// The files of the "can_com" module: can_com_def.h (sizes and timing
// constants of the COM layer, one block per CANCOM object) and
// can_com_table.c (the CAN ID, receive and send tables of the IPDUs); and
// the writer that writes nothing, which both COM factories list.
#ifndef MODULES_DIRECTNM_COM_CAN_COM_FILES_HPP
#define MODULES_DIRECTNM_COM_CAN_COM_FILES_HPP

#include <cstdint>
#include <ostream>
#include <string>

#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"

namespace vorlane::osek::directnm_com {

/// The generator of can_com_def.h (module "can_com").
class osek_can_com_def : public osek_kernel_id_base {
public:
  /// The generator writing `id_file`.
  explicit osek_can_com_def(const std::string& id_file);
};

/// The generator of can_com_table.c (module "can_com").
class osek_can_com_table_cfg : public osek_kernel_cfg_base {
public:
  /// The generator writing `cfg_file`, whose header is `id_file`.
  osek_can_com_table_cfg(const std::string& cfg_file, const std::string& id_file);
  /// The includes of can_cmn.h, can_com_def.h and can_com_ext.h.
  void write_includes(std::ostream& out) override;
  /// Nothing.
  virtual void finish();
};

/// The body of can_com_def.h: the 17 texts of every CANCOM record in order.
void write_cancom_defines(osek_kernel_id_base& generator, std::ostream& out);
/// The tables of can_com_table.c: CANID_TABLE (one row per distinct CAN
/// ID), CANRCVDATA_TABLE and CANSNDDATA_TABLE (one row per received or
/// sent IPDU), each without the comma of its last row.
void write_cancom_tables(osek_kernel_cfg_base& generator, std::ostream& out);

/// A header writer that writes nothing.
void write_nothing_id(osek_kernel_id_base& generator, std::ostream& out);
/// A source writer that writes nothing.
void write_nothing_cfg(osek_kernel_cfg_base& generator, std::ostream& out);

/// A CAN ID as the tables write it: "0x000" for 0, otherwise "%#05x".
std::string canid_text(std::uint32_t can_id);
/// A data ID as the tables write it: "0x0000" for 0, otherwise "%#05x".
std::string dataid_text(std::uint32_t data_id);
/// Appends canid_text (can_id) to `out`.
void append_canid_text(std::string& out, std::uint32_t can_id);
/// Appends dataid_text (data_id) to `out`.
void append_dataid_text(std::string& out, std::uint32_t data_id);

}  // namespace vorlane::osek::directnm_com

#endif
