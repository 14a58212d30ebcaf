// The module list merged for a run (list, check and write orders, what the
// command line, the lexer and the builders take from the modules) and the
// main factory: the value types' definitions, the reference rules and the
// parser.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "program/program_modules.hpp"
#include "tests/support/test_module.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_boolean.hpp"
#include "vorlane/osek/oil_datatype.hpp"
#include "vorlane/osek/oil_enum.hpp"
#include "vorlane/osek/oil_float.hpp"
#include "vorlane/osek/oil_integer.hpp"
#include "vorlane/osek/oil_string.hpp"
#include "vorlane/osek/oil_symbolname.hpp"
#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;

// The keywords are named arrays because `plain_object` takes them as template arguments, and a
// string literal cannot be one. B has no matching `b_reference`: it stands for an object type that
// cannot be referred to.
inline constexpr char a_keyword[] = "A";
inline constexpr char a_reference[] = "A_TYPE";
inline constexpr char b_keyword[] = "B";
inline constexpr char c_keyword[] = "C";
inline constexpr char c_reference[] = "C_TYPE";

// The cast is needed because a stream converts to bool only explicitly; the result tells whether
// the write succeeded. Two separate functions let the merged preamble list be compared by address.
bool write_a(std::ostream& out, const option_array&) { return static_cast<bool>(out << "a\n"); }
bool write_b(std::ostream& out, const option_array&) { return static_cast<bool>(out << "b\n"); }
void check_a(oil_cpu&) {}
void check_b(oil_cpu&) {}

// Module a brings two option words but is selected by "-a" alone. Of its two object types only A
// has a reference keyword, so it adds two object keywords and one reference keyword.
const module module_a{"a",     {"-a", "-aa"}, {"  -a  the A module\n"}, &write_a, nullptr, {"-a"},
                      {object_type_of<dravel_test::plain_object<a_keyword, a_reference>>(),
                       object_type_of<dravel_test::plain_object<b_keyword>>()},
                      {check_a}, nullptr, nullptr, {}};
// The options that select a module are a list apart from the option words it adds. Module b adds
// only "-b" to the command line, yet "-a" selects it too.
const module module_b{"b",
                      {"-b"},
                      {"  -b  the B module\n"},
                      &write_b,
                      nullptr,
                      {"-b", "-a"},
                      {object_type_of<dravel_test::plain_object<c_keyword, c_reference>>()},
                      {check_b},
                      nullptr,
                      nullptr,
                      {}};

TEST(ModuleSet, MergesTheModulesInListOrderAndKeepsTheOtherOrders) {
  // Each entry gives a module, its place in the check order and its place in the write order.
  // Module b comes first in the list but has check place 2, so checking runs a, b; both have write
  // place 1, so writing falls back to the list order b, a.
  const module_set set({{&module_b, 2, 1}, {&module_a, 1, 1}});
  // The parentheses around the expected vector keep the commas of its braced list from splitting
  // the macro's arguments.
  EXPECT_EQ(set.modules(), (std::vector<const module*>{&module_b, &module_a}));
  EXPECT_EQ(set.check_order(), (std::vector<const module*>{&module_a, &module_b}));
  EXPECT_EQ(set.write_order(), (std::vector<const module*>{&module_b, &module_a})) << "equal places keep the list order";
  EXPECT_EQ(set.command_line().option_words_, (std::vector<std::string>{"-b", "-a", "-aa"}));
  EXPECT_EQ(set.command_line().help_lines_,
            (std::vector<std::string>{"  -b  the B module\n", "  -a  the A module\n"}));
  EXPECT_EQ(set.command_line().preamble_writers_, (std::vector<preamble_writer>{&write_b, &write_a}));
  EXPECT_TRUE(set.catalogs().empty());
  // Keywords come module by module in list order, and within a module in the order of its object
  // types: C from module b, then A and B from module a. The reference keywords run the same way
  // and leave out B, which has none.
  EXPECT_EQ(set.object_keywords(), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(set.reference_keywords(), (std::vector<std::string>{"C_TYPE", "A_TYPE"}));
  // Three object types give three spec builders and three object builders; only the two with a
  // reference keyword give a definition builder.
  EXPECT_EQ(set.spec_builders().size(), 3u);
  EXPECT_EQ(set.object_builders().size(), 3u);
  EXPECT_EQ(set.reference_definition_builders().size(), 2u);
  ASSERT_NE(set.find_object_type("B"), nullptr);
  EXPECT_STREQ(set.find_object_type("B")->keyword_, "B");
  EXPECT_EQ(set.find_object_type("D"), nullptr);
  // An unknown reference keyword yields null and does not throw, so a caller has to test the
  // result.
  EXPECT_EQ(set.create_reference("B_TYPE"), nullptr);

  // A reference must name an object of its type while its module is selected.
  const std::shared_ptr<oil_cpu::ref_param> reference = set.create_reference("A_TYPE");
  ASSERT_NE(reference, nullptr);
  EXPECT_STREQ(reference->target_type(), "A");
}

TEST(ModuleSet, AKeywordOfTwoModulesIsAnInternalFault) {
  // Listing module a twice repeats its keywords A, B and A_TYPE. The places differ, 1 and 2, but
  // that does not make the entries distinct: the constructor itself throws.
  EXPECT_THROW(module_set({{&module_a, 1, 1}, {&module_a, 2, 2}}), invariant_failure);
}

TEST(ModuleSet, SelectionByTheModulesOptions) {
  option_array options;
  EXPECT_FALSE(is_selected(module_a, options));
  options.add("-a", "");
  EXPECT_TRUE(is_selected(module_a, options));
  // Only "-a" was given; module b is selected through the second entry of its selecting options.
  EXPECT_TRUE(is_selected(module_b, options));
}

TEST(ModuleSet, TheProgramsModules) {
  // The expected lists pin three different orders of the same four modules. Adding or moving a
  // module means updating each of them, as well as the merged lists further down.
  const module_set& set = program_modules();
  std::vector<std::string> names;
  for (const module* m : set.modules()) names.emplace_back(m->name_);
  EXPECT_EQ(names, (std::vector<std::string>{"CAN driver", "CAN COM", "CAN common settings", "CAN NM"}));
  names.clear();
  for (const module* m : set.check_order()) names.emplace_back(m->name_);
  EXPECT_EQ(names, (std::vector<std::string>{"CAN driver", "CAN common settings", "CAN NM", "CAN COM"}));
  names.clear();
  for (const module* m : set.write_order()) names.emplace_back(m->name_);
  EXPECT_EQ(names, (std::vector<std::string>{"CAN COM", "CAN common settings", "CAN NM", "CAN driver"}));
  EXPECT_EQ(set.command_line().option_words_,
            (std::vector<std::string>{"-directnm_candrv", "-directnm_canmw", "-directnm_cancom", "-directnm_cannm"}));
  EXPECT_EQ(set.catalogs().size(), 4u);
  EXPECT_EQ(set.command_line().preamble_writers_.size(), 4u);
  // An assertion that stops the test, since the next check indexes the list. There are three
  // entries for four modules, and one entry may hold several lines: entry 1 describes two options.
  ASSERT_EQ(set.command_line().help_lines_.size(), 3u);
  EXPECT_EQ(set.command_line().help_lines_[1],
            "  -directnm_canmw       Use DirectNM compatible CAN MW (NON-OS) Module\n"
            "  -directnm_cancom      Use DirectNM compatible CANCOM (NON-OS) Module\n");
  EXPECT_EQ(set.object_keywords(), (std::vector<std::string>{"CANDRV", "CANCOM", "IPDU", "MESSAGE", "NETWORKMESSAGE",
                                                            "CANCOMMON", "CANNM"}));
  EXPECT_EQ(set.reference_keywords(),
            (std::vector<std::string>{"CANDRV_TYPE", "CANCOM_TYPE", "IPDU_TYPE", "MESSAGE_TYPE",
                                      "NETWORKMESSAGE_TYPE", "CANCOMMON_TYPE", "CANNM_TYPE"}));
}

TEST(MainFactory, CoreAttributeBuildersFollowTheTypeOrder) {
  const osek_dravel_factory main(program_modules(), false);
  // The order of this table is part of the test: builder number i must be the one for keyword i.
  const char* const keywords[] = {"BOOLEAN", "ENUM",   "FLOAT",  "INT32",      "UINT32",
                                  "INT64",   "UINT64", "STRING", "SYMBOLNAME", "DATATYPE"};
  const builder_list& list = main.attr_def_builders();
  ASSERT_EQ(list.size(), 10u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    syntax::token t;
    t.value_ = keywords[i];
    // The clause consists of the type keyword alone, which is enough for a builder to accept or
    // refuse it.
    const syntax::tree_array clause{syntax::value(t)};
    // Each keyword is offered to all ten builders, 100 calls in total. Only the ten with i == j
    // may return a definition; the others must return null, so no keyword is claimed twice.
    for (std::size_t j = 0; j < list.size(); ++j) {
      std::shared_ptr<oil_element> e = list[j](clause);
      EXPECT_EQ(e != nullptr, i == j) << keywords[i] << " by builder " << j;
      if (e) {
        // The cast to a reference throws when the element is not an attribute definition, so a
        // wrong class fails the test and is not read as null.
        EXPECT_EQ(dynamic_cast<oil_implementation::attr_def&>(*e).type_name(), keywords[i]);
      }
    }
  }
}

/// Whether the value-type row of `keyword` builds a definition of class T.
template <class T>
bool defines_as(const char* keyword) {
  const value_type* row = find_value_type(keyword);
  if (row == nullptr) return false;
  syntax::token t;
  t.value_ = keyword;
  const syntax::tree_array clause{syntax::value(t)};
  // The temporary pointer returned by the builder lives until the end of the full expression, so
  // the cast still sees a live object. A null result or another class both give false.
  return dynamic_cast<T*>(row->build_def_(clause).get()) != nullptr;
}

TEST(MainFactory, ValueTypesByExactKeyword) {
  EXPECT_TRUE(defines_as<oil_boolean::def>("BOOLEAN"));
  EXPECT_TRUE(defines_as<oil_enum::def>("ENUM"));
  EXPECT_TRUE(defines_as<oil_float::def>("FLOAT"));
  EXPECT_TRUE(defines_as<oil_integer<std::int32_t>::def>("INT32"));
  EXPECT_TRUE(defines_as<oil_integer<std::uint32_t>::def>("UINT32"));
  EXPECT_TRUE(defines_as<oil_integer<std::int64_t>::def>("INT64"));
  EXPECT_TRUE(defines_as<oil_integer<std::uint64_t>::def>("UINT64"));
  // The counter-check: the signed and unsigned 64-bit definitions are separate classes, so a
  // swapped row would be noticed.
  EXPECT_FALSE(defines_as<oil_integer<std::int64_t>::def>("UINT64"));
  EXPECT_TRUE(defines_as<oil_string::def>("STRING"));
  EXPECT_TRUE(defines_as<oil_symbolname::def>("SYMBOLNAME"));
  EXPECT_TRUE(defines_as<oil_datatype::def>("DATATYPE"));
  // The lookup compares the whole text: another case, a trailing space, the empty text and a
  // module's reference keyword all find no row.
  for (const char* other : {"uint64", "CANDRV_TYPE", "", "UINT64 "}) EXPECT_EQ(find_value_type(other), nullptr);
}

TEST(MainFactory, ReferenceRulesComeFromTheModules) {
  const osek_dravel_factory main(program_modules(), false);
  auto candrv_def = std::make_shared<reference_definition>();
  candrv_def->set_keyword("CANDRV_TYPE");
  candrv_def->set_name("DRIVER");
  // The rule is not returned but stored in the definition passed in. The definition's keyword,
  // CANDRV_TYPE, decides its class; the name DRIVER plays no part in the expected target type
  // CANDRV.
  main.create_reference_rule(*candrv_def);
  const auto* rule = dynamic_cast<const module_reference*>(candrv_def->rule());
  ASSERT_NE(rule, nullptr);
  EXPECT_STREQ(rule->target_type(), "CANDRV");
  // The rule points back to the very definition that holds it.
  EXPECT_EQ(rule->parent(), candrv_def.get());
}

TEST(MainFactory, ReferenceRuleWithoutClassIsAnInternalFault) {
  // With an empty module set no class stands behind CANDRV_TYPE, the keyword that gets its rule in
  // the test above, so the factory throws and does not leave the definition without a rule.
  const module_set none({});
  const osek_dravel_factory main(none, false);
  auto def = std::make_shared<reference_definition>();
  def->set_keyword("CANDRV_TYPE");
  EXPECT_THROW(main.create_reference_rule(*def), invariant_failure);
}

TEST(MainFactory, ParsersKnowTheModulesKeywords) {
  const osek_dravel_factory main(program_modules(), true);
  // Two calls must give two distinct parsers, so one parse cannot share a parser object with
  // another.
  EXPECT_NE(main.create_parser(), main.create_parser());
  // This is the second constructor argument, which the other tests pass as false.
  EXPECT_TRUE(main.shift_jis());
  // The lexicon must hold the same words in the same order as the module set, because both sides
  // are compared as whole lists.
  EXPECT_EQ(main.lexicon().object_types(), program_modules().object_keywords());
  EXPECT_EQ(main.lexicon().reference_types(), program_modules().reference_keywords());
}

}  // namespace
