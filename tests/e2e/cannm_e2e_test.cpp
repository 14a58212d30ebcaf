// End-to-end runs of the NM module with the shipped implementation files:
// the header comment with date and command line, the settings taken from
// the implementation defaults, and the generated header compiled as C.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "tests/e2e/e2e_support.hpp"

namespace {

using dravel_test::run_dravel;

const std::string impl_dir = std::string(DRAVEL_SOURCE_DIR) + "/impl";

/// The worked example: every timer a multiple of the 10 ms main cycle, the
/// node 5 in the window 3 of the mask 0x7E0; NODENUM, the limits, the
/// queues and DLC come from the implementation defaults.
const char* const example =
    "#include \"implementation.oil\"\n"
    "CPU ecu {\n"
    "  CANCOMMON common { MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; };\n"
    "  CANNM nm { TTYP = 100; TMAX = 260; TERROR = 1000; TWAITBUSSLEEP = 1500; };\n"
    "};\n";

/// Number of bytes of the first `lines` lines of `text`.
std::size_t prefix_of_lines(const std::string& text, int lines) {
  std::size_t end = 0;
  for (int i = 0; i < lines && end != std::string::npos; ++i) end = text.find('\n', end) + 1;
  return end;
}

TEST(cannm_e2e, header_comment_has_date_and_command_line_around_the_same_body) {
  const auto plain = run_dravel({"-directnm_cannm", "-I", ".", "-I", impl_dir, "input.oil"}, {{"input.oil", example}});
  const auto bare = run_dravel({"-withoutinfo", "-directnm_cannm", "-I", ".", "-I", impl_dir, "input.oil"},
                               {{"input.oil", example}});
  ASSERT_EQ(0, plain.status) << plain.err;
  ASSERT_EQ(0, bare.status) << bare.err;
  const std::string with_info = plain.read("can_nm_def.h");
  const std::string without_info = bare.read("can_nm_def.h");

  ASSERT_EQ("/*\n * can_nm_def.h\n * DRAVEL Version 2.11\n */\n", without_info.substr(0, prefix_of_lines(without_info, 4)));
  const std::string comment = with_info.substr(0, prefix_of_lines(with_info, 6));
  const std::regex form(
      "/\\*\n \\*  can_nm_def\\.h\n"
      " \\*  (Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] "
      "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n"
      " \\*  DRAVEL Version 2\\.11\n"
      " \\*  dravel -directnm_cannm -I \\. -I [^\n]*/impl input\\.oil\n"
      " \\*/\n");
  EXPECT_TRUE(std::regex_match(comment, form)) << comment;
  EXPECT_EQ(without_info.substr(prefix_of_lines(without_info, 4)), with_info.substr(comment.size()));

  // The implementation defaults and the CAN common settings in the body.
  for (const char* line : {"#define CAN_ECU_NUM_NODE \t (8) \t\t ", "#define CAN_NM_RX_LIMIT \t ((UINT8)(4)) \t\t\t ",
                           "#define CAN_NM_TX_LIMIT \t ((UINT8)(8)) \t\t\t ", "#define CAN_NM_NUM_RCVQUE \t ((UINT8)(4)) ",
                           "#define CAN_NM_NUM_SNDQUE \t ((UINT8)(2)) ", "#define CAN_NM_NUM_DLC \t\t ((UINT8)(8)) ",
                           "#define CAN_NM_MY_CAN_ID \t ((UINT16)(0x0065)) \t /* CANID */\n",
                           "#define CAN_NM_WINDOW_MASK \t ((UINT16)(0x07e0)) \t /* ID Base Mask */ \n"})
    EXPECT_NE(std::string::npos, without_info.find(line)) << line;
}

TEST(cannm_e2e, generated_header_compiles_as_c) {
  const auto r = run_dravel({"-withoutinfo", "-directnm_cannm", "-I", ".", "-I", impl_dir, "input.oil"},
                            {{"input.oil", example}});
  ASSERT_EQ(0, r.status) << r.err;
  dravel_test::write_file(r.work() / "use.c",
                          "typedef unsigned char UINT8;\n"
                          "typedef unsigned short UINT16;\n"
                          "#include \"can_nm_def.h\"\n"
                          "const unsigned long settings[] = {\n"
                          "  CAN_ECU_NUM_NODE, CAN_NM_TTYP_LIMIT, CAN_NM_TMAX_LIMIT, CAN_NM_TERR_LIMIT,\n"
                          "  CAN_NM_TWBS_LIMIT, CAN_NM_RX_LIMIT, CAN_NM_TX_LIMIT, CAN_NM_NUM_RCVQUE,\n"
                          "  CAN_NM_NUM_SNDQUE, CAN_NM_NUM_DLC, CAN_NM_MAIN_CYCLE, CAN_NM_MY_CAN_ID,\n"
                          "  CAN_NM_WINDOW_MASK };\n"
                          "typedef char window_is_0x7e0[CAN_NM_WINDOW_MASK == 0x7E0 ? 1 : -1];\n"
                          "typedef char node_is_0x65[CAN_NM_MY_CAN_ID == 0x65 ? 1 : -1];\n");
  const std::string command = "cc -std=c99 -Wall -Werror -fsyntax-only '" + (r.work() / "use.c").string() + "'";
  EXPECT_EQ(0, std::system(command.c_str())) << command;
}

}  // namespace
