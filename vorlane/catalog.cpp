// The global message catalog: the usage text pair and every message of the
// framework with its Japanese form. The map is built on the first lookup;
// when a key occurs twice the first pair counts.
#include <map>
#include <string>

#include "vorlane/catalog.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {

namespace {
/// The English usage text (18 lines).
constexpr char usage_english[] =
    "Usage: dravel [options] file\n"
    "Options:\n"
    "  -h   --help            Display this information\n"
    "  -lj  --japanese        Use Japanese\n"
    "  -le  --english         Use English\n"
    "  -I <directory>         Add the directory to be searched for header files\n"
    "  -cfg=<file>            Specify the <file> instead of `kernel_cfg.c'\n"
    "  -id=<file>             Specify the <file> instead of `kernel_id.h'\n"
    "  -cpu=<cpu>             Require the processing depend on <cpu>\n"
    "  -tool=<tool>           Require the processing depend on <tool>\n"
    "  -template=<template>   Require the processing depend on <template>\n"
    "  -ovec=<file>           Specify the <file> instead of `m32cvec.inc'\n"
    "  -odep=<file>           The part for which the range was specified with the template file is output to <file>\n"
    "  -sjis                  Enable Shift-JIS in OIL file\n"
    "  -n <directory>         Specify the <directory> where output files\n"
    "  -os=<class>            Specify conformance class (BCC1, BCC2, ECC1, or ECC2)\n"
    "  -osinc=<file>          Put include file in kernel_cfg.c\n"
    "  -withoutinfo           Not output option information of creating file on header\n";

}  // namespace

// The pointer has external linkage only because the included header declares it `extern`; a
// namespace-scope const would otherwise be local to its source file. The array's address is a
// constant, so the pointer is already set before any constructor of a static object runs. The same
// array is the key of the first pair in `global_pairs`, so passing this text to
// `global_catalog_lookup` with language 1 gives the Japanese usage text. An edit to the English
// text therefore changes the key along with it.
const char* const usage_text = usage_english;

namespace {

/// The Japanese usage text (no "-os=" line, "-template=" before "-tool=").
constexpr char usage_text_japanese[] =
    "使用方法: dravel [options] file\n"
    "オプション:\n"
    "  -h  --help             この情報を表示します\n"
    "  -lj  --japanese        日本語を使用します\n"
    "  -le  --english         英語を使用します\n"
    "  -I <directory>         ヘッダファイルの検索先ディレクトリを追加します\n"
    "  -cfg=<file>            `kernel_cfg.c'の代わりに<file>を指定します\n"
    "  -id=<file>             `kernel_id.h'の代わりに<file>を指定します\n"
    "  -cpu=<cpu>             <cpu>に依存した処理を要求します\n"
    "  -template=<template>   <template>に依存した処理を要求します\n"
    "  -tool=<tool>           <tool>に依存した処理を要求します\n"
    "  -ovec=<file>           `m32cvec.inc'の代わりに<file>を指定します\n"
    "  -odep=<file>           `テンプレートファイルで範囲指定された部分を<file>に出力します\n"
    "  -sjis                  OILファイル内のシフトJISを許可します\n"
    "  -n <directory>         ファイルの出力先として<directory>を指定します\n"
    "  -osinc=<file>          kernel_cfg.cにて<file>をインクルードします\n"
    "  -withoutinfo           ファイルヘッダに生成日時,オプション情報を出力しない\n";

/// The global pairs, in catalog order.
const message_pair global_pairs[] = {
    {usage_english, usage_text_japanese},
    {"no input file",
     "入力ファイルが指定されていません"},
    {"too many input files",
     "入力ファイルが多すぎます"},
    {"internal error",
     "内部エラーが発生しました"},
    {"Please specify the template file by '-template' option when you use '-odep' option",
     "'-odep'オプションを使用する際は、'-template' オプションで依存部出力ファイル名を指定してください"},
    {"not support hexadecimal number following `0X'",
     "`0X'で始まる16進数はサポートされません"},
    {"not support octal numbers in OIL",
     "OILでは8進数はサポートされません"},
    {"cannot use C style escape sequence in OIL",
     "OILではC言語形式のエスケープシーケンスはサポートされません"},
    {"`%1%' is reserved word in language C",
     "`%1%'はC言語の予約語です"},
    {"`%1%' is reserved word in language C++",
     "`%1%'はC++の予約語です"},
    {"`%1%' is reserved identifier in language C",
     "`%1%'はC言語の予約識別子です"},
    {"`%1%' is identifier of standard C library",
     "`%1%'は標準Cライブラリの識別子です"},
    {"`%1%' is reserved identifier in language C++",
     "`%1%'はC++の予約識別子です"},
    {"`%1%' is pre-defined macro name in language C",
     "`%1%'はC言語のあらかじめ定義されたマクロ名です"},
    {"`%1%' is pre-defined macro name in language C++",
     "`%1%'はC++のあらかじめ定義されたマクロ名です"},
    {"`%1%' is pre-defined identifier in language C",
     "`%1%'はC言語のあらかじめ定義された識別子です"},
    {"invalid attribute value `%1%'",
     "属性値`%1%'が不正です"},
    {"redefinition of `%1%'",
     "`%1%'が再定義されました"},
    {"`%1%' does not have a parameter `%2%'",
     "`%1%'にパラメータ`%2%'がありません"},
    {"`%1%' is out of range",
     "`%1%'が範囲を超えています"},
    {"cannot specify `AUTO' without `WITH_AUTO'",
     "`WITH_AUTO'ではない属性に`AUTO'を指定することはできません"},
    {"object `%1%' is undefined",
     "オブジェクト`%1%'が未定義です"},
    {"attribute `%1%.%2%' is undefined",
     "属性`%1%.%2%'が未定義です"},
    {"type of attribute `%1%.%2%' is not `%3%'",
     "属性`%1%.%2%'の型が`%3%'ではありません"},
    {"type of reference `%1%.%2%' is not `%3%'",
     "参照`%1%.%2%'の型が`%3%'ではありません"},
    {"upper bound is less than lower bound",
     "上限が下限より小さい"},
    {"no %1% object",
     "%1%オブジェクトがありません"},
    {"`%1%' is not referred from every object",
     "`%1%'はどのオブジェクトからも参照されていません"},
    {"missing string literal before `%1%'",
     "`%1%'の前に文字列リテラルがありません"},
    {"unterminated string",
     "文字列が閉じていません"},
    {"OIL_VERSION exposes %1% as version",
     "OIL_VERSIONはバージョンとして%1%を期待しています"},
    {"there is not OS object",
     "OSオブジェクトがありません"},
    {"too many %1% objects",
     "%1%オブジェクトが多すぎます"},
    {"undefined attribute `%1%'",
     "未定義の属性`%1%'"},
    {"hexadecimal litral with sign is not supported in OIL",
     "符号を伴う16進定数はOILではサポートされていません"},
    {"attribute `%1%' in %2% is different direction from `%3%' in %4%",
     "属性`%1%'(%2%) の方向が `%3%'(%4%) と異なっています"},
    {"attribute `%1%' in %2% and `%3%' in %4% are `%5%'",
     "属性`%1%'(%2%) と`%3%'(%4%) が共に`%5%'です"},
    {"attribute `%1%' in %2% is invalid value `%3%'",
     "`%1%'(%2%) の属性値`%3%'が不正です"},
    {"argument to `%1%' is missing",
     "%1%の引数がありません"},
    {"cannot open file `%1%'",
     "ファイル`%1%'が開けません"},
    {"#include expects \"FILENAME\" or <FILENAME>",
     "#includeの後は\"ファイル名\" or <ファイル名>でなければなりません"},
    {"missing terminating character `%1%'",
     "終端の文字`%1%'がありません"},
    {"%1%: no such file",
     "%1%: そのようなファイルはありません"},
    {"%1% is not directory",
     "%1%はディレクトリではありません"},
    {"cannot make directory `%1%'",
     "ディレクトリ`%1%'を作成できません"},
    {"cannot create file `%1%'",
     "ファイル`%1%'を作成できません"},
    {"I/O error",
     "入出列エラー"},
    {"unterminated comment",
     "コメントが閉じていません"},
    {"syntax error before `%1%'",
     "`%1%'の直前で文法エラー"},
    {"missing `%1%' before %2%",
     "%2%の直前に`%1%'がありません"},
    {"warning: ",
     "警告: "},
    {"error: ",
     "エラー: "},
    {"fatal error: ",
     "致命的エラー: "},
    {"illegal option `%1%'",
     "不正なオプション `%1%'"},
    {"too much nesting level for #include files",
     "#includeファイルの入れ子レベルが深すぎます"},
    {"`%1%' of `%2%' object `%3%' and `%4%' is overlapping",
     "`%2%'オブジェクト`%3%'と`%4%'の`%1%'が重複しています"},
    {"The combination of attribute values `CHANNEL,NUMTQ,CLOCK,PORT' of `%1%' is illegal",
     "%1%の属性値`CHANNEL,NUMTQ,CLOCK,PORT'の組み合わせが不正です"},
    {"attribute `%1%' or `%2%' of `%3%' is illegal",
     "`%3%'の属性値`%1%'もしくは`%2%'が不正です"},
    {"attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'",
     "`%3%'(%2%)の属性値`%1%'は`%4%'の倍数でなければなりません"},
    {"When `%1%' is `%2%', attribute `%3%' of `%4%'(%5%) cannot set `%6%'",
     "`%1%'が`%2%'のときは`%4%'(%5%)の属性値`%3%'に`%6%'を設定することはできません"},
    {"`%1%' is not corresponding though attribute value `%2%' is equal by `%3%' object `%4%' and `%5%'",
     "`%3%'オブジェクト`%4%'と`%5%'で属性値`%2%'が等しいにもかかわらず`%1%'が一致していません"},
    // Messages of dravel's own, for inputs that the rules above leave open.
    {"too much nesting level for definitions",
     "定義の入れ子レベルが深すぎます"},
    {"object type `%1%' is not defined in IMPLEMENTATION",
     "オブジェクト型`%1%'はIMPLEMENTATIONで定義されていません"},
    {"no builder for `%1%'",
     "`%1%'を生成できません"},
    {"line is longer than %1% bytes",
     "行が%1%バイトを超えています"},
    {"input is larger than %1% bytes",
     "入力が%1%バイトを超えています"},
    {"out of memory",
     "メモリが不足しています"},
    {"cannot write to standard output",
     "標準出力に書き込めません"},
    {"file name `%1%' cannot be written into a make rule",
     "ファイル名`%1%'はmakeの規則に書けません"},
};

using catalog_map = std::map<std::string, const message_pair*>;

/// The map keyed by the English text, built once on first use.
const catalog_map& global_map() {
  // The first call runs the lambda, and a thread that arrives meanwhile waits until the map is
  // complete. If an allocation throws while the map is being filled, the static counts as not
  // initialized and the next call starts again. Filling the map inside a lambda lets it be const
  // afterwards, so lookups share it without a lock.
  static const catalog_map map = [] {
    catalog_map m;
    // `emplace` leaves an existing entry alone, whereas assigning through `operator[]` would let
    // the last pair win. The loop variable has to stay a reference: the map keeps `&p`, which must
    // be the address of the element in the static array and not of a copy that ends with each
    // pass.
    for (const message_pair& p : global_pairs) m.emplace(p.english_, &p);  // first pair wins
    return m;
  }();
  return map;
}

}  // namespace

// Takes the message as it is before its arguments are filled in: "`%1%' is out of range" is found,
// while the same sentence with a real name in place of %1% is not. A miss gives null, unlike
// `message_table::lookup`, so the caller can tell an unknown text from a known one and must check
// before using the result. The pointer returned on a hit refers to static text, which the caller
// must not free.
const char* global_catalog_lookup(const std::string& text, int language) {
  const catalog_map& map = global_map();
  // Case, punctuation and spaces all count in the comparison. The key "warning: " ends in a space,
  // so "warning:" without it is a miss.
  auto it = map.find(text);
  if (it == map.end()) return nullptr;
  // Every language value other than 1 gives English, so 0 and 2 both turn "I/O error" into the
  // stored key. That is the catalog's own copy, not the buffer of `text`, and it stays valid after
  // the caller's string is gone.
  return language == 1 ? it->second->japanese_ : it->second->english_;
}

// The caller keeps ownership of `pairs`: the array and its strings must outlive the table and stay
// in place, because only the keys are copied. No `english_` may be null, since each is made into a
// `std::string`. A `count` of 0 is allowed and gives a table that hands every text back unchanged.
message_table::message_table(const message_pair* pairs, std::size_t count) {
  // With equal keys at indexes 0 and 3, the second `emplace` does nothing and the map still points
  // to `pairs[0]`.
  for (std::size_t i = 0; i < count; ++i) map_.emplace(pairs[i].english_, &pairs[i]);
}

// How long the result lives depends on the outcome: on a hit it points into the pair's strings, on
// a miss it is the caller's own pointer and lasts only as long as that buffer.
const char* message_table::lookup(const char* text, int language) const {
  // This test has to come before `find`, which builds a `std::string` from `text`; doing that from
  // a null pointer is undefined behaviour.
  if (text == nullptr) return text;
  auto it = map_.find(text);
  // A message without a translation thus still appears in its original wording, even when Japanese
  // is asked for.
  if (it == map_.end()) return text;
  // Uses the same rule as `global_catalog_lookup`: 1 selects Japanese and any other number
  // English. The two must be changed together if a language is added.
  return language == 1 ? it->second->japanese_ : it->second->english_;
}

}  // namespace vorlane
