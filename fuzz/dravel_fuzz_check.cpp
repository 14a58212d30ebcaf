// libFuzzer harness of dravel-check: the fuzzer's bytes become the OIL input
// file of two whole dravel-check runs (every module selected, the shipped
// implementation files reachable through -I), in a private working
// directory: one in English with the text form, which goes on after every
// error it can and shows each place with its source line and caret, and one
// with -sjis -lj and the SARIF form.
//
// Any exception reaching the harness is a fault of the program and aborts,
// so that libFuzzer records the input; so do crashes, hangs and sanitizer
// reports, a status other than 0 or 1, a status 0 with an error in the
// text, a file left in the working directory (dravel-check writes none), and
// a SARIF log that is not UTF-8 JSON, or a status that disagrees with the
// errors a run reports.
#include <unistd.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "commands/dravel_check/check_run.hpp"
#include "commands/dravel_check/source_files.hpp"
#include "vorlane/reporter.hpp"

namespace fs = std::filesystem;

namespace {

/// The private working directory of the runs.
fs::path work_dir;

[[noreturn]] void fail(const char* what, const std::string& detail = std::string()) {
  std::fprintf(stderr, "dravel_fuzz_check: %s\n%s\n", what, detail.c_str());
  std::abort();
}

/// Aborts when a run left anything but the input in the working directory.
void check_nothing_written() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(work_dir, ec))
    if (entry.path().filename() != "input.oil") fail("a run wrote a file", entry.path().string());
}

/// One dravel-check run on input.oil with `options` before the common
/// arguments; its status. Aborts on every fault of the program.
int one_run(const std::vector<const char*>& options, std::ostringstream& out, std::ostringstream& err) {
  vorlane::reset_reporter_for_tests();
  static const std::string impl_dir = std::string(DRAVEL_SOURCE_DIR) + "/impl";
  std::vector<const char*> argv = {"dravel-check"};
  argv.insert(argv.end(), options.begin(), options.end());
  for (const char* a : {"-directnm_canmw", "-directnm_candrv", "-directnm_cancom", "-directnm_cannm", "-I", ".", "-I",
                        impl_dir.c_str(), "-n", "out", "input.oil"})
    argv.push_back(a);
  int status = -1;
  try {
    status = vorlane::check::run_check(static_cast<int>(argv.size()), argv.data(), out, err);
  } catch (const std::exception& e) {
    fail("exception escaped the run:", e.what());
  } catch (...) {
    fail("unknown exception escaped the run");
  }
  if (status != 0 && status != 1) fail("status other than 0 and 1", std::to_string(status));
  check_nothing_written();
  return status;
}

/// The number of errors of a text run: lines with a place or the program
/// name, then "error: " or "fatal error: ".
std::size_t text_errors(const std::string& text) {
  std::size_t errors = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == ' ') continue;
    if (line.find(": error: ") != std::string::npos || line.find(": fatal error: ") != std::string::npos) ++errors;
  }
  return errors;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/dravel_fuzz_check_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  work_dir = pattern;
  if (::chdir(pattern) != 0) std::abort();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(work_dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream input(work_dir / "input.oil", std::ios::binary | std::ios::trunc);
    input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ostringstream out, err;
  const int status = one_run({"--format=text"}, out, err);
  const std::size_t errors = text_errors(err.str());
  if ((status == 0) != (errors == 0)) fail("the status disagrees with the errors reported", err.str());

  std::ostringstream log, log_err;
  const int sarif_status = one_run({"--format=sarif", "-sjis", "-lj"}, log, log_err);
  if (!log_err.str().empty()) fail("the SARIF run wrote to standard error", log_err.str());
  if (log.str() != vorlane::check::to_utf8(log.str(), false)) fail("the SARIF log is not UTF-8", log.str());
  boost::property_tree::ptree tree;
  try {
    std::istringstream in(log.str());
    boost::property_tree::read_json(in, tree);
  } catch (const std::exception& e) {
    fail("the SARIF log is no JSON:", e.what());
  }
  std::size_t sarif_errors = 0;
  for (const auto& run : tree.get_child("runs"))
    for (const auto& result : run.second.get_child("results"))
      if (result.second.get<std::string>("level") == "error") ++sarif_errors;
  if ((sarif_status == 0) != (sarif_errors == 0)) fail("the SARIF status disagrees with its results", log.str());
  return 0;
}
