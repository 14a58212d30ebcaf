// The CAN COM module's table: what it announces to the program (its two
// factories, catalog, option words, help lines, implementation.oil writer,
// keywords) and what each factory contributes to the model.
#include "modules/directnm_com/cancom_registration.hpp"

#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"
#include "modules/directnm_com/oil_cancom.hpp"
#include "modules/directnm_com/oil_ipdu.hpp"
#include "modules/directnm_com/oil_message.hpp"
#include "modules/directnm_com/oil_networkmessage.hpp"

namespace vorlane::osek::directnm_com {

const char* const cancom_help_lines =
    "  -directnm_canmw       Use DirectNM compatible CAN MW (NON-OS) Module\n"
    "  -directnm_cancom      Use DirectNM compatible CANCOM (NON-OS) Module\n";

namespace {

/// The module's one message with its Japanese text.
const message_pair cancom_pairs[] = {
    {cancom_help_lines,
     "  -directnm_canmw         非OS DirectNM対応 CAN MWモジュールを使用します\n"
     "  -directnm_cancom        非OS DirectNM対応 CANCOMモジュールを使用します\n"},
};

}  // namespace

const std::vector<const char*> cancom_options = {"-directnm_canmw", "-directnm_cancom"};

/// The module's four reference types; both factories create any of them.
const std::vector<reference_type_entry> com_reference_types{
    {"CANCOM_TYPE", &make_ref_param<oil_cancom::ref>},
    {"IPDU_TYPE", &make_ref_param<oil_ipdu::ref>},
    {"MESSAGE_TYPE", &make_ref_param<oil_message::ref>},
    {"NETWORKMESSAGE_TYPE", &make_ref_param<oil_networkmessage::ref>},
};

const char* cancom_message(const char* text, int language) {
  static const message_table table(cancom_pairs, sizeof cancom_pairs / sizeof cancom_pairs[0]);
  return table.lookup(text, language);
}

bool write_cancom_preamble(std::ostream& out, const option_array& options) {
  if (!options.has_any_option(cancom_options)) return false;
  out << "\t#include <impl_directnm_cancom.oil>\n";
  return true;
}

const module_contribution cancom_contribution{
    /* spec builders */ {build_cancom_spec},
    /* attribute-definition builders */ {},
    /* reference-definition builders */ {build_cancom_def},
    /* object builders */ {build_cancom_object},
    /* reference types */ com_reference_types,
    /* checkers */ {{checker_rank::cancom, check_cancom}},
    /* selecting options */ cancom_options,
};

const module_contribution cancom_api_contribution{
    /* spec builders */ {build_message_spec, build_ipdu_spec, build_networkmessage_spec},
    /* attribute-definition builders */ {},
    /* reference-definition builders */ {build_message_def, build_ipdu_def, build_networkmessage_def},
    /* object builders */ {build_message_object, build_ipdu_object, build_networkmessage_object},
    /* reference types */ com_reference_types,
    // The core runs them in rank order: IPDU identifiers and numbering,
    // then the MESSAGE and NETWORKMESSAGE numbering.
    /* checkers */
    {{checker_rank::message, check_message},
     {checker_rank::ipdu, check_ipdus},
     {checker_rank::networkmessage, check_networkmessage}},
    /* selecting options */ cancom_options,
};

const module_table cancom_module{
    /* factories */ {{"can_com", &create_can_com_factory}, {"can_api", &create_can_com_api_factory}},
    /* catalog */ &cancom_message,
    /* option words */ "-directnm_canmw -directnm_cancom ",
    /* help lines */ cancom_help_lines,
    /* implementation.oil writer */ &write_cancom_preamble,
    /* object types */ {"CANCOM", "IPDU", "MESSAGE", "NETWORKMESSAGE"},
    /* reference types */ {"CANCOM_TYPE", "IPDU_TYPE", "MESSAGE_TYPE", "NETWORKMESSAGE_TYPE"},
};

}  // namespace vorlane::osek::directnm_com
