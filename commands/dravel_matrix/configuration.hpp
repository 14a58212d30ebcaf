// Reading a configuration the way dravel reads it, and the CAN matrix made
// from the checked model.
#ifndef COMMANDS_DRAVEL_MATRIX_CONFIGURATION_HPP
#define COMMANDS_DRAVEL_MATRIX_CONFIGURATION_HPP

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/dravel_matrix/can_matrix.hpp"

namespace vorlane::osek {
class oil_data;
class osek_dravel_factory;
struct run_context;
}  // namespace vorlane::osek

namespace vorlane::matrix {

/// A configuration read and checked as dravel reads and checks it.
struct loaded_configuration {
  std::shared_ptr<osek::run_context> run;               ///< the run's settings
  std::shared_ptr<osek::osek_dravel_factory> factory;   ///< the main factory with the module factories
  std::shared_ptr<osek::oil_data> data;                 ///< the checked model
  loaded_configuration();
  ~loaded_configuration();
  loaded_configuration(loaded_configuration&&) noexcept;
  loaded_configuration& operator=(loaded_configuration&&) noexcept;
};

/// Reads the configuration that dravel's command line `args` (the arguments
/// after the program name) names: the same options and implementation.oil,
/// preprocessing, model and checks, including the checks that the selected
/// modules make while they derive their files; no module file is written.
/// Every diagnostic is dravel's; an error ends the run through the reporter.
/// Nothing when the command line only asked for the usage text.
std::optional<loaded_configuration> load_configuration(const std::vector<std::string>& args);

/// The CAN matrix of the configuration's CPU.
can_matrix matrix_from_model(const loaded_configuration& configuration);

}  // namespace vorlane::matrix

#endif
