// Writing the diagnostics of a run: GCC's text lines with the source line
// and a caret, a JSON array, or a SARIF 2.1.0 log.
#ifndef COMMANDS_DRAVEL_CHECK_REPORT_HPP
#define COMMANDS_DRAVEL_CHECK_REPORT_HPP

#include <ostream>
#include <string>
#include <vector>

#include "commands/dravel_check/check_diagnostics.hpp"
#include "commands/dravel_check/source_files.hpp"

namespace vorlane::check {

/// What the writers need besides the diagnostics.
struct report_settings {
  const char* program_ = "dravel-check";  ///< in front of a diagnostic without a place
  bool messages_cp932_ = false;           ///< the messages are code page 932 (Japanese)
  bool sources_cp932_ = false;            ///< the inputs are code page 932 (-sjis); else UTF-8 where they are
  int exit_status_ = 0;                   ///< the status the run ends with (SARIF)
  std::string input_;                     ///< the file checked; empty when the run ended before it was opened
};

/// "FILE:LINE:COLUMN: error: message", the source line and a caret under
/// the column (without a known column the line alone, without a place the
/// program name in front); notes likewise with "note: ".
void write_text(std::ostream& out, const std::vector<check_diagnostic>& diagnostics, source_files& sources,
                const report_settings& settings);

/// A JSON array with one object a diagnostic, one a line: kind, message,
/// option (the -W flag of a warning), locations (file, line, column) and
/// children (the notes), in the shape of GCC's JSON diagnostics.
void write_json(std::ostream& out, const std::vector<check_diagnostic>& diagnostics, const report_settings& settings);

/// A SARIF 2.1.0 log of one run: the tool with one rule a kind of
/// diagnostic, one result a diagnostic (its notes as related locations;
/// one without a place is placed at line 1 of the input file, as
/// code-scanning services want a place for every result). A run that ended
/// before its input was opened (a wrong option, an input that cannot be
/// opened) has no result: its diagnostics are notifications of an
/// invocation that did not succeed; the note that the error limit was
/// reached is a notification too. Every file is named
/// as a URI reference (file_uri), columns in characters of the
/// line as its encoding reads it (code page 932 with -sjis, else UTF-8
/// where the line is UTF-8 and code page 932 where it is not).
void write_sarif(std::ostream& out, const std::vector<check_diagnostic>& diagnostics, source_files& sources,
                 const report_settings& settings);

/// The rule identifier of a diagnostic: the -W name of a warning, or the
/// words of dravel's English message (placeholders and quotes left out)
/// joined by "-".
std::string rule_id(const check_diagnostic& d);

}  // namespace vorlane::check

#endif
