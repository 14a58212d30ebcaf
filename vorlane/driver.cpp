// The run, phase by phase: command line, template file, preprocessing,
// version look-ahead, main factory, module factories, parsing, model
// building, debug listing and generation under the created-files guard.
//
// The template file is found by scanning argv again for the first
// "-template=" argument, independent of what the matching of the accepted
// command line made of that argument.
#include "vorlane/driver.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "vorlane/cmdline.hpp"
#include "vorlane/created_files.hpp"
#include "vorlane/dependency_output.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/parser.hpp"
#include "vorlane/preprocessor.hpp"
#include "program/program_modules.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/sanitizer.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {

namespace {

/// The OIL version found ahead of parsing, with its optional description.
struct version_statement {
  std::string version_;       ///< the string between the quotes, or empty
  std::string description_;   ///< the description string, or empty
};

/// Reads at most six tokens from the start of `source` and recognises
/// `OIL_VERSION = "v";` or `OIL_VERSION = "v" : "d";`.
/// The look-ahead runs before the main factory with the command line exists,
/// so the lexer sees no options: a backslash after a Shift-JIS lead byte in
/// a string among these tokens is warned about even with -sjis.
version_statement look_ahead_version(const syntax::text& source) {
  namespace k = osek::oil_syntax;
  osek::oil_syntax::separator sep;
  sep.reset();
  std::vector<syntax::token> tokens;
  syntax::text::const_iterator it = source.begin();
  const syntax::text::const_iterator end = source.end();
  const bool shift_jis = preprocessor::shift_jis();
  preprocessor::set_shift_jis(false);
  while (tokens.size() < 6) {
    syntax::token t;
    if (!sep(it, end, t)) break;
    tokens.push_back(std::move(t));
  }
  preprocessor::set_shift_jis(shift_jis);
  auto kinds_are = [&tokens](std::initializer_list<int> kinds) {
    if (tokens.size() < kinds.size()) return false;
    std::size_t i = 0;
    for (int kind : kinds) {
      if (tokens[i++].kind != kind) return false;
    }
    return true;
  };
  version_statement result;
  if (kinds_are({k::oil_version_keyword, k::assign, k::string_literal, k::semicolon})) {
    result.version_ = tokens[2].value_;
  } else if (kinds_are({k::oil_version_keyword, k::assign, k::string_literal, k::colon, k::string_literal,
                        k::semicolon})) {
    result.version_ = tokens[2].value_;
    result.description_ = tokens[4].value_;
  }
  return result;
}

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

int run(int argc, const char* const* argv) {
  // 0. The program's modules (the reporter gets their catalogs here).
  const osek::module_registry& modules = register_all_modules();

  // 1. Command line (selects the language and writes implementation.oil
  //    once accepted).
  option_array options;
  const std::optional<std::string> input = parse_command_line(argc, argv, options, modules);
  if (!input) return 1;

  // The run context that the preprocessor settings, the model, the checkers
  // and the modules are taken from.
  osek::run_context this_run;
  this_run.options_ = std::make_shared<option_array>(options);
  this_run.language_ = language();
  this_run.options_->option_values("-I", this_run.include_directories_);
  this_run.shift_jis_ = this_run.options_->has_option("-sjis");
  this_run.registry_ = &modules;
  for (const std::string& dir : this_run.include_directories_) preprocessor::add_include_directory(dir);
  preprocessor::set_shift_jis(this_run.shift_jis_);

  // 2. Template file: read before the main factory exists.
  std::vector<std::string> template_lines;
  if (const std::optional<std::string> name = template_file_name(argc, argv)) {
    template_lines = read_template_file(*name);
  }

  // 3. Preprocessing into one located text.
  syntax::text source;
  std::vector<std::string> read_files;  // for the dependency output
  {
    preprocessor pp;
    if (!pp.open(*input)) error("cannot open file `%1%'", *input);
    source.append(pp.begin(), pp.end());
    read_files = pp.opened_files();
    pp.close();
  }

  // 4. Version look-ahead.
  const version_statement version = look_ahead_version(source);

  // 5.-6. The main factory with its command-line description.
  auto main = std::make_shared<osek::osek_dravel_factory>(this_run.options_, version.version_, template_lines);
  this_run.factory_ = main;
  osek::set_main_factory(main);
  main->set_command_line(command_line_description(argc, argv));

  // 7. Module factories, in ascending order of the registered names.
  for (const auto& [name, create] : modules.factories_) {
    if (create != nullptr) main->register_module(name, create(main));
  }

  // 8.-9. Parsing and model building, with every check of the CPU
  // section. The tree lives in its own storage: each IMPLEMENTATION spec's
  // part of it is given back as soon as the spec's model is built, the rest
  // in one step once the whole model is built; the token sequence is given
  // up piece by piece as the input parses (the tree holds copies of the
  // tokens it keeps).
  std::shared_ptr<osek::oil_data> data = main->create_data();
  {
    syntax::tree_storage storage;
    std::shared_ptr<parser> oil_parser = main->create_parser();
    syntax::value tree;
    {
      syntax::token_sequence tokens;
      // The tokens hold everything that is still needed: the text is spent
      // as it is read.
      oil_parser->tokenize(std::move(source), tokens);
      // The pages of the tokens behind the parser serve the tree.
      const syntax::token_release releasing(tokens);
      if (!oil_parser->parse(tokens.begin(), tokens.end(), tree)) return 1;
    }
    data->set_root(data.get());
    data->set_run(&this_run);
    data->attach(nullptr, tree);
  }

  // 10. Debug listing.
  if (this_run.options().has_option("-debug")) {
    data->dump(std::cout);
    std::cout.flush();
  }

  // 11.-13. Generation; a failure unwinding through the guard removes the
  // files written here.
  created_files guard;
  for (const auto& [name, module] : main->modules()) {
    std::string value;
    if (module && module->is_selected(value)) module->generate(data, value);
  }
  // The dependency rule, while a failure still removes the generated files.
  if (const std::optional<dependency_request> request = dependency_request_from_environment())
    write_dependency_output(*request, read_files, guard.names());
  guard.close();
  keep_until_exit(data);
  keep_until_exit(main);
  return 0;
}

}  // namespace vorlane
