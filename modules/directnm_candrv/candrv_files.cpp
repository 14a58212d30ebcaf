// can_drv_def.h and can_drv_table.c: the definition lines of the driver's
// options, the distribution of the receive identifiers over the message
// slots and the ASU tables, and the printing of the four tables.
#include "modules/directnm_candrv/candrv_files.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/directnm_candrv/oil_candrv.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_candrv {

const char* const candrv_module_name = "candrv";

namespace {

/// The fixed left and right parts of one definition line.
struct define_line {
  const char* left_;
  const char* right_;
};

const define_line define_lines[18] = {
    {"#define CAN_BAUDRATE\t\t(", ")\t/* CAN ボーレート選択\t\t\t\t*/\n"},
    {"#define CAN_CH\t\t\t\t(", ")\t\t/* CANチャンネル選択\t\t\t\t*/\n"},
    {"#define CAN_CLK\t\t\t\t(", ")\t/* CPUクロック周波数の選択\t\t\t*/\n"},
    {"#define CAN_NUM_TQ\t\t\t(", ")\t\t/* TQ値の選択\t\t\t\t\t\t*/\n"},
    {"#define CAN_PORT_IN\t\t\t(", ")\t/* 使用するCAN入力ポート選択\t\t*/\n"},
    {"#define CAN_PORT_OUT\t\t(", ")\t/* 使用するCAN出力ポート選択\t\t*/\n"},
    {"#define CAN_DRV_SLEEPMODE\t(", ")\t\t\t/* CANのSleep許可/禁止\t\t\t\t*/\n"},
    {"#define CAN_DRV_RCVINT\t\t(", ")\t\t\t/* CAN受信割込 使用/未使用\t\t\t*/\n"},
    {"#define CAN_DRV_NM_SND\t\t(", ")\t\t\t/* NM送信設定 使用/未使用\t\t\t*/\n"},
    {"#define CAN_DRV_COM_SND\t\t(", ")\t\t\t/* COM送信設定 使用/未使用\t\t\t*/\n"},
    {"#define CAN_DRV_NM_RCV\t\t(", ")\t\t\t/* NM受信設定 使用/未使用\t\t\t*/\n"},
    {"#define CAN_DRV_POL_RCV\t\t(", ")\t\t\t/* CANポーリング受信を使用/未使用\t*/\n"},
    {"#define CAN_DRV_COM_RCV\t\t(", ")\t\t\t/* COM受信設定 使用/未使用\t\t\t*/\n"},
    {"#define CAN_DRV_ERR_CALL\t(", ")\t\t\t/* エラー通知設定 使用/未使用\t\t*/\n"},
    {"#define CAN_WKUPINT_LEVEL\t(", ")\t\t\t\t\t/* CANWakeUp割り込みレベル\t\t\t*/\n"},
    {"#define CAN_RCVINT_LEVEL\t(", ")\t\t\t\t\t/* CAN受信完了割り込みレベル\t\t*/\n"},
    {"#define CAN_SNDINT_LEVEL\t(", ")\t\t\t\t\t/* CAN送信完了割り込みレベル\t\t*/\n"},
    {"#define CAN_ERRINT_LEVEL\t(", ")\t\t\t\t\t/* CANエラー割り込みレベル\t\t\t*/\n\n"},
};

/// Slots 0 to 10 receive COM identifiers, 11 to 13 send, 14 and 15 receive
/// the NM window; the controller has 16.
const unsigned com_receive_slots = 11;
const unsigned slot_count = 16;

/// One bit per standard identifier 0x000-0x7FF: byte k holds identifiers
/// 8k to 8k + 7, identifier 8k + b is bit b.
using asu_table = std::array<std::uint8_t, 256>;

/// Sets the bit of `can_id` (at most 0x7FF).
void set_bit(asu_table& table, std::uint32_t can_id) {
  VORLANE_INVARIANT(can_id <= 0x7FF);
  table[can_id / 8] |= static_cast<std::uint8_t>(1u << (can_id % 8));
}

/// The 32 rows of 8 bytes, each with the identifiers it covers.
void print_asu(const asu_table& table, std::string& out) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    out += "\t0x";
    append_hex(out, table[k], 2, true);
    out += ",";
    if (k % 8 == 7) {
      const unsigned first = static_cast<unsigned>(k - 7) * 8;
      out += "\t/* CAN-ID: ";
      append_hex(out, first, 3, true);
      out += "h - ";
      append_hex(out, first + 0x3F, 3, true);
      out += "h */\n";
    }
  }
}

/// The CANDRV block of `block`.
const oil_candrv::inib& candrv_block(const std::shared_ptr<kernel_cfg::initial_block>& block) {
  return static_cast<const oil_candrv::inib&>(*block);
}

}  // namespace

osek_candrv_def::osek_candrv_def(const std::string& id_file) : osek_kernel_id_base(candrv_module_name, id_file) {}

osek_candrv_table_cfg::osek_candrv_table_cfg(const std::string& cfg_file, const std::string& id_file)
    : osek_kernel_cfg_base(candrv_module_name, cfg_file, id_file) {}

void osek_candrv_table_cfg::write_includes(std::ostream& out) {
  out << "#include \"can_cmn.h\"\n#include \"can_drv_csw.h\"\n#include \"can_drv_def.h\"\n#include \"can_drv_ext.h\"\n\n";
}

void osek_candrv_table_cfg::finish() {}

void write_candrv_defines(osek_kernel_id_base& generator, std::ostream& out) {
  const kernel_id::id_list* ids = generator.ids_of("CANDRV");
  if (ids == nullptr || ids->empty()) error("no %1% object", "CANDRV");
  const auto* record = dynamic_cast<const oil_candrv::idb*>(ids->front().get());
  VORLANE_INVARIANT(record != 0);
  const std::string* values[18] = {&record->baudrate_, &record->channel_,  &record->clock_,  &record->numtq_,
                                   &record->portin_,   &record->portout_,  &record->sleepmode_, &record->rcvint_,
                                   &record->nmsnd_,    &record->comsnd_,   &record->nmrcv_,  &record->polrcv_,
                                   &record->comrcv_,   &record->errcall_,  &record->wkupintlevel_,
                                   &record->rcvintlevel_, &record->sndintlevel_, &record->errintlevel_};
  for (std::size_t i = 0; i < 18; ++i) out << define_lines[i].left_ << *values[i] << define_lines[i].right_;
  out << "/***** End of File *****/\n\n";
}

void write_candrv_tables(osek_kernel_cfg_base& generator, std::ostream& out) {
  const kernel_cfg::block_list* blocks = generator.blocks_of("CANDRV");
  if (blocks == nullptr || blocks->empty()) error("no %1% object", "CANDRV");
  // The scalar entries of the last block count.
  const oil_candrv::inib& last = candrv_block(blocks->back());
  const std::uint32_t shift = last.shift_;
  const std::uint32_t idbase = last.nm_base_;
  const std::uint32_t local_mask = last.local_mask_;
  const std::size_t numcanid = last.can_ids_.size();
  const std::uint32_t nm_can_id = last.nm_base_;
  const bool polling = last.use_pol_rcv_ != "FALSE";

  // Slot identifier table; a slot's row is written once, and only for the
  // slots the controller has.
  std::string text = "/* 送受信用のCANスロットIDテーブル */\n"
                     "const far UINT16 CAN_SLOTID_TABLE[ CAN_DRV_MAX_SLOTNUM ] = {\n";
  unsigned slot = 0;
  if (polling) {
    for (const auto& block : *blocks) {
      const std::vector<std::uint32_t>& can_ids = candrv_block(block).can_ids_;
      for (unsigned i = 0; i < com_receive_slots && i < can_ids.size(); ++i, ++slot) {
        if (slot < slot_count) {
          text += "\t0x";
          append_hex(text, can_ids[i], 4, false);
          text += ",\t\t\t/* SLOT";
          append_decimal(text, slot);
          text += ": COM 受信CAN-ID\t\t*/\n";
        }
      }
    }
  }
  for (; slot < com_receive_slots; ++slot) {
    text += "\tCAN_DRV_NO_USE,\t/* SLOT";
    append_decimal(text, slot);
    text += ": COM 受信CAN-ID\t\t*/\n";
  }
  const char* const send_rows[3] = {"\t0x0000,\t\t\t/* SLOT11: NM  送信CAN-ID\t\t*/\n",
                                    "\t0x0000,\t\t\t/* SLOT12: COM 送信CAN-ID\t\t*/\n",
                                    "\t0x0000,\t\t\t/* SLOT13: RESERVE 送信CAN-ID\t*/\n"};
  for (unsigned row = 11; row <= 13; ++row) {
    if (slot == row) {
      text += send_rows[row - 11];
      ++slot;
    }
  }
  for (; slot < slot_count; ++slot) {
    text += "\t0x";
    append_hex(text, idbase, 4, false);
    text += ",\t\t\t/* SLOT";
    append_decimal(text, slot);
    text += ": NM(/COM)受信CAN-ID\t*/\n";
  }
  text += "};\n\n";

  text += "/* CANスロットマスクテーブル */\n"
          "const far UINT16 CAN_SLOTMASK_TABLE[ CAN_DRV_MASKREG_NUM ] = {\n"
          "\t0x07FF,\t\t/* グローバルマスクレジスタ */\n"
          "\t0x";
  append_hex(text, local_mask, 4, true);
  text += ",\t\t/* ローカルマスクレジスタA */\n\t0x";
  append_hex(text, local_mask, 4, true);
  text += "\t\t/* ローカルマスクレジスタB */\n};\n\n";

  // COM ASU table: the identifiers without a slot of their own, taken from
  // the first block.
  asu_table com{};
  if (!(polling && numcanid <= com_receive_slots)) {
    const std::vector<std::uint32_t>& can_ids = candrv_block(blocks->front()).can_ids_;
    for (std::size_t i = polling ? com_receive_slots : 0; i < can_ids.size(); ++i) set_bit(com, can_ids[i]);
  }
  text += "/* COM用ASUテーブル */\n"
          "const far UINT8 CAN_ASU_TABLE_COM[ CAN_DRV_ASU_MAX ] = {\n";
  print_asu(com, text);
  text += "};\n\n";

  // NM ASU table: the NM window, the base plus every value of the node field.
  asu_table nm{};
  const std::uint32_t window = shift >= 11 ? 0x800u : (1u << shift);
  for (std::uint32_t offset = 0; offset < window; ++offset) set_bit(nm, nm_can_id + offset);
  text += "/* NM用ASUテーブル */\n"
          "const far UINT8 CAN_ASU_TABLE_NM[ CAN_DRV_ASU_MAX ] = {\n";
  print_asu(nm, text);
  text += "};\n\n";
  out << text;
}

}  // namespace vorlane::osek::directnm_candrv
