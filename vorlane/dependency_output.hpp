// Dependency output for build systems: when the environment variable
// DEPENDENCIES_OUTPUT is set, a complete run writes a make rule naming every
// file the preprocessor read, so that an edit to any of them (an included
// OIL file too) regenerates the configuration.
//
//   DEPENDENCIES_OUTPUT="FILE TARGET"   the rule "TARGET: ..." goes to FILE
//   DEPENDENCIES_OUTPUT="FILE"          the target is the first generated
//                                       file, or FILE without ".d" when the
//                                       run generated nothing
#ifndef VORLANE_DEPENDENCY_OUTPUT_HPP
#define VORLANE_DEPENDENCY_OUTPUT_HPP

#include <optional>
#include <string>
#include <vector>

namespace vorlane {

/// Where the rule goes and what it is for.
struct dependency_request {
  std::string file_;     ///< the dependency file to write
  std::string target_;   ///< the rule's target; empty: chosen after the run
};

/// The request in a value of DEPENDENCIES_OUTPUT: the file name up to the
/// first space, the target after it. Nothing for a null or empty value or an
/// empty file name.
std::optional<dependency_request> parse_dependency_request(const char* value);

/// The request in the environment (DEPENDENCIES_OUTPUT), if any.
std::optional<dependency_request> dependency_request_from_environment();

/// A file name as make reads it: a space or tab as "\ " (backslashes right
/// before it doubled), "#" as "\#", "$" as "$$".
std::string make_escaped(const std::string& name);

/// The whole rule: "TARGET:" and every prerequisite after a space, all
/// escaped; a line that would grow past 76 columns is continued with " \"
/// and a new line; the rule ends with a newline.
std::string make_rule(const std::string& target, const std::vector<std::string>& prerequisites);

/// Writes the rule for `read` (the files the run read, in order) into the
/// request's file as an output file of the run (write_output_file): in one
/// piece, with the other output files when the created-files guard commits.
/// The target is the request's, else the first of `generated`, else the file
/// name without a final ".d". A name that make cannot read back as that
/// name (a NUL byte, a newline, ";", "|", "=", a ":" other than a drive
/// letter's, a final backslash, and "%" in the target) is the error "file
/// name `%1%' cannot be written into a make rule", and no rule is written.
/// Reports "cannot create file `%1%'" when the file cannot be written (the
/// old one then stays as it was).
void write_dependency_output(const dependency_request& request, const std::vector<std::string>& read,
                             const std::vector<std::string>& generated);

}  // namespace vorlane

#endif
