// The comment that opens every module file: the file name and the tool
// version, and (without -withoutinfo) the date and the command line.
#ifndef VORLANE_OSEK_OSEK_OUTPUT_HPP
#define VORLANE_OSEK_OSEK_OUTPUT_HPP

#include <string>

namespace vorlane::osek {

struct run_context;

/// The tool version shown in every generated file.
extern const char* const tool_version;

/// The comment that opens a module file named `name`: with -withoutinfo
/// the name and the version ("  " after each "*" in a source, " " in a
/// header), otherwise name, date, version and command line (as
/// comment_text writes it). The options and the command-line text come
/// from the run `run`.
std::string module_file_comment(const run_context& run, const std::string& name, bool header);

}  // namespace vorlane::osek

#endif
