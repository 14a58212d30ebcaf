// The program's modules with the probe module added by one row: its option
// word stands apart from the others, its usage line and implementation.oil
// line follow NM's, its objects are built, checked and numbered, and its
// file is written after the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program/program_modules.hpp"
#include "program/run.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "tests/probe_module/probe_module.hpp"
#include "vorlane/created_files.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
namespace fs = std::filesystem;

/// The program's list and one more row.
const osek::module_set& modules_with_probe() {
  static const osek::module_set modules = [] {
    std::vector<osek::module_entry> rows = program_module_entries();
    rows.push_back({&probe::probe_module, 5, 5});
    return osek::module_set(rows);
  }();
  return modules;
}

class ProbeModule : public ::testing::Test {
protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
    dravel_test::write_file(dir_.path() / "impl" / "impl_probe.oil",
                            dravel_test::read_file(fs::path(DRAVEL_SOURCE_DIR) / "tests/probe_module/impl_probe.oil"));
    reset_reporter_for_tests();
    set_module_catalogs(modules_with_probe().catalogs());
    set_diagnostic_stream(&diagnostics_);
  }
  void TearDown() override {
    reset_reporter_for_tests();
    fs::current_path(previous_);
  }

  /// A dravel run over the modules with the probe, writing its files;
  /// status 0 or 1.
  int run(const std::vector<std::string>& args, const std::string& objects = "") {
    dravel_test::write_file(dir_.path() / "input.oil", "#include \"implementation.oil\"\nCPU ecu {\n" + objects + "};\n");
    std::vector<const char*> argv = {"dravel"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    const std::string shipped = std::string(DRAVEL_SOURCE_DIR) + "/impl";
    for (const char* a : {"-I", ".", "-I", "impl", "-I", shipped.c_str(), "-n", "out", "input.oil"}) argv.push_back(a);
    try {
      created_files guard;
      file_output output;
      if (!run_configuration(modules_with_probe(), static_cast<int>(argv.size()), argv.data(), output)) return 1;
      guard.commit();
      return 0;
    } catch (const reporter::terminator&) {
      return 1;
    }
  }

  dravel_test::temp_dir dir_;
  fs::path previous_;
  std::ostringstream diagnostics_;
};

TEST_F(ProbeModule, UsageLineAndImplementationLineFollowTheOthers) {
  EXPECT_EQ(run({"-h"}), 1);
  const std::string usage = diagnostics_.str();
  EXPECT_NE(usage.find("  -directnm_cannm      Use DirectNM compatible CANNM (NON-OS) Module\n"
                       "  -directnm_probe       Use the probe module\n\n"),
            std::string::npos)
      << usage;
  diagnostics_.str("");
  // Each option word is accepted on its own.
  EXPECT_EQ(run({"-directnm_cannm", "-directnm_probe"},
                "  CANCOMMON common { MAINCYCLE = 10; };\n  CANNM nm { };\n  PROBE p { LEVEL = 3; };\n"),
            0)
      << diagnostics_.str();
  EXPECT_EQ(dravel_test::read_file("implementation.oil"),
            "OIL_VERSION = \"2.5\";\n\nIMPLEMENTATION Standard {\n\n"
            "\t#include <impl_directnm_cannm_cancommon.oil>\n\t#include <impl_directnm_cannm.oil>\n"
            "\t#include <impl_probe.oil>\n\n};\n\n");
}

TEST_F(ProbeModule, ItsFileIsComposedFromItsViewAfterTheOthers) {
  ASSERT_EQ(run({"-withoutinfo", "-directnm_cannm", "-directnm_probe"},
                "  CANCOMMON common { MAINCYCLE = 10; };\n  CANNM nm { };\n  PROBE p { LEVEL = 3; };\n  PROBE q { };\n"),
            0)
      << diagnostics_.str();
  EXPECT_TRUE(fs::exists("out/can_nm_def.h"));
  EXPECT_EQ(dravel_test::read_file("out/probe.h"),
            "/*\n * probe.h\n * DRAVEL Version 2.11\n */\n#ifndef PROBE_H\n#define PROBE_H\n\n"
            "#define PROBE_p (3)\n#define PROBE_q (1)\n#endif\t/* ! PROBE_H */\n\n");
}

TEST_F(ProbeModule, ItsObjectCheckRunsBeforeTheFirstFile) {
  EXPECT_EQ(run({"-directnm_cannm", "-directnm_probe"},
                "  CANCOMMON common { MAINCYCLE = 10; };\n  CANNM nm { };\n  PROBE p { LEVEL = 7; };\n"),
            1);
  EXPECT_EQ(diagnostics_.str(), "dravel: error: attribute `LEVEL' in p is invalid value `7'\n");
  EXPECT_FALSE(fs::exists("out/can_nm_def.h"));
  EXPECT_FALSE(fs::exists("out/probe.h"));
}

TEST_F(ProbeModule, WhatItsBuildReportsComesAfterTheWholeInputHasMatched) {
  // The lexer's warnings of the whole input come first, also those of
  // objects after the one whose build warns.
  EXPECT_EQ(run({"-directnm_probe"}, "  PROBE p { LEVEL = 6; };\n  PROBE printf { };\n"), 0) << diagnostics_.str();
  EXPECT_EQ(diagnostics_.str(),
            "dravel: input.oil:4: warning: `printf' is identifier of standard C library\n"
            "dravel: input.oil:3: warning: probe `p' at level 6\n");
  // A syntax error further on is all there is: building would not have begun.
  diagnostics_.str("");
  EXPECT_EQ(run({"-directnm_probe"}, "  PROBE p { LEVEL = 6; };\n  PROBE q { LEVEL = 1 };\n"), 1);
  EXPECT_EQ(diagnostics_.str(), "dravel: input.oil:4: error: syntax error before `}'\n");
  // The build's warning, then its first error; nothing is built behind it.
  diagnostics_.str("");
  EXPECT_EQ(run({"-directnm_probe"}, "  PROBE p { LEVEL = 6; };\n  PROBE q { LEVEL = 12; };\n  PROBE r { LEVEL = 6; };\n"), 1);
  EXPECT_EQ(diagnostics_.str(),
            "dravel: input.oil:3: warning: probe `p' at level 6\n"
            "dravel: input.oil:4: error: `12' is out of range\n");
}

}  // namespace
