// The main factory: merging of module contributions, the checker set and
// its run order, attribute and reference parameter creation, and the
// process-wide accessor.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "modules/directnm_candrv/oil_candrv.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"
#include "tests/support/test_module.hpp"
#include "program/program_modules.hpp"
#include "vorlane/osek/oil_boolean.hpp"
#include "vorlane/osek/oil_datatype.hpp"
#include "vorlane/osek/oil_enum.hpp"
#include "vorlane/osek/oil_float.hpp"
#include "vorlane/osek/oil_integer.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_string.hpp"
#include "vorlane/osek/oil_symbolname.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;

/// What the recording builders and checkers saw, in call order.
std::vector<int> calls;

template <int N>
std::shared_ptr<oil_element> builder(const syntax::tree_array&) {
  calls.push_back(N);
  return nullptr;
}

template <int N>
void checker(element_iterator, element_iterator) {
  calls.push_back(N);
}

/// A module factory with fixed contribution lists.
std::shared_ptr<dravel_test::test_module> fake_module(const std::shared_ptr<osek_dravel_factory>& main,
                                                      builder_list specs, builder_list attrs, builder_list refs,
                                                      builder_list objects, checker_list checks) {
  auto module = std::make_shared<dravel_test::test_module>(main);
  module->specs = std::move(specs);
  module->attrs = std::move(attrs);
  module->refs = std::move(refs);
  module->objects = std::move(objects);
  module->checks = std::move(checks);
  return module;
}

std::shared_ptr<osek_dravel_factory> make_main(std::shared_ptr<option_array> options = nullptr) {
  return std::make_shared<osek_dravel_factory>(options ? options : std::make_shared<option_array>(), "2.5",
                                               std::vector<std::string>());
}

class main_factory_test : public ::testing::Test {
protected:
  void SetUp() override { calls.clear(); }
};

TEST_F(main_factory_test, RegisterModuleMergesCoreThenRegisteredModulesThenTheNewOne) {
  auto main = make_main();
  const builder_list core_attrs = main->attr_def_builders();
  ASSERT_EQ(core_attrs.size(), 10u);
  EXPECT_TRUE(main->spec_builders().empty());
  EXPECT_TRUE(main->ref_def_builders().empty());
  EXPECT_TRUE(main->object_builders().empty());

  auto module = [&](builder_list specs, builder_list attrs, builder_list refs, builder_list objects) {
    return fake_module(main, specs, attrs, refs, objects, checker_list{});
  };
  // In ascending name order, as the driver registers: core, then by name.
  main->register_module("beta", module({builder<21>}, {builder<22>}, {builder<23>}, {builder<24>}));
  main->register_module("delta", module({builder<31>}, {}, {}, {builder<34>}));
  main->register_module("none", nullptr);  // ignored
  EXPECT_EQ(main->spec_builders(), (builder_list{builder<21>, builder<31>}));
  builder_list attrs = core_attrs;
  attrs.push_back(builder<22>);
  EXPECT_EQ(main->attr_def_builders(), attrs);
  EXPECT_EQ(main->ref_def_builders(), (builder_list{builder<23>}));
  EXPECT_EQ(main->object_builders(), (builder_list{builder<24>, builder<34>}));
  ASSERT_EQ(main->modules().size(), 2u);

  // A module registered later comes after the registered ones (taken in
  // name order), whatever its name.
  main->register_module("alpha", module({builder<11>, builder<12>}, {}, {builder<13>}, {builder<14>}));
  EXPECT_EQ(main->spec_builders(), (builder_list{builder<21>, builder<31>, builder<11>, builder<12>}));
  EXPECT_EQ(main->ref_def_builders(), (builder_list{builder<23>, builder<13>}));
  EXPECT_EQ(main->object_builders(), (builder_list{builder<24>, builder<34>, builder<14>}));
  EXPECT_EQ(main->modules().begin()->first, "alpha");

  // The next registration takes every registered module in name order.
  main->register_module("gamma", module({builder<41>}, {}, {}, {}));
  EXPECT_EQ(main->spec_builders(), (builder_list{builder<11>, builder<12>, builder<21>, builder<31>, builder<41>}));
  EXPECT_EQ(main->object_builders(), (builder_list{builder<14>, builder<24>, builder<34>}));
  ASSERT_EQ(main->modules().size(), 4u);
}

TEST_F(main_factory_test, CoreAttributeBuildersFollowTheTypeOrder) {
  auto main = make_main();
  const char* const keywords[] = {"BOOLEAN", "ENUM",   "FLOAT",  "INT32",      "UINT32",
                                  "INT64",   "UINT64", "STRING", "SYMBOLNAME", "DATATYPE"};
  const builder_list& list = main->attr_def_builders();
  ASSERT_EQ(list.size(), 10u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    syntax::token t;
    t.value_ = keywords[i];
    const syntax::tree_array clause{syntax::value(t)};
    for (std::size_t j = 0; j < list.size(); ++j) {
      std::shared_ptr<oil_element> e = list[j](clause);
      EXPECT_EQ(e != nullptr, i == j) << keywords[i] << " by builder " << j;
      if (e) {
        EXPECT_EQ(dynamic_cast<oil_implementation::attr_def&>(*e).type_name(), keywords[i]);
      }
    }
  }
}

TEST_F(main_factory_test, CheckersRunOnceInRankOrder) {
  auto main = make_main();
  main->register_module("a", fake_module(main, builder_list{}, builder_list{}, builder_list{}, builder_list{},
                                         checker_list{{checker_rank::networkmessage, checker<7>},
                                                      {checker_rank::message, checker<6>},
                                                      {checker_rank::candrv, checker<1>}}));
  main->register_module("b", fake_module(main, builder_list{}, builder_list{}, builder_list{}, builder_list{},
                                         checker_list{{checker_rank::cancom, checker<4>},
                                                      {checker_rank::candrv, checker<1>},  // contributed twice
                                                      {checker_rank::cannm, checker<3>},
                                                      {checker_rank::cancommon, checker<2>}}));
  const element_iterator none{};
  main->run_checkers(none, none);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, 6, 7}));
}

TEST_F(main_factory_test, AddCheckerKeepsEqualRanksInContributionOrder) {
  checker_list set;
  add_checker(set, {checker_rank::ipdu, checker<2>});
  add_checker(set, {checker_rank::ipdu, checker<3>});
  add_checker(set, {checker_rank::candrv, checker<1>});
  add_checker(set, {checker_rank::ipdu, checker<2>});
  ASSERT_EQ(set.size(), 3u);
  EXPECT_EQ(set[0].function, &checker<1>);
  EXPECT_EQ(set[1].function, &checker<2>);
  EXPECT_EQ(set[2].function, &checker<3>);
}

/// Whether the value-type row of `keyword` builds a definition of class T.
template <class T>
bool defines_as(const char* keyword) {
  const value_type* row = find_value_type(keyword);
  if (row == nullptr) return false;
  syntax::token t;
  t.value_ = keyword;
  const syntax::tree_array clause{syntax::value(t)};
  return dynamic_cast<T*>(row->build_def_(clause).get()) != nullptr;
}

TEST_F(main_factory_test, ValueTypesByExactKeyword) {
  EXPECT_TRUE(defines_as<oil_boolean::def>("BOOLEAN"));
  EXPECT_TRUE(defines_as<oil_enum::def>("ENUM"));
  EXPECT_TRUE(defines_as<oil_float::def>("FLOAT"));
  EXPECT_TRUE(defines_as<oil_integer<std::int32_t>::def>("INT32"));
  EXPECT_TRUE(defines_as<oil_integer<std::uint32_t>::def>("UINT32"));
  EXPECT_TRUE(defines_as<oil_integer<std::int64_t>::def>("INT64"));
  EXPECT_TRUE(defines_as<oil_integer<std::uint64_t>::def>("UINT64"));
  EXPECT_FALSE(defines_as<oil_integer<std::int64_t>::def>("UINT64"));
  EXPECT_TRUE(defines_as<oil_string::def>("STRING"));
  EXPECT_TRUE(defines_as<oil_symbolname::def>("SYMBOLNAME"));
  EXPECT_TRUE(defines_as<oil_datatype::def>("DATATYPE"));
  for (const char* other : {"uint64", "CANDRV_TYPE", "", "UINT64 "}) EXPECT_EQ(find_value_type(other), nullptr);
}

TEST_F(main_factory_test, ReferenceRulesComeFromTheModules) {
  register_all_modules();
  auto main = make_main();
  for (const auto& [name, create] : registry().factories_) main->register_module(name, create(main));

  auto candrv_def = std::make_shared<directnm_candrv::oil_candrv::def>();
  candrv_def->set_name("DRIVER");
  main->create_reference_rule(*candrv_def);
  ASSERT_NE(dynamic_cast<const directnm_candrv::oil_candrv::ref*>(candrv_def->rule()), nullptr);
  EXPECT_EQ(candrv_def->rule()->parent(), candrv_def.get());

  // CANCOMMON_TYPE is answered by "can_common", after "can_api" and
  // "can_com" declined it.
  auto common_def = std::make_shared<directnm_common::oil_cancommon::def>();
  main->create_reference_rule(*common_def);
  EXPECT_NE(dynamic_cast<const directnm_common::oil_cancommon::ref*>(common_def->rule()), nullptr);
}

TEST_F(main_factory_test, ReferenceRuleWithoutClassIsAnInternalFault) {
  auto main = make_main();  // no module: nothing knows CANDRV_TYPE
  auto def = std::make_shared<directnm_candrv::oil_candrv::def>();
  EXPECT_THROW(main->create_reference_rule(*def), invariant_failure);
}

TEST_F(main_factory_test, CoreCreations) {
  auto main = make_main();
  EXPECT_NE(std::dynamic_pointer_cast<oil_syntax::separator>(main->create_separator()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<oil_parser>(main->create_parser()), nullptr);
  EXPECT_NE(main->create_data(), nullptr);
  EXPECT_NE(main->create_data(), main->create_data());
  EXPECT_EQ(main->create_kernel_id("kernel_id.h"), nullptr);
  EXPECT_EQ(main->create_kernel_cfg("kernel_cfg.c", "kernel_id.h"), nullptr);
  EXPECT_TRUE(main->core_checkers().empty());
}

TEST_F(main_factory_test, DefaultMainFactoryAndInstallation) {
  set_main_factory(nullptr);
  const std::shared_ptr<osek_dravel_factory> first = main_factory();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->version(), "\"2.5\"");
  EXPECT_TRUE(first->options().entries().empty());
  EXPECT_TRUE(first->template_lines().empty());
  EXPECT_TRUE(first->modules().empty());
  EXPECT_EQ(main_factory(), first) << "created once";

  auto options = std::make_shared<option_array>();
  options->add("-debug", "");
  auto mine = std::make_shared<osek_dravel_factory>(options, "2.4", std::vector<std::string>{"line 1", "line 2"});
  mine->set_command_line("dravel -debug in.oil");
  set_main_factory(mine);
  EXPECT_EQ(main_factory(), mine);
  EXPECT_TRUE(main_factory()->options().has_option("-debug"));
  EXPECT_EQ(main_factory()->options_handle(), options);
  EXPECT_EQ(main_factory()->version(), "2.4");
  EXPECT_EQ(main_factory()->template_lines(), (std::vector<std::string>{"line 1", "line 2"}));
  EXPECT_EQ(main_factory()->command_line(), "dravel -debug in.oil");
  set_main_factory(nullptr);  // the accessor's own test puts the default back
}

TEST_F(main_factory_test, ModuleFactorySharesTheMainCommandLine) {
  auto options = std::make_shared<option_array>();
  auto main = std::make_shared<osek_dravel_factory>(options, "2.5", std::vector<std::string>());
  auto module = std::make_shared<dravel_test::test_module>(main);
  EXPECT_EQ(module->options_handle(), options);
  EXPECT_EQ(module->version(), "2.5");
  EXPECT_EQ(module->main(), main);
  main.reset();
  EXPECT_EQ(module->main(), nullptr) << "the module does not keep its main factory alive";
}

}  // namespace
