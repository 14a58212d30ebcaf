// Measures whole dravel runs that write the four COM files for growing COM
// configurations: N IPDUs (alternately sent and received, half of them in
// the data-ID format, every second pair sharing a CAN ID), each carrying one
// NETWORKMESSAGE and one MESSAGE, for N = 32, 64, 128 and 255 (255 is the
// limit of NETWORKMESSAGE and MESSAGE objects). The frame layouts are
// recomputed every time an IPDU record is made.
//
//   dravel_bench_com DRAVEL IMPL_DIR [RUNS]
// Runs the dravel binary DRAVEL with -I IMPL_DIR (the shipped implementation
// files) in a temporary directory and prints the best wall time of RUNS runs
// (default 5) per N: wall time, and processor time of the dravel process
// (and the shell that starts it), which a loaded machine disturbs less.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <boost/format.hpp>

namespace fs = std::filesystem;

namespace {

using clock_type = std::chrono::steady_clock;

/// The processor time (user and system) used so far by the finished child
/// processes, in seconds.
double children_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// The OIL text of a configuration with `count` IPDUs.
std::string configuration(int count) {
  std::ostringstream out;
  out << "#include \"implementation.oil\"\nCPU ecu {\n"
      << "  CANCOMMON common { MAINCYCLE = 10; };\n"
      << "  CANCOM com { };\n";
  for (int i = 0; i < count; ++i) {
    const bool sent = i % 2 == 0;
    const bool data_id = (i / 2) % 2 == 1;
    // Data-ID frames share their CAN ID in pairs; the others have their own.
    const int can_id = data_id ? 0x400 + i / 4 : i;
    out << "  IPDU ipdu" << i << " { SIZEINBITS = 64; CANID = " << can_id << ";\n"
        << "    MESSAGEFORMAT = " << (data_id ? "DATAID { DATAID = " + std::to_string(i % 256) + "; }" : "CANID")
        << ";\n"
        << "    IPDUPROPERTY = "
        << (sent ? "SENT { TRANSMISSIONMODE = MIXED { TIMEPERIOD = 100; USESNDINTERVAL = TRUE; }; }"
                 : "RECEIVED { TIMEOUT = 100; }")
        << "; };\n"
        << "  NETWORKMESSAGE field" << i << " { BITPOSITION = " << (data_id ? 11 : 3) << "; IPDU = ipdu" << i
        << "; };\n"
        << "  MESSAGE message" << i << " { MESSAGEPROPERTY = " << (sent ? "SEND" : "RECEIVE")
        << "; MESSAGESIZE = 19; INITIALVALUE = " << i * 977 << "; NETWORKMESSAGE = field" << i << "; };\n";
  }
  out << "};\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: dravel_bench_com DRAVEL IMPL_DIR [RUNS]\n";
    return 2;
  }
  const std::string dravel = fs::absolute(argv[1]).string();
  const std::string impl = fs::absolute(argv[2]).string();
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  std::string pattern = (fs::temp_directory_path() / "dravel_bench_com_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path dir = pattern;

  std::cout << "| IPDUs | OIL bytes | best run (wall) | best run (CPU) | CPU per IPDU |\n|---|---|---|---|---|\n";
  for (int count : {32, 64, 128, 255}) {
    const std::string text = configuration(count);
    std::ofstream(dir / "app.oil") << text;
    const std::string command = "cd '" + dir.string() + "' && '" + dravel + "' -withoutinfo -directnm_cancom -I '" +
                                impl + "' -n out app.oil";
    double best = 1e9;
    double best_cpu = 1e9;
    for (int run = 0; run < runs; ++run) {
      const auto start = clock_type::now();
      const double cpu_start = children_cpu_seconds();
      if (std::system(command.c_str()) != 0) {
        std::cerr << "dravel failed for " << count << " IPDUs\n";
        return 1;
      }
      best = std::min(best, std::chrono::duration<double>(clock_type::now() - start).count());
      best_cpu = std::min(best_cpu, children_cpu_seconds() - cpu_start);
    }
    std::cout << boost::format("| %1% | %2% | %3$.4f s | %4$.4f s | %5$.1f us |\n") % count % text.size() % best %
                     best_cpu % (best_cpu / count * 1e6);
  }
  fs::remove_all(dir);
  return 0;
}
