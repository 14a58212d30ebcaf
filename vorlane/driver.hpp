// The run: the fixed sequence of phases that turns one OIL input file into
// the configuration files of the selected modules.
#ifndef VORLANE_DRIVER_HPP
#define VORLANE_DRIVER_HPP

#include <optional>
#include <string>
#include <vector>

namespace vorlane {

namespace syntax {
class text;
}

/// The OIL version found ahead of parsing, with its optional description.
struct version_statement {
  std::string version_;       ///< the string between the quotes, or empty
  std::string description_;   ///< the description string, or empty
};

/// Reads at most six tokens from the start of `source` and recognises
/// `OIL_VERSION = "v";` or `OIL_VERSION = "v" : "d";` (the lexical
/// diagnostics of these tokens come here and again when the text is read).
version_statement look_ahead_version(const syntax::text& source);

/// One run over argv; 0 after a complete run, 1 when it stopped early
/// (including the help request). Diagnostics end the run by throwing
/// reporter::terminator, which the caller maps to status 1.
int run(int argc, const char* const* argv);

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
