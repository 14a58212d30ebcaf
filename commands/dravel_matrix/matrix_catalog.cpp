// The message catalog of dravel-matrix.
#include "commands/dravel_matrix/matrix_catalog.hpp"

#include "vorlane/catalog.hpp"

namespace vorlane::matrix {

namespace {

// This text is both what the user reads and the key of its translation, the first pair below. A
// new command or option has to be added to the Japanese text as well, since nothing ties the two
// together.
constexpr char usage_english[] =
    "Usage: dravel-matrix COMMAND [options] file\n"
    "Commands:\n"
    "  dbc [dravel options] -o <file.dbc> <file.oil>\n"
    "                         Write the CAN matrix of the configuration as a DBC file\n"
    "  import --node <name> [-o <file.oil>] [--skip-unsupported] <file.dbc>\n"
    "                         Write the OIL objects of the frames that <name> sends or receives\n"
    "  check --dbc <file.dbc> --node <name> [dravel options] <file.oil>\n"
    "                         Compare the configured frames with the DBC file\n"
    "  html [dravel options] -o <file.html> <file.oil>\n"
    "                         Write a page that shows the identifiers, frames and slots\n"
    "  access [dravel options] -n <directory> <file.oil>\n"
    "                         Write can_com_access.h and can_com_access_check.c\n"
    "Options:\n"
    "  -h   --help            Display this information\n"
    "  --version              Display the version\n"
    "  -lj  -le               Use Japanese or English\n"
    "The dravel options are those of dravel (dravel -h).\n";

// Command names, options and placeholders such as <name> stay as in the English text, because the
// user types them literally or finds them again in the descriptions. The column layout is made of
// blanks inside the strings and has to be kept by hand.
constexpr char usage_japanese[] =
    "使用方法: dravel-matrix COMMAND [options] file\n"
    "コマンド:\n"
    "  dbc [dravel options] -o <file.dbc> <file.oil>\n"
    "                         コンフィギュレーションのCANマトリクスをDBCファイルに出力します\n"
    "  import --node <name> [-o <file.oil>] [--skip-unsupported] <file.dbc>\n"
    "                         <name>が送受信するフレームのOILオブジェクトを出力します\n"
    "  check --dbc <file.dbc> --node <name> [dravel options] <file.oil>\n"
    "                         コンフィギュレーションのフレームをDBCファイルと比較します\n"
    "  html [dravel options] -o <file.html> <file.oil>\n"
    "                         識別子、フレーム、スロットを示すページを出力します\n"
    "  access [dravel options] -n <directory> <file.oil>\n"
    "                         can_com_access.hとcan_com_access_check.cを出力します\n"
    "オプション:\n"
    "  -h   --help            この情報を表示します\n"
    "  --version              バージョンを表示します\n"
    "  -lj  -le               日本語または英語を使用します\n"
    "dravel optionsはdravelのオプションです(dravel -h)。\n";

// Each pair is the English text, which serves as the key, and its Japanese form. The key must
// equal the string in the calling code to the character, including the quotes and placeholders:
// check_matrix passes "frame `%1%' (%2%) is not in the DBC file", for example. If the wording
// changes on one side only, the lookup no longer finds it and the message appears in English. The
// placeholders are numbered so that a translation can reorder them: in "signal `%1%' of frame
// `%2%' is not defined" the Japanese text names the frame, %2%, first.
const message_pair pairs[] = {
    {usage_english, usage_japanese},
    {"unknown command `%1%'", "コマンド`%1%'は不明です"},
    {"option `%1%' is missing", "オプション`%1%'が指定されていません"},
    {"option `%1%' needs a value", "オプション`%1%'には値が必要です"},
    {"syntax error in DBC file", "DBCファイルの構文エラーです"},
    {"`%1%' is defined twice", "`%1%'が二重に定義されています"},
    {"frame `%1%' is not defined", "フレーム`%1%'は定義されていません"},
    {"signal `%1%' of frame `%2%' is not defined", "フレーム`%2%'のシグナル`%1%'は定義されていません"},
    {"node `%1%' is not defined", "ノード`%1%'は定義されていません"},
    {"frame `%1%': %2%", "フレーム`%1%': %2%"},
    {"signal `%1%' of frame `%2%': %3%", "フレーム`%2%'のシグナル`%1%': %3%"},
    {"an extended identifier cannot be configured", "拡張識別子は設定できません"},
    {"an identifier above 0x7FF that is not marked extended cannot be configured",
     "拡張の印がなく0x7FFを超える識別子は設定できません"},
    {"a frame of more than 8 bytes cannot be configured", "8バイトを超えるフレームは設定できません"},
    {"a little-endian signal that crosses a byte cannot be configured",
     "バイトをまたぐリトルエンディアンのシグナルは設定できません"},
    {"a signal of more than 32 bits cannot be configured", "32ビットを超えるシグナルは設定できません"},
    {"a float signal cannot be configured", "浮動小数点のシグナルは設定できません"},
    {"a scaled signal cannot be configured", "スケーリングのあるシグナルは設定できません"},
    {"a signal with a value table cannot be configured", "値テーブルのあるシグナルは設定できません"},
    {"this multiplexing cannot be configured", "この多重化は設定できません"},
    {"a frame without signals cannot be configured", "シグナルのないフレームは設定できません"},
    {"the signal lies outside the frame", "シグナルがフレームの外にあります"},
    {"the signal overlaps `%1%'", "シグナルが`%1%'と重なっています"},
    {"the start value `%1%' does not fit the signal", "開始値`%1%'がシグナルに収まりません"},
    {"`%1%' is no OIL name", "`%1%'はOILの名前に使えません"},
    {"the name `%1%' is used twice", "名前`%1%'が二重に使われています"},
    {"skipped: %1%", "スキップしました: %1%"},
    {"node `%1%' sends or receives no frame", "ノード`%1%'が送受信するフレームはありません"},
    {"IPDU `%1%' has the NM identifier of the node; the DBC file has no NM frame",
     "IPDU`%1%'はノードのNM識別子を持つため、DBCファイルにNMフレームを出力しません"},
    // check
    {"frame `%1%' (%2%) is not in the DBC file", "フレーム`%1%'(%2%)がDBCファイルにありません"},
    {"frame `%1%' of the DBC file is not configured", "DBCファイルのフレーム`%1%'が設定されていません"},
    {"%1% of `%2%' is %3% here and %4% in the DBC file", "`%2%'の%1%はここでは%3%、DBCファイルでは%4%です"},
    {"signal `%1%' is not in frame `%2%' of the DBC file", "シグナル`%1%'がDBCファイルのフレーム`%2%'にありません"},
    {"signal `%1%' of the DBC file is not configured", "DBCファイルのシグナル`%1%'が設定されていません"},
};

// The table is built on the first call and kept for the rest of the run; the language guarantees
// that this happens once, even with several threads. The number of pairs is computed from the
// array, so a new message needs only its line there.
const message_table& table() {
  static const message_table t(pairs, sizeof pairs / sizeof pairs[0]);
  return t;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; a const pointer at
// namespace scope would otherwise be local to its file. It points to the array that is also the
// first key, so printing it in Japanese takes an ordinary lookup.
const char* const matrix_usage_text = usage_english;

// The text has to be the pattern with its placeholders still in it. A message whose %1% is already
// filled in equals no key, so the translation comes before the formatting.
const char* matrix_message(const char* text, int language) { return table().lookup(text, language); }

}  // namespace vorlane::matrix
