// Start-up registration of the CAN COM module: its two factories ("can_com"
// and "can_api"), catalog, help lines, implementation.oil writer, option
// words and keywords.
#ifndef MODULES_DIRECTNM_COM_CANCOM_REGISTRATION_HPP
#define MODULES_DIRECTNM_COM_CANCOM_REGISTRATION_HPP

#include <memory>
#include <ostream>
#include <vector>

#include "vorlane/osek/module_registry.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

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

/// The module's table ("can_com" and "can_api"), for the program's module list.
extern const module_table cancom_module;

/// What the "can_com" factory contributes: CANCOM, the four reference
/// types, the CANCOM numbering; selected by cancom_options.
extern const module_contribution cancom_contribution;
/// What the "can_api" factory contributes: MESSAGE, IPDU, NETWORKMESSAGE,
/// the four reference types, the IPDU, MESSAGE and NETWORKMESSAGE checkers;
/// selected by cancom_options.
extern const module_contribution cancom_api_contribution;

/// Makes the module factory `osek_can_com_factory` for the main factory.
std::shared_ptr<osek_sub_factory> create_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main);
/// Makes the module factory `osek_can_com_api_factory` for the main factory.
std::shared_ptr<osek_sub_factory> create_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main);

}  // namespace vorlane::osek::directnm_com

#endif
