// The driver view's tables, can_drv_def.h and can_drv_table.c.
#include "modules/directnm_candrv/candrv_files.hpp"

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "modules/directnm_candrv/candrv_module.hpp"
#include "modules/directnm_candrv/oil_candrv.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_candrv {

namespace {

/// Slots 0 to 10 receive COM identifiers, 11 to 13 send, 14 and 15 receive
/// the NM window; the controller has 16.
const unsigned com_receive_slots = 11;
// Must equal the length of the view's slots array, since make_candrv_tables fills and
// compose_can_drv_table reads every index below it.
const unsigned slot_count = 16;

/// Sets the bit of `can_id` (at most 0x7FF).
void set_bit(candrv_asu_table& table, std::uint32_t can_id) {
  // 0x7FF / 8 is 255, the last byte of the table, so a larger identifier would write past its end.
  VORLANE_INVARIANT(can_id <= 0x7FF);
  // For 0x123 (291) this is byte 36, bit 3, so 0x08 is ORed in. Setting an identifier twice
  // changes nothing.
  table[can_id / 8] |= static_cast<std::uint8_t>(1u << (can_id % 8));
}

/// The 32 rows of 8 bytes, each with the identifiers it covers.
void print_asu(const candrv_asu_table& table, std::string& out) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    out += "\t0x";
    append_hex(out, table[k], 2, true);
    // The comma also follows the last byte, which a C initializer list allows.
    out += ",";
    // The eighth byte ends a row. Eight bytes cover 64 identifiers, so the first identifier is the
    // row's first byte index times 8: at k = 15 it is 64, and the row is labelled 040h to 07Fh.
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

/// The definition lines of can_drv_def.h: the fixed left and right parts
/// of each line.
struct define_line {
  // Has to start with "#define " and have a tab right after the name, because
  // list_can_drv_def_names cuts the name out of this text.
  const char* left_;
  const char* right_;
};

/// "CAN_" and TRUE or FALSE.
const char* flag_text(bool on) { return on ? "CAN_TRUE" : "CAN_FALSE"; }

/// `prefix`, the number, `suffix`.
std::string named_number(const char* prefix, std::uint32_t number, const char* suffix) {
  std::string text = prefix;
  append_decimal(text, number);
  text += suffix;
  return text;
}

/// The driver option constants of `d` that can_drv_def.h names: the bit
/// rate, channel, clock, time quanta and the two ports.
std::array<std::string, 6> option_constants(const candrv_settings& d) {
  // The order is that of the first six rows of def_lines, and compose_can_drv_def pairs them by
  // index. A bit rate of 500 gives CAN_DRV_500KBPS. Both ports use the same prefix, so the prefix
  // alone does not tell input from output.
  return {named_number("CAN_DRV_", d.baudrate, "KBPS"), named_number("CAN_DRV_CH", d.channel, ""),
          named_number("CAN_DRV_CLK_", d.clock, "MHZ"),  named_number("CAN_DRV_", d.numtq, "TQ"),
          named_number("CAN_DRV_USE_P", d.portin, ""),   named_number("CAN_DRV_USE_P", d.portout, "")};
}

/// The definition lines of can_drv_def.h.
const define_line def_lines[18] = {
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

}  // namespace

// One running slot counter passes through all the slot steps, each going on where the one before
// stopped, so their order decides which slot gets which use. The masks and acceptance tables are
// made afterwards and do not depend on the counter.
void make_candrv_tables(candrv_view& view) {
  // Cleared first, so that the early return leaves the view marked as having no tables;
  // compose_can_drv_table refuses such a view.
  view.tables = false;
  if (view.drivers.empty()) return;
  // The scalar values of the last driver count.
  const candrv_settings& last = view.drivers.back();
  // The last driver's setting decides for all drivers: when it is true, the identifiers of every
  // driver are given slots, whatever their own setting.
  const bool polling = last.use_pol_rcv;
  const std::size_t numcanid = last.rcvcanid.size();

  // Slot identifiers: a slot is given once, and only the slots the
  // controller has.
  unsigned slot = 0;
  // The counter runs on from one driver to the next. With one driver of 13 identifiers it stops at
  // 11 and the last two get no slot; with two drivers of 11 and 3 it reaches 14, so the second
  // driver takes slots 11 to 13.
  if (polling) {
    for (const candrv_settings& driver : view.drivers) {
      for (unsigned i = 0; i < com_receive_slots && i < driver.rcvcanid.size(); ++i, ++slot) {
        // The counter may pass 16 when there are several drivers; the identifiers beyond the
        // controller's slots are then dropped instead of written outside the array.
        if (slot < slot_count) view.slots[slot] = {candrv_slot_use::com_receive, driver.rcvcanid[i]};
      }
    }
  }
  // Without polling the counter is still 0 here, so all eleven COM slots become unused. It does
  // nothing when the counter is already at 11 or more.
  for (; slot < com_receive_slots; ++slot) view.slots[slot] = {candrv_slot_use::unused, 0};
  const candrv_slot_use sends[3] = {candrv_slot_use::nm_send, candrv_slot_use::com_send, candrv_slot_use::reserve_send};
  for (unsigned row = 11; row <= 13; ++row) {
    // A send use is bound to its slot number. From a counter of 11 all three match in turn; from
    // 12 row 11 is passed over and com_send still lands on slot 12. The fixed slot numbers in
    // compose_can_drv_table's texts rely on this.
    if (slot == row) view.slots[slot++] = {sends[row - 11], 0};
  }
  for (; slot < slot_count; ++slot) view.slots[slot] = {candrv_slot_use::nm_receive, last.nm_base};

  view.global_mask = 0x7FF;
  view.local_mask = last.local_mask;

  // COM ASU table: the identifiers without a slot of their own, taken from
  // the first driver.
  view.com_asu = {};
  // Whether the table stays empty is decided by the last driver's identifier count, while the
  // identifiers entered are the first driver's. With a single driver the two are the same object.
  if (!(polling && numcanid <= com_receive_slots)) {
    const std::vector<std::uint32_t>& can_ids = view.drivers.front().rcvcanid;
    // Polling skips the first eleven, which have slots: of 13 identifiers only indexes 11 and 12
    // are entered. Without polling the loop starts at 0 and enters them all.
    for (std::size_t i = polling ? com_receive_slots : 0; i < can_ids.size(); ++i) set_bit(view.com_asu, can_ids[i]);
  }

  // NM ASU table: the NM window, the base plus every value of the node field.
  view.nm_asu = {};
  // A shift of 11 already covers all 0x800 standard identifiers, so larger shifts are capped
  // there, which also keeps the shift within the width of the type.
  const std::uint32_t window = last.window_shift >= 11 ? 0x800u : (1u << last.window_shift);
  // With base 0x600 and shift 8 this sets 0x600 to 0x6FF, that is bytes 192 to 223 in full. The
  // base plus the window must stay within 0x7FF, or the invariant in set_bit fails.
  for (std::uint32_t offset = 0; offset < window; ++offset) set_bit(view.nm_asu, last.nm_base + offset);
  // Set last, once every table is filled.
  view.tables = true;
}

// Works from the view alone and reads neither the CPU nor the run context. If the view lists no
// drivers at this point, its tables stay unmade.
void derive_candrv_view(const oil_cpu&, const run_context&, module_views& views) {
  make_candrv_tables(views.make<candrv_view>());
}

void check_at_most_one_candrv(const oil_cpu& cpu) {
  const oil_candrv* first = nullptr;
  for (const std::shared_ptr<oil_element>& child : cpu.children()) {
    const auto* candrv = object_of_type<const oil_candrv>(child.get());
    if (candrv == nullptr) continue;
    // The error is placed at the later object and the note at the earlier one, so that the user
    // sees both definitions.
    if (first != nullptr)
      error_about_with(
          candrv->location(),
          [first](diagnostic& d) {
            d.notes_.push_back({first->location(), format_message("`%1%' is defined here", first->name())});
          },
          "too many %1% objects", "CANDRV");
    first = candrv;  // the first one: a second ends the check
  }
}

// Returns at the first CANDRV object found; the limit to one is the work of
// check_at_most_one_candrv. The module names this check for both of its files, which are written
// from a driver's settings.
void check_some_candrv(const oil_cpu& cpu) {
  for (const std::shared_ptr<oil_element>& child : cpu.children())
    if (object_of_type<const oil_candrv>(child.get()) != nullptr) return;
  error("no %1% object", "CANDRV");
}

void compose_can_drv_def(const candrv_view& view, std::string& out) {
  // front() on an empty list is undefined. Only a driver is needed here, not the tables.
  VORLANE_INVARIANT(!view.drivers.empty());
  const candrv_settings& d = view.drivers.front();
  const std::array<std::string, 6> options = option_constants(d);
  // Paired with def_lines by index: a definition added, removed or moved in one has to be changed
  // the same way in the other, together with the count of 18 in both arrays and in the loop below.
  const std::string values[18] = {options[0],
                                  options[1],
                                  options[2],
                                  options[3],
                                  options[4],
                                  options[5],
                                  flag_text(d.use_sleep_mode),
                                  flag_text(d.can_rcv_int),
                                  flag_text(d.use_nm_snd),
                                  flag_text(d.use_com_snd),
                                  flag_text(d.use_nm_rcv),
                                  flag_text(d.use_pol_rcv),
                                  flag_text(d.use_com_rcv),
                                  flag_text(d.use_err_call),
                                  named_number("", d.wkupintlevel, ""),
                                  named_number("", d.rcvintlevel, ""),
                                  named_number("", d.sndintlevel, ""),
                                  named_number("", d.errintlevel, "")};
  for (std::size_t i = 0; i < 18; ++i) {
    out += def_lines[i].left_;
    out += values[i];
    out += def_lines[i].right_;
  }
  out += "/***** End of File *****/\n\n";
}

void compose_can_drv_table(const candrv_view& view, std::string& text) {
  VORLANE_INVARIANT(view.tables);
  text += "#include \"can_cmn.h\"\n#include \"can_drv_csw.h\"\n#include \"can_drv_def.h\"\n#include \"can_drv_ext.h\"\n\n";
  text += "/* 送受信用のCANスロットIDテーブル */\n"
          "const far UINT16 CAN_SLOTID_TABLE[ CAN_DRV_MAX_SLOTNUM ] = {\n";
  for (unsigned slot = 0; slot < slot_count; ++slot) {
    const candrv_slot& s = view.slots[slot];
    // Each row's text follows the use stored in the view, not the slot number, so the layout is
    // decided in make_candrv_tables alone.
    switch (s.use) {
      case candrv_slot_use::com_receive:
        text += "\t0x";
        append_hex(text, s.can_id, 4, false);
        text += ",\t\t\t/* SLOT";
        append_decimal(text, slot);
        text += ": COM 受信CAN-ID\t\t*/\n";
        break;
      // An unused slot is written as the target's constant instead of a number, so the can_id
      // stored for it is not printed.
      case candrv_slot_use::unused:
        text += "\tCAN_DRV_NO_USE,\t/* SLOT";
        append_decimal(text, slot);
        text += ": COM 受信CAN-ID\t\t*/\n";
        break;
      // The slot number is part of the text in the three send rows, unlike the others, because
      // make_candrv_tables puts each send use on one slot only.
      case candrv_slot_use::nm_send: text += "\t0x0000,\t\t\t/* SLOT11: NM  送信CAN-ID\t\t*/\n"; break;
      case candrv_slot_use::com_send: text += "\t0x0000,\t\t\t/* SLOT12: COM 送信CAN-ID\t\t*/\n"; break;
      case candrv_slot_use::reserve_send: text += "\t0x0000,\t\t\t/* SLOT13: RESERVE 送信CAN-ID\t*/\n"; break;
      case candrv_slot_use::nm_receive:
        text += "\t0x";
        append_hex(text, s.can_id, 4, false);
        text += ",\t\t\t/* SLOT";
        append_decimal(text, slot);
        text += ": NM(/COM)受信CAN-ID\t*/\n";
        break;
    }
  }
  text += "};\n\n";

  text += "/* CANスロットマスクテーブル */\n"
          "const far UINT16 CAN_SLOTMASK_TABLE[ CAN_DRV_MASKREG_NUM ] = {\n"
          "\t0x";
  append_hex(text, view.global_mask, 4, true);
  text += ",\t\t/* グローバルマスクレジスタ */\n\t0x";
  // The view holds one local mask, written twice: registers A and B get the same value.
  append_hex(text, view.local_mask, 4, true);
  text += ",\t\t/* ローカルマスクレジスタA */\n\t0x";
  append_hex(text, view.local_mask, 4, true);
  text += "\t\t/* ローカルマスクレジスタB */\n};\n\n";

  text += "/* COM用ASUテーブル */\n"
          "const far UINT8 CAN_ASU_TABLE_COM[ CAN_DRV_ASU_MAX ] = {\n";
  print_asu(view.com_asu, text);
  text += "};\n\n";
  text += "/* NM用ASUテーブル */\n"
          "const far UINT8 CAN_ASU_TABLE_NM[ CAN_DRV_ASU_MAX ] = {\n";
  print_asu(view.nm_asu, text);
  text += "};\n\n";
}

void list_can_drv_def_names(const module_views& views, std::vector<std::string>& names) {
  // The name of each definition line, from "#define " to the tabs.
  for (const define_line& line : def_lines) {
    // Skips the 8 characters of "#define "; the name then runs to the first tab, so the CAN_CH
    // line yields "CAN_CH".
    const std::string_view text = line.left_ + 8;
    names.emplace_back(text.substr(0, text.find('\t')));
  }
  // The two values that flag_text writes into the definitions.
  names.emplace_back("CAN_TRUE");
  names.emplace_back("CAN_FALSE");
  const candrv_view* view = views.find<candrv_view>();
  // Without a view or a driver the fixed names above are still listed; only the constants that
  // depend on a driver's settings are left out.
  if (view == nullptr || view->drivers.empty()) return;
  // The array is a temporary that lives until the loop ends, so its strings can be moved out.
  for (std::string& constant : option_constants(view->drivers.front())) names.push_back(std::move(constant));
}

void list_can_drv_table_names(const module_views&, std::vector<std::string>& names) {
  // These are the identifiers in the text that compose_can_drv_table writes, so a name added there
  // has to be added here too.
  static const char* const list[] = {"far",
                                     "UINT8",
                                     "UINT16",
                                     "CAN_SLOTID_TABLE",
                                     "CAN_DRV_MAX_SLOTNUM",
                                     "CAN_DRV_NO_USE",
                                     "CAN_SLOTMASK_TABLE",
                                     "CAN_DRV_MASKREG_NUM",
                                     "CAN_ASU_TABLE_COM",
                                     "CAN_ASU_TABLE_NM",
                                     "CAN_DRV_ASU_MAX"};
  names.insert(names.end(), std::begin(list), std::end(list));
}

void compose_can_drv_def_file(const module_views& views, std::string& body) {
  const candrv_view* view = views.find<candrv_view>();
  // The file cannot be written without a view, whereas list_can_drv_def_names accepts its absence.
  VORLANE_INVARIANT(view != nullptr);
  compose_can_drv_def(*view, body);
}

// Needs the view with its tables made, so derive_candrv_view has to run before it.
void compose_can_drv_table_file(const module_views& views, std::string& body) {
  const candrv_view* view = views.find<candrv_view>();
  VORLANE_INVARIANT(view != nullptr);
  compose_can_drv_table(*view, body);
}

}  // namespace vorlane::osek::directnm_candrv
