// The CAN NM module's table: what it announces to the program (factory,
// catalog, option word, help line, implementation.oil writer, keywords) and
// what its factory contributes to the model.
#include "modules/directnm_nm/cannm_registration.hpp"

#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"
#include "modules/directnm_nm/oil_cannm.hpp"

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

const module_contribution cannm_contribution{
    /* spec builders */ {build_cannm_spec},
    /* attribute-definition builders */ {},
    /* reference-definition builders */ {build_cannm_def},
    /* object builders */ {build_cannm_object},
    /* reference types */ {{"CANNM_TYPE", &make_ref_param<oil_cannm::ref>}},
    /* checkers */ {{checker_rank::cannm, check_cannm}},
    /* selecting options */ cannm_options,
};

const module_table cannm_module{
    /* factories */ {{"can_nm", &create_cannm_factory}},
    /* catalog */ &cannm_message,
    /* option words (the last module: no trailing space) */ "-directnm_cannm",
    /* help line */ cannm_help_line,
    /* implementation.oil writer */ &write_cannm_preamble,
    /* object types */ {"CANNM"},
    /* reference types */ {"CANNM_TYPE"},
};

}  // namespace vorlane::osek::directnm_nm
