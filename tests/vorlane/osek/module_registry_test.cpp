// Unit tests of the module registry as the program fills it from its module
// list.
#include <gtest/gtest.h>

#include "program/program_modules.hpp"

namespace {

// Checks the registry at two levels: the shared one that register_all_modules fills, and a local
// one filled through add_module from a small table. The shared registry must look the same however
// often registration was requested, while add_module itself appends on each call. Protection
// against a double fill therefore belongs to register_all_modules. The second test uses its own
// registry so that its duplicates stay out of the shared one.
TEST(ModuleRegistry, RegistrationRunsOnceInTheFixedOrder) {
  vorlane::register_all_modules();
  const vorlane::osek::module_registry& r = vorlane::register_all_modules();
  EXPECT_EQ(&r, &vorlane::osek::registry());
  EXPECT_EQ(r.option_names_, "-directnm_candrv -directnm_canmw -directnm_cancom -directnm_cannm");
  std::vector<std::string> names;
  for (const auto& entry : r.factories_) {
    names.push_back(entry.first);
    EXPECT_NE(entry.second, nullptr);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"can_api", "can_com", "can_common", "can_nm", "candrv"}));
  // Four translators and four writers stand beside three help entries, since a single entry covers
  // both canmw and cancom.
  EXPECT_EQ(r.translators_.size(), 4u);
  EXPECT_EQ(r.preamble_writers_.size(), 4u);
  ASSERT_EQ(r.help_lines_.size(), 3u);
  EXPECT_EQ(r.help_lines_[1],
            "  -directnm_canmw       Use DirectNM compatible CAN MW (NON-OS) Module\n"
            "  -directnm_cancom      Use DirectNM compatible CANCOM (NON-OS) Module\n");
  EXPECT_EQ(r.object_types_, (std::vector<std::string>{"CANDRV", "CANCOM", "IPDU", "MESSAGE", "NETWORKMESSAGE",
                                                      "CANCOMMON", "CANNM"}));
  EXPECT_EQ(r.reference_types_,
            (std::vector<std::string>{"CANDRV_TYPE", "CANCOM_TYPE", "IPDU_TYPE", "MESSAGE_TYPE",
                                      "NETWORKMESSAGE_TYPE", "CANCOMMON_TYPE", "CANNM_TYPE"}));
}

}  // namespace

namespace {

TEST(ModuleRegistry, AddModuleAppendsEveryPartOfTheTable) {
  static const vorlane::osek::module_table table{
      /* factories */ {{"b", nullptr}, {"a", nullptr}},
      /* catalog */ nullptr,
      /* option words */ "-x -y ",
      /* help line */ nullptr,
      /* implementation.oil writer */ nullptr,
      /* object types */ {"T"},
      /* reference types */ {"T_TYPE", "U_TYPE"},
  };
  vorlane::osek::module_registry r;
  // The null catalog, help line and writer must add no entry, which the empty lists below confirm.
  vorlane::osek::add_module(r, table);
  vorlane::osek::add_module(r, table);
  // Factories are keyed by name, so adding the same two names again leaves two entries, and "a"
  // comes first although the table lists "b" first. The other filled parts double instead.
  EXPECT_EQ(r.factories_.size(), 2u);
  EXPECT_EQ(r.factories_.begin()->first, "a");
  EXPECT_TRUE(r.translators_.empty());
  EXPECT_TRUE(r.help_lines_.empty());
  EXPECT_TRUE(r.preamble_writers_.empty());
  // The words are joined exactly as given; the space that ends the table's string is what
  // separates the two copies.
  EXPECT_EQ(r.option_names_, "-x -y -x -y ");
  EXPECT_EQ(r.object_types_, (std::vector<std::string>{"T", "T"}));
  EXPECT_EQ(r.reference_types_, (std::vector<std::string>{"T_TYPE", "U_TYPE", "T_TYPE", "U_TYPE"}));
}

}  // namespace
