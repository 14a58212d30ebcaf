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

}  // namespace
