// Running the built dravel as a child process (fork and exec, no shell).
#include "tests/e2e/e2e_support.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dravel_test {

namespace fs = std::filesystem;

// mkdtemp replaces the six X characters in place, so it needs a writable string. If it fails, the
// constructor throws and the destructor never runs, so no path is left to remove.
temp_dir::temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "dravel_e2e_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// Passing an error_code makes a failed removal go unreported instead of throwing out of the
// destructor.
temp_dir::~temp_dir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// The capture files lie beside this folder, not in it, so files() does not list them.
fs::path run_result::work() const { return dir->path() / "work"; }

bool run_result::exists(const std::string& name) const {
  std::error_code ec;
  return fs::exists(work() / name, ec);
}

std::string run_result::read(const std::string& name) const { return read_file(work() / name); }

std::vector<std::string> run_result::files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(work())) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order; sorting makes the list comparable between runs.
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  // A bare file name has no parent, and create_directories fails on an empty path.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::shared_ptr<temp_dir> work_folder(const file_map& files) {
  auto dir = std::make_shared<temp_dir>();
  const fs::path work = dir->path() / "work";
  fs::create_directories(work);
  for (const auto& [name, bytes] : files) write_file(work / name, bytes);
  return dir;
}

run_result run_dravel(const std::vector<std::string>& args, const file_map& files) {
  return dravel_process(work_folder(files), args).wait();
}

dravel_process::dravel_process(std::shared_ptr<temp_dir> dir, const std::vector<std::string>& args,
                               const run_options& options)
    : dir_(std::move(dir)) {
  // Several runs may share the folder: each has its own capture files.
  static int started = 0;
  const std::string tag = std::to_string(++started);
  out_path_ = (dir_->path() / ("stdout" + tag)).string();
  err_path_ = (dir_->path() / ("stderr" + tag)).string();
  captured_out_ = options.stdout_path.empty();
  captured_err_ = options.stderr_path.empty();
  const std::string out_path = captured_out_ ? out_path_ : options.stdout_path;
  const std::string err_path = captured_err_ ? err_path_ : options.stderr_path;
  const std::string work_path = (dir_->path() / "work").string();

  // Everything the child needs is prepared before fork.
  std::vector<std::string> storage = options.prefix;
  storage.push_back(DRAVEL_BINARY);
  for (const std::string& a : args) storage.push_back(a);
  std::vector<char*> argv;
  // Pointers are taken only once storage is complete, because a later push_back could move the
  // strings. With a prefix, argv[0] is the prefix program and the binary follows as one of its
  // arguments.
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int input_fd = options.input_fd;
  const unsigned long long address_space = options.address_space;

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = input_fd >= 0 ? input_fd : ::open("/dev/null", O_RDONLY);
    // Both files are opened before chdir, so relative paths in the options refer to the caller's
    // directory, not to work.
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stream buffers copied from the parent. A failed setup
    // shows as status 126, a failed exec as 127.
    if (in < 0 || out < 0 || err < 0 || ::chdir(work_path.c_str()) != 0) ::_exit(126);
    if (address_space != 0) {
      // The limit survives exec, so it also holds for a prefix program.
      const struct rlimit limit = {address_space, address_space};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    }
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  pid_ = pid;
}

dravel_process::~dravel_process() {
  // pid_ stays positive until wait() has reaped the child, so destruction blocks until an unwaited
  // run ends.
  if (pid_ > 0) {
    try {
      wait();
    } catch (...) {
    }
  }
}

void dravel_process::signal(int sig) const {
  // After wait() pid_ is -1, and kill with -1 would signal every process the user may signal.
  if (pid_ > 0) ::kill(pid_, sig);
}

run_result dravel_process::wait() {
  run_result result;
  result.dir = dir_;
  int status = 0;
  struct rusage usage {};
  // A signal handler in the parent can interrupt the call, which is then repeated.
  while (::wait4(pid_, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  pid_ = -1;
  max_rss_kib_ = usage.ru_maxrss;
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.status = 128 + WTERMSIG(status);
  // Read only after the child has ended, when its output is complete; a redirected stream leaves
  // its string empty.
  if (captured_out_) result.out = read_file(out_path_);
  if (captured_err_) result.err = read_file(err_path_);
  return result;
}

}  // namespace dravel_test
