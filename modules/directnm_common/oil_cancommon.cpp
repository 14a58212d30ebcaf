// The CAN common module's object classes, the identifier window checks,
// the shared-settings accessors, builders, checker and factory.
#include "modules/directnm_common/oil_cancommon.hpp"

#include "modules/directnm_common/attribute_reading.hpp"
#include "modules/directnm_common/cancommon_registration.hpp"
#include "modules/directnm_common/object_cast.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_common {

void oil_cancommon::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  const std::uint32_t source_id = number_or_zero("SOURCEID");
  const std::uint32_t id_base = number_or_zero("IDBASE");
  const std::uint32_t window_mask = number_or_zero("WINDOWMASK");
  // The mask covers identifier bits 8 to 10 and leaves bits 0 to 2 free.
  if ((window_mask & 0x700u) != 0x700u || (window_mask & 0x007u) != 0) {
    error("attribute `%1%' in %2% is invalid value `%3%'", "WINDOWMASK", name(), window_mask);
  }
  if (run_of(*this).options().has_option("-directnm_cancom")) return;
  if ((source_id & window_mask) != 0) {
    error("attribute `%1%' or `%2%' of `%3%' is illegal", "SOURCEID", "WINDOWMASK", name());
  }
  const std::uint32_t shifted_base = id_base << window_shift(window_mask);
  if ((shifted_base & ~window_mask) != 0) {
    error("attribute `%1%' or `%2%' of `%3%' is illegal", "IDBASE", "WINDOWMASK", name());
  }
}

std::shared_ptr<kernel_cfg::initial_block> oil_cancommon::make_initial_block() {
  if (!block_) block_ = new_initial_block();
  return block_;
}

std::shared_ptr<kernel_id::id_number> oil_cancommon::make_id_number() {
  if (!record_) record_ = new_id_number();
  return record_;
}

std::shared_ptr<oil_cancommon::inib> oil_cancommon::new_initial_block() {
  auto block = std::make_shared<inib>();
  block->set_index(id());
  block->set("name", name());
  return block;
}

std::shared_ptr<oil_cancommon::idb> oil_cancommon::new_id_number() {
  auto entry = std::make_shared<idb>();
  entry->set(name(), id());
  return entry;
}

std::string oil_cancommon::com_use_rcv_int() const { return read_boolean(*this, "COMUSERCVINT"); }

std::uint32_t oil_cancommon::nm_id_base() const {
  const std::uint32_t base = id_base();
  return base << window_shift(window_mask());
}

std::uint32_t oil_cancommon::required_number(const std::string& name) const {
  const std::string text = get_attribute(name, "");
  if (!is_number_text(text)) {
    const std::optional<oil_cpu::parameter_value> p = parameter_at(*this, name, 0);
    error(p ? p->location() : context(), "type of attribute `%1%.%2%' is not `%3%'", spec_name_of(*this),
          this->name(), "UINT32");
  }
  return oil_cpu::object::to_uint32(text);
}

std::uint32_t oil_cancommon::number_or_zero(const std::string& name) const {
  return oil_cpu::object::to_uint32(value_or_empty(*this, name));
}

unsigned window_shift(std::uint32_t window_mask) {
  unsigned shift = 0;
  while (shift < 11 && (window_mask & (1u << shift)) == 0) ++shift;
  return shift;
}

std::shared_ptr<oil_cancommon> first_cancommon(const oil_cpu& cpu) {
  for (const std::shared_ptr<oil_element>& child : cpu.children()) {
    if (auto found = object_cast<oil_cancommon>(child)) return found;
  }
  return nullptr;
}

std::shared_ptr<oil_cancommon> last_cancommon(const oil_cpu& cpu) {
  std::shared_ptr<oil_cancommon> last;
  for (const std::shared_ptr<oil_element>& child : cpu.children()) {
    if (auto found = object_cast<oil_cancommon>(child)) last = found;
  }
  return last;
}

const oil_cancommon& require_cancommon(const oil_element& element) {
  const oil_cpu* cpu = oil_cpu::cpu_of(&element);
  const std::shared_ptr<oil_cancommon> found = cpu ? first_cancommon(*cpu) : nullptr;
  if (!found) error("no %1% object", "CANCOMMON");
  return *found;
}

std::string oil_cancommon::def::type_name() const { return "CANCOMMON_TYPE"; }

bool oil_cancommon::ref::must_resolve() const { return any_option(*this, cancommon_options); }

std::shared_ptr<oil_element> build_cancommon_spec(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancommon::spec>(array, "CANCOMMON");
}

std::shared_ptr<oil_element> build_cancommon_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancommon::def>(array, "CANCOMMON_TYPE");
}

std::shared_ptr<oil_element> build_cancommon_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_cancommon>(array, "CANCOMMON");
}

void check_cancommon(element_iterator first, element_iterator last) {
  assign_ids<oil_cancommon>(first, last, 0, 255);
  if (first == last || !any_option(**first, cancommon_options)) return;
  bool seen = false;
  for (element_iterator it = first; it != last; ++it) {
    const auto* o = object_cast<const oil_cancommon>(it->get());
    if (o == nullptr) continue;
    if (seen) error("too many %1% objects", spec_name_of(*o));
    seen = true;
  }
}

osek_can_common_factory::osek_can_common_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main, cancommon_contribution) {}

std::shared_ptr<osek_sub_factory> create_cancommon_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_common_factory>(main);
}

}  // namespace vorlane::osek::directnm_common
