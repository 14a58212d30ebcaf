// The warnings for what dravel passes in silence, on small views: each
// case of the table is one configuration and the warnings it must give
// (their names and places), the first cases the ones that must give none.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/dravel_check/silent_cases.hpp"

namespace {

namespace com = vorlane::osek::directnm_com;
namespace drv = vorlane::osek::directnm_candrv;
namespace cmn = vorlane::osek::directnm_common;
using vorlane::context;
using vorlane::check::check_diagnostic;

/// Places by "object path...": line numbers in the file "in.oil".
class places : public vorlane::check::written_places {
public:
  // The keys join object and path with single blanks, as in "tx IPDUPROPERTY SENT TIMEOUT". Each
  // line number stands for a place where the parameter is written in the input.
  explicit places(std::map<std::string, long> lines) : lines_(std::move(lines)) {}
  // Builds the same key from its arguments. A key missing from the map gives an empty context,
  // which is how a row says that the parameter is not written, so a warning has to fall back to
  // another place.
  context parameter(const std::string& object, const std::vector<std::string>& path) const override {
    std::string key = object;
    for (const std::string& p : path) key += " " + p;
    auto found = lines_.find(key);
    return found == lines_.end() ? context() : context("in.oil", found->second);
  }

private:
  std::map<std::string, long> lines_;
};

// Settings not passed in keep the defaults of com_ipdu; fields are added by the cases that need
// them.
com::com_ipdu ipdu(const char* name, com::com_direction direction, std::uint32_t can_id, long line) {
  com::com_ipdu i;
  i.name = name;
  i.location = context("in.oil", line);
  i.direction = direction;
  i.can_id = can_id;
  return i;
}

com::com_field field(const char* message, std::uint32_t size, std::uint64_t initial) {
  com::com_field f;
  f.message = message;
  f.message_location = context("in.oil", 90);
  f.size = size;
  f.initial_value = initial;
  return f;
}

/// The common settings of the example: window 0x060..0x07F.
cmn::cancommon_view common() {
  cmn::cancommon_view c;
  c.present = true;
  c.name = "common";
  c.location = context("in.oil", 1);
  // A shift of 5 spans 32 identifiers, so from base 0x60 the window ends at 0x7F.
  c.window_shift = 5;
  c.nm_id_base = 0x60;
  return c;
}

/// The driver of the example, receiving 0x120 and 0x121.
drv::candrv_view driver() {
  drv::candrv_view d;
  d.tables = true;
  drv::candrv_settings s;
  s.name = "can0";
  s.location = context("in.oil", 2);
  s.rcvcanid = {0x120, 0x121};
  d.drivers.push_back(s);
  return d;
}

/// "name@line" of each warning, with its notes' lines after a "+".
std::vector<std::string> summary(const std::vector<check_diagnostic>& warnings) {
  std::vector<std::string> out;
  for (const check_diagnostic& w : warnings) {
    std::string s = w.warning_ + "@" + std::to_string(w.where_.line_);
    for (const auto& n : w.notes_) s += "+" + std::to_string(n.where_.line_);
    out.push_back(s);
  }
  return out;
}

TEST(silent_cases, each_case_gives_its_warnings_at_its_place) {
  // The views hold plain pointers to these two objects, so they must outlive the loop over the
  // rows.
  const cmn::cancommon_view window = common();
  const drv::candrv_view can0 = driver();
  struct row {
    const char* what;
    std::vector<com::com_ipdu> ipdus;
    bool with_driver;
    std::map<std::string, long> written;
    std::vector<std::string> expected;
  };
  com::com_ipdu fits = ipdu("tx", com::com_direction::sent, 0x300, 10);
  // Both values are the largest their field can hold: 0xFFF in 12 bits and all ones in 64, the
  // width at which a plain shift by the size would be undefined.
  fits.fields = {field("speed", 12, 0xFFF), field("state", 64, ~0ull)};
  com::com_ipdu wide = ipdu("tx", com::com_direction::sent, 0x300, 10);
  wide.fields = {field("flag", 2, 9), field("flag", 2, 9), field("speed", 12, 0x1000)};
  const std::vector<row> rows{
      {"nothing to say", {fits, ipdu("rx", com::com_direction::received, 0x120, 20)}, true, {}, {}},
      {"the window's edges stay outside", {ipdu("a", com::com_direction::sent, 0x5F, 10), ipdu("b", com::com_direction::sent, 0x80, 11)}, false, {}, {}},
      {"a received identifier without a driver", {ipdu("rx", com::com_direction::received, 0x200, 20)}, false, {}, {}},
      {"defaulted timeouts", {ipdu("tx", com::com_direction::sent, 0x300, 10), ipdu("rx", com::com_direction::received, 0x121, 20)}, true, {}, {}},
      {"initial values wider than the field, each message once",
       {wide}, false, {{"flag INITIALVALUE", 31}}, {"initial-value-width@31", "initial-value-width@90"}},
      {"identifiers in the window, first and last",
       {ipdu("a", com::com_direction::sent, 0x60, 10), ipdu("b", com::com_direction::received, 0x7F, 11)}, false,
       {{"b CANID", 12}}, {"nm-window@10+1", "nm-window@12+1"}},
      {"a received identifier the driver does not receive",
       {ipdu("rx", com::com_direction::received, 0x200, 20)}, true, {{"rx CANID", 23}, {"can0 RCVCANID", 3}},
       {"unreceived-id@23+3"}},
      {"timeouts that change nothing",
       {ipdu("tx", com::com_direction::sent, 0x300, 10), ipdu("rx", com::com_direction::received, 0x120, 20)}, true,
       {{"tx IPDUPROPERTY SENT TIMEOUT", 14}, {"rx IPDUPROPERTY * TIMEOUT", 24}, {"rx IPDUPROPERTY * FIRSTTIMEOUT", 25}},
       {"unused-attribute@14", "unused-attribute@25"}},
  };
  for (const row& r : rows) {
    com::com_view view;
    view.ipdus = r.ipdus;
    vorlane::check::silent_case_views views;
    views.com = &view;
    views.common = &window;
    // A null driver means that there is no receive list to compare with, so 0x200 passes without a
    // warning in the row that has no driver.
    views.driver = r.with_driver ? &can0 : nullptr;
    EXPECT_EQ(r.expected, summary(vorlane::check::silent_case_warnings(views, places(r.written)))) << r.what;
  }
}

// 9 is 1001 in binary and its low two bits are 01, hence the `1' in the expected text.
TEST(silent_cases, the_message_names_what_the_frame_gets) {
  com::com_ipdu tx = ipdu("tx", com::com_direction::sent, 0x300, 10);
  tx.fields = {field("door", 2, 9)};
  com::com_view view;
  view.ipdus = {tx};
  vorlane::check::silent_case_views views;
  views.com = &view;
  const auto warnings = vorlane::check::silent_case_warnings(views, places({}));
  // Stops the test here on a wrong count, since reading warnings[0] from an empty vector would be
  // undefined.
  ASSERT_EQ(1u, warnings.size());
  EXPECT_EQ("INITIALVALUE `9' of `door' does not fit in its 2 bits (MESSAGESIZE): the frame gets `1'", warnings[0].message_);
}

// Setting the common view alone must yield an empty result.
TEST(silent_cases, nothing_without_the_com_view) {
  const cmn::cancommon_view window = common();
  vorlane::check::silent_case_views views;
  views.common = &window;
  EXPECT_TRUE(vorlane::check::silent_case_warnings(views, places({})).empty());
}

}  // namespace
