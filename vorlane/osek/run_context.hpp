// The run context: what the program sets up for one run and hands down to
// the model, the checks, the views and the files — the command line, the
// modules, the model builders and the texts that the generated files show.
// Model code reaches it through the data root of the element it works on;
// nothing of a run is kept process-wide (the reporter keeps the language
// and the catalogs it prints with).
#ifndef VORLANE_OSEK_RUN_CONTEXT_HPP
#define VORLANE_OSEK_RUN_CONTEXT_HPP

#include <memory>
#include <string>
#include <vector>

#include "vorlane/cmdline.hpp"

namespace vorlane::osek {

class oil_element;
class osek_dravel_factory;
class module_set;

/// One run's settings and services.
struct run_context {
  std::shared_ptr<const option_array> options_;   ///< the parsed command line
  const module_set* modules_ = nullptr;           ///< the program's modules
  std::shared_ptr<osek_dravel_factory> factory_;  ///< the model builders of the modules
  std::string command_line_;                      ///< the command-line text generated files show

  /// The parsed command line (an empty one when none was set).
  const option_array& options() const;
  /// The model builders, which must be set.
  osek_dravel_factory& factory() const;
  /// The modules, which must be set.
  const module_set& modules() const;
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
