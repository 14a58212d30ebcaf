// can_com_api.h and can_com_api.c: their generators and section writers.
#include "modules/directnm_com/can_com_api_files.hpp"

#include "modules/directnm_com/oil_ipdu.hpp"
#include "vorlane/generated_text.hpp"

namespace vorlane::osek::directnm_com {

osek_can_com_api_def::osek_can_com_api_def(const std::string& id_file) : osek_kernel_id_base("can_api", id_file) {}

osek_can_com_api_cfg::osek_can_com_api_cfg(const std::string& cfg_file, const std::string& id_file)
    : osek_kernel_cfg_base("can_api", cfg_file, id_file) {}

void osek_can_com_api_cfg::write_includes(std::ostream& out) {
  out << "#include \"can_cmn.h\"\n#include \"can_com_def.h\"\n#include \"can_com_api.h\"\n";
}

void osek_can_com_api_cfg::finish() {}

void write_api_union(osek_kernel_id_base& generator, std::ostream& out) {
  std::string members;
  std::string macros;
  if (const kernel_id::id_list* records = generator.ids_of("IPDU")) {
    for (const auto& record : *records) {
      const auto& ipdu = static_cast<const oil_ipdu::idb&>(*record);
      members += ipdu.member_text_;
      macros += ipdu.macro_text_;
    }
  }
  std::string text = "\n/* 送受信データ共用体定義 */\n";
  append_form(text, "union APIDataType {\n%1%\tUINT8 byte[8];\n\tUINT16 word[4];\n};\n", members);
  out << text << "\n"
      << "/* APIバッファ外部参照 */\n"
      << "extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];\n"
      << "extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];\n"
      << "\n"
      << "/* ユーザアクセス用マクロ */\n"
      << macros << "\n";
}

void write_api_buffers(osek_kernel_cfg_base&, std::ostream& out) {
  out << "\n/* 送受信データの実体 */\n"
      << "union APIDataType api_rcvdata[CAN_COM_NUM_RCVDATA];\n"
      << "union APIDataType api_snddata[CAN_COM_NUM_SNDDATA];\n";
}

}  // namespace vorlane::osek::directnm_com
