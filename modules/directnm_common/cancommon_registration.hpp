// Start-up registration of the CAN common module: its catalog,
// implementation.oil writer, keywords and factory creator (no option word,
// no help line).
#ifndef MODULES_DIRECTNM_COMMON_CANCOMMON_REGISTRATION_HPP
#define MODULES_DIRECTNM_COMMON_CANCOMMON_REGISTRATION_HPP

#include <memory>
#include <ostream>
#include <vector>

#include "vorlane/osek/module_registry.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_common {

/// The options that select the module: any of "-directnm_canmw", "-directnm_cancom", "-directnm_cannm", "-directnm_candrv". Its references must
/// resolve and its files are written when one of them is given.
extern const std::vector<const char*> cancommon_options;

/// The module catalog: the Japanese text of the module's message, or `text`
/// itself when it is not that message.
const char* cancommon_message(const char* text, int language);

/// Writes the include line of the CANCOMMON definition file chosen by the
/// first present option of "-directnm_canmw", "-directnm_cancom",
/// "-directnm_cannm", "-directnm_candrv"; true when it wrote one.
bool write_cancommon_preamble(std::ostream& out, const option_array& options);

/// The module's table ("can_common"), for the program's module list.
extern const module_table cancommon_module;

/// What the "can_common" factory contributes: CANCOMMON, CANCOMMON_TYPE,
/// the numbering checker; selected by cancommon_options. It writes no file.
extern const module_contribution cancommon_contribution;

/// Makes the module factory `osek_can_common_factory` for the main factory.
std::shared_ptr<osek_sub_factory> create_cancommon_factory(const std::shared_ptr<osek_dravel_factory>& main);

}  // namespace vorlane::osek::directnm_common

#endif
