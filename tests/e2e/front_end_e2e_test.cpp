// End-to-end tests of the front end on unusual file names and line forms:
// the located text must keep every location right, whatever bytes a file
// name holds.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.hpp"

namespace {

using dravel_test::run_dravel;

const char* const empty_model = "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard { };\nCPU c { };\n";

// A newline in the input file name, in the directory part of an included
// file and in a -I directory: the file is read as written and the errors
// name the file as it is, newline included.
TEST(FrontEndE2eTest, FileNamesWithANewlineKeepTheirLocations) {
  {
    const auto r = run_dravel({"dir\nname/ok.oil"}, {{"dir\nname/ok.oil", empty_model}});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
  {
    const auto r = run_dravel({"dir\nname/in.oil"},
                              {{"dir\nname/in.oil", "OIL_VERSION = \"2.5\";\n#include \"inc.oil\"\nCPU c { };\n"},
                               {"dir\nname/inc.oil", "IMPLEMENTATION Standard {\n  BAD\n};\n"}});
    EXPECT_EQ(r.err, "dravel: dir\nname/inc.oil:2: error: syntax error before `BAD'\n");
    EXPECT_EQ(r.status, 1);
  }
  {
    const auto r = run_dravel({"-I", "inc\ndir", "in.oil"},
                              {{"in.oil", "OIL_VERSION = \"2.5\";\n#include <spec.oil>\nCPU c { };\n"},
                               {"inc\ndir/spec.oil", "IMPLEMENTATION Standard {\n};\nX\n"}});
    EXPECT_EQ(r.err, "dravel: inc\ndir/spec.oil:3: error: syntax error before `X'\n");
    EXPECT_EQ(r.status, 1);
  }
}

// With -sjis a backslash after a Shift-JIS lead byte (0x81..0x9F,
// 0xE0..0xEF) is the second byte of a double-byte character: it neither
// joins the next line nor is it an escape in a string. Both rules, at every
// boundary of the lead-byte ranges.
TEST(FrontEndE2eTest, ShiftJisLeadBytesAtTheirBoundaries) {
  struct row {
    unsigned char byte;
    bool lead;
  };
  const row rows[] = {{0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false},
                      {0xDF, false}, {0xE0, true}, {0xEF, true}, {0xF0, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.byte));
    const std::string pair = std::string(1, static_cast<char>(r.byte)) + "\\";
    // A comment ending in the pair joins the CPU section into the comment
    // unless the backslash belongs to the character.
    const auto joined = run_dravel(
        {"-sjis", "in.oil"},
        {{"in.oil", "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard { };\n// x" + pair + "\nCPU c { };\n"}});
    EXPECT_EQ(joined.status, r.lead ? 0 : 1);
    EXPECT_EQ(joined.err, r.lead ? "" : "dravel: in.oil:3: error: syntax error before `EOF'\n");
    // The pair inside a string is no escape sequence after a lead byte. The
    // version look-ahead reads the string once more before the command line
    // is known to the lexer: there every backslash is warned about, so a
    // lead byte gives one warning and any other byte two.
    const auto quoted = run_dravel(
        {"-sjis", "in.oil"},
        {{"in.oil", "OIL_VERSION = \"2.5\" : \"" + pair + "\";\nIMPLEMENTATION Standard { };\nCPU c { };\n"}});
    EXPECT_EQ(quoted.status, 0);
    const std::string warning = "dravel: in.oil:1: warning: cannot use C style escape sequence in OIL\n";
    EXPECT_EQ(quoted.err, r.lead ? warning : warning + warning);
  }
}

}  // namespace
