// Reading a configuration the way dravel reads it, and the CAN matrix made
// from the modules' views.
#ifndef COMMANDS_DRAVEL_MATRIX_CONFIGURATION_HPP
#define COMMANDS_DRAVEL_MATRIX_CONFIGURATION_HPP

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/dravel_matrix/can_matrix.hpp"
#include "program/run.hpp"

namespace vorlane::matrix {

/// A configuration read and checked as dravel reads and checks it.
struct loaded_configuration {
  std::unique_ptr<configuration_run> run;  ///< the run: options, model, views
  loaded_configuration();
  ~loaded_configuration();
  loaded_configuration(loaded_configuration&&) noexcept;
  loaded_configuration& operator=(loaded_configuration&&) noexcept;
};

/// Reads the configuration that dravel's command line `args` (the arguments
/// after the program name) names, through dravel's own phases: the same
/// options and implementation.oil, preprocessing, model, checks and views.
/// Nothing is written or made: implementation.oil is read from memory
/// where dravel would find the file it writes, and the -n directory only
/// gets dravel's checks. Every diagnostic is dravel's; an error ends
/// the run through the reporter (a syntax error with reporter::terminator
/// too). Nothing when the command line only asked for the usage text.
std::optional<loaded_configuration> load_configuration(const std::vector<std::string>& args);

/// The CAN matrix of the configuration's CPU.
can_matrix matrix_from_model(const loaded_configuration& configuration);

}  // namespace vorlane::matrix

#endif
