// The CANCOMMON object: the identifier window checks, the shared-settings
// accessors, the numbering check and the view.
#include "modules/directnm_common/oil_cancommon.hpp"

#include "modules/directnm_common/attribute_reading.hpp"
#include "modules/directnm_common/cancommon_module.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_common {

// Checks the identifier window when a CANCOMMON object is built and later derives the shared view
// from the same attributes. The build and the view read through number_or_zero, which stays silent
// on a missing value, while the accessors for other modules go through required_number, which
// reports it. window_shift ties the two stages together, so the base tested in the build is the
// base the view publishes.
void oil_cancommon::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  const std::uint32_t source_id = number_or_zero("SOURCEID");
  const std::uint32_t id_base = number_or_zero("IDBASE");
  const std::uint32_t window_mask = number_or_zero("WINDOWMASK");
  // The mask covers identifier bits 8 to 10 and leaves bits 0 to 2 free.
  if ((window_mask & 0x700u) != 0x700u || (window_mask & 0x007u) != 0) {
    error("attribute `%1%' in %2% is invalid value `%3%'", "WINDOWMASK", name(), window_mask);
  }
  // The tests below are skipped with this option, so the view may then hold a base or source
  // number that was never held against the mask.
  if (run_of(*this).options().has_option("-directnm_cancom")) return;
  // The source number may use only bits the mask leaves free: with mask 0x7F0, 0x0F passes and
  // 0x10 is reported.
  if ((source_id & window_mask) != 0) {
    error("attribute `%1%' or `%2%' of `%3%' is illegal", "SOURCEID", "WINDOWMASK", name());
  }
  const std::uint32_t shifted_base = id_base << window_shift(window_mask);
  // The shifted base must lie wholly inside the mask: with mask 0x7F0 the shift is 4, so 0x40
  // becomes 0x400 and passes, while 0x80 becomes 0x800 and is reported.
  if ((shifted_base & ~window_mask) != 0) {
    error("attribute `%1%' or `%2%' of `%3%' is illegal", "IDBASE", "WINDOWMASK", name());
  }
}

std::string oil_cancommon::com_use_rcv_int() const { return get_attribute("COMUSERCVINT", "BOOLEAN"); }

std::uint32_t oil_cancommon::required_number(const std::string& name) const {
  const std::string text = get_attribute(name, "");
  if (!is_number_text(text))
    error(location_of(*this, name), "type of attribute `%1%.%2%' is not `%3%'", spec_name_of(*this), this->name(),
          "UINT32");
  return oil_cpu::object::to_uint32(text);
}

std::uint32_t oil_cancommon::number_or_zero(const std::string& name) const {
  return oil_cpu::object::to_uint32(value_or_empty(*this, name));
}

unsigned window_shift(std::uint32_t window_mask) {
  unsigned shift = 0;
  while (shift < 11 && (window_mask & (1u << shift)) == 0) ++shift;
  // The bound of 11 ends the loop for a mask with no bit set among bits 0 to 10, such as 0.
  return shift;
}

const oil_cancommon* first_cancommon(const oil_cpu& cpu) {
  for (const std::shared_ptr<oil_element>& child : cpu.children())
    if (const auto* found = object_of_type<const oil_cancommon>(child.get())) return found;
  return nullptr;
}

const oil_cancommon* last_cancommon(const oil_cpu& cpu) {
  const oil_cancommon* last = nullptr;
  // The walk does not stop at a match, so a later object replaces an earlier one; with a single
  // CANCOMMON the result equals first_cancommon.
  for (const std::shared_ptr<oil_element>& child : cpu.children())
    if (const auto* found = object_of_type<const oil_cancommon>(child.get())) last = found;
  return last;
}

const oil_cancommon& require_cancommon(const oil_cpu& cpu) {
  const oil_cancommon* found = first_cancommon(cpu);
  if (found == nullptr) error("no %1% object", "CANCOMMON");
  return *found;
}

void check_cancommon(oil_cpu& cpu) {
  const oil_cpu::element_list& objects = cpu.children();
  assign_ids(objects.cbegin(), objects.cend(), oil_cancommon::keyword, 0, 255);
  // Numbering has already run whatever the options; only the limit of one object depends on a CAN
  // module being selected.
  if (objects.empty() || !is_selected(cancommon_module, run_of(cpu).options())) return;
  bool seen = false;
  for (const std::shared_ptr<oil_element>& child : objects) {
    const auto* o = object_of_type<const oil_cancommon>(child.get());
    if (o == nullptr) continue;
    if (seen) error("too many %1% objects", spec_name_of(*o));
    seen = true;
  }
}

cancommon_view make_cancommon_view(const oil_cpu& cpu) {
  cancommon_view view;
  const oil_cancommon* common = first_cancommon(cpu);
  if (common == nullptr) return view;
  view.present = true;
  view.name = common->name();
  view.location = common->location();
  view.main_cycle = common->number_or_zero("MAINCYCLE");
  view.id_base = common->number_or_zero("IDBASE");
  view.source_id = common->number_or_zero("SOURCEID");
  view.window_mask = common->number_or_zero("WINDOWMASK");
  // Any text other than exactly "TRUE", including a missing value, reads as false without a
  // report.
  view.receive_interrupt = value_or_empty(*common, "COMUSERCVINT") == "TRUE";
  view.window_shift = window_shift(view.window_mask);
  view.nm_id_base = view.id_base << view.window_shift;
  // When the build's tests hold, base and source number share no bits, so the sum cannot carry:
  // 0x400 + 0x05 gives 0x405.
  view.node_nm_id = view.nm_id_base + view.source_id;
  return view;
}

void derive_cancommon_view(const oil_cpu& cpu, const run_context&, module_views& views) {
  views.make<cancommon_view>() = make_cancommon_view(cpu);
}

}  // namespace vorlane::osek::directnm_common
