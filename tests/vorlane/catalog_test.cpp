// Every message of every catalog, printed through the reporter with Japanese
// selected, gives exactly its Japanese text with the arguments in their
// places. The expected texts are written here as UTF-8 literals, which the
// compiler stores as the same CP932 bytes the catalogs hold.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "program/program_modules.hpp"
#include "vorlane/reporter.hpp"

namespace {

/// One catalog entry: the English key and the Japanese text.
struct message_row {
  // Serves as both the lookup key and the format: it goes to warning() unchanged, and its highest
  // placeholder decides how many arguments go with it. It therefore has to be written as the
  // catalog's key is, down to the leading spaces and the newlines of the usage rows.
  const char* english;
  // The whole text is compared, so punctuation and spacing count too. Placeholders may stand in a
  // different order than in the English, because they are matched by number and not by position.
  const char* japanese;
};

/// The global catalog (the usage text is checked with the usage printer).
const message_row global_rows[] = {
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
};

/// dravel's own messages in the global catalog.
const message_row own_rows[] = {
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

/// The CAN driver module catalog.
const message_row candrv_rows[] = {
    {"  -directnm_candrv      Use DirectNM compatible CANDRV (NON-OS) Module\n",
     "  -directnm_candrv     非OS DirectNM対応 CANDRVモジュールを使用します\n"},
    {"The combination of attribute values `CHANNEL,NUMTQ,CLOCK,PORT' of `%1%' is illegal",
     "%1%の属性値`CHANNEL,NUMTQ,CLOCK,PORT'の組み合わせが不正です"},
    {"When Use DirectNM, Specify `%1%' as attribute `%2%', please.",
     "DirectNMを使用する場合、属性`%2%'には`%1%'を指定してください"},
    {"When attribute `%1%'(%2%) is `%3%', Specify `%4%' as attribute`%5%'(%6%).",
     "属性`%1%'(%2%)が `%3%'のとき、属性`%5%'(%6%)には `%4%'を指定してください"},
    {"The attribute of `%1%'(%2%) and `%3%'(%4%) must be the same.",
     "属性`%1%'(%2%)と属性`%3%'(%4%)は一致していなければなりません"},
    {"RCVCANID `%1%' is not unique on CANDRV object",
     "CANDRVオブジェクトにおいて、RCVCANID `%1%'が重複しています"},
};

/// The CAN COM module catalog.
const message_row cancom_rows[] = {
    {"  -directnm_canmw       Use DirectNM compatible CAN MW (NON-OS) Module\n  -directnm_cancom      Use DirectNM compatible CANCOM (NON-OS) Module\n",
     "  -directnm_canmw         非OS DirectNM対応 CAN MWモジュールを使用します\n  -directnm_cancom        非OS DirectNM対応 CANCOMモジュールを使用します\n"},
};

/// The CAN common module catalog.
const message_row cancommon_rows[] = {
    {"attribute `%1%' in %2% and `%3%' in %4% are `%5%'",
     "属性`%1%'(%2%) と`%3%'(%4%) が共に`%5%'です"},
};

/// The CAN NM module catalog.
const message_row cannm_rows[] = {
    {"  -directnm_cannm      Use DirectNM compatible CANNM (NON-OS) Module\n",
     "  -directnm_cannm     非OS DirectNM対応 CANNMモジュールを使用します\n"},
    {"attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'",
     "`%3%'(%2%)の属性値`%1%'は`%4%'の倍数でなければなりません"},
};

/// The highest placeholder number in `text` ("%3%" gives 3).
int placeholders(const std::string& text) {
  // Stays 0 for a text without placeholders, also for an empty one, which makes print() pass no
  // arguments.
  int highest = 0;
  // The bound is written as i + 2 < size() because size() - 2 would wrap round to a huge unsigned
  // value for texts shorter than two characters.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    // Only a single digit from 1 to 9 between two percent signs counts, so a lone percent sign is
    // passed over.
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '%')
      highest = std::max(highest, text[i + 1] - '0');
  }
  // This is the highest number and not a count of occurrences: "`%1%' of `%2%' object `%3%' and
  // `%4%' is overlapping" gives 4, and a text that used "%1%" twice would still give 1.
  return highest;
}

/// `text` with every "%k%" replaced by "<k>".
std::string substituted(std::string text) {
  // Nine rounds cover the same single-digit placeholders that placeholders() recognises. `text` is
  // a by-value copy, so the row itself stays unchanged.
  for (int k = 1; k <= 9; ++k) {
    const std::string mark = "%" + std::to_string(k) + "%";
    const std::string value = "<" + std::to_string(k) + ">";
    // The search goes on behind the inserted value, so each replacement is made once and the loop
    // ends. In CP932 neither the percent sign nor a digit can be the second byte of a double-byte
    // character, so a byte-wise search cannot match inside one.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  // For example "%2%の直前に`%1%'がありません" becomes "<2>の直前に`<1>'がありません": the numbers show which argument
  // landed where, even when the translation swaps them.
  return text;
}

/// Prints the English message as a warning with the arguments "<1>", "<2>", ...
void print(const char* english, int count) {
  // The number of arguments is fixed at compile time in each call, so the count found at run time
  // has to pick one of several written-out calls.
  switch (count) {
    case 0: vorlane::warning(english); break;
    case 1: vorlane::warning(english, "<1>"); break;
    case 2: vorlane::warning(english, "<1>", "<2>"); break;
    case 3: vorlane::warning(english, "<1>", "<2>", "<3>"); break;
    case 4: vorlane::warning(english, "<1>", "<2>", "<3>", "<4>"); break;
    case 5: vorlane::warning(english, "<1>", "<2>", "<3>", "<4>", "<5>"); break;
    // Takes 6 and anything above it. Six is the highest placeholder in the tables, used by the CAN
    // driver row that ends in "(%6%)."; a row with "%7%" would need a case of its own.
    default: vorlane::warning(english, "<1>", "<2>", "<3>", "<4>", "<5>", "<6>"); break;
  }
}

// Runs each table row through the real reporter and compares the complete line it writes. The rows
// of one test share the reporter's state and `out_`, while googletest builds a new fixture for
// each test.
class JapaneseCatalogs : public ::testing::Test {
protected:
  void SetUp() override {
    // The catalogs of all the program's modules are installed together, so module messages can be
    // looked up without any option word selecting a module.
    vorlane::set_module_catalogs(vorlane::program_modules().catalogs());
    vorlane::select_language(1);
    // The reporter is handed the address of a member, so `out_` has to outlive every message
    // printed in the test.
    vorlane::set_diagnostic_stream(&out_);
  }
  // googletest calls this before it destroys the fixture, so the reporter is reset while `out_`
  // still exists, and the language and catalogs chosen here are not meant to reach other tests.
  void TearDown() override { vorlane::reset_reporter_for_tests(); }

  // Taking the array by reference lets N be deduced, so a row added to a table is checked without
  // a count to keep up to date.
  template <std::size_t N>
  void expect_all(const message_row (&rows)[N]) {
    for (const message_row& row : rows) {
      // Empties the stream first; otherwise the output of the earlier rows would still stand
      // before this row's line and the comparison would fail.
      out_.str("");
      // The argument count comes from the English text, so a Japanese text must not use a higher
      // number than its key does.
      print(row.english, placeholders(row.english));
      // The prefix is translated as well, through the row "warning: " of the global table, so
      // every row depends on that entry. The reporter ends the line with a newline of its own: a
      // usage row that already ends in one is expected with two. EXPECT_EQ lets the loop go on
      // after a mismatch, and the English key names the row that failed.
      EXPECT_EQ(out_.str(), "dravel: 警告: " + substituted(row.japanese) + "\n") << row.english;
    }
  }
  std::ostringstream out_;
};

TEST_F(JapaneseCatalogs, GlobalCatalog) {
  // The row "warning: " is also printed as a message here, which gives the Japanese word twice in
  // one line: once as prefix, once as text.
  expect_all(global_rows);
  expect_all(own_rows);
}

TEST_F(JapaneseCatalogs, ModuleCatalogs) {
  // Some keys of the module tables also stand in the global table, such as the one about
  // `CHANNEL,NUMTQ,CLOCK,PORT'. Both tables give the same Japanese text, so the expected line is
  // the same whichever catalog the lookup takes it from. Changing one of the two means changing
  // the other.
  expect_all(candrv_rows);
  expect_all(cancom_rows);
  expect_all(cancommon_rows);
  expect_all(cannm_rows);
}

}  // namespace
