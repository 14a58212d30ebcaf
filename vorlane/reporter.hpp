// Diagnostics: one line per message on the diagnostic stream, the error
// budget that ends a run, and the translation of messages into Japanese.
#ifndef VORLANE_REPORTER_HPP
#define VORLANE_REPORTER_HPP

#include <boost/format.hpp>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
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

/// Diagnostics held back, in order, to be written later or not at all:
/// while a scope of the hold lives, what would be written to the diagnostic
/// stream goes into the hold instead. (An installed diagnostic sink still
/// receives its diagnostics as they come.)
class diagnostic_hold {
public:
  /// Holds the diagnostics while it lives.
  class scope {
  public:
    explicit scope(diagnostic_hold& hold);
    ~scope();
    scope(const scope&) = delete;
    scope& operator=(const scope&) = delete;

  private:
    std::ostream* previous_;  ///< the stream replaced
  };
  /// Writes what is held to the diagnostic stream, and empties the hold.
  void write();

private:
  std::ostringstream text_;  ///< the lines held
};

/// Formats an English message: translate, then bind the arguments in order.
template <typename... Args>
std::string format_message(const char* english, const Args&... args) {
  boost::format f(translate(english));
  (void)std::initializer_list<int>{((f % args), 0)...};
  return f.str();
}

/// How grave a diagnostic is.
enum class diagnostic_level {
  warning,  ///< "warning: "; the run goes on
  error,    ///< "error: "
  fatal,    ///< "fatal error: "
  plain     ///< no prefix and no location (the plain fatal form)
};

/// A note that goes with a diagnostic: a place and a message.
struct diagnostic_note {
  context where_;        ///< where it points
  std::string message_;  ///< translated, arguments bound
};

/// One diagnostic, as a sink receives it.
struct diagnostic {
  diagnostic_level level_ = diagnostic_level::error;
  context where_;                       ///< the location; line 0 or less: none
  std::string message_;                 ///< the message, translated, its arguments bound
  const char* english_ = nullptr;       ///< the English format string (the catalog key); null when unknown
  std::vector<std::string> arguments_;  ///< the arguments, rendered as the message shows them
  std::vector<diagnostic_note> notes_;  ///< notes for a sink (dravel's line shows none)
};

/// A receiver of diagnostics in place of the diagnostic stream, for a
/// program that collects them rather than printing them one by one (the
/// companion checker). Installed by diagnostic_sink_scope.
class diagnostic_sink {
public:
  virtual ~diagnostic_sink();
  /// Receives one diagnostic.
  virtual void take(diagnostic d) = 0;
  /// Whether the run goes on after the error just taken, leaving out the
  /// part it was found in (see go_on_after_error); false: the error ends the
  /// run, as dravel's first error does.
  virtual bool goes_on() const { return false; }
  /// Notes that the part named `name` (an object, or OBJECT.PARAMETER) was
  /// left out after an error in it, for the errors that follow from its
  /// absence.
  virtual void left_out(const std::string& name) { (void)name; }
};

/// While it lives, every diagnostic goes to `sink` instead of being written.
/// Errors and fatal messages still throw reporter::terminator after the sink
/// has taken them: the code that reported one never goes on, and a caller
/// that can go on with the rest of the input catches the terminator. Scopes
/// nest; the innermost one receives.
class diagnostic_sink_scope {
public:
  explicit diagnostic_sink_scope(diagnostic_sink& sink);
  ~diagnostic_sink_scope();
  diagnostic_sink_scope(const diagnostic_sink_scope&) = delete;
  diagnostic_sink_scope& operator=(const diagnostic_sink_scope&) = delete;

private:
  diagnostic_sink* previous_;  ///< the sink installed before
};

/// The installed sink, or null when diagnostics are written.
diagnostic_sink* current_diagnostic_sink();

/// Runs `part` (a function without arguments), one part of a run that the
/// rest does not need to go on: an object, a parameter, one check. When it
/// ends with an error and the installed sink goes on after errors (the
/// companion checker reports every error), the run goes on behind it with
/// the part left out (named `name`, when it has one, for the errors that
/// follow from its absence); the result is false then, true when the part
/// completed. Without such a sink the error ends the run as always.
/// `name` is a text or a function that makes it (called after an error
/// only, so that a run without errors builds no names).
template <class Name, class F>
bool go_on_after_error(Name&& name, F&& part);
/// go_on_after_error for a part without a name.
template <class F>
bool go_on_after_error(F&& part) {
  return go_on_after_error(std::string(), std::forward<F>(part));
}

/// go_on_after_error for a handler of reporter::terminator that caught the
/// error of a part itself: when the installed sink goes on after errors the
/// part named `name` (a text, or a function that makes it) is left out and
/// the handler goes on; otherwise the error is thrown on.
template <class Name>
void go_on_or_rethrow(Name&& name);

/// Whether the installed sink goes on after errors (the parts of a run can
/// then be left out one by one); false without a sink.
inline bool going_on_after_errors() {
  const diagnostic_sink* sink = current_diagnostic_sink();
  return sink != nullptr && sink->goes_on();
}

namespace reporter_detail {

/// The text of an argument as a message shows it.
template <typename T>
std::string rendered(const T& argument) {
  std::ostringstream text;
  text << argument;
  return text.str();
}

/// Hands a diagnostic to `sink`: the English message with its arguments.
template <typename... Args>
void deliver(diagnostic_sink& sink, diagnostic_level level, const context& where, const char* english,
             const Args&... args) {
  diagnostic d;
  d.level_ = level;
  d.where_ = where;
  d.message_ = format_message(english, args...);
  d.english_ = english;
  d.arguments_ = {rendered(args)...};
  sink.take(std::move(d));
}

/// Throws reporter::terminator (defined behind the class).
[[noreturn]] void terminate_run();

/// An explanation that adds nothing.
inline void no_explanation(diagnostic&) {}

}  // namespace reporter_detail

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
  void write_line(const context& where, diagnostic_level level, const std::string& message);
  std::ostream* out_;
};

// Free-standing helpers: the message is an English format string, translated
// before its arguments are bound. A location whose line is 0 or less prints
// no position. With a sink installed the diagnostic goes there instead.
template <typename... Args>
void warning(const context& where, const char* english, const Args&... args) {
  if (diagnostic_sink* sink = current_diagnostic_sink())
    return reporter_detail::deliver(*sink, diagnostic_level::warning, where, english, args...);
  reporter().warning(where, format_message(english, args...));
}
template <typename... Args>
void warning(const char* english, const Args&... args) {
  warning(context(), english, args...);
}
template <typename... Args>
[[noreturn]] void error(const context& where, const char* english, const Args&... args) {
  if (diagnostic_sink* sink = current_diagnostic_sink()) {
    reporter_detail::deliver(*sink, diagnostic_level::error, where, english, args...);
    reporter_detail::terminate_run();
  }
  reporter().error(where, format_message(english, args...));
}
template <typename... Args>
[[noreturn]] void error(const char* english, const Args&... args) {
  error(context(), english, args...);
}
template <typename... Args>
[[noreturn]] void fatal(const context& where, const char* english, const Args&... args) {
  if (diagnostic_sink* sink = current_diagnostic_sink()) {
    reporter_detail::deliver(*sink, diagnostic_level::fatal, where, english, args...);
    reporter_detail::terminate_run();
  }
  reporter().fatal(where, format_message(english, args...));
}
template <typename... Args>
[[noreturn]] void fatal(const char* english, const Args&... args) {
  fatal(context(), english, args...);
}
/// An error that dravel reports without a place (the checks of a module
/// over several objects and attributes), about the object or parameter at
/// `subject`: dravel's line stays as it is, a sink (the companion checker)
/// receives `subject` as its place and what `explain` (called with the
/// diagnostic, only for a sink) adds: notes, and words behind the message.
template <typename Explain, typename... Args>
[[noreturn]] void error_about_with(const context& subject, Explain&& explain, const char* english,
                                   const Args&... args) {
  if (diagnostic_sink* sink = current_diagnostic_sink()) {
    diagnostic d;
    d.level_ = diagnostic_level::error;
    d.where_ = subject;
    d.message_ = format_message(english, args...);
    d.english_ = english;
    d.arguments_ = {reporter_detail::rendered(args)...};
    explain(d);
    sink->take(std::move(d));
    reporter_detail::terminate_run();
  }
  reporter().error(context(), format_message(english, args...));
}
template <typename... Args>
[[noreturn]] void error_about(const context& subject, const char* english, const Args&... args) {
  error_about_with(subject, reporter_detail::no_explanation, english, args...);
}
template <typename... Args>
[[noreturn]] void fail(const char* english, const Args&... args) {
  if (diagnostic_sink* sink = current_diagnostic_sink()) {
    reporter_detail::deliver(*sink, diagnostic_level::plain, context(), english, args...);
    reporter_detail::terminate_run();
  }
  reporter().fail(format_message(english, args...));
}

template <class Name>
void go_on_or_rethrow(Name&& name) {
  diagnostic_sink* sink = current_diagnostic_sink();
  if (sink == nullptr || !sink->goes_on()) throw;
  std::string left_out;
  if constexpr (std::is_invocable_v<Name&>)
    left_out = name();
  else
    left_out = name;
  if (!left_out.empty()) sink->left_out(left_out);
}

template <class Name, class F>
bool go_on_after_error(Name&& name, F&& part) {
  try {
    part();
    return true;
  } catch (const reporter::terminator&) {
    go_on_or_rethrow(name);
    return false;
  }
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
