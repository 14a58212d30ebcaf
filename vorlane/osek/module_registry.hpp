// The module registry and the table through which one middleware module
// announces itself: its factory creators, catalog, option words, help line,
// implementation.oil writer and keywords. The program fills the registry
// from its one ordered module list before the run.
#ifndef VORLANE_OSEK_MODULE_REGISTRY_HPP
#define VORLANE_OSEK_MODULE_REGISTRY_HPP

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorlane/cmdline.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

class osek_dravel_factory;
class osek_sub_factory;

/// Makes a module factory for the main factory.
using creator = std::shared_ptr<osek_sub_factory> (*)(const std::shared_ptr<osek_dravel_factory>& main);

/// One registered module factory: its name and its creator.
struct factory_entry {
  const char* name_;  ///< registered name ("candrv", "can_com", ...)
  creator create_;    ///< makes the module factory
};

/// What one module announces, declared in the module's registration file.
struct module_table {
  std::vector<factory_entry> factories_;      ///< the module's factories (one or more)
  catalog_function catalog_;                  ///< the module catalog, or null
  const char* option_words_;                  ///< option words, each followed by a space ("" for none)
  const char* help_line_;                     ///< usage line(s), or null
  preamble_writer preamble_writer_;           ///< implementation.oil lines, or null
  std::vector<const char*> object_types_;     ///< object-type keywords for the lexer
  std::vector<const char*> reference_types_;  ///< reference-type keywords for the lexer
};

/// The registry: the module tables merged in registration order. The
/// command-line part (option words, help lines, preamble writers) is what
/// the command-line parser is handed.
struct module_registry : command_line_modules {
  std::map<std::string, creator> factories_;  ///< module name -> creator (ascending names)
  std::vector<catalog_function> translators_; ///< module catalogs, registration order
  std::vector<std::string> object_types_;     ///< object-type keywords
  std::vector<std::string> reference_types_;  ///< reference-type keywords
};

/// Adds one module's table to `registry`, after the modules added before.
void add_module(module_registry& registry, const module_table& table);

/// The process-wide registry that the lexer classifies module keywords
/// with; the program fills it once from its module list.
module_registry& registry();

}  // namespace vorlane::osek

#endif
