// The modules as the program runs them: what each module value declares
// (keywords, classes, selection) and the views that configurations derive,
// read through the entry point a companion command uses (nothing is
// written).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "modules/directnm_candrv/candrv_module.hpp"
#include "modules/directnm_candrv/candrv_view.hpp"
#include "modules/directnm_candrv/oil_candrv.hpp"
#include "modules/directnm_com/com_layout.hpp"
#include "modules/directnm_com/com_module.hpp"
#include "modules/directnm_com/com_view.hpp"
#include "modules/directnm_common/cancommon_module.hpp"
#include "modules/directnm_common/cancommon_view.hpp"
#include "modules/directnm_nm/cannm_module.hpp"
#include "modules/directnm_nm/cannm_view.hpp"
#include "program/program_modules.hpp"
#include "program/run.hpp"
#include "tests/e2e/e2e_support.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;
namespace drv = vorlane::osek::directnm_candrv;
namespace cmn = vorlane::osek::directnm_common;
namespace nm = vorlane::osek::directnm_nm;
namespace com = vorlane::osek::directnm_com;

const std::string impl_dir = std::string(DRAVEL_SOURCE_DIR) + "/impl";

/// Runs the phases over `oil` (written as input.oil after "#include
/// "implementation.oil"" and a CPU header) with the module options
/// `options`, in a fresh working directory, without module files.
class ModuleViews : public ::testing::Test {
protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    reset_reporter_for_tests();
    set_module_catalogs(program_modules().catalogs());
    set_diagnostic_stream(&diagnostics_);
  }
  void TearDown() override {
    reset_reporter_for_tests();
    std::filesystem::current_path(previous_);
  }

  const configuration_run* read(const std::vector<std::string>& options, const std::string& objects) {
    dravel_test::write_file(dir_.path() / "input.oil", "#include \"implementation.oil\"\nCPU ecu {\n" + objects + "};\n");
    std::vector<std::string> args = {"dravel"};
    args.insert(args.end(), options.begin(), options.end());
    for (const char* a : {"-I", ".", "-I"}) args.emplace_back(a);
    args.push_back(impl_dir);
    args.emplace_back("input.oil");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    configuration_output output;
    try {
      run_ = run_configuration(static_cast<int>(argv.size()), argv.data(), output);
    } catch (const reporter::terminator&) {
      run_.reset();
    }
    return run_.get();
  }

  dravel_test::temp_dir dir_;
  std::filesystem::path previous_;
  std::ostringstream diagnostics_;
  std::unique_ptr<configuration_run> run_;
};

const char* const common = "  CANCOMMON common { MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; };\n";
const char* const driver =
    "  CANDRV can0 { BAUDRATE = 500; CHANNEL = 0; CLOCK = 32; NUMTQ = 16; PORTIN = 83; PORTOUT = 82;\n"
    "    RCVCANID = 0x120; RCVCANID = 0x121; RCVCANID = 0x200; };\n";
const char* const node = "  CANNM nm { NODENUM = 8; TTYP = 100; TMAX = 260; };\n";
const char* const cancom = "  CANCOM com { SNDINTERVAL = 20; };\n";
const char* const frames =
    "  IPDU status_tx { SIZEINBITS = 24; IPDUPROPERTY = SENT { TRANSMISSIONMODE = PERIODIC { TIMEPERIOD = 100; }; };\n"
    "    CANID = 0x300; MESSAGEFORMAT = CANID; };\n"
    "  IPDU event_tx { SIZEINBITS = 16; IPDUPROPERTY = SENT { TRANSMISSIONMODE = MIXEDEXT { }; };\n"
    "    CANID = 0x310; MESSAGEFORMAT = DATAID { DATAID = 0x12; }; };\n"
    "  IPDU command_rx { SIZEINBITS = 16; IPDUPROPERTY = RECEIVED { TIMEOUT = 500; DLCSIZEOVER = GETDATACANCEL; };\n"
    "    CANID = 0x120; MESSAGEFORMAT = CANID; };\n"
    "  NETWORKMESSAGE speed_nm { BITPOSITION = 4; IPDU = status_tx; };\n"
    "  NETWORKMESSAGE alarm_nm { BITPOSITION = 8; IPDU = event_tx; };\n"
    "  NETWORKMESSAGE command_nm { BITPOSITION = 0; IPDU = command_rx; };\n"
    "  MESSAGE engine_speed { MESSAGEPROPERTY = SEND; INITIALVALUE = 0x3E8; MESSAGESIZE = 12; NETWORKMESSAGE = speed_nm; };\n"
    "  MESSAGE alarm_flag { MESSAGEPROPERTY = SEND; INITIALVALUE = 1; MESSAGESIZE = 1; NETWORKMESSAGE = alarm_nm; };\n"
    "  MESSAGE engine_command { MESSAGEPROPERTY = RECEIVE; MESSAGESIZE = 8; NETWORKMESSAGE = command_nm; };\n";

TEST_F(ModuleViews, TheWholeMiddleware) {
  const configuration_run* run =
      read({"-directnm_canmw"}, std::string(common) + driver + node + cancom + frames);
  ASSERT_NE(run, nullptr) << diagnostics_.str();
  // The run read implementation.oil from memory and wrote nothing.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"input.oil"});

  const auto* c = run->views().find<cmn::cancommon_view>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->present);
  EXPECT_EQ(c->name, "common");
  EXPECT_EQ(c->location.line_, 3);
  EXPECT_EQ(c->window_shift, 5u);
  EXPECT_EQ(c->nm_id_base, 0x60u);
  EXPECT_EQ(c->node_nm_id, 0x65u);

  const auto* d = run->views().find<drv::candrv_view>();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->drivers.size(), 1u);
  EXPECT_EQ(d->drivers[0].name, "can0");
  EXPECT_EQ(d->drivers[0].baudrate, 500u);
  EXPECT_EQ(d->drivers[0].rcvcanid, (std::vector<std::uint32_t>{0x120, 0x121, 0x200}));
  EXPECT_EQ(d->drivers[0].nm_base, 0x60u);
  EXPECT_EQ(d->drivers[0].local_mask, 0x7E0u);
  EXPECT_TRUE(d->drivers[0].use_pol_rcv);
  ASSERT_TRUE(d->tables);
  EXPECT_EQ(d->slots[0].can_id, 0x120u);
  EXPECT_EQ(d->slots[3].use, drv::candrv_slot_use::unused);
  EXPECT_EQ(d->slots[14].use, drv::candrv_slot_use::nm_receive);
  EXPECT_EQ(d->slots[14].can_id, 0x60u);

  const auto* n = run->views().find<nm::cannm_view>();
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->nodes.size(), 1u);
  EXPECT_EQ(n->nodes[0].numbers.nodenum, 8u);
  EXPECT_EQ(n->nodes[0].numbers.can_id, 0x65u);
  EXPECT_EQ(n->nodes[0].numbers.windowmask, 0x7E0u);

  const auto* v = run->views().find<com::com_view>();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->settings.size(), 1u);
  EXPECT_EQ(v->settings[0].snd_interval, 20u);
  EXPECT_EQ(v->settings[0].main_cycle, 10u);
  EXPECT_EQ(v->sent, 2u);
  EXPECT_EQ(v->received, 1u);
  ASSERT_EQ(v->can_ids.size(), 3u);
  ASSERT_EQ(v->ipdus.size(), 3u);

  const com::com_ipdu& status = v->ipdus[0];
  EXPECT_EQ(status.name, "status_tx");
  EXPECT_EQ(status.location.line_, 8);
  EXPECT_EQ(status.number, 0);
  EXPECT_EQ(status.mode, com::com_transmission_mode::periodic);
  EXPECT_EQ(status.time_period, 100u);
  EXPECT_EQ(status.dlc, 3u);
  EXPECT_EQ(com::image_text(status.image), "{ 0x03, 0xe8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }");
  ASSERT_EQ(status.fields.size(), 1u);
  EXPECT_EQ(status.fields[0].message, "engine_speed");
  EXPECT_EQ(status.fields[0].network_message, "speed_nm");
  EXPECT_EQ(status.fields[0].bit_position, 4u);
  EXPECT_EQ(status.fields[0].initial_value, 0x3E8u);
  EXPECT_EQ(status.fields[0].message_location.line_, 17);
  ASSERT_GE(status.members.size(), 3u);
  EXPECT_EQ(status.members[1].name, "engine_speed_1");
  EXPECT_EQ(status.members[1].field, 0);

  const com::com_ipdu& event = v->ipdus[1];
  EXPECT_EQ(event.number, 1);
  EXPECT_EQ(event.format, com::com_message_format::data_id);
  EXPECT_EQ(event.data_id, 0x12u);
  // MIXEDEXT reads USESNDINTERVAL like DIRECT and MIXED.
  EXPECT_EQ(event.mode, com::com_transmission_mode::mixed_ext);
  EXPECT_FALSE(event.use_snd_interval);
  EXPECT_EQ(com::image_text(event.image), "{ 0x12, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }");

  const com::com_ipdu& command = v->ipdus[2];
  EXPECT_EQ(command.direction, com::com_direction::received);
  EXPECT_EQ(command.number, 0);
  EXPECT_EQ(command.timeout, 500u);
  EXPECT_EQ(command.dlc_size_over, com::com_dlc_rule::get_data_cancel);
  EXPECT_EQ(command.dlc_size_under, com::com_dlc_rule::get_data_only);
  EXPECT_EQ(command.mode, com::com_transmission_mode::none);
}

TEST_F(ModuleViews, OnlyTheSelectedModulesFinishTheirViews) {
  struct row {
    std::vector<std::string> options;
    bool common, driver_tables, nm, com;
  } const rows[] = {
      {{"-directnm_cannm"}, true, false, true, false},
      {{"-directnm_candrv"}, true, true, false, false},
      {{"-directnm_cancom"}, true, false, false, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.options[0]);
    std::string objects = common;
    if (r.driver_tables) objects += driver;
    if (r.nm) objects += node;
    if (r.com) objects += std::string(cancom) + frames;
    const configuration_run* run = read(r.options, objects);
    ASSERT_NE(run, nullptr) << diagnostics_.str();
    EXPECT_EQ(run->views().find<cmn::cancommon_view>() != nullptr, r.common);
    const auto* d = run->views().find<drv::candrv_view>();
    EXPECT_EQ(d != nullptr && d->tables, r.driver_tables);
    EXPECT_EQ(run->views().find<nm::cannm_view>() != nullptr, r.nm);
    EXPECT_EQ(run->views().find<com::com_view>() != nullptr, r.com);
  }
}

TEST_F(ModuleViews, TheReadingReportsWhatDravelReports) {
  // A MESSAGE whose NETWORKMESSAGE reference names an object of another
  // type is an undefined object at the reference.
  EXPECT_EQ(read({"-directnm_canmw"}, std::string(common) + driver + node + cancom +
                                          "  MESSAGE lost { MESSAGEPROPERTY = SEND; MESSAGESIZE = 8; NETWORKMESSAGE = nm; };\n"),
            nullptr);
  EXPECT_EQ(diagnostics_.str(), "dravel: input.oil:8: error: object `nm' is undefined\n");
}

TEST(ModuleValues, EachObjectTypeBuildsItsClassForItsKeywordOnly) {
  const module_set& modules = program_modules();
  for (const std::string& keyword : modules.object_keywords()) {
    const object_type* type = modules.find_object_type(keyword);
    ASSERT_NE(type, nullptr) << keyword;
    syntax::token t;
    t.value_ = keyword;
    t.location = context("m.oil", 7);
    const syntax::tree_array clause{syntax::value(t)};
    for (const builder_function build : modules.object_builders()) {
      const std::shared_ptr<oil_element> made = build(clause);
      EXPECT_EQ(made != nullptr, build == type->build_object_) << keyword;
      if (made) {
        EXPECT_EQ(made->location().line_, 7);
      }
    }
  }
  // The modules select themselves by their options.
  option_array candrv;
  candrv.add("-directnm_candrv", "");
  EXPECT_TRUE(is_selected(drv::candrv_module, candrv));
  EXPECT_TRUE(is_selected(cmn::cancommon_module, candrv));
  EXPECT_FALSE(is_selected(nm::cannm_module, candrv));
  EXPECT_FALSE(is_selected(com::com_module, candrv));
  option_array canmw;
  canmw.add("-directnm_canmw", "");
  for (const module* m : modules.modules()) EXPECT_TRUE(is_selected(*m, canmw)) << m->name_;
}

}  // namespace
