// Start-up registration of the CAN NM module: its catalog, help line,
// implementation.oil writer, option word, keywords and factory creator.
#ifndef MODULES_DIRECTNM_NM_CANNM_REGISTRATION_HPP
#define MODULES_DIRECTNM_NM_CANNM_REGISTRATION_HPP

#include <memory>
#include <ostream>
#include <vector>

#include "vorlane/osek/module_registry.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_nm {

/// The options that select the module: "-directnm_canmw" or "-directnm_cannm". Its references must
/// resolve and its files are written when one of them is given.
extern const std::vector<const char*> cannm_options;

/// The module catalog: the Japanese text of one of the module's messages,
/// or `text` itself when it is not one of them.
const char* cannm_message(const char* text, int language);

/// The usage line of "-directnm_cannm".
extern const char* const cannm_help_line;

/// Writes the include line of "impl_directnm_cannm.oil" when
/// "-directnm_canmw" or "-directnm_cannm" is given; true when it wrote it.
bool write_cannm_preamble(std::ostream& out, const option_array& options);

/// The module's table ("can_nm"), for the program's module list.
extern const module_table cannm_module;

/// What the "can_nm" factory contributes: CANNM, CANNM_TYPE, the numbering
/// checker; selected by cannm_options.
extern const module_contribution cannm_contribution;

/// Makes the module factory `osek_can_nm_factory` for the main factory.
std::shared_ptr<osek_sub_factory> create_cannm_factory(const std::shared_ptr<osek_dravel_factory>& main);

}  // namespace vorlane::osek::directnm_nm

#endif
