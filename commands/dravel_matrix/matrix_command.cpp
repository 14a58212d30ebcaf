// The subcommands of dravel-matrix.
//
// dbc, check, html and access read the configuration exactly as dravel does
// (load_configuration: the same options, implementation.oil where dravel
// writes it, the same checks and diagnostics) but without a trace on disk,
// and then write their own output instead of dravel's C files; import reads
// only a DBC file. Every output file is composed in memory and created in
// one step; a run that fails leaves none of its files behind, nor an output
// directory it made.
#include "commands/dravel_matrix/matrix_command.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

#include "commands/dravel_matrix/access_files.hpp"
#include "commands/dravel_matrix/configuration.hpp"
#include "commands/dravel_matrix/dbc_import.hpp"
#include "commands/dravel_matrix/dbc_reader.hpp"
#include "commands/dravel_matrix/dbc_writer.hpp"
#include "commands/dravel_matrix/html_page.hpp"
#include "commands/dravel_matrix/matrix_catalog.hpp"
#include "commands/dravel_matrix/matrix_check.hpp"
#include "program/program_modules.hpp"
#include "vorlane/created_files.hpp"
#include "vorlane/output_place.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/temporary_files.hpp"

namespace vorlane::matrix {

const char* const matrix_program_name = "dravel-matrix";

namespace {

/// Writes the files of one run: all of them, or (after an error) none.
/// With `placed_by`, each name is placed as dravel places its files (in the
/// -n directory, which is made here when missing and removed again, if
/// empty, when the run fails).
void write_files(const std::vector<std::pair<std::string, std::string>>& files,
                 const option_array* placed_by = nullptr) {
  created_files guard;
  for (const auto& [name, bytes] : files) {
    const std::string path = placed_by != nullptr ? output_path(*placed_by, name) : name;
    created_files::add(path);
    write_output_file(path, bytes);
  }
  guard.commit();
}

/// Writes `text` to standard output; a text that cannot be written all (a
/// full disk, `> /dev/full') is an error, so that the run fails.
void write_standard_output(const std::string& text) {
  std::cout << text << std::flush;
  if (!std::cout) error("cannot write to standard output");
}

/// The value of an option the subcommand needs.
const std::string& required(const std::optional<std::string>& value, const char* option) {
  if (!value) error("option `%1%' is missing", option);
  return *value;
}

/// The configuration and its CAN matrix; nothing when dravel's usage text
/// was asked for.
std::optional<can_matrix> read_matrix(const command_options& options, loaded_configuration& loaded) {
  std::optional<loaded_configuration> read = load_configuration(options.rest);
  if (!read) return std::nullopt;
  loaded = std::move(*read);
  return matrix_from_model(loaded);
}

/// Japanese for the subcommands that do not read dravel's options (import).
void select_language_from(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "-lj" || arg == "--japanese") select_language(1);
    if (arg == "-le" || arg == "--english") select_language(0);
  }
}

int run_command(const command_options& options) {
  const std::string& command = options.command;
  if (command == "import") {
    const std::string& node = required(options.node, "--node");
    std::string input;
    for (const std::string& arg : options.rest) {
      if (arg == "-lj" || arg == "--japanese" || arg == "-le" || arg == "--english") continue;
      if (!arg.empty() && arg[0] == '-') error("illegal option `%1%'", arg);
      if (!input.empty()) fail("too many input files");
      input = arg;
    }
    if (input.empty()) fail("no input file");
    const dbc_database database = read_dbc_file(input);
    const std::string text = import_text(database, node, options.skip_unsupported, input);
    if (options.output)
      write_files({{*options.output, text}});
    else
      write_standard_output(text);
    return 0;
  }

  if (command == "check") {
    const std::string& dbc = required(options.dbc, "--dbc");
    const std::string& node = required(options.node, "--node");
    loaded_configuration loaded;
    const std::optional<can_matrix> matrix = read_matrix(options, loaded);
    if (!matrix) return 1;
    const dbc_database database = read_dbc_file(dbc);
    return check_matrix(*matrix, database, node, dbc) == 0 ? 0 : 1;
  }

  if (command == "dbc" || command == "html") {
    const std::string& output = required(options.output, "-o");
    loaded_configuration loaded;
    const std::optional<can_matrix> matrix = read_matrix(options, loaded);
    if (!matrix) return 1;
    if (command == "dbc") {
      if (matrix->nm.present)
        if (const matrix_ipdu* clash = ipdu_on_nm_identifier(*matrix))
          warning(clash->at, "IPDU `%1%' has the NM identifier of the node; the DBC file has no NM frame", clash->name);
      write_files({{output, dbc_text(*matrix)}});
    } else {
      write_files({{output, html_page(*matrix)}});
    }
    return 0;
  }

  if (command == "access") {
    loaded_configuration loaded;
    const std::optional<can_matrix> matrix = read_matrix(options, loaded);
    if (!matrix) return 1;
    write_files({{access_header_name, access_header(*matrix)}, {access_check_name, access_check_source(*matrix)}},
                &loaded.run->options());
    return 0;
  }

  error("unknown command `%1%'", command);
}

void print_matrix_usage(std::ostream& out) { out << translate(matrix_usage_text); }

}  // namespace

command_options split_options(const std::string& command, const std::vector<std::string>& args) {
  command_options options;
  options.command = command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value_of = [&](const char* option) -> std::string {
      if (i + 1 >= args.size()) error("option `%1%' needs a value", option);
      return args[++i];
    };
    if (arg == "-o") {
      options.output = value_of("-o");
    } else if (arg == "--dbc") {
      options.dbc = value_of("--dbc");
    } else if (arg.rfind("--dbc=", 0) == 0) {
      options.dbc = arg.substr(6);
    } else if (arg == "--node") {
      options.node = value_of("--node");
    } else if (arg.rfind("--node=", 0) == 0) {
      options.node = arg.substr(7);
    } else if (arg == "--skip-unsupported" && command == "import") {
      options.skip_unsupported = true;
    } else {
      options.rest.push_back(arg);
    }
  }
  return options;
}

int run_matrix(int argc, const char* const* argv) {
  set_program_name(matrix_program_name);
  // The module catalogs and the command's own.
  std::vector<catalog_function> catalogs = program_modules().catalogs();
  catalogs.push_back(&matrix_message);
  set_module_catalogs(catalogs);

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  select_language_from(args);
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      write_standard_output(translate(matrix_usage_text));
      return 0;
    }
    if (arg == "--version") {
      write_standard_output(std::string("dravel-matrix (") + osek::tool_version + ")\n");
      return 0;
    }
  }
  if (args.empty()) {
    print_matrix_usage(diagnostic_stream());
    return 1;
  }
  // A signal takes the run's temporary files and the output directory it
  // made away, as in dravel.
  const signal_cleanup cleanup;
  // The language may come before the command (dravel-matrix -lj check ...):
  // the command is the first other word, and the language words stay
  // options of the command.
  const auto is_language = [](const std::string& arg) {
    return arg == "-lj" || arg == "--japanese" || arg == "-le" || arg == "--english";
  };
  const auto first = std::find_if_not(args.begin(), args.end(), is_language);
  if (first == args.end()) {
    print_matrix_usage(diagnostic_stream());
    return 1;
  }
  const std::string command = *first;
  args.erase(first);
  return run_command(split_options(command, args));
}

}  // namespace vorlane::matrix
