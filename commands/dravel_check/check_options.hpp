// The options of dravel-check's own, taken from the command line before the
// rest is read as dravel reads it.
#ifndef COMMANDS_DRAVEL_CHECK_CHECK_OPTIONS_HPP
#define COMMANDS_DRAVEL_CHECK_CHECK_OPTIONS_HPP

#include <set>
#include <string>
#include <vector>

namespace vorlane::check {

/// How the diagnostics are written.
enum class output_format {
  text,  ///< GCC's lines with the source line and a caret, on standard error
  json,  ///< a JSON array, one object a diagnostic, on standard output
  sarif  ///< a SARIF 2.1.0 log on standard output
};

/// The warnings dravel-check can report, by the name their -W flags use.
const std::vector<const char*>& warning_names();

/// dravel-check's own options and the arguments left for dravel's reading.
struct check_options {
  output_format format_ = output_format::text;
  std::set<std::string> disabled_warnings_;  ///< names switched off by -Wno-NAME
  bool no_warnings_ = false;                 ///< -w
  bool version_ = false;                     ///< --version
  std::vector<std::string> rest_;            ///< argv[0] and every argument that is not one of the above
  std::string problem_;                      ///< an English message with one argument, when an option is wrong
  std::string problem_argument_;             ///< its argument

  /// Whether the warning `name` is reported.
  bool reports(const std::string& name) const { return !no_warnings_ && disabled_warnings_.count(name) == 0; }
};

/// Takes --format=, -W..., -w and --version out of argv (the last of
/// several --format= and -W flags of one name counts). A wrong value is
/// noted in problem_ rather than reported, as the language is not known yet.
check_options read_check_options(int argc, const char* const* argv);

}  // namespace vorlane::check

#endif
