// can_com_api.h and can_com_api.c: their generators and section writers.
#include "modules/directnm_com/can_com_api_files.hpp"

#include "modules/directnm_com/oil_ipdu.hpp"

namespace vorlane::osek::directnm_com {

osek_can_com_api_def::osek_can_com_api_def(const std::string& id_file) : osek_kernel_id_base("can_api", id_file) {}

osek_can_com_api_cfg::osek_can_com_api_cfg(const std::string& cfg_file, const std::string& id_file)
    : osek_kernel_cfg_base("can_api", cfg_file, id_file) {}

void osek_can_com_api_cfg::write_includes(std::ostream& out) {
  out << "#include \"can_cmn.h\"\n#include \"can_com_def.h\"\n#include \"can_com_api.h\"\n";
}

void osek_can_com_api_cfg::finish() {}

void write_api_union(osek_kernel_id_base& generator, std::ostream& out) {
  // The union holds every IPDU's structure, then come the buffers and the
  // access macros of every IPDU; the record texts go out as they are.
  static const kernel_id::id_list no_records;
  const kernel_id::id_list* found = generator.ids_of("IPDU");
  const kernel_id::id_list& records = found != nullptr ? *found : no_records;
  out << "\n"
      << "/* 送受信データ共用体定義 */\n"
      << "union APIDataType {\n";
  for (const auto& record : records) out << static_cast<const oil_ipdu::idb&>(*record).member_text_;
  out << "\tUINT8 byte[8];\n\tUINT16 word[4];\n};\n"
      << "\n"
      << "/* APIバッファ外部参照 */\n"
      << "extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];\n"
      << "extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];\n"
      << "\n"
      << "/* ユーザアクセス用マクロ */\n";
  for (const auto& record : records) out << static_cast<const oil_ipdu::idb&>(*record).macro_text_;
  out << "\n";
}

void write_api_buffers(osek_kernel_cfg_base&, std::ostream& out) {
  out << "\n/* 送受信データの実体 */\n"
      << "union APIDataType api_rcvdata[CAN_COM_NUM_RCVDATA];\n"
      << "union APIDataType api_snddata[CAN_COM_NUM_SNDDATA];\n";
}

}  // namespace vorlane::osek::directnm_com
