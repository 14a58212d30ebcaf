// The command line of dravel-matrix: the subcommand, its own options, and
// dravel's options, which pass to dravel's command-line parser unchanged.
#ifndef COMMANDS_DRAVEL_MATRIX_MATRIX_COMMAND_HPP
#define COMMANDS_DRAVEL_MATRIX_MATRIX_COMMAND_HPP

#include <optional>
#include <string>
#include <vector>

namespace vorlane::matrix {

/// The name dravel-matrix prints in front of its diagnostics.
extern const char* const matrix_program_name;

/// A subcommand's own options, taken out of the arguments.
struct command_options {
  std::string command;              ///< dbc, import, check, html or access
  std::optional<std::string> output;  ///< -o FILE
  std::optional<std::string> dbc;     ///< --dbc FILE
  std::optional<std::string> node;    ///< --node NAME
  bool skip_unsupported = false;      ///< --skip-unsupported
  std::vector<std::string> rest;      ///< everything else, in order: dravel's options and the input file
};

/// Splits the arguments after the subcommand into its own options and the
/// rest; "-o", "--dbc" and "--node" take the next argument ("--dbc=FILE"
/// and "--node=NAME" too). Reports an option without its value.
command_options split_options(const std::string& command, const std::vector<std::string>& args);

/// One run of dravel-matrix over argv: 0 after a complete run, 1 otherwise
/// (check: also when the configuration and the DBC file differ). Errors end
/// the run through the reporter's terminator.
int run_matrix(int argc, const char* const* argv);

}  // namespace vorlane::matrix

#endif
