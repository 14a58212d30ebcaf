// The module file bases: both forms of the file comment, the section order
// of sources, the module's writer lists and the extra generator.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_version.hpp"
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
// Printing the module name shows that a writer receives the generator that runs it: for module
// "mod" the line is "B mod".
void table_b(osek_kernel_cfg_base& g, std::ostream& out) { out << "B " << g.module_name() << "\n"; }
void define_a(osek_kernel_id_base&, std::ostream& out) { out << "#define A\n"; }

/// A source generator that marks each of its sections.
class marked_source : public osek_kernel_cfg_base {
public:
  using osek_kernel_cfg_base::osek_kernel_cfg_base;
  void write_includes(std::ostream& out) override { out << "includes\n"; }
  void write_prologue(std::ostream& out) override { out << "prologue\n"; }
  // This mark is absent from the text expected in SourceWithoutInfo, which thereby checks that the
  // section is left out there.
  void write_optional(std::ostream& out) override { out << "optional\n"; }
  void write_declarations(std::ostream& out) override { out << "declarations\n"; }
  void write_epilogue(std::ostream& out) override { out << "epilogue\n"; }
};

/// An extra generator appended to the module's source.
class extra_text : public cfg_base {
public:
  // The file name is empty because this text goes into the stream of the module's source and not
  // to a file of its own.
  extra_text() : cfg_base("mod", "") {}
  // Replacing `write` as a whole means no file comment appears in front of the extra text, and
  // `write_body` is not called from here.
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
  // The order of the list is the order in the output: "A" before "B mod".
  std::shared_ptr<const cfg_writer_list> cfg_writers() override {
    return std::make_shared<cfg_writer_list>(cfg_writer_list{table_a, table_b});
  }
  std::shared_ptr<const id_writer_list> id_writers() override {
    return std::make_shared<id_writer_list>(id_writer_list{define_a});
  }
  // The flag is read at the time of the call, so it may be set after construction, as `install`
  // does. Null means that nothing is appended.
  std::shared_ptr<cfg_base> create_extra_cfg(osek_kernel_cfg_base&) override {
    return with_extra ? std::make_shared<extra_text>() : nullptr;
  }
};

class OsekOutputTest : public ::testing::Test {
protected:
  // Builds the options, the factory and one module registered as "mod", then hands options and
  // factory to `run_`. It has to run before `text_of`, whose generators take their settings from
  // `run_`.
  void install(bool without_info, bool with_extra = false) {
    auto options = std::make_shared<option_array>();
    if (without_info) options->add("-withoutinfo", "");
    auto main = std::make_shared<osek_dravel_factory>(options, "2.5", std::vector<std::string>());
    // The text is fixed and names -withoutinfo in both cases; only the option array decides
    // whether the information is written.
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
    // The trailer follows only a successful write, so a failed one leaves the output without it.
    if (generator.write(out)) generator.write_trailer(out);
    return out.str();
  }
};

TEST_F(OsekOutputTest, SourceWithoutInfo) {
  install(true);
  // The file has a directory, but the comment at its top shows only "t.c".
  marked_source source("mod", "out/t.c", "out/t.h");
  EXPECT_EQ("/*\n *  t.c\n *  DRAVEL Version 2.11\n */\nincludes\nprologue\ndeclarations\nA\nB mod\nepilogue\n",
            text_of(source));
}

TEST_F(OsekOutputTest, HeaderWithoutInfoHasOneSpace) {
  install(true);
  osek_kernel_id_base header("mod", "t.h");
  // The guard name comes from the file name in upper case with the dot replaced: t.h becomes T_H.
  // Lines of the file comment start with one space here, where a source has two.
  EXPECT_EQ("/*\n * t.h\n * DRAVEL Version 2.11\n */\n#ifndef T_H\n#define T_H\n\n#define A\n#endif\t/* ! T_H */\n",
            text_of(header));
}

TEST_F(OsekOutputTest, CommentWithDateAndCommandLine) {
  install(false);
  // The day of the month may be padded with a space, hence the class [ 0-9] before its last digit.
  // The whole comment has to match, so extra lines would fail too.
  const std::regex form(
      "/\\*\n \\*  t\\.h\n \\*  [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n"
      " \\*  DRAVEL Version 2\\.11\n \\*  dravel -withoutinfo x\\.oil\n \\*/\n");
  EXPECT_TRUE(std::regex_match(module_file_comment(run_, "t.h", true), form));
  // With the information included, both values of the flag give two spaces after the asterisk.
  EXPECT_TRUE(std::regex_match(module_file_comment(run_, "t.h", false), form));
}

TEST_F(OsekOutputTest, ExtraGeneratorIsAppended) {
  install(true, true);
  // The plain base class is used, so no section marks appear: the two tables come first and the
  // extra text last.
  osek_kernel_cfg_base source("mod", "t.c", "t.h");
  EXPECT_EQ("/*\n *  t.c\n *  DRAVEL Version 2.11\n */\nA\nB mod\nextra\n", text_of(source));
}

TEST_F(OsekOutputTest, UnknownModuleWritesOnlyTheFrame) {
  install(true);
  // Only "mod" is registered. A generator for an unregistered name still writes its file comment,
  // but no table, and does not fail.
  osek_kernel_cfg_base source("none", "t.c", "t.h");
  EXPECT_EQ("/*\n *  t.c\n *  DRAVEL Version 2.11\n */\n", text_of(source));
}

}  // namespace

namespace {

using namespace vorlane;
using namespace vorlane::osek;

/// The calls the recording objects saw, in order.
std::vector<std::string> record_calls;

/// An object that makes both records, or only a block.
class recording_object : public oil_cpu::object {
public:
  bool with_id = true;
  std::shared_ptr<kernel_cfg::initial_block> make_initial_block() override {
    record_calls.push_back("block " + name());
    auto block = std::make_shared<osek_kernel_cfg_base::initial_block>();
    block->set("name", name());
    return block;
  }
  std::shared_ptr<kernel_id::id_number> make_id_number() override {
    // The call is recorded before the possible null return, so an object that makes no record
    // still shows up in the list.
    record_calls.push_back("id " + name());
    if (!with_id) return nullptr;
    auto entry = std::make_shared<osek_kernel_id_base::id_number>();
    entry->set(name(), 7);
    return entry;
  }
};

/// A data root with an empty version and IMPLEMENTATION and a CPU holding
/// objects of the given types and names.
class collect_test : public ::testing::Test {
protected:
  void SetUp() override {
    // The list is shared by all tests of the process; without clearing it, calls from an earlier
    // test would break the comparisons of order.
    record_calls.clear();
    data_.set_root(&data_);
    data_.set_run(&run_);
    data_.children().push_back(std::make_shared<oil_version>());
    data_.children().push_back(std::make_shared<oil_implementation>());
    cpu_ = std::make_shared<oil_cpu>();
    data_.children().push_back(cpu_);
  }
  // The type is the name of the spec, not the C++ class, which is the same for every object here.
  // Objects are appended, so the order of the calls is the CPU order, and the returned pointer
  // lets a test change the object before collecting.
  std::shared_ptr<recording_object> add(const char* type, const char* name) {
    auto spec = std::make_shared<oil_implementation::spec>();
    spec->set_name(type);
    auto o = std::make_shared<recording_object>();
    o->set_spec(spec);
    o->set_name(name);
    o->set_root(&data_);
    cpu_->children().push_back(o);
    return o;
  }
  run_context run_;
  oil_data data_;
  std::shared_ptr<oil_cpu> cpu_;
};

TEST_F(collect_test, SourceBlocksGroupedByTypeInCpuOrder) {
  add("A", "a1");
  add("B", "b1");
  add("A", "a2");
  osek_kernel_cfg_base source("m", "x.c", "x.h");
  // The types are interleaved on purpose: A gets a1 and a2, B gets b1, while the blocks are
  // requested in CPU order a1, b1, a2. No "id" call is recorded, since a source asks only for
  // blocks.
  source.collect(data_);
  ASSERT_NE(nullptr, source.blocks_of("A"));
  ASSERT_EQ(2u, source.blocks_of("A")->size());
  EXPECT_EQ("a2", source.blocks_of("A")->at(1)->get("name"));
  EXPECT_EQ(1u, source.blocks_of("B")->size());
  // A type without objects gives null and not an empty list, so callers must test before using it.
  EXPECT_EQ(nullptr, source.blocks_of("C"));
  EXPECT_EQ((std::vector<std::string>{"block a1", "block b1", "block a2"}), record_calls);
}

TEST_F(collect_test, HeaderRecordsCarryTheirOwnBlock) {
  add("A", "a1");
  add("A", "a2")->with_id = false;
  osek_kernel_id_base header("m", "x.h");
  header.collect(data_);
  ASSERT_NE(nullptr, header.ids_of("A"));
  ASSERT_EQ(1u, header.ids_of("A")->size());  // a2 has a block but no record
  const auto* record = dynamic_cast<const osek_kernel_id_base::id_number*>(header.ids_of("A")->front().get());
  ASSERT_NE(nullptr, record);
  EXPECT_EQ("a1", record->name());
  // `make_id_number` sets no block, so the one found here was attached while the header was
  // collecting.
  ASSERT_NE(nullptr, record->block());
  EXPECT_EQ("a1", record->block()->get("name"));
  // The record is made first; a block only for an object that made one.
  EXPECT_EQ((std::vector<std::string>{"id a1", "block a1", "id a2"}), record_calls);
}

}  // namespace
