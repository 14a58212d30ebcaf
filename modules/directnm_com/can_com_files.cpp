// can_com_def.h and can_com_table.c: their generators and section writers.
#include "modules/directnm_com/can_com_files.hpp"

#include <set>

#include <boost/format.hpp>

#include "modules/directnm_com/oil_cancom.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"

namespace vorlane::osek::directnm_com {

osek_can_com_def::osek_can_com_def(const std::string& id_file) : osek_kernel_id_base("can_com", id_file) {}

osek_can_com_table_cfg::osek_can_com_table_cfg(const std::string& cfg_file, const std::string& id_file)
    : osek_kernel_cfg_base("can_com", cfg_file, id_file) {}

void osek_can_com_table_cfg::write_includes(std::ostream& out) {
  out << "#include \"can_cmn.h\"\n#include \"can_com_def.h\"\n#include \"can_com_ext.h\"\n";
}

void osek_can_com_table_cfg::finish() {}

std::string canid_text(std::uint32_t can_id) {
  return can_id == 0 ? "0x000" : (boost::format("%#05x") % can_id).str();
}

std::string dataid_text(std::uint32_t data_id) {
  return data_id == 0 ? "0x0000" : (boost::format("%#05x") % data_id).str();
}

void write_nothing_id(osek_kernel_id_base&, std::ostream&) {}

void write_nothing_cfg(osek_kernel_cfg_base&, std::ostream&) {}

namespace {

/// One "%1%" text fed one number.
std::string with(const char* form, std::uint32_t value) { return (boost::format(form) % value).str(); }

/// The joined rows of a table without the final ",\n"; empty without rows.
std::string table_rows(std::string rows) {
  if (rows.size() >= 2) rows.erase(rows.size() - 2);
  return rows;
}

}  // namespace

void write_cancom_defines(osek_kernel_id_base& generator, std::ostream& out) {
  const kernel_id::id_list* records = generator.ids_of("CANCOM");
  if (records == nullptr) return;
  for (const auto& record : *records) {
    const auto& r = static_cast<const oil_cancom::idb&>(*record);
    out << "/* ECU情報 */\n"
        << "/* 電源投入後から初期化完了までの時間(ms) */\n"
        << with("#define CAN_ECU_INIT_TIME\t\t(%1%)\n\n", r.ecu_init_time_)
        << with("#define CAN_COM_NUM_RCVQUE\t\t(%1%)\t\t\t\t/* 受信キューの数 */\n", r.num_rcvque_)
        << with("#define CAN_COM_NUM_SNDQUE\t\t(%1%)\t\t\t\t/* 送信キューの数 */\n", r.num_sndque_)
        << with("#define CAN_COM_TIME_SNDSTOP\t(%1%)\t\t\t\t/* 通信途絶判定時間 */\n", r.time_sndstop_)
        << with("#define CAN_COM_SND_IVL\t\t\t(%1%)\t\t\t\t/* COM送信間の確保時間(ms) */\n\n", r.snd_ivl_)
        << "/* イベント-イベント間隔保障時間 */\n"
        << with("#define CAN_COM_EVNT_ITV_CNTDATA ((UINT16)(%1%))\t/* カウンタ値 */\n\n", r.evnt_itv_cntdata_)
        << "/* 全体 */\n"
        << with("#define CAN_COM_MAIN_CYCLE\t\t(%1%)\t\t\t\t/* メイン1周期 */\n\n", r.main_cycle_)
        << "/* API関連 */\n"
        << with("#define CAN_COM_NUM_CANID\t\t(%1%)\t\t\t\t/* 送受信CAN-IDの数 */\n", r.num_canid_)
        << with("#define CAN_COM_NUM_SNDDATA\t\t(%1%)\t\t\t\t/* 送信データIDの数 */\n", r.num_snddata_)
        << with("#define CAN_COM_NUM_RCVDATA\t\t(%1%)\t\t\t\t/* 受信データIDの数 */\n\n", r.num_rcvdata_)
        << "/* COM関連 */\n"
        << boost::format("#define CAN_COM_USE_RCVINT\t\t(%1%)\t\t/* COMの受信割込み使用 */\n\n") % r.use_rcvint_;
  }
}

void write_cancom_tables(osek_kernel_cfg_base& generator, std::ostream& out) {
  static const kernel_cfg::block_list no_blocks;
  const kernel_cfg::block_list* found = generator.blocks_of("IPDU");
  const kernel_cfg::block_list& blocks = found != nullptr ? *found : no_blocks;

  std::string canid_rows;
  std::set<std::uint32_t> seen;
  for (const auto& block : blocks) {
    const std::uint32_t can_id = com_number(block->get("canid"));
    if (seen.insert(can_id).second) canid_rows += "\t{ " + canid_text(can_id) + ", " + block->get("pos") + " },\n";
  }
  out << "\n"
      << "/* CANIDとデータID関連テーブル */\n"
      << boost::format("const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {\n%1%\n};\n") % table_rows(canid_rows)
      << "\n";

  std::string receive_rows;
  std::string send_rows;
  for (const auto& block : blocks) {
    const std::string data_id = dataid_text(com_number(block->get("dataid")));
    const std::string property = block->get("ipduproperty");
    if (property == "IPDU_RECEIVED") {
      receive_rows += "\t{ " + data_id + ", " + block->get("dlc") + ", " + block->get("mask") + ", " +
                      block->get("timeout") + ",\n" + "\t\t" + block->get("dlcsizeover") + ", " +
                      block->get("dlcsizeunder") + ",\n\t\t" + block->get("def") + "\n\t},\n";
    } else if (property == "IPDU_SENT") {
      send_rows += "\t{ " + data_id + ", " + canid_text(com_number(block->get("canid"))) + ", " +
                   block->get("sndmode") + ", " + block->get("usesndinterval") + ",\n" + "\t\t" + block->get("dlc") +
                   ", " + block->get("timeoffset") + ", " + block->get("timeperiod") + ",\n" + "\t\t" +
                   block->get("def") + "\n\t},\n";
    }
  }
  out << "/* 受信データ関連テーブル */\n"
      << boost::format("const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {\n%1%\n};\n") %
             table_rows(receive_rows)
      << "\n"
      << "/* 送信データ関連テーブル */\n"
      << boost::format("const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {\n%1%\n};\n") %
             table_rows(send_rows)
      << "\n";
}

}  // namespace vorlane::osek::directnm_com
