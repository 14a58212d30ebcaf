// The CAN common module's value: its message, its implementation.oil line,
// its selecting options, the CANCOMMON object type, its check and its view.
#include "modules/directnm_common/cancommon_module.hpp"

#include <ostream>

#include "modules/directnm_common/oil_cancommon.hpp"
#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"

namespace vorlane::osek::directnm_common {

namespace {

/// The module's message with its Japanese text.
const message_pair cancommon_pairs[] = {
    {"attribute `%1%' in %2% and `%3%' in %4% are `%5%'",
     "属性`%1%'(%2%) と`%3%'(%4%) が共に`%5%'です"},
};

const char* cancommon_message(const char* text, int language) {
  static const message_table table(cancommon_pairs, sizeof cancommon_pairs / sizeof cancommon_pairs[0]);
  return table.lookup(text, language);
}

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

bool write_cancommon_preamble(std::ostream& out, const option_array& options) {
  for (const preamble_choice& choice : preamble_choices) {
    if (options.has_option(choice.option_)) {
      out << "\t#include <" << choice.file_ << ">\n";
      return true;
    }
  }
  return false;
}

}  // namespace

const module cancommon_module{
    /* name */ "CAN common settings",
    /* option words */ {},
    /* usage lines */ {},
    /* implementation.oil */ &write_cancommon_preamble,
    /* catalog */ &cancommon_message,
    /* selected by */ {"-directnm_canmw", "-directnm_cancom", "-directnm_cannm", "-directnm_candrv"},
    /* object types */ {object_type_of<oil_cancommon>()},
    /* checks */ {check_cancommon},
    /* view */ &derive_cancommon_view,
    /* before the files */ nullptr,
    /* files */ {},
};

}  // namespace vorlane::osek::directnm_common
