// The command line: accepted option words, matching of arguments to words,
// the checks that reject a command line, and the usage text.
#ifndef VORLANE_CMDLINE_HPP
#define VORLANE_CMDLINE_HPP

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vorlane {

/// The parsed command line.
class option_array {
public:
  /// True for the key `name`, or (when `name` ends in neither ":" nor "=")
  /// for `name` + ":" or `name` + "=". An empty name gives false.
  bool has_option(const std::string& name) const;
  /// True when has_option is true for any of `names`.
  bool has_any_option(const std::vector<const char*>& names) const;
  /// The value of the first entry of the found key.
  bool option_value(const std::string& name, std::string& value) const;
  /// Appends the values of every entry of the found key, in command-line order.
  bool option_values(const std::string& name, std::vector<std::string>& values) const;

  /// Adds an entry; equal keys keep the order of addition.
  void add(const std::string& key, const std::string& value);
  std::multimap<std::string, std::string>& entries() { return entries_; }
  const std::multimap<std::string, std::string>& entries() const { return entries_; }
  std::set<std::string>& words() { return words_; }
  const std::set<std::string>& words() const { return words_; }

private:
  const std::string* find_key(const std::string& name) const;
  std::multimap<std::string, std::string> entries_;  ///< key (word as listed) -> value
  std::set<std::string> words_;                       ///< the accepted option words
};

/// The pair argc, argv handed to the parser.
struct command_line {
  int argc;
  const char* const* argv;
};

/// A writer of a module's lines of "implementation.oil": writes them when
/// the options select the module and tells whether it wrote anything.
using preamble_writer = bool (*)(std::ostream& out, const option_array& options);

/// What the modules add to the command line, in the order of the program's
/// module list; the program hands it to the parser.
struct command_line_modules {
  std::vector<std::string> option_words_;          ///< option words ("-directnm_candrv")
  std::vector<std::string> help_lines_;            ///< usage lines after the built-in text
  std::vector<preamble_writer> preamble_writers_;  ///< writers of implementation.oil lines
};

/// The fixed part of the accepted option list, the words separated by spaces.
extern const char* const fixed_option_words;

/// Parses argv into `options`; returns the input file name, or nothing when
/// the usage text was printed. Rejects bad command lines through the
/// reporter. The accepted words are the fixed ones and the modules' words.
/// Once it returns a name, the program writes "implementation.oil"
/// (write_implementation_file).
std::optional<std::string> parse_command_line(int argc, const char* const* argv, option_array& options,
                                              const command_line_modules& modules);

/// Writes the usage text and the module help lines to the diagnostic stream.
void print_usage(const command_line_modules& modules);

/// Writes "implementation.oil" into the working directory from the module
/// preamble writers. A file that cannot be created or written is reported
/// as the warning "cannot create file `%1%'" and the run goes on.
void write_implementation_file(const option_array& options, const command_line_modules& modules);
/// The content of "implementation.oil" for the given options.
std::string implementation_file_text(const option_array& options, const command_line_modules& modules);

}  // namespace vorlane

#endif
