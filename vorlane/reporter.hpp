// Diagnostics: one line per message on the diagnostic stream, the error
// budget that ends a run, and the translation of messages into Japanese.
#ifndef VORLANE_REPORTER_HPP
#define VORLANE_REPORTER_HPP

#include <boost/format.hpp>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "vorlane/context.hpp"

namespace vorlane {

/// The program name printed in front of every diagnostic by default.
extern const char* const program_name;
/// Sets the program name printed in front of the diagnostics (a companion
/// command names itself); `name` must outlive the run.
void set_program_name(const char* name);

/// A module catalog: (English text, language index) -> translation, or the
/// very same pointer when the catalog has no entry for the text.
using catalog_function = const char* (*)(const char* text, int language);

/// Translates an English message text for the selected language. The module
/// catalogs handed over by set_module_catalogs are asked first, in their
/// order, then the global catalog.
/// Without Japanese selected the text is returned unchanged.
const char* translate(const char* text);
std::string translate(const std::string& text);

/// Hands the reporter the module catalogs, in module registration order.
void set_module_catalogs(std::vector<catalog_function> catalogs);

/// Selects the language (0 English, 1 Japanese) and installs the catalog lookup.
void select_language(int index);
/// The selected language index.
int language();

/// Global catalog lookup only (no module catalogs): the translation for
/// `language`, or nullptr when the text is not a key.
const char* global_catalog_lookup(const std::string& text, int language);

/// The process-wide diagnostic stream (standard error, unit-buffered, unless
/// replaced); tests may redirect it.
std::ostream& diagnostic_stream();
void set_diagnostic_stream(std::ostream* stream);

/// Test support: restores English and standard error (the module catalogs
/// stay).
void reset_reporter_for_tests();

/// Formats an English message: translate, then bind the arguments in order.
template <typename... Args>
std::string format_message(const char* english, const Args&... args) {
  boost::format f(translate(english));
  (void)std::initializer_list<int>{((f % args), 0)...};
  return f.str();
}

class reporter {
public:
  /// Thrown to end a run; caught only by main, which exits with status 1.
  class terminator {};

  reporter();
  explicit reporter(std::ostream& out);
  virtual ~reporter();

  /// Writes "dravel: [FILE:LINE: ]warning: MESSAGE"; the run continues.
  void warning(const context& where, const std::string& message);
  /// Writes the error line and throws terminator: the first error ends the
  /// run (the error limit is one).
  [[noreturn]] void error(const context& where, const std::string& message);
  /// Writes the fatal line and throws terminator.
  [[noreturn]] void fatal(const context& where, const std::string& message);
  /// Plain fatal: "dravel: MESSAGE" with no prefix and no location; throws.
  [[noreturn]] void fail(const std::string& message);

private:
  void write_line(const context& where, const char* prefix, const std::string& message);
  std::ostream* out_;
};

// Free-standing helpers: the message is an English format string, translated
// before its arguments are bound. A location whose line is 0 or less prints
// no position.
template <typename... Args>
void warning(const context& where, const char* english, const Args&... args) {
  reporter().warning(where, format_message(english, args...));
}
template <typename... Args>
void warning(const char* english, const Args&... args) {
  reporter().warning(context(), format_message(english, args...));
}
template <typename... Args>
[[noreturn]] void error(const context& where, const char* english, const Args&... args) {
  reporter().error(where, format_message(english, args...));
}
template <typename... Args>
[[noreturn]] void error(const char* english, const Args&... args) {
  reporter().error(context(), format_message(english, args...));
}
template <typename... Args>
[[noreturn]] void fatal(const context& where, const char* english, const Args&... args) {
  reporter().fatal(where, format_message(english, args...));
}
template <typename... Args>
[[noreturn]] void fatal(const char* english, const Args&... args) {
  reporter().fatal(context(), format_message(english, args...));
}
template <typename... Args>
[[noreturn]] void fail(const char* english, const Args&... args) {
  reporter().fail(format_message(english, args...));
}

/// Internal invariant: a condition the grammar or the program guarantees.
/// Breaking it is a program fault; the exception names the condition.
class invariant_failure : public std::logic_error {
public:
  using std::logic_error::logic_error;
};
[[noreturn]] void invariant_failed(const char* condition, const char* file, int line);

}  // namespace vorlane

#define VORLANE_INVARIANT(cond) \
  ((cond) ? (void)0 : ::vorlane::invariant_failed(#cond, __FILE__, __LINE__))

#endif
