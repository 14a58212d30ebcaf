// libFuzzer harness: the fuzzer's bytes become the OIL input file of one
// whole run of dravel (preprocessing, parsing, model building with the
// shipped implementation files reachable through -I, every module selected,
// generation into an output directory), in a private working directory.
//
// A run that ends with the reporter's termination is the normal end of a bad
// input. Any other exception reaching the harness (a library exception, a
// broken internal invariant) is a fault of the program and aborts, so that
// libFuzzer records the input; so do crashes, hangs and sanitizer reports,
// a failed run that leaves a generated file or a dependency file behind, and
// (Shift-JIS target, -withoutinfo) a complete run whose repetition writes
// other bytes or other diagnostics.
//
// Built twice: dravel_fuzz (English, -debug listing) and dravel_fuzz_sjis
// (DRAVEL_FUZZ_SJIS: -sjis -lj -withoutinfo, and the dependency output).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "program/run.hpp"
#include "vorlane/reporter.hpp"

namespace fs = std::filesystem;

namespace {

/// A stream buffer that drops everything written to it.
class null_buffer : public std::streambuf {
protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

null_buffer sink_buffer;

/// The private working directory of the runs.
fs::path work_dir;

/// Removes the output of the previous run.
void clear_output() {
  std::error_code ec;
  fs::remove_all(work_dir / "out", ec);
  fs::remove(work_dir / "deps.d", ec);
}

/// Aborts when a failed run left an output file.
void check_failed_run_output() {
  std::error_code ec;
  const bool left_deps = fs::exists(work_dir / "deps.d", ec);
  bool left_generated = false;
  if (fs::is_directory(work_dir / "out", ec))
    left_generated = fs::directory_iterator(work_dir / "out", ec) != fs::directory_iterator();
  if (left_deps || left_generated) {
    std::fprintf(stderr, "dravel_fuzz: a failed run left %s behind\n", left_deps ? "deps.d" : "a generated file");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/dravel_fuzz_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  work_dir = pattern;
  if (::chdir(pattern) != 0) std::abort();
#ifdef DRAVEL_FUZZ_SJIS
  ::setenv("DEPENDENCIES_OUTPUT", "deps.d", 1);
#endif
  // The -debug listing goes to standard output: keep the fuzzer's log readable.
  if (std::getenv("DRAVEL_FUZZ_VERBOSE") == nullptr) std::cout.rdbuf(&sink_buffer);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(work_dir, ec);
  });
  return 0;
}

namespace {

#ifdef DRAVEL_FUZZ_SJIS
/// The files a run left in the working directory (generated files,
/// implementation.oil, deps.d): name -> bytes.
std::map<std::string, std::string> output_files() {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(work_dir, ec)) {
    if (!entry.is_regular_file() || entry.path().filename() == "input.oil") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), work_dir).string()] = bytes.str();
  }
  return files;
}
#endif

/// One whole run on input.oil; true when it completed (status 0). Aborts on
/// every fault of the program.
bool one_run(std::ostringstream& diagnostics) {
  clear_output();
  // The reporter's settings of the previous run.
  vorlane::reset_reporter_for_tests();
  diagnostics.str("");
  if (std::getenv("DRAVEL_FUZZ_VERBOSE") == nullptr) vorlane::set_diagnostic_stream(&diagnostics);
  static const std::string impl_dir = std::string(DRAVEL_SOURCE_DIR) + "/impl";
  std::vector<const char*> argv = {"dravel",
                                   "-directnm_canmw",
                                   "-directnm_candrv",
                                   "-directnm_cancom",
                                   "-directnm_cannm",
                                   "-I",
                                   ".",
                                   "-I",
                                   impl_dir.c_str(),
                                   "-n",
                                   "out",
#ifdef DRAVEL_FUZZ_SJIS
                                   "-sjis",
                                   "-lj",
                                   "-withoutinfo",
#else
                                   "-debug",
#endif
                                   "input.oil"};
  bool complete = false;
  try {
    complete = vorlane::run(static_cast<int>(argv.size()), argv.data()) == 0;
  } catch (const vorlane::reporter::terminator&) {
    // the normal end of a bad input
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dravel_fuzz: exception escaped the run: %s\n", e.what());
    std::abort();
  } catch (...) {
    std::fprintf(stderr, "dravel_fuzz: unknown exception escaped the run\n");
    std::abort();
  }
  if (!complete) check_failed_run_output();
  return complete;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream input(work_dir / "input.oil", std::ios::binary | std::ios::trunc);
    input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ostringstream diagnostics;
#ifdef DRAVEL_FUZZ_SJIS
  // With -withoutinfo a complete run is repeated: it must write the same bytes.
  if (one_run(diagnostics)) {
    const std::map<std::string, std::string> first = output_files();
    const std::string first_diagnostics = diagnostics.str();
    one_run(diagnostics);
    if (output_files() != first || diagnostics.str() != first_diagnostics) {
      std::fprintf(stderr, "dravel_fuzz: two runs on the same input differ\n");
      std::abort();
    }
  }
#else
  one_run(diagnostics);
#endif
  return 0;
}
