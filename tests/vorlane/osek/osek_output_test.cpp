// The module file bases: both forms of the file comment, the section order
// of sources, the module's writer lists and the extra generator.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;

void table_a(osek_kernel_cfg_base&, std::ostream& out) { out << "A\n"; }
void table_b(osek_kernel_cfg_base& g, std::ostream& out) { out << "B " << g.module_name() << "\n"; }
void define_a(osek_kernel_id_base&, std::ostream& out) { out << "#define A\n"; }

/// A source generator that marks each of its sections.
class marked_source : public osek_kernel_cfg_base {
public:
  using osek_kernel_cfg_base::osek_kernel_cfg_base;
  void write_includes(std::ostream& out) override { out << "includes\n"; }
  void write_prologue(std::ostream& out) override { out << "prologue\n"; }
  void write_optional(std::ostream& out) override { out << "optional\n"; }
  void write_declarations(std::ostream& out) override { out << "declarations\n"; }
  void write_epilogue(std::ostream& out) override { out << "epilogue\n"; }
};

/// An extra generator appended to the module's source.
class extra_text : public cfg_base {
public:
  extra_text() : cfg_base("mod", "") {}
  bool write(std::ostream& out) override {
    out << "extra\n";
    return true;
  }
  void write_body(std::ostream&) override {}
};

/// A module with writer lists and, optionally, an extra generator.
class writing_module : public dravel_test::test_module {
public:
  using test_module::test_module;
  bool with_extra = false;
  std::shared_ptr<const cfg_writer_list> cfg_writers() override {
    return std::make_shared<cfg_writer_list>(cfg_writer_list{table_a, table_b});
  }
  std::shared_ptr<const id_writer_list> id_writers() override {
    return std::make_shared<id_writer_list>(id_writer_list{define_a});
  }
  std::shared_ptr<cfg_base> create_extra_cfg(osek_kernel_cfg_base&) override {
    return with_extra ? std::make_shared<extra_text>() : nullptr;
  }
};

class OsekOutputTest : public ::testing::Test {
protected:
  void install(bool without_info, bool with_extra = false) {
    auto options = std::make_shared<option_array>();
    if (without_info) options->add("-withoutinfo", "");
    auto main = std::make_shared<osek_dravel_factory>(options, "2.5", std::vector<std::string>());
    main->set_command_line("dravel -withoutinfo x.oil");
    auto module = std::make_shared<writing_module>(main);
    module->with_extra = with_extra;
    main->register_module("mod", module);
    run_.options_ = options;
    run_.factory_ = main;
  }

  run_context run_;

  template <class G>
  std::string text_of(G& generator) {
    generator.set_run(&run_);
    std::ostringstream out;
    if (generator.write(out)) generator.write_trailer(out);
    return out.str();
  }
};

TEST_F(OsekOutputTest, SourceWithoutInfo) {
  install(true);
  marked_source source("mod", "out/t.c", "out/t.h");
  EXPECT_EQ("/*\n *  t.c\n *  DRAVEL Version 2.11\n */\nincludes\nprologue\ndeclarations\nA\nB mod\nepilogue\n",
            text_of(source));
}

TEST_F(OsekOutputTest, HeaderWithoutInfoHasOneSpace) {
  install(true);
  osek_kernel_id_base header("mod", "t.h");
  EXPECT_EQ("/*\n * t.h\n * DRAVEL Version 2.11\n */\n#ifndef T_H\n#define T_H\n\n#define A\n#endif\t/* ! T_H */\n",
            text_of(header));
}

TEST_F(OsekOutputTest, CommentWithDateAndCommandLine) {
  install(false);
  const std::regex form(
      "/\\*\n \\*  t\\.h\n \\*  [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n"
      " \\*  DRAVEL Version 2\\.11\n \\*  dravel -withoutinfo x\\.oil\n \\*/\n");
  EXPECT_TRUE(std::regex_match(module_file_comment(run_, "t.h", true), form));
  EXPECT_TRUE(std::regex_match(module_file_comment(run_, "t.h", false), form));
}

TEST_F(OsekOutputTest, ExtraGeneratorIsAppended) {
  install(true, true);
  osek_kernel_cfg_base source("mod", "t.c", "t.h");
  EXPECT_EQ("/*\n *  t.c\n *  DRAVEL Version 2.11\n */\nA\nB mod\nextra\n", text_of(source));
}

TEST_F(OsekOutputTest, UnknownModuleWritesOnlyTheFrame) {
  install(true);
  osek_kernel_cfg_base source("none", "t.c", "t.h");
  EXPECT_EQ("/*\n *  t.c\n *  DRAVEL Version 2.11\n */\n", text_of(source));
}

}  // namespace
