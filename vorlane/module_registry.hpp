// The process-wide module registry: what each middleware module announces
// before the main flow (factory creators, catalogs, option words, help lines,
// preamble writers and keywords).
#ifndef VORLANE_MODULE_REGISTRY_HPP
#define VORLANE_MODULE_REGISTRY_HPP

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "vorlane/reporter.hpp"

namespace vorlane {

class option_array;
namespace osek {
class osek_dravel_factory;
class osek_sub_factory;
}  // namespace osek

struct module_registry {
  using creator = std::shared_ptr<osek::osek_sub_factory> (*)(const std::shared_ptr<osek::osek_dravel_factory>& main);
  using preamble_writer = bool (*)(std::ostream& out, const option_array& options);

  std::map<std::string, creator> factories_;        ///< module name -> creator
  std::vector<catalog_function> translators_;       ///< module catalogs, registration order
  std::string option_names_;                        ///< option words, each followed by a space
  std::vector<std::string> help_lines_;             ///< usage lines after the built-in text
  std::vector<preamble_writer> preamble_writers_;   ///< writers of implementation.oil lines
  std::vector<std::string> object_types_;           ///< object-type keywords
  std::vector<std::string> reference_types_;        ///< reference-type keywords
};

/// The registry, filled once by register_all_modules.
module_registry& registry();

/// Runs every module registration in the fixed order: CAN driver, CAN COM
/// (can_com and can_api), CAN common, CAN NM. Idempotent; called by main
/// before the run and by tests.
void register_all_modules();

}  // namespace vorlane

#endif
