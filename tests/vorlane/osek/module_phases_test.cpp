// The phases of a run over its modules: the order of the checks, the
// object checks, the views, the placing and writing of files, the closing
// checks; the file-scope names of the files; the frame and comment of
// module files.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/module_phases.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_version.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;

/// What the steps of a run did, in order.
std::vector<std::string> steps;

// Template arguments must be objects with static storage, not literals, so the keywords are named
// arrays. They must match the types A and B used in the OIL text of make.
inline constexpr char a_keyword[] = "A";
inline constexpr char b_keyword[] = "B";
using object_a = dravel_test::plain_object<a_keyword>;
using object_b = dravel_test::plain_object<b_keyword>;

/// A view of the recording modules: the objects their checks saw.
struct recorded_view {
  // The names are joined without a separator, so the objects a1 and a2 give "a1a2".
  std::string seen;
};

void check_a_object(object_a& o, object_check_context& c) {
  steps.push_back("object " + o.name());
  // Runs once per object, yet the names add up, so make has to hand back the same view on later
  // calls within a run. The expected "a1a2" depends on this.
  c.views.make<recorded_view>().seen += o.name();
}
// Makes no view, unlike the check for A, so a run that has only B objects leaves no recorded_view
// behind.
void check_b_object(object_b& o, object_check_context&) { steps.push_back("object " + o.name()); }
// Each function that stands for a phase adds its own label to `steps`, and the tests compare the
// whole list. An extra call, a lost call or a changed order therefore shows.
void first_check(oil_cpu&) { steps.push_back("check first"); }
void second_check(oil_cpu&) { steps.push_back("check second"); }
void derive_first(const oil_cpu&, const run_context&, module_views&) { steps.push_back("derive first"); }
void before_second(const oil_cpu&) { steps.push_back("before second"); }
void check_x(const oil_cpu&) { steps.push_back("check x.h"); }
void compose_x(const module_views& views, std::string& body) {
  // The view is null when no A object was checked, and the body then says "none". Composing adds
  // no step; its text is seen through the recorded bytes.
  const recorded_view* view = views.find<recorded_view>();
  body += "#define SEEN \"" + (view ? view->seen : std::string("none")) + "\"\n";
}
void compose_y(const module_views&, std::string& body) { body += "int y;\n"; }
void list_x(const module_views& views, std::vector<std::string>& names) {
  names.emplace_back("SEEN");
  // The second name exists only when there is a view, so the list shows whether the lister was
  // given the views of the run.
  if (const recorded_view* view = views.find<recorded_view>()) names.push_back("SEEN_" + view->seen);
}
void list_y(const module_views&, std::vector<std::string>& names) { names.emplace_back("y"); }
void close_first(const oil_cpu&, const run_context&, const module_views&) { steps.push_back("close first"); }
void close_second(const oil_cpu&, const run_context&, const module_views&) { steps.push_back("close second"); }

// This module has a derive step and no step before its files; the second module has it the other
// way round. Between them, each of the two hooks is seen both called and left null.
const module first_module{"first", {}, {}, nullptr, nullptr, {"-first"},
                          {object_type_of<object_a, check_a_object>()}, {first_check}, derive_first,
                          nullptr, {{"x.h", true, check_x, compose_x, list_x}}, {close_first}};
const module second_module{"second", {}, {}, nullptr, nullptr, {"-second"},
                           {object_type_of<object_b, check_b_object>()}, {second_check}, nullptr,
                           before_second, {{"y.c", false, nullptr, compose_y, list_y}}, {close_second}};

/// Records placing and writing.
class recording_files : public module_files {
public:
  // The "dir/" prefix makes the returned path differ from the name, so the steps show that write
  // receives what place returned. The disk is not touched.
  std::string place(const option_array&, const std::string& name) override {
    steps.push_back("place " + name);
    return "dir/" + name;
  }
  void write(const std::string& path, const std::string& bytes) override {
    steps.push_back("write " + path);
    written.push_back(bytes);
  }
  std::vector<std::string> written;
};

class ModulePhases : public ::testing::Test {
protected:
  void SetUp() override {
    steps.clear();
    reset_reporter_for_tests();
  }
  void TearDown() override { reset_reporter_for_tests(); }

  /// A run over the two modules (checks: second first; files: first first)
  /// with the given options, and a CPU with the objects `objects` (OIL
  /// object definitions of the types A and B).
  void make(std::initializer_list<const char*> options, const std::string& objects) {
    // May be called again within a test. It then replaces the run and the tree but leaves `steps`
    // as it is.
    auto values = std::make_shared<option_array>();
    for (const char* o : options) values->add(o, "");
    run_ = dravel_test::make_test_run(modules_, values);
    // Set to a fixed text because it goes into the file comments, which are compared.
    run_->command_line_ = "dravel x.oil";
    syntax::value tree;
    // A failed ASSERT leaves only the function it stands in, and it needs that function to return
    // void.
    ASSERT_TRUE(dravel_test::parse_with(
        *run_, "OIL_VERSION = \"2.5\";\nIMPLEMENTATION I { A { }; B { }; };\nCPU c {\n" + objects + "\n};\n", tree));
    data_ = std::make_shared<oil_data>();
    // The run is handed over before attach, which builds the tree.
    data_->set_run(run_.get());
    data_->attach(nullptr, tree);
    cpu_ = data_->cpu();
  }

  // The two numbers of an entry are the module's places in the check order and in the file order.
  // They run in opposite directions, so a phase that used the wrong order would change the
  // recorded steps. The members below are destroyed before this set, which the run refers to.
  const module_set modules_{{{&first_module, 2, 1}, {&second_module, 1, 2}}};
  std::unique_ptr<run_context> run_;
  std::shared_ptr<oil_data> data_;
  std::shared_ptr<oil_cpu> cpu_;
};

TEST_F(ModulePhases, ModuleFileFrames) {
  // The option leaves the date and the command line out of the comment, so the whole file text is
  // fixed and can be compared.
  make({"-withoutinfo"}, "");
  module_views views;
  // Neither output has a checker or lister, since only the frame and the composed body matter. The
  // views are empty, so the header's body reads "none".
  const module_output header{"x.h", true, nullptr, compose_x};
  const module_output source{"y.c", false, nullptr, compose_y};
  // With the option set, a header's comment lines have one blank after the '*', whereas those of a
  // source have two.
  EXPECT_EQ(module_file_text(*run_, header, views),
            "/*\n * x.h\n * DRAVEL Version 2.11\n */\n#ifndef X_H\n#define X_H\n\n#define SEEN \"none\"\n"
            "#endif\t/* ! X_H */\n\n");
  EXPECT_EQ(module_file_text(*run_, source, views), "/*\n *  y.c\n *  DRAVEL Version 2.11\n */\nint y;\n\n");
}

TEST_F(ModulePhases, CommentWithDateAndCommandLine) {
  make({}, "");
  const std::regex form(
      "/\\*\n \\*  t\\.h\n \\*  [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n"
      " \\*  DRAVEL Version 2\\.11\n \\*  dravel x\\.oil\n \\*/\n");
  // With date and command line written, headers and sources share one form, both with two blanks
  // after the '*'.
  EXPECT_TRUE(std::regex_match(module_file_comment(*run_, "t.h", true), form));
  EXPECT_TRUE(std::regex_match(module_file_comment(*run_, "t.h", false), form));
}

TEST_F(ModulePhases, ChecksRunInCheckOrder) {
  // No option selects a module here, yet both checks are expected: check_model does not depend on
  // the selection.
  make({}, "");
  check_model(*cpu_, *run_);
  // The second module has check place 1 and the first has 2, so the second one's check comes
  // first.
  EXPECT_EQ(steps, (std::vector<std::string>{"check second", "check first"}));
}

TEST_F(ModulePhases, FilesInWriteOrderWithTheObjectChecksBeforeTheFirstFile) {
  // The B object is written before the A objects although its module makes files later, so the
  // result shows that objects are checked in the order of the CPU text.
  make({"-first", "-second", "-withoutinfo"}, "B b1; A a1; A a2;");
  recording_files files;
  module_views views;
  make_module_files(*cpu_, *run_, views, &files);
  // The object checks run once, after the first file is placed and before anything is derived from
  // the views. Each module then goes through its own steps and files, and the closing checks wait
  // until the last file is written.
  EXPECT_EQ(steps, (std::vector<std::string>{"place x.h", "object b1", "object a1", "object a2", "derive first",
                                             "check x.h", "write dir/x.h", "before second", "place y.c",
                                             "write dir/y.c", "close first", "close second"}));
  ASSERT_EQ(files.written.size(), 2u);
  // Shows that the body was composed after both A objects had been checked; composed earlier, it
  // would hold "none" or "a1".
  EXPECT_NE(files.written[0].find("#define SEEN \"a1a2\"\n"), std::string::npos);
  ASSERT_NE(views.find<recorded_view>(), nullptr);
}

TEST_F(ModulePhases, OnlySelectedModulesMakeFilesAndViews) {
  // The only object belongs to the module that is not selected, which separates the object checks
  // from the steps that depend on the selection.
  make({"-second"}, "A a1;");
  recording_files files;
  module_views views;
  make_module_files(*cpu_, *run_, views, &files);
  // The object checks run for every object; only the selected module's view
  // is finished.
  EXPECT_EQ(steps,
            (std::vector<std::string>{"before second", "place y.c", "object a1", "write dir/y.c", "close second"}));
}

TEST_F(ModulePhases, WithoutFilesTheSameChecksRunAndNothingIsWritten) {
  make({"-first", "-second"}, "A a1;");
  module_views views;
  // A null pointer for the files means a run that only checks: the place and write steps drop out,
  // and the others keep their order.
  make_module_files(*cpu_, *run_, views, nullptr);
  EXPECT_EQ(steps, (std::vector<std::string>{"object a1", "derive first", "check x.h", "before second",
                                             "close first", "close second"}));
  ASSERT_NE(views.find<recorded_view>(), nullptr);
  // The view is filled even though nothing was composed from it, so it can serve later users of
  // the views.
  EXPECT_EQ(views.find<recorded_view>()->seen, "a1");
}

TEST_F(ModulePhases, FileScopeNamesOfTheSelectedModulesFiles) {
  // Each header's include guard, then what its lister adds from the views;
  // the files of modules that are not selected add nothing.
  make({"-first", "-second"}, "A a1;");
  module_views views;
  // This call fills the views; without it the lister would find no recorded_view and "SEEN_a1"
  // would be missing.
  make_module_files(*cpu_, *run_, views, nullptr);
  std::vector<std::string> listed;
  for (const file_scope_name& n : file_scope_names(*run_, views)) listed.push_back(n.name_ + " " + n.file_name_);
  // X_H is the include guard made from "x.h". The source y.c has no guard and adds only its listed
  // name.
  EXPECT_EQ(listed, (std::vector<std::string>{"X_H x.h", "SEEN x.h", "SEEN_a1 x.h", "y y.c"}));
  // The views still hold a1 from the first run, yet the names of x.h are gone. The selection in
  // the new run decides which files are asked.
  make({"-second"}, "");
  listed.clear();
  for (const file_scope_name& n : file_scope_names(*run_, views)) listed.push_back(n.name_ + " " + n.file_name_);
  EXPECT_EQ(listed, (std::vector<std::string>{"y y.c"}));
}

TEST_F(ModulePhases, NoSelectedModuleNoObjectCheck) {
  make({}, "A a1;");
  module_views views;
  make_module_files(*cpu_, *run_, views, nullptr);
  // An A object is present, but with no module selected even its object check is skipped, so no
  // view is made either.
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(views.find<recorded_view>(), nullptr);
}

}  // namespace
