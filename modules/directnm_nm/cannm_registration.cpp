// Start-up registration of the CAN NM module.
#include "modules/directnm_nm/cannm_registration.hpp"

#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"

namespace vorlane::osek::directnm_nm {

const char* const cannm_help_line =
    "  -directnm_cannm      Use DirectNM compatible CANNM (NON-OS) Module\n";

namespace {

/// The module's messages with their Japanese texts.
const message_pair cannm_pairs[] = {
    {cannm_help_line,
     "  -directnm_cannm     非OS DirectNM対応 CANNMモジュールを使用します\n"},
    {"attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'",
     "`%3%'(%2%)の属性値`%1%'は`%4%'の倍数でなければなりません"},
};

}  // namespace

const std::vector<const char*> cannm_options = {"-directnm_canmw", "-directnm_cannm"};

const char* cannm_message(const char* text, int language) {
  static const message_table table(cannm_pairs, sizeof cannm_pairs / sizeof cannm_pairs[0]);
  return table.lookup(text, language);
}

bool write_cannm_preamble(std::ostream& out, const option_array& options) {
  if (!options.has_any_option(cannm_options)) return false;
  out << "\t#include <impl_directnm_cannm.oil>\n";
  return true;
}

void register_cannm_module(module_registry& registry) {
  registry.factories_["can_nm"] = &create_cannm_factory;
  registry.translators_.push_back(&cannm_message);
  registry.option_names_ += "-directnm_cannm";
  registry.help_lines_.push_back(cannm_help_line);
  registry.preamble_writers_.push_back(&write_cannm_preamble);
  registry.object_types_.push_back("CANNM");
  registry.reference_types_.push_back("CANNM_TYPE");
}

}  // namespace vorlane::osek::directnm_nm
