// The output path rule.
#include "vorlane/output_place.hpp"

#include <filesystem>

#include "vorlane/created_files.hpp"

namespace vorlane {

namespace {

/// The separator between the output directory and a file name: the host's
/// own one, so that the files land inside the directory on every host.
const char path_separator = static_cast<char>(std::filesystem::path::preferred_separator);

/// Whether `file` is a plain relative name that the -n directory applies to.
bool is_relative_name(const std::string& file) {
  if (file.empty() || file[0] == '/' || file[0] == '\\') return false;
  return file.size() < 2 || file[1] != ':';
}

}  // namespace

std::string output_path(const option_array& options, const std::string& file) {
  std::string dir;
  if (!is_relative_name(file) || !options.option_value("-n", dir) || dir.empty()) return file;
  ensure_output_directory(dir);
  return dir + path_separator + file;
}

std::string planned_output_path(const option_array& options, const std::string& file) {
  std::string dir;
  if (!is_relative_name(file) || !options.option_value("-n", dir) || dir.empty()) return file;
  check_output_directory(dir);
  return dir + path_separator + file;
}

}  // namespace vorlane
