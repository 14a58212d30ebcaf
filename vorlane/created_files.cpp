// The created-files guard.
#include "vorlane/created_files.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "vorlane/reporter.hpp"

namespace vorlane {

namespace {
/// The innermost open guard, or null.
created_files* current_guard = nullptr;
}  // namespace

created_files::created_files() : previous_(current_guard) { current_guard = this; }

created_files::~created_files() {
  if (open_) {
    remove_files();
    if (current_guard == this) current_guard = previous_;
  }
}

void created_files::close() {
  if (!open_) return;
  open_ = false;
  if (current_guard == this) current_guard = previous_;
}

void created_files::add(const std::string& name) {
  if (current_guard != nullptr) current_guard->names_.push_back(name);
}

void write_output_file(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file.is_open()) error("cannot create file `%1%'", path);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // A file that could not be written completely is no output of this run.
  if (file.fail()) error("cannot create file `%1%'", path);
}

bool created_files::is_open() { return current_guard != nullptr; }

void created_files::remove_files() noexcept {
  namespace fs = std::filesystem;
  for (const std::string& name : names_) {
    try {
      std::error_code ec;
      const fs::path path(name);
      // Only plain files (or links) are output files; a directory of the
      // same name was never written by the run and stays.
      const fs::file_status status = fs::symlink_status(path, ec);
      if (ec || !fs::exists(status) || fs::is_directory(status)) continue;
      fs::remove(path, ec);
    } catch (...) {
      // skipped silently, like a file that cannot be deleted
    }
  }
}

}  // namespace vorlane
