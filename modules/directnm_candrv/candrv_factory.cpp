// The CAN driver module factory: its contributions to the OIL model, its
// generators and writers, and the generation of its two files.
#include "modules/directnm_candrv/candrv_files.hpp"
#include "modules/directnm_candrv/candrv_registration.hpp"
#include "modules/directnm_candrv/oil_candrv.hpp"
#include "modules/directnm_common/object_cast.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_candrv {

osek_candrv_factory::osek_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main, candrv_contribution) {}

// The file name is looked up under the middleware's option word, not this module's own
// `-directnm_candrv`; cfg_file_name() uses the same word.
std::string osek_candrv_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_drv_def.h"); }

std::string osek_candrv_factory::cfg_file_name() { return module_file_name("-directnm_canmw", "can_drv_table.c"); }

std::shared_ptr<osek_kernel_id_base> osek_candrv_factory::create_def(const std::string& id_file) {
  return std::make_shared<osek_candrv_def>(id_file);
}

std::shared_ptr<osek_kernel_cfg_base> osek_candrv_factory::create_table_cfg(const std::string& cfg_file,
                                                                           const std::string& id_file) {
  return std::make_shared<osek_candrv_table_cfg>(cfg_file, id_file);
}

// The list is built on the first call and then shared by all factories, so it must stay immutable.
// One writer is enough because write_candrv_tables prints all four tables in one pass.
std::shared_ptr<const cfg_writer_list> osek_candrv_factory::cfg_writers() {
  static const auto list = std::make_shared<const cfg_writer_list>(cfg_writer_list{write_candrv_tables});
  return list;
}

std::shared_ptr<const id_writer_list> osek_candrv_factory::id_writers() {
  static const auto list = std::make_shared<const id_writer_list>(id_writer_list{write_candrv_defines});
  return list;
}

// A model without a CPU skips the count and still goes on to generation.
void osek_candrv_factory::generate(const std::shared_ptr<oil_data>& data, const std::string&) {
  // The driver configures one controller: a second CANDRV object has no
  // slots left and is refused.
  if (const std::shared_ptr<oil_cpu> cpu = data->cpu()) {
    bool seen = false;
    // Two objects would make the output inconsistent: the defines come from the first record, the
    // scalar table entries from the last block. With polling and 11 identifiers each, they would
    // also fill slots 0 to 15 and leave no send rows.
    for (const std::shared_ptr<oil_element>& child : cpu->children()) {
      if (directnm_common::object_cast<const oil_candrv>(child.get()) == nullptr) continue;
      if (seen) error("too many %1% objects", "CANDRV");
      seen = true;
    }
  }
  // Zero CANDRV objects pass the count above; the writers report that case themselves.
  generate_module_files(*this, *data);
}

// The module table registers this function under "candrv".
std::shared_ptr<osek_sub_factory> create_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_candrv_factory>(main);
}

}  // namespace vorlane::osek::directnm_candrv
