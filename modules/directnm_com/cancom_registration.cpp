// Start-up registration of the CAN COM module.
#include "modules/directnm_com/cancom_registration.hpp"

#include "vorlane/catalog.hpp"
#include "vorlane/cmdline.hpp"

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

const char* cancom_message(const char* text, int language) {
  static const message_table table(cancom_pairs, sizeof cancom_pairs / sizeof cancom_pairs[0]);
  return table.lookup(text, language);
}

bool write_cancom_preamble(std::ostream& out, const option_array& options) {
  if (!options.has_any_option(cancom_options)) return false;
  out << "\t#include <impl_directnm_cancom.oil>\n";
  return true;
}

void register_cancom_module(module_registry& registry) {
  registry.factories_["can_com"] = &create_can_com_factory;
  registry.factories_["can_api"] = &create_can_com_api_factory;
  registry.translators_.push_back(&cancom_message);
  registry.option_names_ += "-directnm_canmw -directnm_cancom ";
  registry.help_lines_.push_back(cancom_help_lines);
  registry.preamble_writers_.push_back(&write_cancom_preamble);
  for (const char* keyword : {"CANCOM", "IPDU", "MESSAGE", "NETWORKMESSAGE"})
    registry.object_types_.push_back(keyword);
  for (const char* keyword : {"CANCOM_TYPE", "IPDU_TYPE", "MESSAGE_TYPE", "NETWORKMESSAGE_TYPE"})
    registry.reference_types_.push_back(keyword);
}

}  // namespace vorlane::osek::directnm_com
