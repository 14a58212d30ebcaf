// The CAN common module's table: what it announces to the program (factory,
// catalog, implementation.oil writer, keywords) and what its factory
// contributes to the model.
#include "modules/directnm_common/cancommon_registration.hpp"

#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"
#include "modules/directnm_common/oil_cancommon.hpp"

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

const module_contribution cancommon_contribution{
    /* spec builders */ {build_cancommon_spec},
    /* attribute-definition builders */ {},
    /* reference-definition builders */ {build_cancommon_def},
    /* object builders */ {build_cancommon_object},
    /* reference types */ {{"CANCOMMON_TYPE", &make_ref_param<oil_cancommon::ref>}},
    /* checkers */ {{checker_rank::cancommon, check_cancommon}},
    /* selecting options */ cancommon_options,
};

const module_table cancommon_module{
    /* factories */ {{"can_common", &create_cancommon_factory}},
    /* catalog */ &cancommon_message,
    /* option words */ "",
    /* help line */ nullptr,
    /* implementation.oil writer */ &write_cancommon_preamble,
    /* object types */ {"CANCOMMON"},
    /* reference types */ {"CANCOMMON_TYPE"},
};

}  // namespace vorlane::osek::directnm_common
