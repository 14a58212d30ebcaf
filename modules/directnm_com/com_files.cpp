// The COM view's finishing, can_com_def.h, can_com_table.c, can_com_api.h
// and can_com_api.c.
#include "modules/directnm_com/com_files.hpp"

#include <iterator>
#include <unordered_set>
#include <vector>

#include "modules/directnm_com/com_layout.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_com {

namespace {

/// Appends canid_text (can_id) to `out`.
void append_canid_text(std::string& out, std::uint32_t can_id) {
  // The digits are padded to three, so ID 5 becomes 0x005, while an ID that needs more digits
  // keeps them all.
  out += "0x";
  append_hex(out, can_id, 3, false);
}

/// Appends dataid_text (data_id) to `out`.
void append_dataid_text(std::string& out, std::uint32_t data_id) {
  // Zero gets a spelling of its own with four digits; through append_canid_text it would come out
  // as 0x000. To the C compiler both are the same value.
  if (data_id == 0) {
    out += "0x0000";
    return;
  }
  append_canid_text(out, data_id);
}

/// The joined rows of a table without the final ",\n"; empty without rows.
std::string table_rows(std::string rows) {
  // Each row ends in ",\n", so cutting two characters drops just the last separator. The size test
  // matters for a table without rows: size() - 2 would wrap around and erase would throw. The
  // parameter is taken by value so that a caller done with its rows can move them in.
  if (rows.size() >= 2) rows.erase(rows.size() - 2);
  return rows;
}

/// The run's COM view, which the module's view step made.
const com_view& view_of(const module_views& views) {
  // The composers read the view through here, so it must already be in `views`; a missing view
  // stops the run at the invariant instead of giving empty files.
  const com_view* view = views.find<com_view>();
  VORLANE_INVARIANT(view != nullptr);
  return *view;
}

}  // namespace

// Works in place and starts from cleared results, so a second call on the same view gives the same
// outcome. The three results become the array bounds written by compose_can_com_def, and must
// therefore agree with the rows that compose_can_com_table writes.
void finish_com_view(com_view& view) {
  view.can_ids.clear();
  view.sent = view.received = 0;
  std::unordered_set<std::uint32_t> seen;
  for (const com_ipdu& ipdu : view.ipdus) {
    // The conditional yields the counter itself, not a copy, so the increment lands in the view.
    ++(ipdu.direction == com_direction::sent ? view.sent : view.received);
    // insert reports true just for an ID not met before, which keeps the IDs in order of first
    // appearance: 0x100, 0x200, 0x100 gives two rows, 0x100 then 0x200. When IPDUs share an ID,
    // the format of the first one is kept.
    if (seen.insert(ipdu.can_id).second) view.can_ids.push_back({ipdu.can_id, ipdu.format});
  }
}

void derive_com_view(const oil_cpu&, const run_context&, module_views& views) {
  // The view is finished through a reference, so the composers later find the counts and CAN IDs
  // filled in.
  finish_com_view(views.make<com_view>());
}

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

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a mode is added. Callers must expect the empty text, which is not a valid C expression.
const char* send_mode_text(com_transmission_mode mode) {
  switch (mode) {
    case com_transmission_mode::direct: return "CAN_COM_EVENT_MODE";
    case com_transmission_mode::periodic: return "CAN_COM_PERIODIC_MODE";
    case com_transmission_mode::mixed: return "CAN_COM_EVENT_PERIODIC_MODE";
    case com_transmission_mode::mixed_ext: return "CAN_COM_CHGSND_PERIODIC_MODE";
    case com_transmission_mode::none: break;
  }
  return "";
}

// Only two of the four rules have a text on this side; the other two belong to shorter frames. The
// cancel rule has the same text on both sides.
const char* dlc_size_over_text(com_dlc_rule rule) {
  switch (rule) {
    case com_dlc_rule::get_data_8byte: return "CAN_COM_GET_DATA_8BYTE";
    case com_dlc_rule::get_data_cancel: return "CAN_COM_GET_DATA_CANCEL";
    case com_dlc_rule::get_data_and_0:
    case com_dlc_rule::get_data_only: break;
  }
  return "";
}

const char* dlc_size_under_text(com_dlc_rule rule) {
  switch (rule) {
    case com_dlc_rule::get_data_and_0: return "CAN_COM_GET_DATA_AND_0";
    case com_dlc_rule::get_data_only: return "CAN_COM_GET_DATA_ONLY";
    case com_dlc_rule::get_data_cancel: return "CAN_COM_GET_DATA_CANCEL";
    case com_dlc_rule::get_data_8byte: break;
  }
  return "";
}

void compose_can_com_def(const com_view& view, std::string& text) {
  // The counts are results of finish_com_view, which must have run before. They are written inside
  // the loop, so a view without settings yields no text at all, not even the counts.
  const std::uint32_t can_ids = static_cast<std::uint32_t>(view.can_ids.size());
  for (const com_settings& s : view.settings) {
    text += "/* ECU情報 */\n"
            "/* 電源投入後から初期化完了までの時間(ms) */\n";
    append_form(text, "#define CAN_ECU_INIT_TIME\t\t(%1%)\n\n", s.init_interval);
    append_form(text, "#define CAN_COM_NUM_RCVQUE\t\t(%1%)\t\t\t\t/* 受信キューの数 */\n", s.rcv_queue_num);
    append_form(text, "#define CAN_COM_NUM_SNDQUE\t\t(%1%)\t\t\t\t/* 送信キューの数 */\n", s.snd_queue_num);
    append_form(text, "#define CAN_COM_TIME_SNDSTOP\t(%1%)\t\t\t\t/* 通信途絶判定時間 */\n", s.snd_stop);
    append_form(text, "#define CAN_COM_SND_IVL\t\t\t(%1%)\t\t\t\t/* COM送信間の確保時間(ms) */\n\n", s.snd_interval);
    text += "/* イベント-イベント間隔保障時間 */\n";
    append_form(text, "#define CAN_COM_EVNT_ITV_CNTDATA ((UINT16)(%1%))\t/* カウンタ値 */\n\n", s.evnt_interval);
    text += "/* 全体 */\n";
    append_form(text, "#define CAN_COM_MAIN_CYCLE\t\t(%1%)\t\t\t\t/* メイン1周期 */\n\n", s.main_cycle);
    text += "/* API関連 */\n";
    append_form(text, "#define CAN_COM_NUM_CANID\t\t(%1%)\t\t\t\t/* 送受信CAN-IDの数 */\n", can_ids);
    append_form(text, "#define CAN_COM_NUM_SNDDATA\t\t(%1%)\t\t\t\t/* 送信データIDの数 */\n", view.sent);
    append_form(text, "#define CAN_COM_NUM_RCVDATA\t\t(%1%)\t\t\t\t/* 受信データIDの数 */\n\n", view.received);
    text += "/* COM関連 */\n";
    append_form(text, "#define CAN_COM_USE_RCVINT\t\t(%1%)\t\t/* COMの受信割込み使用 */\n\n",
                s.receive_interrupt ? "CAN_TRUE" : "CAN_FALSE");
  }
}

void compose_can_com_table(const com_view& view, std::string& text) {
  text += "#include \"can_cmn.h\"\n#include \"can_com_def.h\"\n#include \"can_com_ext.h\"\n";
  // Rows are gathered apart from `text` so that table_rows can cut the last comma before they go
  // into the braces.
  std::string canid_rows;
  for (const com_can_id& row : view.can_ids) {
    canid_rows += "\t{ ";
    append_canid_text(canid_rows, row.can_id);
    canid_rows += row.format == com_message_format::data_id ? ", CAN_COM_DATAID_IS_DATA },\n"
                                                            : ", CAN_COM_DATAID_IS_CANID },\n";
  }
  text += "\n/* CANIDとデータID関連テーブル */\n";
  append_form(text, "const CANIDType CANID_TABLE[CAN_COM_NUM_CANID] = {\n%1%\n};\n", table_rows(canid_rows));
  text += "\n";

  std::string receive_rows;
  std::string send_rows;
  // One pass serves both tables: each IPDU goes to the string of its direction, and the IPDUs of
  // one direction keep their relative order even when the two are mixed in the view.
  for (const com_ipdu& ipdu : view.ipdus) {
    const bool received = ipdu.direction == com_direction::received;
    std::string& rows = received ? receive_rows : send_rows;
    rows += "\t{ ";
    append_dataid_text(rows, ipdu.data_id);
    rows += ", ";
    if (received) {
      append_decimal(rows, ipdu.dlc);
      rows += ", ";
      append_decimal(rows, ipdu.timeout);  // the mask
      rows += ", ";
      append_decimal(rows, ipdu.timeout);
      rows += ",\n\t\t";
      // A rule without a text on its side would leave nothing between two commas here; the send
      // mode below has the same need.
      rows += dlc_size_over_text(ipdu.dlc_size_over);
      rows += ", ";
      rows += dlc_size_under_text(ipdu.dlc_size_under);
    } else {
      // A send row carries the CAN ID next to the data ID; a receive row has the data ID alone.
      append_canid_text(rows, ipdu.can_id);
      rows += ", ";
      rows += send_mode_text(ipdu.mode);
      rows += ipdu.use_snd_interval ? ", CAN_TRUE,\n\t\t" : ", CAN_FALSE,\n\t\t";
      append_decimal(rows, ipdu.dlc);
      rows += ", ";
      append_decimal(rows, ipdu.time_offset);
      rows += ", ";
      append_decimal(rows, ipdu.time_period);
    }
    rows += ",\n\t\t";
    rows += image_text(ipdu.image);
    // The row has to end in exactly ",\n", as table_rows removes two characters without looking at
    // them.
    rows += "\n\t},\n";
  }
  text += "/* 受信データ関連テーブル */\n";
  append_form(text, "const CANRcvDataType CANRCVDATA_TABLE[CAN_COM_NUM_RCVDATA] = {\n%1%\n};\n",
              table_rows(std::move(receive_rows)));
  text += "\n/* 送信データ関連テーブル */\n";
  append_form(text, "const CANSndDataType CANSNDDATA_TABLE[CAN_COM_NUM_SNDDATA] = {\n%1%\n};\n",
              table_rows(std::move(send_rows)));
  text += "\n";
}

void compose_can_com_api_h(const com_view& view, std::string& text) {
  // The union holds every IPDU's structure, then come the buffers and the
  // access macros of every IPDU.
  std::string macros;
  text += "\n"
          "/* 送受信データ共用体定義 */\n"
          "union APIDataType {\n";
  for (const com_ipdu& ipdu : view.ipdus) {
    // One call gives both the structure and its macros. The macros are held back until the union
    // is closed, because a macro defined earlier would also replace an equal member name, such as
    // a filler, in a later structure.
    member_list texts = member_texts(ipdu);
    text += texts.member_text;
    macros += texts.macro_text;
  }
  // These two members overlay the IPDU structures, giving the same eight data bytes as bytes or as
  // 16-bit words.
  text += "\tUINT8 byte[8];\n\tUINT16 word[4];\n};\n"
          "\n"
          "/* APIバッファ外部参照 */\n"
          "extern union APIDataType  api_rcvdata[CAN_COM_NUM_RCVDATA];\n"
          "extern union APIDataType  api_snddata[CAN_COM_NUM_SNDDATA];\n"
          "\n"
          "/* ユーザアクセス用マクロ */\n";
  text += macros;
  text += "\n";
}

void compose_can_com_api_c(const com_view&, std::string& text) {
  // can_com_def.h comes before can_com_api.h because the buffer declarations there use its counts
  // as array bounds.
  text += "#include \"can_cmn.h\"\n#include \"can_com_def.h\"\n#include \"can_com_api.h\"\n";
  text += "\n/* 送受信データの実体 */\n"
          "union APIDataType api_rcvdata[CAN_COM_NUM_RCVDATA];\n"
          "union APIDataType api_snddata[CAN_COM_NUM_SNDDATA];\n";
}

namespace {

/// Appends the names of `list` to `names`.
template <std::size_t N>
void add_names(const char* const (&list)[N], std::vector<std::string>& names) {
  // Taking the array by reference lets N be deduced, so a list can grow without a separate count.
  names.insert(names.end(), std::begin(list), std::end(list));
}

}  // namespace

// Keep this list in step with compose_can_com_api_h: a name written there but absent here could be
// taken by an object without being noticed. The same holds for the other three lists and their
// composers.
void list_can_com_api_h_names(const module_views&, std::vector<std::string>& names) {
  // `defined' is the preprocessor's: no macro may be named so.
  static const char* const list[] = {"APIDataType", "byte",   "word",   "api_rcvdata",         "api_snddata",
                                     "UINT8",       "UINT16", "defined", "CAN_COM_NUM_RCVDATA", "CAN_COM_NUM_SNDDATA"};
  add_names(list, names);
}

void list_can_com_api_c_names(const module_views&, std::vector<std::string>& names) {
  static const char* const list[] = {"APIDataType", "api_rcvdata", "api_snddata", "CAN_COM_NUM_RCVDATA",
                                     "CAN_COM_NUM_SNDDATA"};
  add_names(list, names);
}

void list_can_com_def_names(const module_views&, std::vector<std::string>& names) {
  static const char* const list[] = {"CAN_ECU_INIT_TIME",  "CAN_COM_NUM_RCVQUE",       "CAN_COM_NUM_SNDQUE",
                                     "CAN_COM_TIME_SNDSTOP", "CAN_COM_SND_IVL",        "CAN_COM_EVNT_ITV_CNTDATA",
                                     "CAN_COM_MAIN_CYCLE", "CAN_COM_NUM_CANID",        "CAN_COM_NUM_SNDDATA",
                                     "CAN_COM_NUM_RCVDATA", "CAN_COM_USE_RCVINT",      "UINT16",
                                     "CAN_TRUE",           "CAN_FALSE"};
  add_names(list, names);
}

void list_can_com_table_names(const module_views&, std::vector<std::string>& names) {
  static const char* const list[] = {"CANIDType",
                                     "CANID_TABLE",
                                     "CAN_COM_NUM_CANID",
                                     "CAN_COM_DATAID_IS_DATA",
                                     "CAN_COM_DATAID_IS_CANID",
                                     "CANRcvDataType",
                                     "CANRCVDATA_TABLE",
                                     "CAN_COM_NUM_RCVDATA",
                                     "CANSndDataType",
                                     "CANSNDDATA_TABLE",
                                     "CAN_COM_NUM_SNDDATA",
                                     "CAN_TRUE",
                                     "CAN_FALSE"};
  add_names(list, names);
  // The mode `none` is left out because its text is empty. Taking the names from send_mode_text
  // keeps them equal to what the table writes, but a new mode must be added to this list by hand.
  for (const com_transmission_mode mode : {com_transmission_mode::direct, com_transmission_mode::periodic,
                                           com_transmission_mode::mixed, com_transmission_mode::mixed_ext})
    names.emplace_back(send_mode_text(mode));
  // Each rule is tried on both sides and empty texts are skipped. CAN_COM_GET_DATA_CANCEL is
  // appended twice, once per side, so a reader of `names` must accept duplicates.
  for (const com_dlc_rule rule : {com_dlc_rule::get_data_8byte, com_dlc_rule::get_data_and_0,
                                  com_dlc_rule::get_data_only, com_dlc_rule::get_data_cancel}) {
    if (*dlc_size_over_text(rule) != '\0') names.emplace_back(dlc_size_over_text(rule));
    if (*dlc_size_under_text(rule) != '\0') names.emplace_back(dlc_size_under_text(rule));
  }
}

// This and the three functions below adapt the composers to the signature of module files; each
// needs the view to exist, even the last, whose text does not depend on it.
void compose_can_com_def_file(const module_views& views, std::string& body) {
  compose_can_com_def(view_of(views), body);
}

void compose_can_com_table_file(const module_views& views, std::string& body) {
  compose_can_com_table(view_of(views), body);
}

void compose_can_com_api_h_file(const module_views& views, std::string& body) {
  compose_can_com_api_h(view_of(views), body);
}

void compose_can_com_api_c_file(const module_views& views, std::string& body) {
  compose_can_com_api_c(view_of(views), body);
}

}  // namespace vorlane::osek::directnm_com
