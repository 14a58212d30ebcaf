// The CANNM object, its row of the NM view, the module's check and the NM
// header.
#include "modules/directnm_nm/oil_cannm.hpp"

#include <iterator>

#include "modules/directnm_common/attribute_reading.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_nm {

// Turns a CANNM object of the OIL model into the body of can_nm_def.h. Building the object fills
// its ten settings; check_cannm_object later completes them with values from the CANCOMMON object,
// tests them and appends the result as a row of the cannm_view. compose_can_nm_def reads that view
// and not the model, so the object checks must have run before it, and check_one_cannm must have
// established that there is one CANNM object.
void oil_cannm::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  // Each row pairs an attribute with the member that receives it, so a new setting needs a row
  // here, a field in cannm_numbers and a line in compose_cannm_defines.
  static const struct {
    const char* name;
    std::uint32_t cannm_numbers::*field;
  } attributes[] = {{"NODENUM", &cannm_numbers::nodenum},         {"TTYP", &cannm_numbers::ttyp},
                    {"TMAX", &cannm_numbers::tmax},               {"TERROR", &cannm_numbers::terror},
                    {"TWAITBUSSLEEP", &cannm_numbers::twaitbussleep}, {"NMRXLIMIT", &cannm_numbers::nmrxlimit},
                    {"NMTXLIMIT", &cannm_numbers::nmtxlimit},     {"NMNUMSNDQUE", &cannm_numbers::nmnumsndque},
                    {"NMNUMRCVQUE", &cannm_numbers::nmnumrcvque}, {"DLC", &cannm_numbers::dlc}};
  for (const auto& attribute : attributes) settings_.*attribute.field = get_uint32(attribute.name);
}

std::uint32_t node_nm_identifier(std::uint32_t idbase, std::uint32_t sourceid, std::uint32_t windowmask) {
  // With a window shift of 4, idbase 0x40 and sourceid 0x12 give 0x400 + 0x12 = 0x412. The parts
  // are added, not ORed, so a sourceid that reaches into the shifted bits carries into them.
  return static_cast<std::uint32_t>((idbase << directnm_common::window_shift(windowmask)) + sourceid);
}

void check_cannm_timers(const cannm_numbers& numbers, const std::string& object_name, const oil_cpu::object* nm,
                        const oil_cpu::object* common) {
  const struct {
    const char* name;
    std::uint32_t value;
  } timers[] = {{"TTYP", numbers.ttyp},
                {"TMAX", numbers.tmax},
                {"TERROR", numbers.terror},
                {"TWAITBUSSLEEP", numbers.twaitbussleep}};
  // The loop below takes the remainder by maincycle, and a division by zero is undefined;
  // make_cannm_numbers reports a zero before it calls this.
  VORLANE_INVARIANT(numbers.maincycle != 0);
  // With a maincycle of 10, a TTYP of 100 passes and a TMAX of 255 is reported, as it leaves 5. A
  // timer of 0 passes with every main cycle.
  for (const auto& timer : timers)
    if (timer.value % numbers.maincycle != 0)
      error_about_with(
          nm != nullptr ? directnm_common::written_at(*nm, timer.name) : context(),
          [&](diagnostic& d) {
            if (common != nullptr)
              d.notes_.push_back(directnm_common::value_note(*common, "MAINCYCLE", std::to_string(numbers.maincycle)));
          },
          "attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'", timer.name, "CANNM", object_name,
          "MAINCYCLE");
}

cannm_numbers make_cannm_numbers(const oil_cannm& nm, const oil_cpu& cpu) {
  // Works on a copy, so the object keeps its settings as they were read.
  cannm_numbers n = nm.settings();
  const directnm_common::oil_cancommon& common = directnm_common::require_cancommon(cpu);
  n.maincycle = common.main_cycle();
  // The values are read in separate statements because their order decides which missing attribute
  // is reported first; as arguments of one call their evaluation order would be unspecified.
  const std::uint32_t idbase = common.id_base();
  const std::uint32_t sourceid = common.source_id();
  n.windowmask = common.window_mask();
  n.can_id = node_nm_identifier(idbase, sourceid, n.windowmask);
  // The timers are divided by the main cycle.
  if (n.maincycle == 0)
    error_about(directnm_common::written_at(common, "MAINCYCLE"), "attribute `%1%' in %2% is invalid value `%3%'",
                "MAINCYCLE", common.name(), "0");
  // Comes after the zero test, which this call relies on.
  check_cannm_timers(n, nm.name(), &nm, &common);
  return n;
}

void check_cannm(oil_cpu& cpu) {
  assign_ids(cpu.children().cbegin(), cpu.children().cend(), oil_cannm::keyword, 0, 255);
}

void check_cannm_object(oil_cannm& nm, object_check_context& context) {
  cannm_node node;
  node.numbers = make_cannm_numbers(nm, context.cpu);
  node.name = nm.name();
  node.location = nm.location();
  // The row is appended last, once make_cannm_numbers has filled in and tested its numbers.
  context.views.make<cannm_view>().nodes.push_back(std::move(node));
}

void check_one_cannm(const oil_cpu& cpu) {
  std::size_t count = 0;
  const oil_cannm* first = nullptr;
  const oil_cannm* second = nullptr;
  // The loop goes on after the first match to find a second one. With three objects the error is
  // placed at the second, with a note at the first, and the third only raises the count.
  for (const std::shared_ptr<oil_element>& child : cpu.children()) {
    if (const auto* nm = object_of_type<const oil_cannm>(child.get())) {
      ++count;
      if (first == nullptr)
        first = nm;
      else if (second == nullptr)
        second = nm;
    }
  }
  if (count == 0) error("no %1% object", "CANNM");
  // A count above 1 implies that both first and second are set, so they can be dereferenced here.
  if (count > 1)
    error_about_with(
        second->location(),
        [&](diagnostic& d) { d.notes_.push_back({first->location(), format_message("`%1%' is defined here", first->name())}); },
        "too many %1% objects", "CANNM");
}

namespace {

/// One body line with one number in decimal.
void line(std::string& out, const char* form, std::uint32_t number) { append_form(out, form, number); }

/// One body line with one number as four lower-case hexadecimal digits.
void hex_line(std::string& out, const char* before, std::uint32_t number, const char* after) {
  out += before;
  append_hex(out, number, 4, false);
  out += after;
}

}  // namespace

void compose_cannm_defines(const cannm_numbers& n, std::string& out) {
  out += " /***** Object CANNM *****/\n\n";
  line(out, "#define CAN_ECU_NUM_NODE \t (%1%) \t\t /* ネットワークに繋がるノード最大数 */\n\n", n.nodenum);
  line(out, "#define CAN_NM_TTYP_LIMIT \t ((UINT8)(%1%)) \t\t /* Ttyp最大値 */\n", n.ttyp);
  line(out, "#define CAN_NM_TMAX_LIMIT \t ((UINT16)(%1%)) \t\t /* Tmax最大値 */\n", n.tmax);
  line(out, "#define CAN_NM_TERR_LIMIT \t ((UINT16)(%1%)) \t\t /* Terr最大値 */\n", n.terror);
  line(out, "#define CAN_NM_TWBS_LIMIT \t ((UINT16)(%1%)) \t\t /* Twbs最大値 */\n", n.twaitbussleep);
  line(out, "#define CAN_NM_RX_LIMIT \t ((UINT8)(%1%)) \t\t\t /* NMの受信不能カウンタ閾値 */\n", n.nmrxlimit);
  line(out, "#define CAN_NM_TX_LIMIT \t ((UINT8)(%1%)) \t\t\t /* NMの送信不能カウンタ閾値 */\n", n.nmtxlimit);
  // The receive queue comes first in the file.
  line(out, "\n#define CAN_NM_NUM_RCVQUE \t ((UINT8)(%1%)) \t\t\t /* NMの受信キューの数 */\n", n.nmnumrcvque);
  line(out, "#define CAN_NM_NUM_SNDQUE \t ((UINT8)(%1%)) \t\t\t /* NMの送信キューの数 */\n", n.nmnumsndque);
  line(out, "\n#define CAN_NM_NUM_DLC \t\t ((UINT8)(%1%)) \t\t\t /* DLC */ \n", n.dlc);
  line(out, "\n#define CAN_NM_MAIN_CYCLE \t (%1%) \t\t\t\t\t /* メイン1周期 */\n", n.maincycle);
  // The two strings enclose the digits: an identifier of 0x412 is written as ((UINT16)(0x0412)).
  hex_line(out, "#define CAN_NM_MY_CAN_ID \t ((UINT16)(0x", n.can_id, ")) \t /* CANID */\n");
  hex_line(out, "#define CAN_NM_WINDOW_MASK \t ((UINT16)(0x", n.windowmask, ")) \t /* ID Base Mask */ \n");
  out += "\n";
}

void list_can_nm_def_names(const module_views&, std::vector<std::string>& names) {
  // Keep this in step with the macros and casts written by compose_cannm_defines. The names are
  // fixed, so the views are not consulted.
  static const char* const list[] = {"CAN_ECU_NUM_NODE",  "CAN_NM_TTYP_LIMIT", "CAN_NM_TMAX_LIMIT",
                                     "CAN_NM_TERR_LIMIT", "CAN_NM_TWBS_LIMIT", "CAN_NM_RX_LIMIT",
                                     "CAN_NM_TX_LIMIT",   "CAN_NM_NUM_RCVQUE", "CAN_NM_NUM_SNDQUE",
                                     "CAN_NM_NUM_DLC",    "CAN_NM_MAIN_CYCLE", "CAN_NM_MY_CAN_ID",
                                     "CAN_NM_WINDOW_MASK", "UINT8",            "UINT16"};
  names.insert(names.end(), std::begin(list), std::end(list));
}

void compose_can_nm_def(const module_views& views, std::string& body) {
  const cannm_view* view = views.find<cannm_view>();
  // check_one_cannm, listed with this file in cannm_module, rejects any other number of objects,
  // and check_cannm_object adds one row for each object; front() below depends on both.
  VORLANE_INVARIANT(view != nullptr && view->nodes.size() == 1);
  compose_cannm_defines(view->nodes.front().numbers, body);
}

}  // namespace vorlane::osek::directnm_nm
