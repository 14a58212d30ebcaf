// The phases of a dravel-check run, as dravel's own up to the checks of the
// model: command line, preprocessing (implementation.oil read from memory),
// version look-ahead, module factories, tokens, parse, model.
#include "commands/dravel_check/check_run.hpp"

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/dravel_check/check_catalog.hpp"
#include "commands/dravel_check/check_diagnostics.hpp"
#include "commands/dravel_check/check_options.hpp"
#include "commands/dravel_check/check_recovery.hpp"
#include "commands/dravel_check/explain.hpp"
#include "commands/dravel_check/report.hpp"
#include "commands/dravel_check/source_files.hpp"
#include "commands/dravel_check/silent_cases.hpp"
#include "modules/directnm_candrv/candrv_view.hpp"
#include "modules/directnm_com/com_view.hpp"
#include "modules/directnm_common/cancommon_view.hpp"
#include "program/program_modules.hpp"
#include "program/run.hpp"
#include "vorlane/cmdline.hpp"
#include "vorlane/osek/module_phases.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_output.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/output_place.hpp"
#include "vorlane/preprocessor.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane::check {

namespace {

/// The name under which the text of implementation.oil is read: the file
/// dravel writes into the working directory.
const char* const implementation_file = "implementation.oil";

/// The usage text of dravel-check and the modules' option lines, on
/// standard output.
void print_check_usage(const command_line_modules& modules) {
  std::ostream& out = std::cout;
  out << translate(check_usage_text);
  for (const std::string& line : modules.help_lines_) out << translate(line.c_str());
  out.flush();
}

/// The catalogs the reporter translates with: the modules', then
/// dravel-check's own.
void use_check_catalog(const osek::module_set& modules) {
  std::vector<catalog_function> catalogs = modules.catalogs();
  catalogs.push_back(&check_catalog);
  set_module_catalogs(catalogs);
}

/// Everything the phases hand on to each other.
struct check_state {
  osek::run_context run_;
  preprocessor_settings reading_;
  std::string input_;
  bool opened_ = false;  ///< the input file was opened: the run checks it
  std::string implementation_text_;
  syntax::text source_;
  osek::module_views views_;
};

/// Command line, template file and preprocessing; false when the run ends
/// here without an error (the usage text).
bool read_input(int argc, const char* const* argv, const osek::module_set& modules, check_state& state) {
  option_array options;
  command_line_program program;
  program.print_usage_ = &print_check_usage;
  const std::optional<std::string> input = parse_command_line(argc, argv, options, modules.command_line(), program);
  if (!input) return false;
  state.input_ = *input;
  state.implementation_text_ = implementation_file_text(options, modules.command_line());
  osek::run_context& run = state.run_;
  run.options_ = std::make_shared<const option_array>(std::move(options));
  run.modules_ = &modules;
  run.options().option_values("-I", state.reading_.include_directories_);
  state.reading_.shift_jis_ = run.options().has_option("-sjis");
  state.reading_.source_places_ = true;  // the diagnostics name columns of the source files
  run.factory_ = std::make_shared<osek::osek_dravel_factory>(modules, state.reading_.shift_jis_);

  if (const std::optional<std::string> name = template_file_name(argc, argv)) {
    // dravel writes implementation.oil before it reads the template file.
    if (!same_directory_entry(*name, implementation_file)) (void)read_template_file(*name);
  }
  preprocessor pp(state.reading_);
  pp.provide_file(implementation_file, state.implementation_text_);
  if (!pp.open(state.input_)) error("cannot open file `%1%'", state.input_);
  state.opened_ = true;
  state.source_.append(pp.begin(), pp.end());
  pp.close();
  run.command_line_ = command_line_description(argc, argv);
  return true;
}

/// The module files of a run that writes none: each is placed as dravel
/// places it, with the checks dravel makes of the -n directory there (a
/// name that is no directory, a directory that cannot be made), without
/// making the directory; nothing is written.
class unwritten_files : public osek::module_files {
public:
  std::string place(const option_array& options, const std::string& name) override {
    // The directory is checked once: its error is reported once.
    std::string dir;
    if (!options.option_value("-n", dir) || dir == checked_) return name;
    checked_ = dir;
    return planned_output_path(options, name);
  }
  void write(const std::string&, const std::string&) override {}
  bool composes() const override { return false; }

private:
  std::string checked_;  ///< the directory checked already
};

/// The phases after preprocessing, going on after every error it can.
void check_model(check_state& state, check_diagnostics& diagnostics) {
  osek::run_context& run = state.run_;
  // A column of the preprocessor's output is shown where it was read.
  diagnostics.set_place_mapper([&state](const source_place& p) {
    long column = 0;
    const context where = state.source_.source_of(context(file_ref(p.file_), p.line_), p.column_, column);
    source_place mapped(where);
    mapped.column_ = column;
    return mapped;
  });
  const osek::oil_syntax::lexicon& words = run.factory().lexicon();
  try {
    look_ahead_version(state.source_, words);
  } catch (const reporter::terminator&) {
    // Reported again when the text is read as a whole.
  }

  syntax::tree_storage storage;
  const std::shared_ptr<osek::oil_parser> oil_parser = run.factory().create_parser();
  syntax::token_sequence tokens;
  try {
    oil_parser->tokenize(state.source_, tokens);
  } catch (const reporter::terminator&) {
    if (!diagnostics.can_go_on()) throw;
    // Read once more token by token, going on after each error.
    tokens = syntax::token_sequence();
    tokenize_recovering(state.source_, words, state.reading_.shift_jis_, tokens, diagnostics);
  }
  if (!diagnostics.can_go_on()) return;

  syntax::value tree;
  oil_recovery recovery(diagnostics, run.modules(), tokens.begin(), tokens.end());
  syntax::match_input input(tokens.begin(), tokens.end());
  input.set_recovery(&recovery);
  try {
    if (!oil_parser->parse(input, tree)) return;
  } catch (const reporter::terminator&) {
    return;  // a syntax error no list could go on after
  }

  auto data = std::make_shared<osek::oil_data>();
  data->set_run(&run);
  const syntax::tree_array* file = tree.get_tree_array();
  if (file == nullptr) return;
  const model_explainer explain(*file, *data);
  diagnostics.set_explainer([&explain](check_diagnostic& d) { explain(d); });
  const tree_places places(*file);
  diagnostics.set_references_of([&places](const std::string& object) { return places.named_by(object); });
  diagnostics.set_type_of([&places](const std::string& object) { return places.type_of(object); });
  // The model keeps where a parameter is written without its column: the
  // parse tree has it.
  diagnostics.set_column_finder([&places](source_place& p, const std::vector<std::string>& names) {
    p.column_ = places.column_of(p.file_, p.line_, names);
  });
  try {
    data->attach(nullptr, tree);
    const std::shared_ptr<osek::oil_cpu> cpu = data->cpu();
    VORLANE_INVARIANT(cpu != nullptr);
    osek::check_model(*cpu, run);
    unwritten_files files;
    osek::make_module_files(*cpu, run, state.views_, &files);
  } catch (const reporter::terminator&) {
    diagnostics.set_explainer(nullptr);
    diagnostics.set_references_of(nullptr);
    diagnostics.set_type_of(nullptr);
    diagnostics.set_column_finder(nullptr);
    return;
  }
  diagnostics.set_explainer(nullptr);
  diagnostics.set_references_of(nullptr);
  diagnostics.set_type_of(nullptr);

  // What dravel passes in silence, on the views of a configuration it
  // accepts.
  if (diagnostics.errors() == 0) {
    silent_case_views views;
    views.com = state.views_.find<osek::directnm_com::com_view>();
    views.driver = state.views_.find<osek::directnm_candrv::candrv_view>();
    views.common = state.views_.find<osek::directnm_common::cancommon_view>();
    for (check_diagnostic& w : silent_case_warnings(views, places)) diagnostics.add(std::move(w));
  }
  diagnostics.set_column_finder(nullptr);  // the parse tree ends here
}

}  // namespace

int run_check(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  const osek::module_set& modules = program_modules();
  use_check_catalog(modules);
  const check_options options = read_check_options(argc, argv);
  if (options.version_) {
    out << "dravel-check (" << osek::tool_version << ")\n";
    return 0;
  }
  std::vector<const char*> rest;
  for (const std::string& arg : options.rest_) rest.push_back(arg.c_str());
  const int rest_count = static_cast<int>(rest.size());

  check_diagnostics diagnostics(options);
  source_files sources;
  check_state state;
  bool usage_only = false;
  {
    const diagnostic_sink_scope collecting(diagnostics);
    try {
      if (!options.problem_.empty()) error(options.problem_.c_str(), options.problem_argument_);
      if (!read_input(rest_count, rest.data(), modules, state)) {
        usage_only = true;
      } else {
        sources.provide(implementation_file, state.implementation_text_);
        check_model(state, diagnostics);
      }
    } catch (const reporter::terminator&) {
      // The run can go on no further.
    } catch (const std::exception& e) {
      diagnostic d;
      d.level_ = diagnostic_level::plain;
      d.message_ = e.what();
      diagnostics.take(std::move(d));
    }
  }
  if (usage_only) return 0;
  std::vector<check_diagnostic> all = diagnostics.diagnostics();
  if (diagnostics.stopped_at_limit()) {
    check_diagnostic stop;
    stop.level_ = diagnostic_level::error;
    stop.message_ = format_message("too many errors; stopped after %1%", diagnostics.errors());
    stop.english_ = "too many errors; stopped after %1%";
    all.push_back(stop);
  }
  const int status = diagnostics.errors() > 0 ? 1 : 0;
  report_settings settings;
  settings.messages_cp932_ = language() == 1;
  settings.sources_cp932_ = state.reading_.shift_jis_;
  settings.exit_status_ = status;
  if (state.opened_) settings.input_ = state.input_;
  switch (options.format_) {
    case output_format::text: write_text(err, all, sources, settings); break;
    case output_format::json: write_json(out, all, settings); break;
    case output_format::sarif: write_sarif(out, all, sources, settings); break;
  }
  return status;
}

}  // namespace vorlane::check
