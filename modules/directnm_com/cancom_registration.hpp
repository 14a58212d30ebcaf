// Start-up registration of the CAN COM module: its two factories ("can_com"
// and "can_api"), catalog, help lines, implementation.oil writer, option
// words and keywords.
#ifndef MODULES_DIRECTNM_COM_CANCOM_REGISTRATION_HPP
#define MODULES_DIRECTNM_COM_CANCOM_REGISTRATION_HPP

#include <memory>
#include <ostream>
#include <vector>

#include "vorlane/module_registry.hpp"

namespace vorlane::osek::directnm_com {

/// The options that select the module: "-directnm_canmw" or "-directnm_cancom". Its references must
/// resolve and its files are written when one of them is given.
extern const std::vector<const char*> cancom_options;

/// The module catalog: the Japanese form of the module's help text, or
/// `text` itself for any other text.
const char* cancom_message(const char* text, int language);

/// The two usage lines of "-directnm_canmw" and "-directnm_cancom", one entry.
extern const char* const cancom_help_lines;

/// Writes the include line of "impl_directnm_cancom.oil" when
/// "-directnm_canmw" or "-directnm_cancom" is given; true when it wrote it.
bool write_cancom_preamble(std::ostream& out, const option_array& options);

/// Adds the module's record ("can_com" and "can_api") to the registry.
void register_cancom_module(module_registry& registry);

/// Makes the module factory `osek_can_com_factory` for the main factory.
std::shared_ptr<osek_sub_factory> create_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main);
/// Makes the module factory `osek_can_com_api_factory` for the main factory.
std::shared_ptr<osek_sub_factory> create_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main);

}  // namespace vorlane::osek::directnm_com

#endif
