// The CAN NM module's value: its option word, usage line, messages,
// implementation.oil line, the CANNM object type, its check and its file.
#include "modules/directnm_nm/cannm_module.hpp"

#include <ostream>

#include "modules/directnm_nm/oil_cannm.hpp"
#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"

namespace vorlane::osek::directnm_nm {

namespace {

const char* const cannm_usage_line = "  -directnm_cannm      Use DirectNM compatible CANNM (NON-OS) Module\n";

/// The module's messages with their Japanese texts.
const message_pair cannm_pairs[] = {
    {cannm_usage_line,
     "  -directnm_cannm     非OS DirectNM対応 CANNMモジュールを使用します\n"},
    {"attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'",
     "`%3%'(%2%)の属性値`%1%'は`%4%'の倍数でなければなりません"},
};

const char* cannm_message(const char* text, int language) {
  static const message_table table(cannm_pairs, sizeof cannm_pairs / sizeof cannm_pairs[0]);
  return table.lookup(text, language);
}

bool write_cannm_preamble(std::ostream& out, const option_array& options) {
  if (!is_selected(cannm_module, options)) return false;
  out << "\t#include <impl_directnm_cannm.oil>\n";
  return true;
}

}  // namespace

const module cannm_module{
    /* name */ "CAN NM",
    /* option words */ {"-directnm_cannm"},
    /* usage lines */ {cannm_usage_line},
    /* implementation.oil */ &write_cannm_preamble,
    /* catalog */ &cannm_message,
    /* selected by */ {"-directnm_canmw", "-directnm_cannm"},
    /* object types */ {object_type_of<oil_cannm, check_cannm_object>()},
    /* checks */ {check_cannm},
    /* view */ nullptr,
    /* before the files */ nullptr,
    /* files */ {{"can_nm_def.h", true, check_one_cannm, compose_can_nm_def, list_can_nm_def_names}},
};

}  // namespace vorlane::osek::directnm_nm
