// The test module and the model-building fixture.
#include "tests/vorlane/osek/model_fixture.hpp"

#include "vorlane/module_registry.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"
#include "vorlane/reporter.hpp"

namespace model_test {

using namespace vorlane;
using namespace vorlane::osek;

bool resolve_references = false;
long id_limit = 255;
std::vector<std::string> selected_os;

bool test_ref_param::must_resolve() const { return resolve_references; }

namespace {

/// An object that records select_os calls.
class recording_object : public test_object {
public:
  bool select_os(const std::string& os_name) override {
    selected_os.push_back(name() + ":" + os_name);
    return true;
  }
};

class candrv_type_def : public oil_implementation::ref_def {
public:
  std::string type_name() const override { return "CANDRV_TYPE"; }
};

std::unique_ptr<oil_element> candrv_spec(const syntax::tree_array& a) {
  return create_if_keyword<oil_implementation::spec>(a, "CANDRV");
}
std::unique_ptr<oil_element> cannm_spec(const syntax::tree_array& a) {
  return create_if_keyword<oil_implementation::spec>(a, "CANNM");
}
std::unique_ptr<oil_element> candrv_object(const syntax::tree_array& a) {
  return create_if_keyword<recording_object>(a, "CANDRV");
}
std::unique_ptr<oil_element> cannm_object(const syntax::tree_array& a) {
  return create_if_keyword<oil_cpu::object>(a, "CANNM");
}
std::unique_ptr<oil_element> candrv_ref(const syntax::tree_array& a) {
  return create_if_keyword<candrv_type_def>(a, "CANDRV_TYPE");
}

void number_test_objects(element_iterator first, element_iterator last) {
  assign_ids<test_object>(first, last, 0, id_limit);
}

/// The test module: CANDRV and CANNM specs (CANCOMMON has a keyword but no
/// builder), CANDRV objects of the test class, CANNM objects of the base
/// class, the CANDRV_TYPE reference and a numbering checker.
class test_module : public osek_sub_factory {
public:
  using osek_sub_factory::osek_sub_factory;
  std::string id_file_name() override { return {}; }
  std::string cfg_file_name() override { return {}; }
  std::shared_ptr<osek_kernel_id_base> create_def(const std::string&) override { return nullptr; }
  std::shared_ptr<osek_kernel_cfg_base> create_table_cfg(const std::string&, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<const cfg_writer_list> cfg_writers() override { return nullptr; }
  std::shared_ptr<const id_writer_list> id_writers() override { return nullptr; }
  const builder_list& spec_builders() override { return specs_; }
  const builder_list& attr_def_builders() override { return none_; }
  const builder_list& ref_def_builders() override { return refs_; }
  const builder_list& object_builders() override { return objects_; }
  std::shared_ptr<oil_cpu::ref_param> create_ref_param(const std::string& type_name) override {
    if (type_name == "CANDRV_TYPE") return std::make_shared<test_ref_param>();
    return nullptr;
  }
  const checker_list& checkers() override { return checkers_; }
  std::shared_ptr<cfg_base> create_extra_cfg(osek_kernel_cfg_base&) override { return nullptr; }
  bool is_selected(std::string&) override { return false; }
  void generate(const std::shared_ptr<oil_data>&, const std::string&) override {}

private:
  builder_list specs_{candrv_spec, cannm_spec};
  builder_list none_;
  builder_list refs_{candrv_ref};
  builder_list objects_{candrv_object, cannm_object};
  checker_list checkers_{{checker_rank::candrv, number_test_objects}};
};

}  // namespace

void test_root::build(const syntax::tree_array& clause) { set_children(clause); }

void test_root::build_children(const syntax::tree_array& clause, element_list& list) {
  VORLANE_INVARIANT(clause.size() == 3);
  auto implementation = std::make_shared<oil_implementation>();
  list.push_back(implementation);
  implementation->attach(this, clause[1]);
  register_element(implementation);
  auto cpu = std::make_shared<oil_cpu>();
  list.push_back(cpu);
  cpu->attach(this, clause[2]);
  register_element(cpu);
}

std::shared_ptr<oil_implementation> test_root::implementation() const {
  return size() > 0 ? std::dynamic_pointer_cast<oil_implementation>(at(0)) : nullptr;
}

std::shared_ptr<oil_cpu> test_root::cpu() const {
  return size() > 1 ? std::dynamic_pointer_cast<oil_cpu>(at(1)) : nullptr;
}

std::shared_ptr<oil_cpu::object> build_result::object(const std::string& name) const {
  if (!root || !root->cpu()) return nullptr;
  for (const auto& child : root->cpu()->children()) {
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

void model_fixture::TearDown() {
  set_main_factory(nullptr);
  reset_reporter_for_tests();
}

build_result model_fixture::build(const std::string& text,
                                  const std::vector<std::pair<std::string, std::string>>& options) {
  auto option_values = std::make_shared<option_array>();
  for (const auto& o : options) option_values->add(o.first, o.second);
  auto factory = std::make_shared<osek_dravel_factory>(option_values, "\"2.5\"", std::vector<std::string>());
  factory->register_module("test", std::make_shared<test_module>(factory));
  set_main_factory(factory);

  build_result result;
  std::ostringstream diagnostics;
  set_diagnostic_stream(&diagnostics);
  try {
    syntax::text source(text.begin(), text.end());
    oil_parser parser;
    syntax::token_sequence tokens;
    parser.tokenize(source, tokens);
    syntax::value tree;
    result.parsed = parser.parse(tokens.cbegin(), tokens.cend(), tree);
    if (result.parsed) {
      result.root = std::make_shared<test_root>();
      result.root->attach(nullptr, tree);
    }
  } catch (const reporter::terminator&) {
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
