// The base of the module factories: the file-name helper and the generator
// shortcuts shared by every module.
#include "vorlane/osek/osek_sub_factory.hpp"

#include "vorlane/osek/osek_dravel_factory.hpp"

namespace vorlane::osek {

// Supplies a module's defaults: model contributions are read in place from a table the factory
// only points to, while file names stay empty and generators and writers null until a derived
// module overrides them. The non-virtual make_def and make_table_cfg call those virtual
// operations, so overriding a name or a creator changes what they build. With a null main, the
// base gets null options and an empty version.
osek_sub_factory::osek_sub_factory(const std::shared_ptr<osek_dravel_factory>& main,
                                   const module_contribution& contribution)
    : factory(main ? main->options_handle() : nullptr, main ? main->version() : std::string()),
      main_(main),
      contribution_(&contribution) {}

osek_sub_factory::~osek_sub_factory() = default;

// The function-local static is built on the first call and outlives it, as the pointer kept by the
// constructor needs.
const module_contribution& osek_sub_factory::no_contribution() {
  static const module_contribution none;
  return none;
}

std::string osek_sub_factory::id_file_name() { return std::string(); }

std::string osek_sub_factory::cfg_file_name() { return std::string(); }

std::shared_ptr<osek_kernel_id_base> osek_sub_factory::create_def(const std::string&) { return nullptr; }

std::shared_ptr<osek_kernel_cfg_base> osek_sub_factory::create_table_cfg(const std::string&, const std::string&) {
  return nullptr;
}

std::shared_ptr<const cfg_writer_list> osek_sub_factory::cfg_writers() { return nullptr; }

// Null means no body: the header generator's write_body tests the list before running it.
std::shared_ptr<const id_writer_list> osek_sub_factory::id_writers() { return nullptr; }

const builder_list& osek_sub_factory::spec_builders() { return contribution_->spec_builders_; }

const builder_list& osek_sub_factory::attr_def_builders() { return contribution_->attr_def_builders_; }

const builder_list& osek_sub_factory::ref_def_builders() { return contribution_->ref_def_builders_; }

const builder_list& osek_sub_factory::object_builders() { return contribution_->object_builders_; }

std::shared_ptr<oil_cpu::ref_param> osek_sub_factory::create_ref_param(const std::string& type_name) {
  for (const reference_type_entry& entry : contribution_->reference_types_) {
    if (type_name == entry.keyword_) return entry.create_();
  }
  return nullptr;
}

const checker_list& osek_sub_factory::checkers() { return contribution_->checkers_; }

std::shared_ptr<cfg_base> osek_sub_factory::create_extra_cfg(osek_kernel_cfg_base&) { return nullptr; }

bool osek_sub_factory::is_selected(std::string& value) {
  return selected_by(contribution_->selecting_options_, value);
}

void osek_sub_factory::generate(const std::shared_ptr<oil_data>&, const std::string&) {}

std::string osek_sub_factory::module_file_name(const std::string& option_name, const std::string& default_name) const {
  std::string value;
  // An option given with an empty value ends like an absent one: both fall back to the default
  // name.
  if (options().option_value(option_name, value) && !value.empty()) return output_path(value);
  return output_path(default_name);
}

std::shared_ptr<osek_kernel_id_base> osek_sub_factory::make_def() { return create_def(id_file_name()); }

std::shared_ptr<osek_kernel_cfg_base> osek_sub_factory::make_table_cfg() {
  // Fetching this name first fixes the order of the two virtual calls; as arguments of one call,
  // their order would be unspecified.
  const std::string cfg_file = cfg_file_name();
  return create_table_cfg(cfg_file, id_file_name());
}

bool osek_sub_factory::selected_by(const std::vector<const char*>& names, std::string& value) const {
  // List order decides, not command-line order: with names {a, b} and both given, value is asked
  // for a's text. When none is given, value keeps what it held.
  for (const char* name : names) {
    if (options().has_option(name)) {
      options().option_value(name, value);
      return true;
    }
  }
  return false;
}

}  // namespace vorlane::osek
