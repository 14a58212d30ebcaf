// The test module and the model-building fixture.
#include "tests/vorlane/osek/model_fixture.hpp"

#include "tests/support/test_module.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/module_phases.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/reporter.hpp"

namespace model_test {

using namespace vorlane;
using namespace vorlane::osek;

// SetUp puts these three globals back to their defaults before each test, so a test sets them in
// its own body and before it calls build, which reads them.
bool resolve_references = false;
long id_limit = 255;
std::vector<std::string> selected_os;

// Accepts whatever name it is given and adds an entry such as "d:name", so a test can check both
// the object and the order of the calls.
bool test_object::select_os(const std::string& os_name) {
  selected_os.push_back(name() + ":" + os_name);
  return true;
}

namespace {

// plain_object takes its keyword as a template argument. A string literal is not allowed there, so
// the keyword needs a named array with static storage.
inline constexpr char cannm_keyword[] = "CANNM";
inline constexpr char cancommon_keyword[] = "CANCOMMON";
inline constexpr char cannm_reference_keyword[] = "CANNM_TYPE";

// Reads id_limit when the check runs and not when the module is set up, so a test can lower the
// limit just before build.
void number_test_objects(oil_cpu& cpu) {
  assign_ids(cpu.children().cbegin(), cpu.children().cend(), test_object::keyword, 0, id_limit);
}

/// The object types of the test module: CANDRV (with the CANDRV_TYPE
/// reference) objects of the test class, CANNM objects of a plain class,
/// and the keywords CANCOMMON and CANNM_TYPE without builders.
std::vector<object_type> test_types() {
  object_type keyword_only;
  keyword_only.keyword_ = cancommon_keyword;
  keyword_only.reference_keyword_ = cannm_reference_keyword;
  return {object_type_of<test_object>(), object_type_of<dravel_test::plain_object<cannm_keyword>>(), keyword_only};
}

/// The test module: selected by "-test"; numbers its CANDRV objects.
const module test_module{"test", {}, {}, nullptr, nullptr, {"-test"}, test_types(), {number_test_objects}, nullptr,
                         nullptr, {}};

// The set is built on the first call and then shared by the runs of later tests. It holds the
// address of test_module, which has static storage and so stays valid.
const module_set& test_modules() {
  static const module_set modules({{&test_module, 1, 1}});
  return modules;
}

}  // namespace

void test_root::build(const syntax::tree_array& clause) { set_children(clause); }

void test_root::build_children(const syntax::tree_array& clause, element_list& list) {
  // The indices below depend on the three parts of the file: version, IMPLEMENTATION and CPU.
  VORLANE_INVARIANT(clause.size() == 3);
  auto implementation = std::make_shared<oil_implementation>();
  // The element goes into the list before it is attached, so the list already holds it if attach
  // ends with an exception. The order of the two pushes matters too, as implementation() looks at
  // child 0 and cpu() at child 1.
  list.push_back(implementation);
  implementation->attach(this, clause[1]);
  register_element(implementation);
  auto cpu = std::make_shared<oil_cpu>();
  list.push_back(cpu);
  cpu->attach(this, clause[2]);
  register_element(cpu);
}

std::shared_ptr<oil_implementation> test_root::implementation() const {
  // The size is checked first because a tree whose building was cut short may have no children
  // yet.
  return size() > 0 ? std::dynamic_pointer_cast<oil_implementation>(at(0)) : nullptr;
}

std::shared_ptr<oil_cpu> test_root::cpu() const {
  return size() > 1 ? std::dynamic_pointer_cast<oil_cpu>(at(1)) : nullptr;
}

std::shared_ptr<oil_cpu::object> build_result::object(const std::string& name) const {
  // The root is null when the text did not parse, and the CPU is null when building stopped before
  // it, so a test may ask for an object after a failed build.
  if (!root || !root->cpu()) return nullptr;
  for (const auto& child : root->cpu()->children()) {
    // The first child with the name decides the result. If that child is not an object, the cast
    // gives null and the search does not go on.
    if (child->name() == name) return std::dynamic_pointer_cast<oil_cpu::object>(child);
  }
  return nullptr;
}

void model_fixture::SetUp() {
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
  // The option selects the test module. It has to be added before make_test_run receives the
  // options.
  if (resolve_references) option_values->add("-test", "");

  build_result result;
  result.run = dravel_test::make_test_run(test_modules(), option_values);
  // This stream is local, so the reporter must let go of it before the function returns; the call
  // after the catch block does that on both paths.
  std::ostringstream diagnostics;
  set_diagnostic_stream(&diagnostics);
  try {
    syntax::value tree;
    result.parsed = dravel_test::parse_with(*result.run, text, tree);
    if (result.parsed) {
      // The root is stored in the result before it is built, so a test can still look at the
      // partly built tree after the reporter has ended the run.
      result.root = std::make_shared<test_root>();
      // The tree gets a plain pointer to the run. In build_result the run is declared before the
      // root, so on destruction the result lets go of the tree first.
      result.root->set_run(result.run.get());
      result.root->attach(nullptr, tree);
      // The checks run only when attach has returned normally, so an error while building keeps
      // them from adding further diagnostics.
      check_model(*result.root->cpu(), *result.run);
    }
  } catch (const reporter::terminator&) {
    // Both flags can be set: an error during building or checking leaves `parsed` true, while one
    // raised inside the parser leaves it false.
    result.terminated = true;
  }
  set_diagnostic_stream(nullptr);
  result.diagnostics = diagnostics.str();
  return result;
}

std::string model_fixture::oil(const std::string& specs, const std::string& objects) {
  return "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n" + specs + "\n};\nCPU c {\n" + objects + "\n};\n";
}

}  // namespace model_test
