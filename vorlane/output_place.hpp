// Where generated files go: the -n output directory rule.
#ifndef VORLANE_OUTPUT_PLACE_HPP
#define VORLANE_OUTPUT_PLACE_HPP

#include <string>

#include "vorlane/cmdline.hpp"

namespace vorlane {

/// The output file name placed in the -n directory of `options`. A name
/// that is empty, absolute ("/..." or "\...") or drive-qualified ("C:...")
/// is returned unchanged, as is every name when -n has no value. Otherwise
/// the directory is created when missing (one level) and the result is the
/// directory, a path separator and the name. Reports "cannot make
/// directory `%1%'" and "%1% is not directory".
std::string output_path(const option_array& options, const std::string& file);

/// The name output_path gives `file`, with the same checks of the -n
/// directory (check_output_directory), but the directory is not made.
std::string planned_output_path(const option_array& options, const std::string& file);

}  // namespace vorlane

#endif
