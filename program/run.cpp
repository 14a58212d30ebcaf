// The run, phase by phase (see run.hpp): command line, implementation.oil,
// template file, preprocessing, version look-ahead, parsing and model
// building, the checks, the debug listing, and the module phases with the
// views and files; dravel's run adds the created-files guard and the
// dependency rule.
//
// The template file is found by scanning argv again for the first
// "-template=" argument, independent of what the matching of the accepted
// command line made of that argument.
#include "program/run.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "program/program_modules.hpp"
#include "vorlane/cmdline.hpp"
#include "vorlane/created_files.hpp"
#include "vorlane/dependency_output.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/output_place.hpp"
#include "vorlane/parser.hpp"
#include "vorlane/preprocessor.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/sanitizer.hpp"
#include "vorlane/syntax.hpp"
#include "vorlane/temporary_files.hpp"

namespace vorlane {

namespace {

/// The name implementation.oil has in the working directory.
const char* const implementation_file_name = "implementation.oil";

/// Hands `value` over to the end of the process. A complete run ends the
/// process right after it returns, so tearing down the model, the token
/// sequence and the parse tree (millions of small blocks for a large input)
/// would only cost time; the operating system takes the memory back at once.
/// The values stay reachable from a list that is never destroyed, so a memory
/// checker (valgrind) does not take them for a leak. AddressSanitizer builds
/// (gcc or clang) release everything as usual so that their leak check stays
/// meaningful, also when one process runs many times (the fuzzers).
template <typename T>
void keep_until_exit(T& value) {
#if defined(VORLANE_ADDRESS_SANITIZER)
  (void)value;
#else
  static auto* const kept = new std::vector<T>();  // deliberately never deleted
  kept->push_back(std::move(value));
#endif
}

}  // namespace

/// The look-ahead of the OIL version statement: the first six tokens of
/// `source` (`OIL_VERSION = "v" : "d" ;` at the most), read before the
/// whole text is. Nothing in the run uses what they say (the grammar checks
/// the statement); their lexical diagnostics come first, as they always
/// have. The look-ahead reads as before the command line was known: a
/// backslash after a Shift-JIS lead byte in a string among these tokens is
/// warned about even with -sjis.
void look_ahead_version(const syntax::text& source, const osek::oil_syntax::lexicon& words) {
  osek::oil_syntax::separator sep(words, false);
  sep.reset();
  syntax::text::const_iterator it = source.begin();
  const syntax::text::const_iterator end = source.end();
  syntax::token t;
  for (int count = 0; count < 6 && sep(it, end, t); ++count) {
  }
}

void run_output::implementation_file(const option_array& options, const command_line_modules& modules) {
  write_implementation_file(options, modules);
}

std::string file_output::place(const option_array& options, const std::string& name) {
  std::string path = output_path(options, name);
  created_files::add(path);
  return path;
}

void file_output::write(const std::string& path, const std::string& bytes) { write_output_file(path, bytes); }

void configuration_output::implementation_file(const option_array& options, const command_line_modules& modules) {
  implementation_ = implementation_file_text(options, modules);
}

std::string configuration_output::place(const option_array& options, const std::string& name) {
  return planned_output_path(options, name);
}

const osek::oil_cpu& configuration_run::cpu() const {
  VORLANE_INVARIANT(model_ != nullptr && model_->cpu() != nullptr);
  return *model_->cpu();
}

std::string command_line_description(int argc, const char* const* argv) {
  std::string text;
  if (argc > 0 && argv[0] != nullptr) {
    text = argv[0];
    const std::size_t cut = text.find_last_of("\\/");
    if (cut != std::string::npos) text.erase(0, cut + 1);
  }
  for (int i = 1; i < argc; ++i) {
    text += ' ';
    if (argv[i] != nullptr) text += argv[i];
  }
  return text;
}

std::optional<std::string> template_file_name(int argc, const char* const* argv) {
  static const std::string word = "-template=";
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    const std::string arg = argv[i];
    if (arg.compare(0, word.size(), word) != 0) continue;
    std::string value;
    if (arg.size() > word.size()) {
      value = arg.substr(word.size());
    } else if (i + 1 < argc && argv[i + 1] != nullptr) {
      value = argv[i + 1];
    } else {
      return std::nullopt;  // the option word as the last argument names nothing
    }
    std::size_t start = 0;
    while (start < value.size() && std::isspace(static_cast<unsigned char>(value[start])) != 0) ++start;
    return value.substr(start);
  }
  return std::nullopt;
}

std::vector<std::string> read_template_file(const std::string& name) {
  std::error_code ec;
  std::ifstream file;
  // A directory opens as a stream on some systems but has no lines to read.
  if (!std::filesystem::is_directory(name, ec)) file.open(name);
  if (!file.is_open()) error("cannot open file `%1%'", name);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a CR-LF terminator
    lines.push_back(line);
  }
  // A file that opens but fails while it is read (a device, /proc/self/mem).
  if (file.bad()) error("I/O error");
  return lines;
}

std::unique_ptr<configuration_run> run_configuration(int argc, const char* const* argv, run_output& output) {
  return run_configuration(program_modules(), argc, argv, output);
}

std::unique_ptr<configuration_run> run_configuration(const osek::module_set& modules, int argc,
                                                     const char* const* argv, run_output& output) {

  // 1. Command line (selects the language), then implementation.oil.
  option_array options;
  const std::optional<std::string> input = parse_command_line(argc, argv, options, modules.command_line());
  if (!input) return nullptr;
  output.implementation_file(options, modules.command_line());

  // The run context that the model, the checks, the views and the files
  // are taken from.
  auto run = std::make_unique<configuration_run>();
  osek::run_context& context = run->context_;
  context.options_ = std::make_shared<const option_array>(std::move(options));
  context.modules_ = &modules;
  preprocessor_settings reading;
  context.options().option_values("-I", reading.include_directories_);
  reading.shift_jis_ = context.options().has_option("-sjis");
  context.factory_ = std::make_shared<osek::osek_dravel_factory>(modules, reading.shift_jis_);

  // 2. Template file: it must be readable; nothing reads its lines further.
  // implementation.oil, read from memory, is there as if written before.
  const std::string* implementation = output.implementation_text();
  if (const std::optional<std::string> name = template_file_name(argc, argv))
    if (implementation == nullptr || !same_directory_entry(*name, implementation_file_name))
      (void)read_template_file(*name);

  // 3. Preprocessing into one located text; the version look-ahead.
  syntax::text source;
  {
    preprocessor pp(reading);
    if (implementation != nullptr) pp.provide_file(implementation_file_name, *implementation);
    if (!pp.open(*input)) error("cannot open file `%1%'", *input);
    source.append(pp.begin(), pp.end());
    run->read_files_ = pp.opened_files();
    pp.close();
  }
  look_ahead_version(source, context.factory().lexicon());
  context.command_line_ = command_line_description(argc, argv);

  // 4. Parsing and model building, while the text is read: the text is
  // spent as it is tokenized, only a window of the tokens is held, and each
  // IMPLEMENTATION spec and each CPU object is built as soon as it has
  // matched, its tree given back at once. The diagnostics come in the order
  // of reading the whole text, then parsing it, then building: the lexer's
  // as it reads; a syntax error once the rest of the text has been read;
  // what building reports once the whole input has matched.
  run->model_ = std::make_shared<osek::oil_data>();
  run->model_->set_run(&context);
  {
    syntax::tree_storage storage;
    const std::shared_ptr<osek::oil_parser> oil_parser = context.factory().create_parser();
    osek::oil_data::reading_builder builder(*run->model_);
    // The parser has reported the syntax error.
    if (!oil_parser->parse_while_reading(std::move(source), builder)) throw reporter::terminator();
    builder.finish();
  }
  const std::shared_ptr<osek::oil_cpu> cpu = run->model_->cpu();
  VORLANE_INVARIANT(cpu != nullptr);

  // 5. The checks; the debug listing.
  osek::check_model(*cpu, context);
  if (context.options().has_option("-debug")) {
    run->model_->dump(std::cout);
    std::cout.flush();
    // A listing that did not arrive (a full disk, /dev/full) is no success.
    if (!std::cout) error("cannot write to standard output");
  }

  // 6. The module phases: object checks, views, files.
  osek::make_module_files(*cpu, context, run->views_, &output);
  return run;
}

int run(int argc, const char* const* argv) {
  // A signal that ends the run takes its temporary files away (from the
  // writing of implementation.oil on).
  const signal_cleanup cleanup;
  // The reporter translates with the modules' catalogs.
  set_module_catalogs(program_modules().catalogs());
  // The module files wait beside their targets until every module has
  // written; a failure unwinding through the guard removes them (and an
  // output directory made here), so the targets stay as they were.
  created_files guard;
  file_output output;
  std::unique_ptr<configuration_run> done = run_configuration(argc, argv, output);
  if (!done) return 1;
  // The dependency rule, which is put in place together with the files.
  if (const std::optional<dependency_request> request = dependency_request_from_environment())
    write_dependency_output(*request, done->read_files_, guard.names());
  guard.commit();
  keep_until_exit(done);
  return 0;
}

}  // namespace vorlane
