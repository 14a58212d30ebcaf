// The run: the fixed sequence of phases that turns one OIL input file into
// the configuration files of the selected modules, and the entry point
// through which a companion command reads a configuration exactly as
// dravel does.
//
// Phases, in order (each reports through the reporter; the first error
// ends the run):
//   1. the command line; implementation.oil is written once it is accepted
//      (or kept in memory, for a run that writes nothing);
//   2. the -template= file;
//   3. preprocessing into one located text; the OIL version look-ahead;
//   4. parsing and building the model (each object reads and checks its own
//      attributes; references are resolved through their targets on use);
//   5. check: the modules' checks, then every reference; the -debug listing;
//   6. for each selected module, its checks before its files and, before
//      the first file, every object's check, which makes the rows of the
//      views; the views are derived once; then each file is composed from
//      the views and written (module_phases.hpp tells the order of these
//      steps and why it is fixed).
#ifndef PROGRAM_RUN_HPP
#define PROGRAM_RUN_HPP

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vorlane/cmdline.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/module_phases.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane {

/// What a run does with the files beside the configuration.
class run_output : public osek::module_files {
public:
  /// Makes implementation.oil for the accepted command line: here as
  /// dravel does, written into the working directory
  /// (write_implementation_file).
  virtual void implementation_file(const option_array& options, const command_line_modules& modules);
  /// The text that the input reads as the working directory's
  /// implementation.oil, from memory, wherever the include search reaches
  /// that file (preprocessor::provide_file); null when the file on disk is
  /// read (as written by implementation_file).
  virtual const std::string* implementation_text() const { return nullptr; }
};

/// dravel's output: implementation.oil in the working directory, the module
/// files in the -n directory through write_output_file, each registered
/// with the open created-files guard when it is placed.
class file_output : public run_output {
public:
  std::string place(const option_array& options, const std::string& name) override;
  void write(const std::string& path, const std::string& bytes) override;
};

/// A companion command's output, which reads the configuration without a
/// trace on disk: implementation.oil is read from memory, the -n directory
/// gets dravel's checks (with dravel's diagnostics) but is not made, and no
/// module file is composed or written.
class configuration_output : public run_output {
public:
  void implementation_file(const option_array& options, const command_line_modules& modules) override;
  const std::string* implementation_text() const override { return &implementation_; }
  std::string place(const option_array& options, const std::string& name) override;
  void write(const std::string&, const std::string&) override {}
  bool composes() const override { return false; }

private:
  std::string implementation_;  ///< the text of implementation.oil
};

/// One run as far as its phases went: the run context, the model, the
/// views and the files the preprocessor read.
struct configuration_run {
  osek::run_context context_;           ///< options, modules, builders, texts of the run
  std::shared_ptr<osek::oil_data> model_;  ///< the model
  osek::module_views views_;            ///< the views (once a selected module has files)
  std::vector<std::string> read_files_;  ///< the input and every file it included, in order

  configuration_run() = default;
  configuration_run(const configuration_run&) = delete;
  configuration_run& operator=(const configuration_run&) = delete;

  /// The parsed command line.
  const option_array& options() const { return context_.options(); }
  /// The CPU section of the model.
  const osek::oil_cpu& cpu() const;
  /// The views; views().find<V>() is null for a view whose module is not
  /// selected (or when no selected module has a file).
  const osek::module_views& views() const { return views_; }
};

/// Runs the phases for argv as dravel does, with `output` for
/// implementation.oil and the module files. Null when the usage text was
/// printed (the exit status is 1 then). Every failure ends through
/// reporter::terminator, a syntax error too (the parser has reported it).
/// The reporter translates with the catalogs it was handed: the caller
/// hands it program_modules().catalogs() (and a command's own) first.
std::unique_ptr<configuration_run> run_configuration(int argc, const char* const* argv, run_output& output);
/// run_configuration over the modules `modules` (which must outlive the
/// run) instead of the program's.
std::unique_ptr<configuration_run> run_configuration(const osek::module_set& modules, int argc,
                                                     const char* const* argv, run_output& output);

/// dravel's run over argv: run_configuration with file_output under the
/// created-files guard, then the dependency rule; 0 after a complete run,
/// 1 when it stopped early (including the help request). Diagnostics end
/// the run by throwing reporter::terminator, which the caller maps to
/// status 1.
int run(int argc, const char* const* argv);

/// The look-ahead of the OIL version statement: the first six tokens of
/// `source`, read (with their lexical diagnostics) before the whole text is.
void look_ahead_version(const syntax::text& source, const osek::oil_syntax::lexicon& words);

/// The command-line text shown in generated files: argv[0] without its
/// directory (everything up to the last "\" or "/"), then every further
/// argument, each preceded by one space.
std::string command_line_description(int argc, const char* const* argv);

/// The template file named on the command line: argv is scanned again for
/// the first argument that begins with "-template="; its value is the rest
/// of that argument, or the following argument when it is exactly the
/// option word, without leading white space. Nothing when no argument
/// matches or the matching one is the last. The scan runs over argv itself,
/// so an argument taken as the value of another option (-I -template=t)
/// still names the template. An empty value is a name too: opening it fails.
std::optional<std::string> template_file_name(int argc, const char* const* argv);

/// Reads the template file into lines without their terminators (LF or
/// CR-LF); reports "cannot open file `%1%'" when it cannot be opened or is a
/// directory.
std::vector<std::string> read_template_file(const std::string& name);

}  // namespace vorlane

#endif
