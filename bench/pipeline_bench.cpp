// The whole-program benchmark: generates the middleware configurations of
// dravel_bench_middleware at several sizes, runs the built dravel on each
// (a full run with -directnm_canmw) and `cpp -P` on the same file in turn,
// and prints the median wall times, their ratio, the growth of dravel's
// time against the previous size and dravel's peak memory (maximum
// resident set) as a multiple of the input size.
//
//   dravel_bench_pipeline GENERATOR DRAVEL IMPL_DIR WORK_DIR [RUNS] [VARIANT...]
//
// GENERATOR is the dravel_bench_middleware executable, IMPL_DIR the folder
// of the module definition files, WORK_DIR an empty scratch folder. RUNS
// (default 3) runs of each command are made, alternating the two commands.
// The variant `example` is the bundled example (examples/app.oil beside
// IMPL_DIR) as it stands.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/format.hpp>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// One finished run of a command.
struct measurement {
  double seconds = 0;     ///< wall time
  long max_rss_kb = 0;    ///< peak resident set of the process
  int status = -1;        ///< exit status
};

/// Runs `args` in `dir` with standard output and error sent to /dev/null.
measurement run(const std::vector<std::string>& args, const fs::path& dir) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  measurement m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.max_rss_kb = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

/// The median of the values.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: dravel_bench_pipeline GENERATOR DRAVEL IMPL_DIR WORK_DIR [RUNS] [VARIANT...]\n";
    return 1;
  }
  const std::string generator = fs::absolute(argv[1]).string();
  const std::string dravel = fs::absolute(argv[2]).string();
  const std::string impl = fs::absolute(argv[3]).string();
  const fs::path work = fs::absolute(argv[4]);
  const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;
  std::vector<std::string> variants;
  for (int i = 6; i < argc; ++i) variants.push_back(argv[i]);
  if (variants.empty()) variants = {"example", "plain", "comments", "implementation", "full", "values"};
  fs::create_directories(work);

  std::cout << "variant         input MB  dravel s  cpp -P s  ratio  time growth  peak MB  peak/input  status\n";
  for (const std::string& variant : variants) {
    const std::vector<double> sizes = variant == "values"    ? std::vector<double>{100}
                                      : variant == "example" ? std::vector<double>{0}
                                                             : std::vector<double>{0.5, 2, 7, 30};
    double previous = 0;
    for (double mb : sizes) {
      const fs::path input = work / (variant + "_input.oil");
      const auto bytes = static_cast<unsigned long long>(mb * 1000 * 1000);
      if (variant == "example") {
        fs::copy_file(fs::path(impl) / ".." / "examples" / "app.oil", input, fs::copy_options::overwrite_existing);
      } else if (run({generator, variant, std::to_string(bytes), input.string(), impl}, work).status != 0) {
        std::cerr << "cannot generate " << input << "\n";
        return 1;
      }
      const double input_mb = static_cast<double>(fs::file_size(input)) / 1e6;
      const fs::path out = work / "out";
      std::vector<double> dravel_times, cpp_times;
      long rss = 0;
      int status = 0;
      for (int r = 0; r <= runs; ++r) {  // the first pair warms the caches and is not counted
        const measurement d = run({dravel, "-directnm_canmw", "-I", work.string(), "-I", impl, "-n",
                                   out.string(), input.string()},
                                  work);
        const measurement c = run({"cpp", "-P", "-I", work.string(), "-I", impl, input.string(), "-o", "/dev/null"},
                                  work);
        if (r == 0) continue;
        dravel_times.push_back(d.seconds);
        cpp_times.push_back(c.seconds);
        rss = std::max(rss, d.max_rss_kb);
        status = std::max(status, d.status);
      }
      const double t = median(dravel_times);
      const double c = median(cpp_times);
      const std::string growth = previous > 0 ? (boost::format("%.2fx") % (t / previous)).str() : std::string("-");
      std::cout << boost::format("%-14s %9.2f %9.3f %9.3f %6.2f %12s %8.1f %11.1f %7d\n") % variant % input_mb % t % c %
                       (t / c) % growth % (rss / 1024.0) % (rss / 1024.0 / (input_mb * 1e6 / 1048576.0)) % status;
      std::cout.flush();
      previous = t;
      fs::remove(input);
    }
  }
  return 0;
}
