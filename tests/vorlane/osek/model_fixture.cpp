// The test module and the model-building fixture.
#include "tests/vorlane/osek/model_fixture.hpp"

#include "tests/support/test_module.hpp"
#include "program/program_modules.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/reporter.hpp"

namespace model_test {

using namespace vorlane;
using namespace vorlane::osek;

// Turns an OIL text into a model that tests can inspect. The fixture's build sets up a factory
// with the test module, parses the text and attaches the tree to a test_root, which builds the
// IMPLEMENTATION section before the CPU section. The globals here connect the tests with the
// module's classes: two are settings read during a run and one is a log filled by it. SetUp
// restores all three, so a test changes a setting after SetUp and before calling build.
bool resolve_references = false;
long id_limit = 255;
std::vector<std::string> selected_os;

bool test_ref_param::must_resolve() const { return resolve_references; }

namespace {

/// An object that records select_os calls.
class recording_object : public test_object {
public:
  bool select_os(const std::string& os_name) override {
    // An entry joins object and os name with a colon, so object d selected for os X is logged as
    // "d:X".
    selected_os.push_back(name() + ":" + os_name);
    return true;
  }
};

class candrv_type_def : public oil_implementation::ref_def {
public:
  std::string type_name() const override { return "CANDRV_TYPE"; }
};

std::shared_ptr<oil_element> candrv_spec(const syntax::tree_array& a) {
  return create_if_keyword<oil_implementation::spec>(a, "CANDRV");
}
std::shared_ptr<oil_element> cannm_spec(const syntax::tree_array& a) {
  return create_if_keyword<oil_implementation::spec>(a, "CANNM");
}
std::shared_ptr<oil_element> candrv_object(const syntax::tree_array& a) {
  return create_if_keyword<recording_object>(a, "CANDRV");
}
std::shared_ptr<oil_element> cannm_object(const syntax::tree_array& a) {
  return create_if_keyword<oil_cpu::object>(a, "CANNM");
}
std::shared_ptr<oil_element> candrv_ref(const syntax::tree_array& a) {
  return create_if_keyword<candrv_type_def>(a, "CANDRV_TYPE");
}

void number_test_objects(element_iterator first, element_iterator last) {
  // The limit is read when the checker runs, so a test can lower it before build. Numbering starts
  // at 0 and is asked for test_object only, the base of recording_object; CANNM objects are plain
  // oil_cpu::object.
  assign_ids<test_object>(first, last, 0, id_limit);
}

/// The test module: CANDRV and CANNM specs (CANCOMMON has a keyword but no
/// builder), CANDRV objects of the test class, CANNM objects of the base
/// class, the CANDRV_TYPE reference and a numbering checker.
std::shared_ptr<dravel_test::test_module> make_test_module(const std::shared_ptr<osek_dravel_factory>& main) {
  auto module = std::make_shared<dravel_test::test_module>(main);
  module->specs = {candrv_spec, cannm_spec};
  module->refs = {candrv_ref};
  module->objects = {candrv_object, cannm_object};
  module->checks = {{checker_rank::candrv, number_test_objects}};
  module->ref_param = [](const std::string& type_name) -> std::shared_ptr<oil_cpu::ref_param> {
    if (type_name == "CANDRV_TYPE") return std::make_shared<test_ref_param>();
    return nullptr;
  };
  return module;
}

}  // namespace

void test_root::build(const syntax::tree_array& clause) { set_children(clause); }

void test_root::build_children(const syntax::tree_array& clause, element_list& list) {
  // The clause holds version, IMPLEMENTATION and CPU; index 0 is checked for presence only and
  // never built.
  VORLANE_INVARIANT(clause.size() == 3);
  auto implementation = std::make_shared<oil_implementation>();
  list.push_back(implementation);
  // This section is attached and registered before the CPU is created, so the specs are in place
  // when the CPU's objects are built.
  implementation->attach(this, clause[1]);
  register_element(implementation);
  auto cpu = std::make_shared<oil_cpu>();
  list.push_back(cpu);
  cpu->attach(this, clause[2]);
  register_element(cpu);
}

std::shared_ptr<oil_implementation> test_root::implementation() const {
  // Sections are found by position, so the push order in build_children must stay. The size check
  // gives null for a root that has no such child yet.
  return size() > 0 ? std::dynamic_pointer_cast<oil_implementation>(at(0)) : nullptr;
}

std::shared_ptr<oil_cpu> test_root::cpu() const {
  return size() > 1 ? std::dynamic_pointer_cast<oil_cpu>(at(1)) : nullptr;
}

std::shared_ptr<oil_cpu::object> build_result::object(const std::string& name) const {
  if (!root || !root->cpu()) return nullptr;
  for (const auto& child : root->cpu()->children()) {
    // The first child with the name decides: if it is not an object, the cast yields null and the
    // search does not go on.
    if (child->name() == name) return std::dynamic_pointer_cast<oil_cpu::object>(child);
  }
  return nullptr;
}

void model_fixture::SetUp() {
  register_all_modules();
  reset_reporter_for_tests();
  resolve_references = false;
  id_limit = 255;
  selected_os.clear();
}

void model_fixture::TearDown() { reset_reporter_for_tests(); }

build_result model_fixture::build(const std::string& text,
                                  const std::vector<std::pair<std::string, std::string>>& options) {
  auto option_values = std::make_shared<option_array>();
  for (const auto& o : options) option_values->add(o.first, o.second);
  auto factory = std::make_shared<osek_dravel_factory>(option_values, "\"2.5\"", std::vector<std::string>());
  factory->register_module("test", make_test_module(factory));

  build_result result;
  result.run = std::make_shared<run_context>();
  result.run->options_ = option_values;
  result.run->factory_ = factory;
  std::ostringstream diagnostics;
  set_diagnostic_stream(&diagnostics);
  try {
    syntax::text source(text.begin(), text.end());
    oil_parser parser;
    syntax::token_sequence tokens;
    parser.tokenize(source, tokens);
    syntax::value tree;
    // A text that does not parse leaves root null and terminated false, which tells it apart from
    // a run ended by the reporter.
    result.parsed = parser.parse(tokens.cbegin(), tokens.cend(), tree);
    if (result.parsed) {
      result.root = std::make_shared<test_root>();
      // The root gets a raw pointer, so build_result holds the run as well to keep it alive. It is
      // set before attach, which builds the sections.
      result.root->set_run(result.run.get());
      result.root->attach(nullptr, tree);
    }
  } catch (const reporter::terminator&) {
    result.terminated = true;
  }
  // The stream is local to this call, so the reporter must let go of it before the return.
  set_diagnostic_stream(nullptr);
  result.diagnostics = diagnostics.str();
  return result;
}

std::string model_fixture::oil(const std::string& specs, const std::string& objects) {
  return "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n" + specs + "\n};\nCPU c {\n" + objects + "\n};\n";
}

}  // namespace model_test
