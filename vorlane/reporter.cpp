// Diagnostics: the line format of warnings, errors and fatal messages, the
// process-wide diagnostic stream, and message translation
// through the module catalogs and the global catalog.
#include "vorlane/reporter.hpp"

#include <iostream>
#include <sstream>

#include <utility>

namespace vorlane {

const char* const program_name = "dravel";

namespace {

/// The process-wide settings of the reporter.
struct reporter_settings {
  int language_ = 0;                   ///< 0 English, 1 Japanese
  bool hook_installed_ = false;        ///< true once Japanese was selected
  std::ostream* stream_ = nullptr;     ///< null means standard error
  const char* program_ = program_name; ///< printed in front of every line
  diagnostic_sink* sink_ = nullptr;    ///< null means the stream
};

/// The module catalogs, in module registration order.
std::vector<catalog_function>& module_catalogs() {
  static std::vector<catalog_function> catalogs;
  return catalogs;
}

reporter_settings& settings() {
  static reporter_settings s;
  return s;
}

/// The catalog lookup installed by select_language: module catalogs in
/// registration order, then the global catalog, else the text itself.
const char* catalog_lookup(const char* text) {
  const int index = settings().language_;
  for (catalog_function catalog : module_catalogs()) {
    if (catalog == nullptr) continue;
    const char* answer = catalog(text, index);
    if (answer != text && answer != nullptr) return answer;
  }
  if (const char* found = global_catalog_lookup(text, index)) return found;
  return text;
}

}  // namespace

const char* translate(const char* text) {
  if (text == nullptr || !settings().hook_installed_) return text;
  return catalog_lookup(text);
}

std::string translate(const std::string& text) {
  return std::string(translate(text.c_str()));
}

void set_program_name(const char* name) { settings().program_ = name; }

void set_module_catalogs(std::vector<catalog_function> catalogs) { module_catalogs() = std::move(catalogs); }

void select_language(int index) {
  settings().language_ = index;
  settings().hook_installed_ = true;
}

int language() { return settings().language_; }

std::ostream& diagnostic_stream() {
  std::ostream* s = settings().stream_;
  return s != nullptr ? *s : std::cerr;
}

void set_diagnostic_stream(std::ostream* stream) { settings().stream_ = stream; }

void reset_reporter_for_tests() {
  settings() = reporter_settings();
}

diagnostic_hold::scope::scope(diagnostic_hold& hold) : previous_(settings().stream_) {
  settings().stream_ = &hold.text_;
}

diagnostic_hold::scope::~scope() { settings().stream_ = previous_; }

void diagnostic_hold::write() {
  const std::string lines = text_.str();
  text_.str(std::string());
  if (lines.empty()) return;
  std::ostream& out = diagnostic_stream();
  out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  out.flush();
  out.clear();
}

diagnostic_sink::~diagnostic_sink() = default;

diagnostic_sink_scope::diagnostic_sink_scope(diagnostic_sink& sink) : previous_(settings().sink_) {
  settings().sink_ = &sink;
}

diagnostic_sink_scope::~diagnostic_sink_scope() { settings().sink_ = previous_; }

diagnostic_sink* current_diagnostic_sink() { return settings().sink_; }

void reporter_detail::terminate_run() { throw reporter::terminator(); }

reporter::reporter() : out_(&diagnostic_stream()) {}

reporter::reporter(std::ostream& out) : out_(&out) {}

reporter::~reporter() = default;

void reporter::write_line(const context& where, diagnostic_level level, const std::string& message) {
  if (diagnostic_sink* sink = settings().sink_) {
    // A message formatted by the caller: the sink gets it as it stands.
    diagnostic d;
    d.level_ = level;
    d.where_ = level == diagnostic_level::plain ? context() : where;
    d.message_ = message;
    sink->take(std::move(d));
    return;
  }
  const char* prefix = level == diagnostic_level::warning ? "warning: "
                       : level == diagnostic_level::error ? "error: "
                       : level == diagnostic_level::fatal ? "fatal error: "
                                                          : nullptr;
  std::string line = settings().program_;
  line += ": ";
  if (prefix != nullptr && where.has_location()) {
    line += where.file_.str();
    line += ':';
    line += std::to_string(where.line_);
    line += ": ";
  }
  if (prefix != nullptr) line += boost::format(translate(prefix)).str();
  line += message;
  line += '\n';
  // A failing diagnostic stream must not end the run: write, flush, and
  // forget any error state so that later lines are still attempted.
  out_->write(line.data(), static_cast<std::streamsize>(line.size()));
  out_->flush();
  out_->clear();
}

void reporter::warning(const context& where, const std::string& message) {
  write_line(where, diagnostic_level::warning, message);
}

void reporter::error(const context& where, const std::string& message) {
  write_line(where, diagnostic_level::error, message);
  throw terminator();
}

void reporter::fatal(const context& where, const std::string& message) {
  write_line(where, diagnostic_level::fatal, message);
  throw terminator();
}

void reporter::fail(const std::string& message) {
  write_line(context(), diagnostic_level::plain, message);
  throw terminator();
}

void invariant_failed(const char* condition, const char* file, int line) {
  std::ostringstream text;
  text << "internal invariant `" << condition << "' failed at " << file << ":" << line;
  throw invariant_failure(text.str());
}

}  // namespace vorlane
