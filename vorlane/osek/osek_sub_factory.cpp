// The base of the module factories: the file-name helper and the generator
// shortcuts shared by every module.
#include "vorlane/osek/osek_sub_factory.hpp"

#include "vorlane/osek/osek_dravel_factory.hpp"

namespace vorlane::osek {

osek_sub_factory::osek_sub_factory(const std::shared_ptr<osek_dravel_factory>& main)
    : factory(main ? main->options_handle() : nullptr, main ? main->version() : std::string()), main_(main) {}

osek_sub_factory::~osek_sub_factory() = default;

std::string osek_sub_factory::module_file_name(const std::string& option_name, const std::string& default_name) const {
  std::string value;
  if (options().option_value(option_name, value) && !value.empty()) return output_path(value);
  return output_path(default_name);
}

std::shared_ptr<osek_kernel_id_base> osek_sub_factory::make_def() { return create_def(id_file_name()); }

std::shared_ptr<osek_kernel_cfg_base> osek_sub_factory::make_table_cfg() {
  const std::string cfg_file = cfg_file_name();
  return create_table_cfg(cfg_file, id_file_name());
}

bool osek_sub_factory::selected_by(const std::vector<const char*>& names, std::string& value) const {
  for (const char* name : names) {
    if (options().has_option(name)) {
      options().option_value(name, value);
      return true;
    }
  }
  return false;
}

bool any_option(const std::vector<const char*>& names) { return main_factory()->options().has_any_option(names); }

}  // namespace vorlane::osek
