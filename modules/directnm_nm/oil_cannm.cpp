// The CAN NM module's object classes, builders, checker and factory.
#include "modules/directnm_nm/oil_cannm.hpp"

#include "modules/directnm_common/oil_cancommon.hpp"
#include "modules/directnm_nm/cannm_defines.hpp"
#include "modules/directnm_nm/cannm_registration.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek::directnm_nm {

std::string oil_cannm::def::type_name() const { return "CANNM_TYPE"; }

// Uses the same cannm_options as the preamble writer and the module contribution, so a reference
// is demanded under the options that select the module.
bool oil_cannm::ref::must_resolve() const { return any_option(*this, cannm_options); }

void oil_cannm::build(const syntax::tree_array& clause) {
  oil_cpu::object::build(clause);
  static const struct {
    const char* name;
    std::uint32_t oil_cannm::*field;
  } attributes[] = {{"NODENUM", &oil_cannm::nodenum_},         {"TTYP", &oil_cannm::ttyp_},
                    {"TMAX", &oil_cannm::tmax_},               {"TERROR", &oil_cannm::terror_},
                    {"TWAITBUSSLEEP", &oil_cannm::twaitbussleep_}, {"NMRXLIMIT", &oil_cannm::nmrxlimit_},
                    {"NMTXLIMIT", &oil_cannm::nmtxlimit_},     {"NMNUMSNDQUE", &oil_cannm::nmnumsndque_},
                    {"NMNUMRCVQUE", &oil_cannm::nmnumrcvque_}, {"DLC", &oil_cannm::dlc_}};
  // The member pointers let one loop fill all ten fields. A further setting needs a row here and
  // also a copy in make_cannm_numbers, or it never reaches the header record.
  for (const auto& attribute : attributes) this->*attribute.field = get_uint32(attribute.name);
}

std::shared_ptr<kernel_cfg::initial_block> oil_cannm::make_initial_block() {
  if (!block_) block_ = new_initial_block();
  return block_;
}

std::shared_ptr<kernel_id::id_number> oil_cannm::make_id_number() {
  // The record is a snapshot: name, number, settings and CAN common values are read on the first
  // call, and later changes to the object do not reach it.
  if (!record_) record_ = new_id_number();
  return record_;
}

std::shared_ptr<oil_cannm::inib> oil_cannm::new_initial_block() {
  auto block = std::make_shared<inib>();
  block->set_index(id());
  block->set("name", name());
  return block;
}

std::shared_ptr<oil_cannm::idb> oil_cannm::new_id_number() {
  auto record = std::make_shared<idb>();
  record->set(name(), id());
  record->numbers_ = make_cannm_numbers(*this);
  return record;
}

cannm_numbers make_cannm_numbers(const oil_cannm& nm) {
  cannm_numbers n;
  n.nodenum = nm.nodenum();
  n.ttyp = nm.ttyp();
  n.tmax = nm.tmax();
  n.terror = nm.terror();
  n.twaitbussleep = nm.twaitbussleep();
  n.nmrxlimit = nm.nmrxlimit();
  n.nmtxlimit = nm.nmtxlimit();
  n.nmnumsndque = nm.nmnumsndque();
  n.nmnumrcvque = nm.nmnumrcvque();
  n.dlc = nm.dlc();
  const directnm_common::oil_cancommon& common = directnm_common::require_cancommon(nm);
  n.maincycle = common.main_cycle();
  // Named locals fix the order in which the common attributes are read, and so which missing one
  // is reported first. Calls placed directly in the argument list below would run in an
  // unspecified order.
  const std::uint32_t idbase = common.id_base();
  const std::uint32_t sourceid = common.source_id();
  n.windowmask = common.window_mask();
  // With WINDOWMASK 0x7E0 the window shift is 5, so IDBASE 3 gives 0x60 and SOURCEID 5 makes it
  // 0x65.
  n.can_id = node_nm_identifier(idbase, sourceid, n.windowmask);
  // The timers are divided by the main cycle.
  if (n.maincycle == 0) error("attribute `%1%' in %2% is invalid value `%3%'", "MAINCYCLE", common.name(), "0");
  // Has to follow the test for 0, since the main cycle is the divisor. With a main cycle of 10, a
  // TMAX of 260 passes, while 265 leaves 5 and is reported.
  check_cannm_timers(n, nm.name());
  return n;
}

std::shared_ptr<oil_element> build_cannm_spec(const syntax::tree_array& array) {
  // The keyword is the same as in build_cannm_object. The two builders sit in separate lists of
  // cannm_contribution, which keeps declaration and object apart.
  return create_if_keyword<oil_cannm::spec>(array, "CANNM");
}

std::shared_ptr<oil_element> build_cannm_def(const syntax::tree_array& array) {
  return create_if_keyword<oil_cannm::def>(array, "CANNM_TYPE");
}

std::shared_ptr<oil_element> build_cannm_object(const syntax::tree_array& array) {
  return create_if_keyword<oil_cannm>(array, "CANNM");
}

void check_cannm(element_iterator first, element_iterator last) {
  // Both records take their number from id() when they are first made, so the numbering has to run
  // before make_initial_block and make_id_number.
  assign_ids<oil_cannm>(first, last, 0, 255);
}

osek_can_nm_factory::osek_can_nm_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main, cannm_contribution) {}

std::string osek_can_nm_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_nm_def.h"); }

std::shared_ptr<osek_kernel_id_base> osek_can_nm_factory::create_def(const std::string& id_file) {
  return std::make_shared<osek_can_nm_def>(id_file);
}

std::shared_ptr<const id_writer_list> osek_can_nm_factory::id_writers() {
  // Built once and shared by all callers; the list is const, so no caller can change it for
  // another.
  static const auto list = std::make_shared<const id_writer_list>(id_writer_list{write_cannm_defines});
  return list;
}

void osek_can_nm_factory::generate(const std::shared_ptr<oil_data>& data, const std::string&) {
  // The string argument is ignored; only this factory and the model are passed on.
  generate_module_files(*this, *data);
}

std::shared_ptr<osek_sub_factory> create_cannm_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_nm_factory>(main);
}

}  // namespace vorlane::osek::directnm_nm
