// Japanese diagnostics end to end: -lj translates the prefix and every
// message that has a catalog entry; a message without one stays English
// behind the Japanese prefix. Expected texts are UTF-8 literals that the
// compiler stores as CP932 bytes, the same bytes dravel prints.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.hpp"

namespace {

struct japanese_case {
  const char* name;
  const char* input;
  const char* expected_stderr;
  int status;
};

const char* const head =
    "OIL_VERSION = \"2.5\";\n"
    "IMPLEMENTATION Standard {\n"
    "  CANCOMMON {\n";

const japanese_case cases[] = {
    {"syntax_missing_keyword", "OIL_VERSION = \"2.5\";\nCPU c { };\n",
     "dravel: input.oil:2: エラー: CPUの直前に`IMPLEMENTATION'がありません\n", 1},
    {"syntax_eof", "", "dravel: エラー: `EOF'の直前で文法エラー\n", 1},
    {"warning_then_success", "@    UINT32 X = 1; UINT32 WINDOWMASK = 0x700;\n  };\n};\nCPU c {\n  CANCOMMON class { };\n};\n",
     "dravel: input.oil:8: 警告: `class'はC++の予約語です\n", 0},
    {"redefinition", "@    UINT32 X = 1;\n    UINT32 X = 2;\n  };\n};\nCPU c {\n};\n",
     "dravel: input.oil:5: エラー: `X'が再定義されました\n", 1},
    {"no_catalog_entry", "@    DATATYPE T = \"a b\";\n  };\n};\nCPU c {\n};\n",
     "dravel: input.oil:4: エラー: invalid datatype value `a b'\n", 1},
    {"version", "OIL_VERSION = \"2.4\";\nIMPLEMENTATION Standard {\n};\nCPU c {\n};\n",
     "dravel: input.oil:1: エラー: OIL_VERSIONはバージョンとして2.5を期待しています\n", 1},
    {"own_message", "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n};\nCPU c {\n  CANDRV d;\n};\n",
     "dravel: input.oil:5: エラー: オブジェクト型`CANDRV'はIMPLEMENTATIONで定義されていません\n", 1},
    {"cannot_open", nullptr, "dravel: エラー: ファイル`input.oil'が開けません\n", 1},
};

class japanese : public ::testing::TestWithParam<japanese_case> {};

TEST_P(japanese, diagnostics_are_translated) {
  const japanese_case& c = GetParam();
  dravel_test::file_map files;
  if (c.input) {
    std::string input = c.input;
    if (!input.empty() && input[0] == '@') input = head + input.substr(1);
    files["input.oil"] = input;
  }
  const auto result = dravel_test::run_dravel({"-lj", "input.oil"}, files);
  EXPECT_EQ(c.expected_stderr, result.err);
  EXPECT_EQ(c.status, result.status);
}

INSTANTIATE_TEST_SUITE_P(cases, japanese, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<japanese_case>& info) { return std::string(info.param.name); });

}  // namespace
