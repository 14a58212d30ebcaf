// The files of the CAN COM module, composed from the COM view:
// can_com_def.h (sizes and timing constants, one block per CANCOM object),
// can_com_table.c (the CAN ID, receive and send tables of the IPDUs),
// can_com_api.h (the union that gives bit-field access to the data of every
// IPDU, the buffer declarations and one access macro per message field)
// and can_com_api.c (the two buffers); and the finishing of the view.
#ifndef MODULES_DIRECTNM_COM_COM_FILES_HPP
#define MODULES_DIRECTNM_COM_COM_FILES_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "modules/directnm_com/com_view.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_com {

/// Finishes the COM view of the rows its objects' checks made: the
/// distinct CAN IDs and the counts of sent and received IPDUs.
void finish_com_view(com_view& view);
/// The module's view step: finish_com_view of the run's COM view.
void derive_com_view(const oil_cpu& cpu, const run_context& run, module_views& views);

/// The body of can_com_def.h: the 17 texts of every CANCOM object in order.
void compose_can_com_def(const com_view& view, std::string& body);
/// The body of can_com_table.c: its includes, CANID_TABLE (one row per
/// distinct CAN ID), CANRCVDATA_TABLE and CANSNDDATA_TABLE (one row per
/// received or sent IPDU), each without the comma of its last row.
void compose_can_com_table(const com_view& view, std::string& body);
/// The body of can_com_api.h: the union APIDataType with every IPDU's
/// structure in order, the buffer declarations and every IPDU's access
/// macros in order.
void compose_can_com_api_h(const com_view& view, std::string& body);
/// The body of can_com_api.c: its includes and the two buffers, the same
/// for every input.
void compose_can_com_api_c(const com_view& view, std::string& body);

/// A CAN ID as the tables write it: "0x" and at least three lower-case
/// hexadecimal digits.
std::string canid_text(std::uint32_t can_id);
/// A data ID as the tables write it: "0x0000" for 0, otherwise as a CAN ID.
std::string dataid_text(std::uint32_t data_id);
/// The send-mode text of a transmission mode (empty for none).
const char* send_mode_text(com_transmission_mode mode);
/// The text of a rule for a longer frame (empty where the tables have none).
const char* dlc_size_over_text(com_dlc_rule rule);
/// The text of a rule for a shorter frame (empty where the tables have none).
const char* dlc_size_under_text(com_dlc_rule rule);

/// The file-scope names of can_com_api.h, can_com_api.c, can_com_def.h and
/// can_com_table.c besides the objects' names: their types, buffers,
/// tables and macros, and the target's types and constants they use.
void list_can_com_api_h_names(const module_views& views, std::vector<std::string>& names);
void list_can_com_api_c_names(const module_views& views, std::vector<std::string>& names);
void list_can_com_def_names(const module_views& views, std::vector<std::string>& names);
void list_can_com_table_names(const module_views& views, std::vector<std::string>& names);

/// The four composers of the run's COM view, in the form module files take.
void compose_can_com_def_file(const module_views& views, std::string& body);
void compose_can_com_table_file(const module_views& views, std::string& body);
void compose_can_com_api_h_file(const module_views& views, std::string& body);
void compose_can_com_api_c_file(const module_views& views, std::string& body);

}  // namespace vorlane::osek::directnm_com

#endif
