// Unit tests of the module registry as filled by the module registrations.
#include <gtest/gtest.h>

#include "vorlane/module_registry.hpp"

namespace {

// Registers the modules twice and then reads the registry, so a second call that added anything
// would show as doubled lists and a repeated option string.
TEST(ModuleRegistry, RegistrationRunsOnceInTheFixedOrder) {
  vorlane::register_all_modules();
  vorlane::register_all_modules();
  const vorlane::module_registry& r = vorlane::registry();
  EXPECT_EQ(r.option_names_, "-directnm_candrv -directnm_canmw -directnm_cancom -directnm_cannm");
  std::vector<std::string> names;
  for (const auto& entry : r.factories_) {
    names.push_back(entry.first);
    EXPECT_NE(entry.second, nullptr);
  }
  // The names come in ascending character order, not module order: '_' sorts before 'd', which
  // puts "can_nm" ahead of "candrv".
  EXPECT_EQ(names, (std::vector<std::string>{"can_api", "can_com", "can_common", "can_nm", "candrv"}));
  EXPECT_EQ(r.translators_.size(), 4u);
  EXPECT_EQ(r.preamble_writers_.size(), 4u);
  // A wrong size must stop the test here, because the next check indexes the list. One entry may
  // hold several lines: entry 1 describes two options.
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
