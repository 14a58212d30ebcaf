// End-to-end tests of the command line: the usage texts, the rejected
// command lines, implementation.oil, the unreadable input and template
// files, and robustness against arbitrary argument lists.
#include <gtest/gtest.h>

#include <random>

#include "tests/e2e/e2e_support.hpp"

namespace {

using dravel_test::run_dravel;

// Compared with the whole of stderr, so column spacing, line order and the closing blank line all
// count.
const char* const english_usage =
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
    "  -withoutinfo           Not output option information of creating file on header\n"
    "  -directnm_candrv      Use DirectNM compatible CANDRV (NON-OS) Module\n"
    "  -directnm_canmw       Use DirectNM compatible CAN MW (NON-OS) Module\n"
    "  -directnm_cancom      Use DirectNM compatible CANCOM (NON-OS) Module\n"
    "  -directnm_cannm      Use DirectNM compatible CANNM (NON-OS) Module\n"
    "\n";

// Not a line-by-line translation: it has no -os entry and puts -template before -tool, so a change
// to one text does not carry over to the other.
const char* const japanese_usage =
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
    "  -withoutinfo           ファイルヘッダに生成日時,オプション情報を出力しない\n"
    "  -directnm_candrv     非OS DirectNM対応 CANDRVモジュールを使用します\n"
    "  -directnm_canmw         非OS DirectNM対応 CAN MWモジュールを使用します\n"
    "  -directnm_cancom        非OS DirectNM対応 CANCOMモジュールを使用します\n"
    "  -directnm_cannm     非OS DirectNM対応 CANNMモジュールを使用します\n"
    "\n";

// One command line and the complete usage text it must print.
struct usage_case {
  std::vector<std::string> args;
  const char* expected;
};

// The rows also fix precedence: help is shown even with an illegal option or too many files
// present, and a language option takes effect even when it comes after -h.
TEST(CmdlineE2e, UsageTextEndsTheRunWithStatusOne) {
  const usage_case cases[] = {
      {{"-h"}, english_usage},
      {{"--help", "in.oil"}, english_usage},
      {{"-h", "-bogus", "a.oil", "b.oil"}, english_usage},  // help wins over later checks
      {{"-lj", "-h"}, japanese_usage},
      {{"-h", "--japanese"}, japanese_usage},
  };
  for (const usage_case& c : cases) {
    // args[0] is read without a check, so each row needs at least one argument; the second is
    // added only if present.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : std::string()));
    auto r = run_dravel(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.expected);
    EXPECT_EQ(r.out, "");
    // Help must end the run before implementation.oil is written.
    EXPECT_FALSE(r.exists("implementation.oil"));
  }
}

// A command line with the exact stderr text, including the final newline, that it must produce.
struct reject_case {
  std::vector<std::string> args;
  const char* expected_err;
};

// The expected texts pin the order of the checks. A missing option argument is reported in English
// even after -lj, while later errors follow the chosen language. An illegal option is reported
// ahead of too many input files, and an empty string counts as an input file.
TEST(CmdlineE2e, RejectedCommandLines) {
  const reject_case cases[] = {
      {{}, "dravel: no input file\n"},
      {{"-I"}, "dravel: error: argument to `-I' is missing\n"},
      {{"-lj", "-cfg="}, "dravel: error: argument to `-cfg=' is missing\n"},  // before the language
      {{"in.oil", "-n"}, "dravel: error: argument to `-n' is missing\n"},
      // -debug sorts before -n: removed first, then -n takes in.oil.
      {{"-n", "-debug", "in.oil"}, "dravel: no input file\n"},
      {{"-Idir", "in.oil"}, "dravel: error: illegal option `-Idir'\n"},
      {{"-debugX", "in.oil"}, "dravel: error: illegal option `-debugX'\n"},
      {{"in.oil", "-"}, "dravel: error: illegal option `-'\n"},
      {{"-x", "a.oil", "b.oil"}, "dravel: error: illegal option `-x'\n"},
      {{"a.oil", "b.oil"}, "dravel: too many input files\n"},
      {{"a.oil", ""}, "dravel: too many input files\n"},
      {{"-odep=dep.txt", "in.oil"},
       "dravel: error: Please specify the template file by '-template' option when you use '-odep' option\n"},
      {{"-lj"}, "dravel: 入力ファイルが指定されていません\n"},
      {{"-lj", "a.oil", "b.oil"}, "dravel: 入力ファイルが多すぎます\n"},
      {{"--japanese", "-bogus", "a.oil"}, "dravel: エラー: 不正なオプション `-bogus'\n"},
      {{"-lj", "-odep=x", "a.oil"},
       "dravel: エラー: '-odep'オプションを使用する際は、'-template' "
       "オプションで依存部出力ファイル名を指定してください\n"},
  };
  for (const reject_case& c : cases) {
    std::string trace;
    // Brackets keep empty arguments visible: the row with a.oil and an empty string is traced as
    // [a.oil][].
    for (const std::string& a : c.args) trace += "[" + a + "]";
    SCOPED_TRACE(trace);
    auto r = run_dravel(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.expected_err);
    EXPECT_EQ(r.out, "");
    // A rejected command line must leave no implementation.oil behind, unlike an input that cannot
    // be opened.
    EXPECT_FALSE(r.exists("implementation.oil"));
  }
}

// Module options and the include lines they should add, without the fixed text around them.
struct implementation_case {
  std::vector<std::string> options;
  const char* includes;
};

// Each run names an input that does not exist. It therefore fails, but only after
// implementation.oil has been written, which leaves that file to inspect without needing valid OIL
// input.
TEST(CmdlineE2e, ImplementationFileNamesTheSelectedModules) {
  const implementation_case cases[] = {
      {{}, ""},
      {{"-directnm_candrv"},
       "\t#include <impl_directnm_candrv.oil>\n"
       "\t#include <impl_directnm_candrv_cancommon.oil>\n"},
      {{"-directnm_cannm"},
       "\t#include <impl_directnm_cannm_cancommon.oil>\n"
       "\t#include <impl_directnm_cannm.oil>\n"},
      {{"-directnm_cancom"},
       "\t#include <impl_directnm_cancom.oil>\n"
       "\t#include <impl_directnm_cancom_cancommon.oil>\n"},
      {{"-directnm_canmw"},
       "\t#include <impl_directnm_candrv.oil>\n"
       "\t#include <impl_directnm_cancom.oil>\n"
       "\t#include <impl_directnm_cancommon.oil>\n"
       "\t#include <impl_directnm_cannm.oil>\n"},
      // The CANCOMMON file follows the first present option of canmw, cancom, cannm, candrv.
      {{"-directnm_candrv", "-directnm_cannm"},
       "\t#include <impl_directnm_candrv.oil>\n"
       "\t#include <impl_directnm_cannm_cancommon.oil>\n"
       "\t#include <impl_directnm_cannm.oil>\n"},
  };
  for (const implementation_case& c : cases) {
    // The first row has no options, so reading options[0] needs this guard.
    SCOPED_TRACE(c.options.empty() ? std::string("none") : c.options[0]);
    std::vector<std::string> args = c.options;
    args.push_back("missing.oil");
    auto r = run_dravel(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "dravel: error: cannot open file `missing.oil'\n");
    // The whole file is compared. With no modules, includes is empty and only the fixed header and
    // closing lines remain.
    EXPECT_EQ(r.read("implementation.oil"),
              std::string("OIL_VERSION = \"2.5\";\n\nIMPLEMENTATION Standard {\n\n") + c.includes + "\n};\n\n");
    // Nothing else may appear in the working directory after the failed run.
    EXPECT_EQ(r.files(), std::vector<std::string>{"implementation.oil"});
  }
}

TEST(CmdlineE2e, ImplementationFileThatCannotBeWrittenIsWarnedAbout) {
  // A directory stands where implementation.oil should be written; the
  // input does not include it, so the run completes after the warning.
  const dravel_test::file_map files = {
      {"implementation.oil/stale", ""},
      {"in.oil", "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n};\nCPU c {\n};\n"}};
  struct warning_case {
    std::vector<std::string> args;
    const char* expected;
  };
  const warning_case cases[] = {
      {{"in.oil"}, "dravel: warning: cannot create file `implementation.oil'\n"},
      {{"-lj", "in.oil"}, "dravel: 警告: ファイル`implementation.oil'を作成できません\n"},
  };
  for (const warning_case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    auto r = run_dravel(c.args, files);
    // The failed write is only a warning, so the status stays 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.expected);
    // The directory must still be there, not replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory(r.work() / "implementation.oil"));
  }
}

TEST(CmdlineE2e, UnreadableInputInJapanese) {
  auto r = run_dravel({"-lj", "x.oil"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dravel: エラー: ファイル`x.oil'が開けません\n");
  // The file is written before the input is opened, so it exists despite the error.
  EXPECT_TRUE(r.exists("implementation.oil"));
}

TEST(CmdlineE2e, UnreadableTemplateStopsBeforeTheInput) {
  // The input exists but would give a diagnostic of its own: it is not read.
  const dravel_test::file_map files = {{"in.oil", "/* unterminated comment\n"}, {"first.txt", "line\n"}};
  struct template_case {
    std::vector<std::string> args;
    const char* expected;
  };
  // An empty -template= takes the next argument as its value, and leading blanks are dropped from
  // the reported name. With two -template options the missing first one is reported although the
  // second exists. The /proc/self/mem rows depend on Linux, where the file can be opened but
  // reading from its start fails.
  const template_case cases[] = {
      {{"-template=nothere.txt", "in.oil"}, "dravel: error: cannot open file `nothere.txt'\n"},
      {{"-template=", " \tnothere.txt", "in.oil"}, "dravel: error: cannot open file `nothere.txt'\n"},
      {{"-template=nothere.txt", "-template=first.txt", "in.oil"},
       "dravel: error: cannot open file `nothere.txt'\n"},
      {{"-template=.", "in.oil"}, "dravel: error: cannot open file `.'\n"},
      // Opens, but reading it fails.
      {{"-template=/proc/self/mem", "in.oil"}, "dravel: error: I/O error\n"},
      {{"-lj", "-template=/proc/self/mem", "in.oil"}, "dravel: エラー: 入出列エラー\n"},
  };
  for (const template_case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    auto r = run_dravel(c.args, files);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.expected);
    // implementation.oil is written before the template is opened.
    EXPECT_TRUE(r.exists("implementation.oil"));
  }
  // A readable template: the input is read next.
  auto r = run_dravel({"-template=", "first.txt", "in.oil"}, files);
  EXPECT_EQ(r.status, 1);
  // Only the end of the message is matched, so whatever comes before it is left open; this
  // diagnostic proves that the input was read once the template had loaded.
  EXPECT_NE(r.err.find("error: unterminated comment\n"), std::string::npos) << r.err;
}

TEST(CmdlineE2e, ArbitraryArgumentListsEndInADiagnostic) {
  // The fixed seed makes failures repeatable. Values are reduced with % because the mt19937
  // sequence is set by the standard, whereas the results of the library's distributions may differ
  // between implementations.
  std::mt19937 random(20240601);
  const std::vector<std::string> words = {"-h", "-I", "-n", "-cfg=", "-template=", "-odep=", "-lj",
                                          "-debug", "-directnm_canmw", "-", "--", "-I:", "", " ", "\t"};
  for (int round = 0; round < 12; ++round) {
    std::vector<std::string> args;
    // The first round tests a very long list of 10000 arguments; later rounds use 0 to 39.
    const int count = round == 0 ? 10000 : static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      std::string arg;
      // About one argument in three starts with a known word. The 0 to 5 random bytes added next
      // either leave it exact or turn it into a near miss such as an option with trailing junk.
      if (random() % 3 == 0) arg = words[random() % words.size()];
      const int length = static_cast<int>(random() % 6);
      // The range is 1 to 255 because a NUL would end the argument early when it is passed to the
      // program.
      for (int k = 0; k < length; ++k) arg += static_cast<char>(1 + random() % 255);  // any byte but NUL
      args.push_back(arg);
    }
    auto r = run_dravel(args);
    SCOPED_TRACE("round " + std::to_string(round));
    // Random lists may happen to be acceptable, so both statuses pass; only a failing run must
    // explain itself.
    EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status;
    // A diagnostic, or the usage text in either language, ending in a newline.
    if (r.status == 1) {
      // Stops here on empty output, since calling back() on an empty string is undefined.
      ASSERT_FALSE(r.err.empty());
      EXPECT_EQ(r.err.back(), '\n');
    }
  }
}

}  // namespace
