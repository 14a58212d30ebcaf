// The diagnostics of one dravel-check run: collected from the reporter,
// filtered (switched-off warnings, repetitions, errors that follow from an
// earlier one), explained, and counted against the error limit.
#ifndef COMMANDS_DRAVEL_CHECK_CHECK_DIAGNOSTICS_HPP
#define COMMANDS_DRAVEL_CHECK_CHECK_DIAGNOSTICS_HPP

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "commands/dravel_check/check_options.hpp"
#include "vorlane/context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::check {

/// A place in a source file: the file, its line and column (1-based; 0:
/// unknown).
struct source_place {
  std::string file_;  ///< the file name as the preprocessor opened it; empty: no place
  long line_ = 0;     ///< the line, 0 or less: no place
  long column_ = 0;   ///< the column in bytes, 0: unknown

  source_place() = default;
  /// The place of a location (its column, when it has one).
  source_place(const context& where)
      : file_(where.has_location() ? where.file_.str() : std::string()),
        line_(where.has_location() ? where.line_ : 0),
        column_(where.has_location() ? static_cast<long>(where.column_) : 0) {}
  bool has_location() const { return line_ > 0; }
};

/// A note that goes with a diagnostic: a place and a message.
struct check_note {
  source_place where_;
  std::string message_;  ///< translated
};

/// One diagnostic as dravel-check reports it.
struct check_diagnostic {
  diagnostic_level level_ = diagnostic_level::error;  ///< warning, error or fatal (plain counts as error)
  source_place where_;
  std::string message_;                 ///< translated, arguments bound, explanations added
  std::string english_;                 ///< the English format string dravel reports it with (empty: unknown)
  std::vector<std::string> arguments_;  ///< its arguments as rendered
  std::string warning_;                 ///< the -W name of a warning, empty for none
  std::string meant_;                   ///< what it suggests was meant ("did you mean"): OBJECT.PARAMETER
                                        ///< for an attribute, the object for a reference, the object type
                                        ///< for a syntax error at a misspelt one; empty for none
  std::vector<check_note> notes_;
};

/// Collects the diagnostics of a run (a reporter sink).
class check_diagnostics : public diagnostic_sink {
public:
  /// At most this many errors are reported; the run stops at the last.
  static constexpr std::size_t max_errors = 100;
  /// The errors taken in all, reported or following from others, after
  /// which the run ends (going on after an error walks the rest of its
  /// list again: a bound keeps a run over a file of errors short).
  static constexpr std::size_t max_taken_errors = 10000;

  explicit check_diagnostics(const check_options& options) : options_(options) {}

  /// Takes a diagnostic from the reporter.
  void take(diagnostic d) override;
  /// Adds a diagnostic of dravel-check's own (a warning of its analyses):
  /// filtered and counted as the reporter's are.
  void add(check_diagnostic d);

  /// Called with each diagnostic before it is kept: may add explanations
  /// and notes, and set its column.
  void set_explainer(std::function<void(check_diagnostic&)> explainer) { explainer_ = std::move(explainer); }
  /// Maps the places of the diagnostics and notes to where they were read
  /// (a column of the preprocessor's output to the source's line and
  /// column); called with each place that has a column.
  void set_place_mapper(std::function<source_place(const source_place&)> mapper) { mapper_ = std::move(mapper); }
  /// Whether the run may go on after the last error: the error limit is not
  /// reached and it was not fatal.
  bool can_go_on() const { return errors_ < max_errors && taken_errors_ < max_taken_errors && !last_fatal_; }
  /// The same, for the phases of the run (go_on_after_error).
  bool goes_on() const override { return can_go_on(); }
  /// Notes a part left out after an error: an object, OBJECT.PARAMETER, a
  /// name in a part the syntax recovery left out.
  void left_out(const std::string& name) override;
  /// Finds the column of a place that has none (a parameter the model
  /// keeps without its column); `names` are the diagnostic's arguments.
  void set_column_finder(std::function<void(source_place&, const std::vector<std::string>&)> finder) {
    column_finder_ = std::move(finder);
  }
  /// Called with the name of each object left out: answers the names its
  /// parameters name (the objects it refers to).
  void set_references_of(std::function<std::vector<std::string>(const std::string&)> references_of) {
    references_of_ = std::move(references_of);
  }
  /// Called with the name of each object left out: answers its type
  /// keyword (a type whose every object was left out has no object).
  void set_type_of(std::function<std::string(const std::string&)> type_of) { type_of_ = std::move(type_of); }
  /// Notes an object (or a value's nested parameters, by the value's name)
  /// whose body lost a part after an error.
  void damaged(const std::string& name) { damaged_.insert(name); }
  /// Whether an error follows from a part left out: a name defined there
  /// is undefined, a parameter left out is missing, an object whose body
  /// lost a part misses a parameter, a check names an object and its
  /// parameter that was left out.
  bool follows_from_left_out(const check_diagnostic& d) const;
  /// The number of errors kept.
  std::size_t errors() const { return errors_; }
  /// The kept diagnostics, in the order found.
  const std::vector<check_diagnostic>& diagnostics() const { return kept_; }
  /// Whether the run stopped at the error limit.
  bool stopped_at_limit() const { return errors_ >= max_errors || taken_errors_ >= max_taken_errors; }

  /// The -W name of a warning dravel reports with the English text
  /// `english`, or null for none.
  static const char* warning_name(const std::string& english);
  /// Whether dravel's English text `english` is an error of the lexer.
  static bool is_lexical_error(const std::string& english);

private:
  const check_options& options_;
  std::function<void(check_diagnostic&)> explainer_;
  std::function<source_place(const source_place&)> mapper_;
  std::function<std::vector<std::string>(const std::string&)> references_of_;
  std::function<std::string(const std::string&)> type_of_;
  std::function<void(source_place&, const std::vector<std::string>&)> column_finder_;
  std::set<std::string> referred_by_left_out_;  ///< what the objects left out name
  std::set<std::string> types_left_out_;        ///< the types of the objects left out
  std::vector<check_diagnostic> kept_;
  std::set<std::string> left_out_;  ///< names of the parts left out
  std::set<std::pair<std::string, std::string>> left_out_parameters_;  ///< (object, parameter) left out
  std::set<std::string> damaged_;   ///< objects whose body lost a part
  std::size_t errors_ = 0;
  std::size_t taken_errors_ = 0;  ///< errors taken, kept or not
  bool last_fatal_ = false;
};

}  // namespace vorlane::check

#endif
