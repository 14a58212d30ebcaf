// can_com_def.h and can_com_table.c: their generators and section writers.
#include "modules/directnm_com/can_com_files.hpp"

#include <unordered_set>

#include "modules/directnm_com/oil_cancom.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "vorlane/generated_text.hpp"

namespace vorlane::osek::directnm_com {

// Turns the collected CANCOM and IPDU records into the text of a C header and a C table source.
// The header writer works from the generator's "CANCOM" id records, the table writer from its
// "IPDU" blocks. Both cast the list entries statically to the concrete record type, so a list
// under either name must hold nothing but that type. Each writer builds its section in one string,
// with the identifier helpers and the row trimming shared below, and sends it to the stream once
// at the end.
osek_can_com_def::osek_can_com_def(const std::string& id_file) : osek_kernel_id_base("can_com", id_file) {}

osek_can_com_table_cfg::osek_can_com_table_cfg(const std::string& cfg_file, const std::string& id_file)
    : osek_kernel_cfg_base("can_com", cfg_file, id_file) {}

void osek_can_com_table_cfg::write_includes(std::ostream& out) {
  out << "#include \"can_cmn.h\"\n#include \"can_com_def.h\"\n#include \"can_com_ext.h\"\n";
}

void osek_can_com_table_cfg::finish() {}

void append_canid_text(std::string& out, std::uint32_t can_id) {
  out += "0x";
  append_hex(out, can_id, 3, false);
}

// Zero takes a fixed four-digit form, "0x0000"; other values are formatted exactly like a CAN
// identifier.
void append_dataid_text(std::string& out, std::uint32_t data_id) {
  if (data_id == 0) {
    out += "0x0000";
    return;
  }
  out += "0x";
  append_hex(out, data_id, 3, false);
}

// Returns what the appending form produces; the table writer uses the appending forms directly and
// so needs no temporary string per cell.
std::string canid_text(std::uint32_t can_id) {
  std::string text;
  append_canid_text(text, can_id);
  return text;
}

std::string dataid_text(std::uint32_t data_id) {
  std::string text;
  append_dataid_text(text, data_id);
  return text;
}

void write_nothing_id(osek_kernel_id_base&, std::ostream&) {}

void write_nothing_cfg(osek_kernel_cfg_base&, std::ostream&) {}

namespace {

/// The joined rows of a table without the final ",\n"; empty without rows.
std::string table_rows(std::string rows) {
  // Rows must end in ",\n", since the last two characters are cut blindly: "{ A },\n{ B },\n"
  // becomes "{ A },\n{ B }". The size test keeps an empty table from wrapping size() - 2 to a huge
  // position, on which erase would throw.
  if (rows.size() >= 2) rows.erase(rows.size() - 2);
  return rows;
}

/// Whether two CANCOM records give the same lines of can_com_def.h.
bool same_defines(const oil_cancom::idb& a, const oil_cancom::idb& b) {
  // Must compare every field that write_cancom_defines prints; a printed field left out here would
  // let a differing record repeat the earlier record's value.
  return a.ecu_init_time_ == b.ecu_init_time_ && a.num_rcvque_ == b.num_rcvque_ && a.num_sndque_ == b.num_sndque_ &&
         a.time_sndstop_ == b.time_sndstop_ && a.snd_ivl_ == b.snd_ivl_ && a.evnt_itv_cntdata_ == b.evnt_itv_cntdata_ &&
         a.main_cycle_ == b.main_cycle_ && a.num_canid_ == b.num_canid_ && a.num_snddata_ == b.num_snddata_ &&
         a.num_rcvdata_ == b.num_rcvdata_ && a.use_rcvint_ == b.use_rcvint_;
}

}  // namespace

void write_cancom_defines(osek_kernel_id_base& generator, std::ostream& out) {
  const kernel_id::id_list* records = generator.ids_of("CANCOM");
  // Without a record list nothing is written, unlike write_cancom_tables, which still writes its
  // arrays.
  if (records == nullptr) return;
  std::string text;
  // A record with the values of the one before it gets the same text again.
  const oil_cancom::idb* previous = nullptr;
  std::size_t previous_start = 0;
  for (const auto& record : *records) {
    const auto& r = static_cast<const oil_cancom::idb&>(*record);
    if (previous != nullptr && same_defines(*previous, r)) {
      // The length has to be taken before the start moves. With a first text of 600 bytes, the
      // second record copies bytes 0 to 599 to position 600, and a third equal one copies from 600
      // to 1200.
      const std::size_t length = text.size() - previous_start;
      previous_start = text.size();
      text.append(text, previous_start - length, length);
      continue;
    }
    // Reserved once, at the first record; the figure is only a size hint, as the string grows if
    // the text is longer.
    if (previous == nullptr) text.reserve(1024 * records->size());
    previous = &r;
    previous_start = text.size();
    text += "/* ECU情報 */\n"
            "/* 電源投入後から初期化完了までの時間(ms) */\n";
    append_form(text, "#define CAN_ECU_INIT_TIME\t\t(%1%)\n\n", r.ecu_init_time_);
    append_form(text, "#define CAN_COM_NUM_RCVQUE\t\t(%1%)\t\t\t\t/* 受信キューの数 */\n", r.num_rcvque_);
    append_form(text, "#define CAN_COM_NUM_SNDQUE\t\t(%1%)\t\t\t\t/* 送信キューの数 */\n", r.num_sndque_);
    append_form(text, "#define CAN_COM_TIME_SNDSTOP\t(%1%)\t\t\t\t/* 通信途絶判定時間 */\n", r.time_sndstop_);
    append_form(text, "#define CAN_COM_SND_IVL\t\t\t(%1%)\t\t\t\t/* COM送信間の確保時間(ms) */\n\n", r.snd_ivl_);
    text += "/* イベント-イベント間隔保障時間 */\n";
    append_form(text, "#define CAN_COM_EVNT_ITV_CNTDATA ((UINT16)(%1%))\t/* カウンタ値 */\n\n", r.evnt_itv_cntdata_);
    text += "/* 全体 */\n";
    append_form(text, "#define CAN_COM_MAIN_CYCLE\t\t(%1%)\t\t\t\t/* メイン1周期 */\n\n", r.main_cycle_);
    text += "/* API関連 */\n";
    append_form(text, "#define CAN_COM_NUM_CANID\t\t(%1%)\t\t\t\t/* 送受信CAN-IDの数 */\n", r.num_canid_);
    append_form(text, "#define CAN_COM_NUM_SNDDATA\t\t(%1%)\t\t\t\t/* 送信データIDの数 */\n", r.num_snddata_);
    append_form(text, "#define CAN_COM_NUM_RCVDATA\t\t(%1%)\t\t\t\t/* 受信データIDの数 */\n\n", r.num_rcvdata_);
    text += "/* COM関連 */\n";
    append_form(text, "#define CAN_COM_USE_RCVINT\t\t(%1%)\t\t/* COMの受信割込み使用 */\n\n", r.use_rcvint_);
  }
  out << text;
}

void write_cancom_tables(osek_kernel_cfg_base& generator, std::ostream& out) {
  // An empty list stands in for a missing one, so the loops need no null check and the three
  // arrays appear without rows.
  static const kernel_cfg::block_list no_blocks;
  const kernel_cfg::block_list* found = generator.blocks_of("IPDU");
  const kernel_cfg::block_list& blocks = found != nullptr ? *found : no_blocks;

  std::string canid_rows;
  std::unordered_set<std::uint32_t> seen;
  for (const auto& block : blocks) {
    const auto& ipdu = static_cast<const oil_ipdu::inib&>(*block);
    // The first IPDU with a given CAN identifier supplies its row, including the data id format;
    // later ones are skipped. Identifiers 0x100, 0x200, 0x100 give two rows, in that order.
    if (!seen.insert(ipdu.can_id_).second) continue;
    canid_rows += "\t{ ";
    append_canid_text(canid_rows, ipdu.can_id_);
    canid_rows += ipdu.data_id_format_ ? ", CAN_COM_DATAID_IS_DATA },\n" : ", CAN_COM_DATAID_IS_CANID },\n";
  }
  std::string text = "\n/* CANIDとデータID関連テーブル */\n";
  append_form(text, "const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {\n%1%\n};\n", table_rows(canid_rows));
  text += "\n";

  std::string receive_rows;
  std::string send_rows;
  for (const auto& block : blocks) {
    const auto& ipdu = static_cast<const oil_ipdu::inib&>(*block);
    // One pass fills both tables, each keeping the block order. Repeated identifiers are not
    // dropped here, so every IPDU gets a row.
    std::string& rows = ipdu.received_ ? receive_rows : send_rows;
    rows += "\t{ ";
    append_dataid_text(rows, ipdu.data_id_);
    rows += ", ";
    // The cells are positional C initializers, so their order must follow the members of the row's
    // structure; receive and send rows share only the leading data id and the closing image.
    if (ipdu.received_) {
      append_decimal(rows, ipdu.dlc_);
      rows += ", ";
      append_decimal(rows, ipdu.timeout_);  // the mask
      rows += ", ";
      append_decimal(rows, ipdu.timeout_);
      rows += ",\n\t\t";
      rows += ipdu.dlc_size_over_;
      rows += ", ";
      rows += ipdu.dlc_size_under_;
    } else {
      append_canid_text(rows, ipdu.can_id_);
      rows += ", ";
      rows += ipdu.send_mode_;
      rows += ipdu.use_snd_interval_ ? ", CAN_TRUE,\n\t\t" : ", CAN_FALSE,\n\t\t";
      append_decimal(rows, ipdu.dlc_);
      rows += ", ";
      append_decimal(rows, ipdu.time_offset_);
      rows += ", ";
      append_decimal(rows, ipdu.time_period_);
    }
    rows += ",\n\t\t";
    // The image goes in as stored, and the row then closes with the ",\n" that table_rows relies
    // on.
    rows += ipdu.image_;
    rows += "\n\t},\n";
  }
  text += "/* 受信データ関連テーブル */\n";
  append_form(text, "const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {\n%1%\n};\n",
              table_rows(std::move(receive_rows)));
  text += "\n/* 送信データ関連テーブル */\n";
  append_form(text, "const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {\n%1%\n};\n",
              table_rows(std::move(send_rows)));
  text += "\n";
  out << text;
}

}  // namespace vorlane::osek::directnm_com
