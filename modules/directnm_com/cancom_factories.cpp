// The two COM module factories: file names, generators, writer lists and
// the generation step.
#include "modules/directnm_com/cancom_factories.hpp"

#include "modules/directnm_com/can_com_api_files.hpp"
#include "modules/directnm_com/can_com_files.hpp"
#include "modules/directnm_com/cancom_registration.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/osek_output.hpp"

namespace vorlane::osek::directnm_com {

// ---- can_com ----

osek_can_com_factory::osek_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main, cancom_contribution) {}

// The first argument is the option word that module_file_name looks up, the second the default
// name. Only "-directnm_canmw" is looked up here, although "-directnm_cancom" selects the module
// as well.
std::string osek_can_com_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_com_def.h"); }

std::string osek_can_com_factory::cfg_file_name() { return module_file_name("-directnm_canmw", "can_com_table.c"); }

// Each call makes a new generator that the caller shares in owning; nothing is cached here, unlike
// the writer lists below.
std::shared_ptr<osek_kernel_id_base> osek_can_com_factory::create_def(const std::string& id_file) {
  return std::make_shared<osek_can_com_def>(id_file);
}

std::shared_ptr<osek_kernel_cfg_base> osek_can_com_factory::create_table_cfg(const std::string& cfg_file,
                                                                            const std::string& id_file) {
  return std::make_shared<osek_can_com_table_cfg>(cfg_file, id_file);
}

// The list is built on the first call and then shared by every later call and every instance of
// this factory. It is const because a change made through one caller would show up in all the
// others.
std::shared_ptr<const cfg_writer_list> osek_can_com_factory::cfg_writers() {
  // The order of the entries matters: the tables are the middle of three entries, and the empty
  // writers on both sides hold the first and last places.
  static const auto list =
      std::make_shared<const cfg_writer_list>(cfg_writer_list{write_nothing_cfg, write_cancom_tables, write_nothing_cfg});
  return list;
}

std::shared_ptr<const id_writer_list> osek_can_com_factory::id_writers() {
  static const auto list = std::make_shared<const id_writer_list>(id_writer_list{write_cancom_defines});
  return list;
}

// The option value is ignored, so the output does not depend on it here. `data` is dereferenced
// without a test and must not be null; passing `*this` lets the shared generation step reach the
// names, generators and writer lists overridden above.
void osek_can_com_factory::generate(const std::shared_ptr<oil_data>& data, const std::string&) {
  generate_module_files(*this, *data);
}

// ---- can_api ----

osek_can_com_api_factory::osek_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : osek_sub_factory(main, cancom_api_contribution) {}

std::string osek_can_com_api_factory::id_file_name() { return module_file_name("-directnm_canmw", "can_com_api.h"); }

std::string osek_can_com_api_factory::cfg_file_name() {
  // "-canmw_indirectnm" is no accepted option word, so the default name is
  // always the one used.
  return module_file_name("-canmw_indirectnm", "can_com_api.c");
}

std::shared_ptr<osek_kernel_id_base> osek_can_com_api_factory::create_def(const std::string& id_file) {
  return std::make_shared<osek_can_com_api_def>(id_file);
}

std::shared_ptr<osek_kernel_cfg_base> osek_can_com_api_factory::create_table_cfg(const std::string& cfg_file,
                                                                                const std::string& id_file) {
  return std::make_shared<osek_can_com_api_cfg>(cfg_file, id_file);
}

// Built once and shared like the lists of the "can_com" factory, but with a single writer and no
// empty places around it.
std::shared_ptr<const cfg_writer_list> osek_can_com_api_factory::cfg_writers() {
  static const auto list = std::make_shared<const cfg_writer_list>(cfg_writer_list{write_api_buffers});
  return list;
}

// Here the header has the three-entry list and the source the single one, the reverse of the
// "can_com" factory.
std::shared_ptr<const id_writer_list> osek_can_com_api_factory::id_writers() {
  static const auto list =
      std::make_shared<const id_writer_list>(id_writer_list{write_nothing_id, write_api_union, write_nothing_id});
  return list;
}

void osek_can_com_api_factory::generate(const std::shared_ptr<oil_data>& data, const std::string&) {
  generate_module_files(*this, *data);
}

// ---- creators ----

std::shared_ptr<osek_sub_factory> create_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  // The new factory hands `main` and cancom_contribution to its base class, which is how CANCOM
  // reaches the model.
  return std::make_shared<osek_can_com_factory>(main);
}

std::shared_ptr<osek_sub_factory> create_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main) {
  return std::make_shared<osek_can_com_api_factory>(main);
}

}  // namespace vorlane::osek::directnm_com
