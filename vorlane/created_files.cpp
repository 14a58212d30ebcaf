// Output files, all or nothing: temporary files renamed over their targets,
// the created-files guard, the output directory.
#include "vorlane/created_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "vorlane/reporter.hpp"
#include "vorlane/temporary_files.hpp"

namespace vorlane {

namespace {

/// The innermost open guard, or null.
created_files* current_guard = nullptr;

/// A temporary file's name keeps the target's name in it unless that is
/// longer than this (a name of a directory entry has at most 255 bytes).
constexpr std::size_t longest_kept_name = 200;

/// Writes all of `size` bytes to `fd`; false on a failure.
bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

/// True when the regular file `path`, as `st` describes it, holds exactly `bytes`.
bool holds_bytes(const std::string& path, const struct stat& st, const std::string& bytes) {
  if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != bytes.size()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool same = true;
  char chunk[16384];
  std::size_t done = 0;
  while (same) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) same = false;
    if (n <= 0) break;
    const std::size_t got = static_cast<std::size_t>(n);
    same = done + got <= bytes.size() && std::memcmp(chunk, bytes.data() + done, got) == 0;
    done += got;
  }
  ::close(fd);
  return same && done == bytes.size();
}

/// Removes a temporary file that will not be renamed.
void discard(const std::string& name, int slot) {
  const signals_blocked blocked;
  ::unlink(name.c_str());
  forget_for_signal(slot);
}

/// What make_temporary did.
enum class staging { unchanged, written, failed };

/// Writes `bytes` into a new temporary file beside `target`, ready to be
/// renamed over it: its name and signal slot into `name` and `slot`. Nothing
/// is written when `target` is a regular file that holds those bytes already.
/// Fails when `target` is a directory or a regular file that may not be
/// written, or when the temporary file cannot be made or written completely
/// (then nothing is left of it).
staging make_temporary(const std::string& target, const std::string& bytes, std::string& name, int& slot) {
  struct stat st;
  bool keep_mode = false;
  mode_t mode = 0;
  if (::lstat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return staging::failed;
    if (S_ISREG(st.st_mode)) {
      if (holds_bytes(target, st, bytes)) return staging::unchanged;
      // Renaming needs no permission on the file itself; a file that its
      // owner made read-only is not replaced behind their back.
      if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return staging::failed;
      keep_mode = true;
      mode = st.st_mode & 0777;
    }
  }
  const std::size_t cut = target.rfind('/');
  const std::string directory = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
  std::string base = target.substr(directory.size());
  if (base.size() > longest_kept_name) base = "dravel";
  const std::string stem = directory + "." + base + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = stem + std::to_string(attempt) + ".tmp";
    int fd;
    int open_error;
    {
      const signals_blocked blocked;
      fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      open_error = errno;
      if (fd >= 0) slot = note_for_signal(candidate.c_str(), false);
    }
    if (fd < 0) {
      if (open_error == EEXIST) continue;  // a file of another run (or an old one) has that name
      return staging::failed;
    }
    if (keep_mode) (void)::fchmod(fd, mode);
    const bool written = write_all(fd, bytes.data(), bytes.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
      discard(candidate, slot);
      return staging::failed;
    }
    name = std::move(candidate);
    return staging::written;
  }
  return staging::failed;
}

/// Renames the temporary file `name` over `target`; false when that fails
/// (the temporary file is removed then).
bool rename_over(const std::string& name, int slot, const std::string& target) {
  {
    const signals_blocked blocked;
    if (std::rename(name.c_str(), target.c_str()) == 0) {
      forget_for_signal(slot);
      return true;
    }
  }
  discard(name, slot);
  return false;
}

}  // namespace

created_files::created_files() : previous_(current_guard) { current_guard = this; }

created_files::~created_files() {
  if (open_) {
    remove_pending();
    if (current_guard == this) current_guard = previous_;
  }
}

void created_files::commit() {
  if (!open_) return;
  {
    const signals_blocked blocked;
    while (!files_.empty()) {
      const pending file = files_.front();
      files_.erase(files_.begin());
      if (!rename_over(file.name_, file.slot_, file.target_)) error("cannot create file `%1%'", file.target_);
    }
    for (const pending& directory : directories_) forget_for_signal(directory.slot_);
    directories_.clear();
  }
  open_ = false;
  if (current_guard == this) current_guard = previous_;
}

void created_files::add(const std::string& name) {
  if (current_guard != nullptr) current_guard->names_.push_back(name);
}

bool created_files::is_open() { return current_guard != nullptr; }

void created_files::remove_pending() noexcept {
  for (const pending& file : files_) discard(file.name_, file.slot_);
  files_.clear();
  // Innermost first; a directory that is not empty (another run writes
  // there too, or it holds what this run did not make) stays.
  for (auto it = directories_.rbegin(); it != directories_.rend(); ++it) {
    const signals_blocked blocked;
    ::rmdir(it->name_.c_str());
    forget_for_signal(it->slot_);
  }
  directories_.clear();
}

void write_output_file(const std::string& path, const std::string& bytes) {
  std::string temporary;
  int slot = -1;
  const staging staged = make_temporary(path, bytes, temporary, slot);
  if (staged == staging::failed) error("cannot create file `%1%'", path);
  if (staged == staging::unchanged) return;
  if (current_guard != nullptr) {
    current_guard->files_.push_back(created_files::pending{temporary, path, slot});
  } else if (!rename_over(temporary, slot, path)) {
    error("cannot create file `%1%'", path);
  }
}

bool replace_file(const std::string& path, const std::string& bytes) {
  std::string temporary;
  int slot = -1;
  switch (make_temporary(path, bytes, temporary, slot)) {
    case staging::unchanged:
      return true;
    case staging::failed:
      return false;
    case staging::written:
      break;
  }
  return rename_over(temporary, slot, path);
}

void ensure_output_directory(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return;
    error("%1% is not directory", dir);
  }
  bool made;
  int mkdir_error;
  int slot = -1;
  {
    const signals_blocked blocked;
    made = ::mkdir(dir.c_str(), 0777) == 0;
    mkdir_error = errno;
    if (made && current_guard != nullptr) slot = note_for_signal(dir.c_str(), true);
  }
  if (made) {
    if (current_guard != nullptr) current_guard->directories_.push_back(created_files::pending{dir, "", slot});
    return;
  }
  // Another run may have made it meanwhile.
  if (mkdir_error == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
  error("cannot make directory `%1%'", dir);
}

void check_output_directory(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return;
    error("%1% is not directory", dir);
  }
  // A name that is there but leads nowhere (a dangling link) cannot be made.
  if (::lstat(dir.c_str(), &st) == 0) error("cannot make directory `%1%'", dir);
  // mkdir makes the last component of the name in the directory before it
  // ("out/" is "out" in the working directory).
  std::string parent = dir;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  const std::size_t cut = parent.find_last_of('/');
  if (cut == std::string::npos)
    parent = ".";
  else
    parent.erase(cut == 0 ? 1 : cut);
  if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(parent.c_str(), W_OK | X_OK) != 0)
    error("cannot make directory `%1%'", dir);
}

}  // namespace vorlane
