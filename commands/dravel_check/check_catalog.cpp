// The catalog of dravel-check's own messages.
#include "commands/dravel_check/check_catalog.hpp"

#include "vorlane/catalog.hpp"

namespace vorlane::check {

namespace {

// The text stops at the heading "Modules:", so anything printed after it reads as the module list.
// Five of the warning names, from hex-prefix to library-name, are the ones
// check_diagnostics::warning_name gives out; a name added or renamed there has to change in this
// list and in the Japanese one too.
constexpr char usage_english[] =
    "Usage: dravel-check [options] file\n"
    "Checks an OIL file as dravel does and reports every problem it finds; writes no file.\n"
    "Options of dravel-check:\n"
    "  --format=text          Diagnostics as FILE:LINE:COLUMN: lines on standard error (the default)\n"
    "  --format=json          One JSON object a diagnostic, as an array on standard output\n"
    "  --format=sarif         A SARIF 2.1.0 log on standard output\n"
    "  -Wno-<warning>         Do not report <warning>; -W<warning> reports it again\n"
    "  -w                     Report no warning\n"
    "  --version              Display the version\n"
    "  -h   --help            Display this information\n"
    "Options read as dravel reads them:\n"
    "  -lj  --japanese        Use Japanese\n"
    "  -le  --english         Use English\n"
    "  -I <directory>         Add the directory to be searched for header files\n"
    "  -sjis                  Enable Shift-JIS in OIL file\n"
    "  -os=<class>            Require an OS object\n"
    "  -template=<template>   The template file, which must be readable\n"
    "  -cfg= -id= -cpu= -tool= -ovec= -osinc= -odep= -n -debug -withoutinfo  Accepted; they change nothing here\n"
    "Warnings:\n"
    "  hex-prefix, escape-sequence, cxx-keyword, reserved-identifier, library-name,\n"
    "  initial-value-width, nm-window, unreceived-id, unused-attribute\n"
    "Modules:\n";

// Keeps the line order of the English text and leaves option and warning names untranslated, since
// they are typed as they stand. The Japanese has to stay in ordinary string literals:
// cp932_literals turns these into octal escapes but refuses a raw literal with non-ASCII text.
constexpr char usage_japanese[] =
    "使用方法: dravel-check [options] file\n"
    "OILファイルをdravelと同じく検査し、見つけた問題をすべて報告します。ファイルは書き出しません。\n"
    "dravel-checkのオプション:\n"
    "  --format=text          診断をFILE:LINE:COLUMN:形式で標準エラー出力に出力します(既定)\n"
    "  --format=json          診断1件を1つのJSONオブジェクトとし、配列として標準出力に出力します\n"
    "  --format=sarif         SARIF 2.1.0のログを標準出力に出力します\n"
    "  -Wno-<warning>         <warning>を報告しません。-W<warning>で再び報告します\n"
    "  -w                     警告を報告しません\n"
    "  --version              バージョンを表示します\n"
    "  -h   --help            この情報を表示します\n"
    "dravelと同じく読むオプション:\n"
    "  -lj  --japanese        日本語を使用します\n"
    "  -le  --english         英語を使用します\n"
    "  -I <directory>         ヘッダファイルの検索先ディレクトリを追加します\n"
    "  -sjis                  OILファイル内のシフトJISを許可します\n"
    "  -os=<class>            OSオブジェクトを必須とします\n"
    "  -template=<template>   テンプレートファイル(読めなければなりません)\n"
    "  -cfg= -id= -cpu= -tool= -ovec= -osinc= -odep= -n -debug -withoutinfo  受け付けますが、ここでは何も変えません\n"
    "警告:\n"
    "  hex-prefix, escape-sequence, cxx-keyword, reserved-identifier, library-name,\n"
    "  initial-value-width, nm-window, unreceived-id, unused-attribute\n"
    "モジュール:\n";

// Each pair is the English text, which serves as the key, then its Japanese form. A message
// reworded where it is reported but not here no longer matches its key. The arguments are
// numbered, so a translation may reorder them: with `;' as %1% and `x' as %2%, the English of the
// "missing" message names `;' first and the Japanese names `x' first.
const message_pair check_pairs[] = {
    {usage_english, usage_japanese},
    {"note: ",
     "備考: "},
    {"unknown output format `%1%'",
     "不明な出力形式`%1%'"},
    {"unknown warning option `%1%'",
     "不明な警告オプション`%1%'"},
    {"%1%; did you mean `%2%`?",
     "%1%。`%2%`のことですか?"},
    {"%1%; `%2%' takes one of %3%",
     "%1%。`%2%'の値は%3%のいずれかです"},
    {"%1%; `%2%' takes %3%..%4%",
     "%1%。`%2%'の範囲は%3%..%4%です"},
    {"`%1%' is defined here",
     "`%1%'はここで定義されています"},
    {"missing `%1%' after `%2%'",
     "`%2%'の後に`%1%'がありません"},
    {"the OIL_VERSION statement and the IMPLEMENTATION section come from `implementation.oil': "
     "is `#include \"implementation.oil\"' missing?",
     "OIL_VERSION文とIMPLEMENTATION部は`implementation.oil'にあります。"
     "`#include \"implementation.oil\"'が抜けていませんか?"},
    {"too many errors; stopped after %1%",
     "エラーが多すぎるため%1%個で中断しました"},
};

}  // namespace

// Points at the very array that is the first key of check_pairs, so the usage text and its key
// cannot drift apart. The extern declaration in the header gives this const pointer external
// linkage; without that include it would be local to this source.
const char* const check_usage_text = usage_english;

// The table is built on the first call and kept for later ones. Its length comes from sizeof, so a
// new pair needs no count changed.
const char* check_catalog(const char* text, int language) {
  static const message_table table(check_pairs, sizeof check_pairs / sizeof check_pairs[0]);
  return table.lookup(text, language);
}

}  // namespace vorlane::check
