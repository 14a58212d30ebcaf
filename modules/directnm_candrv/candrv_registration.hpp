// The CAN driver module's table: its factory creator, catalog, help line,
// implementation.oil writer, option word and keywords, and the model
// contributions of its factory.
#ifndef MODULES_DIRECTNM_CANDRV_CANDRV_REGISTRATION_HPP
#define MODULES_DIRECTNM_CANDRV_CANDRV_REGISTRATION_HPP

#include <memory>
#include <ostream>
#include <vector>

#include "vorlane/osek/module_registry.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_candrv {

/// The options that select the module: "-directnm_canmw" or "-directnm_candrv". Its references must
/// resolve and its files are written when one of them is given.
extern const std::vector<const char*> candrv_options;

/// The module catalog: the Japanese text of one of the module's messages,
/// or `text` itself when it is not one of them.
const char* candrv_message(const char* text, int language);

/// The usage line of "-directnm_candrv".
extern const char* const candrv_help_line;

/// Writes the include line of "impl_directnm_candrv.oil" when
/// "-directnm_canmw" or "-directnm_candrv" is given; true when it wrote it.
bool write_candrv_preamble(std::ostream& out, const option_array& options);

/// The module's table ("candrv"), for the program's module list.
extern const module_table candrv_module;

/// What the "candrv" factory contributes: CANDRV, CANDRV_TYPE, the
/// numbering checker; selected by candrv_options.
extern const module_contribution candrv_contribution;

/// Makes the module factory `osek_candrv_factory` for the main factory.
std::shared_ptr<osek_sub_factory> create_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main);

}  // namespace vorlane::osek::directnm_candrv

#endif
