// The CAN driver module's table: what it announces to the program (factory,
// catalog, option word, help line, implementation.oil writer, keywords) and
// what its factory contributes to the model.
#include "modules/directnm_candrv/candrv_registration.hpp"

#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"
#include "modules/directnm_candrv/oil_candrv.hpp"

namespace vorlane::osek::directnm_candrv {

const char* const candrv_help_line =
    "  -directnm_candrv      Use DirectNM compatible CANDRV (NON-OS) Module\n";

namespace {

/// The module's messages with their Japanese texts.
const message_pair candrv_pairs[] = {
    {candrv_help_line,
     "  -directnm_candrv     非OS DirectNM対応 CANDRVモジュールを使用します\n"},
    {"The combination of attribute values `CHANNEL,NUMTQ,CLOCK,PORT' of `%1%' is illegal",
     "%1%の属性値`CHANNEL,NUMTQ,CLOCK,PORT'の組み合わせが不正です"},
    {"When Use DirectNM, Specify `%1%' as attribute `%2%', please.",
     "DirectNMを使用する場合、属性`%2%'には`%1%'を指定してください"},
    {"When attribute `%1%'(%2%) is `%3%', Specify `%4%' as attribute`%5%'(%6%).",
     "属性`%1%'(%2%)が `%3%'のとき、属性`%5%'(%6%)には `%4%'を指定してください"},
    {"The attribute of `%1%'(%2%) and `%3%'(%4%) must be the same.",
     "属性`%1%'(%2%)と属性`%3%'(%4%)は一致していなければなりません"},
    {"RCVCANID `%1%' is not unique on CANDRV object",
     "CANDRVオブジェクトにおいて、RCVCANID `%1%'が重複しています"},
};

}  // namespace

const std::vector<const char*> candrv_options = {"-directnm_canmw", "-directnm_candrv"};

const char* candrv_message(const char* text, int language) {
  static const message_table table(candrv_pairs, sizeof candrv_pairs / sizeof candrv_pairs[0]);
  return table.lookup(text, language);
}

bool write_candrv_preamble(std::ostream& out, const option_array& options) {
  if (!options.has_any_option(candrv_options)) return false;
  out << "\t#include <impl_directnm_candrv.oil>\n";
  return true;
}

const module_contribution candrv_contribution{
    /* spec builders */ {build_candrv_spec},
    /* attribute-definition builders */ {},
    /* reference-definition builders */ {build_candrv_def},
    /* object builders */ {build_candrv_object},
    /* reference types */ {{"CANDRV_TYPE", &make_ref_param<oil_candrv::ref>}},
    /* checkers */ {{checker_rank::candrv, check_candrv_rcvcanid}},
    /* selecting options */ candrv_options,
};

const module_table candrv_module{
    /* factories */ {{"candrv", &create_candrv_factory}},
    /* catalog */ &candrv_message,
    /* option words */ "-directnm_candrv ",
    /* help line */ candrv_help_line,
    /* implementation.oil writer */ &write_candrv_preamble,
    /* object types */ {"CANDRV"},
    /* reference types */ {"CANDRV_TYPE"},
};

}  // namespace vorlane::osek::directnm_candrv
