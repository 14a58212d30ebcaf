// The output path rule.
#include "vorlane/output_place.hpp"

#include <filesystem>
#include <system_error>

#include "vorlane/reporter.hpp"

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

/// Creates the directory `dir` when it is missing (one level); reports when
/// it cannot be made or names something else.
void ensure_directory(const std::string& dir) {
  std::error_code ec;
  const std::filesystem::path path(dir);
  if (!std::filesystem::exists(path, ec)) {
    if (!std::filesystem::create_directory(path, ec) || ec) error("cannot make directory `%1%'", dir);
  } else if (!std::filesystem::is_directory(path, ec)) {
    error("%1% is not directory", dir);
  }
}

}  // namespace

std::string output_path(const option_array& options, const std::string& file) {
  std::string dir;
  if (!is_relative_name(file) || !options.option_value("-n", dir) || dir.empty()) return file;
  ensure_directory(dir);
  return dir + path_separator + file;
}

}  // namespace vorlane
