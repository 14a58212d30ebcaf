// The base factory and the output path rule.
#include "vorlane/factory.hpp"

#include <filesystem>
#include <utility>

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

factory::factory(std::shared_ptr<option_array> options, std::string version)
    : options_(options ? std::move(options) : std::make_shared<option_array>()), version_(std::move(version)) {}

factory::~factory() = default;

std::shared_ptr<kernel_id> factory::create_kernel_id(const std::string&) { return nullptr; }

std::shared_ptr<kernel_cfg> factory::create_kernel_cfg(const std::string&, const std::string&) { return nullptr; }

std::string factory::output_path(const std::string& file) const {
  std::string dir;
  if (!is_relative_name(file) || !options_->option_value("-n", dir) || dir.empty()) return file;
  ensure_output_directory(dir);
  return dir + path_separator + file;
}

}  // namespace vorlane
