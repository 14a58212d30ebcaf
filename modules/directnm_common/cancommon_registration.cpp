// Start-up registration of the CAN common module.
#include "modules/directnm_common/cancommon_registration.hpp"

#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"

namespace vorlane::osek::directnm_common {

namespace {

/// The module's message with its Japanese text.
const message_pair cancommon_pairs[] = {
    {"attribute `%1%' in %2% and `%3%' in %4% are `%5%'",
     "属性`%1%'(%2%) と`%3%'(%4%) が共に`%5%'です"},
};

/// Option -> CANCOMMON definition file, in the order of preference.
struct preamble_choice {
  const char* option_;
  const char* file_;
};
const preamble_choice preamble_choices[] = {
    {"-directnm_canmw", "impl_directnm_cancommon.oil"},
    {"-directnm_cancom", "impl_directnm_cancom_cancommon.oil"},
    {"-directnm_cannm", "impl_directnm_cannm_cancommon.oil"},
    {"-directnm_candrv", "impl_directnm_candrv_cancommon.oil"},
};

}  // namespace

const std::vector<const char*> cancommon_options = {"-directnm_canmw", "-directnm_cancom", "-directnm_cannm", "-directnm_candrv"};

const char* cancommon_message(const char* text, int language) {
  static const message_table table(cancommon_pairs, sizeof cancommon_pairs / sizeof cancommon_pairs[0]);
  return table.lookup(text, language);
}

bool write_cancommon_preamble(std::ostream& out, const option_array& options) {
  for (const preamble_choice& choice : preamble_choices) {
    if (options.has_option(choice.option_)) {
      out << "\t#include <" << choice.file_ << ">\n";
      return true;
    }
  }
  return false;
}

void register_cancommon_module(module_registry& registry) {
  registry.factories_["can_common"] = &create_cancommon_factory;
  registry.translators_.push_back(&cancommon_message);
  registry.preamble_writers_.push_back(&write_cancommon_preamble);
  registry.object_types_.push_back("CANCOMMON");
  registry.reference_types_.push_back("CANCOMMON_TYPE");
}

}  // namespace vorlane::osek::directnm_common
