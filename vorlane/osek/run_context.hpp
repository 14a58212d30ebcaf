// The run context: what the driver sets up for one run and hands down to
// the model, the checkers and the generators — the command line, the
// language, the include settings, the module registry and the main factory.
// Model code reaches it through the data root of the element it works on.
#ifndef VORLANE_OSEK_RUN_CONTEXT_HPP
#define VORLANE_OSEK_RUN_CONTEXT_HPP

#include <memory>
#include <string>
#include <vector>

#include "vorlane/cmdline.hpp"

namespace vorlane::osek {

class oil_element;
class osek_dravel_factory;
struct module_registry;

/// One run's settings and services.
struct run_context {
  std::shared_ptr<option_array> options_;         ///< the parsed command line
  int language_ = 0;                              ///< 0 English, 1 Japanese
  std::vector<std::string> include_directories_;  ///< the -I directories, in order
  bool shift_jis_ = false;                        ///< -sjis
  const module_registry* registry_ = nullptr;     ///< the modules of the program
  std::shared_ptr<osek_dravel_factory> factory_;  ///< the main factory

  /// The parsed command line (an empty one when none was set).
  const option_array& options() const;
  /// The main factory, which must be set.
  osek_dravel_factory& factory() const;
};

/// The context of the run that built `element`: the one its data root was
/// given. Every element attached under a root with a context has one; an
/// element without is an internal fault.
const run_context& run_of(const oil_element& element);

/// True when any of `names` is on the command line of the run that built
/// `element`.
bool any_option(const oil_element& element, const std::vector<const char*>& names);

}  // namespace vorlane::osek

#endif
