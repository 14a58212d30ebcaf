// Running the built dravel in a fresh temporary working directory: files
// can be written there first; the result holds the exit status, the bytes
// of standard output and standard error, and gives access to the files the
// run left in the directory.
#ifndef TESTS_E2E_E2E_SUPPORT_HPP
#define TESTS_E2E_E2E_SUPPORT_HPP

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dravel_test {

/// A temporary directory removed with everything in it on destruction.
class temp_dir {
public:
  temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  ~temp_dir();
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

/// The outcome of one run.
struct run_result {
  int status = -1;           ///< exit status; 128 + signal number when killed by a signal
  std::string out;           ///< standard output bytes
  std::string err;           ///< standard error bytes
  std::shared_ptr<temp_dir> dir;   ///< keeps the working directory alive

  /// The working directory of the run.
  std::filesystem::path work() const;
  /// True when the run left `name` (relative to the working directory).
  bool exists(const std::string& name) const;
  /// The bytes of `name` (relative to the working directory); empty when missing.
  std::string read(const std::string& name) const;
  /// The names of the regular files in the working directory, sorted.
  std::vector<std::string> files() const;
};

/// Files to write into the working directory before the run: relative name -> bytes.
using file_map = std::map<std::string, std::string>;

/// Runs DRAVEL_BINARY with `args` (argv[1]...; argv[0] is the binary's path)
/// in a fresh working directory holding `files`, standard input from
/// /dev/null. No shell is involved: the arguments pass byte for byte.
run_result run_dravel(const std::vector<std::string>& args, const file_map& files = {});

/// How a started run differs from run_dravel's.
struct run_options {
  std::string stdout_path;            ///< standard output to this file (kept as it is); empty: captured
  std::string stderr_path;            ///< standard error likewise
  std::vector<std::string> prefix;    ///< a program with its arguments that runs dravel (setpriv ...)
  unsigned long long address_space = 0;  ///< a limit of the address space in bytes; 0: none
  int input_fd = -1;                  ///< standard input from this descriptor; -1: /dev/null
};

/// A run of DRAVEL_BINARY started in the working directory of `dir` (which
/// several runs may share), not yet waited for.
class dravel_process {
public:
  dravel_process(std::shared_ptr<temp_dir> dir, const std::vector<std::string>& args, const run_options& options = {});
  dravel_process(const dravel_process&) = delete;
  dravel_process& operator=(const dravel_process&) = delete;
  /// Waits for the run if nobody did.
  ~dravel_process();
  /// Sends `sig` to the run.
  void signal(int sig) const;
  /// Waits for the run to end; its result (max_rss_kib: its peak memory).
  run_result wait();
  /// The peak resident memory of the ended run in KiB.
  long max_rss_kib() const { return max_rss_kib_; }

private:
  std::shared_ptr<temp_dir> dir_;
  std::string out_path_, err_path_;
  bool captured_out_ = true;
  bool captured_err_ = true;
  int pid_ = -1;
  long max_rss_kib_ = 0;
};

/// A fresh folder whose working directory holds `files`, for dravel_process.
std::shared_ptr<temp_dir> work_folder(const file_map& files = {});

/// The bytes of a file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
/// Writes the bytes to a file, creating its parent directories.
void write_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace dravel_test

#endif
