// Measures whole dravel runs on COM configurations of growing size: N sent
// and received IPDUs (alternating), each with one NETWORKMESSAGE and one
// MESSAGE, plus CANCOMMON and CANCOM, generated with -directnm_cancom (all
// four COM files; every IPDU layout is made six times per run).
//
//   dravel_bench_com DRAVEL IMPL_DIR [RUNS]
// DRAVEL is the built program, IMPL_DIR the folder of the shipped
// implementation files. Prints the best wall time of RUNS runs (default 5)
// for N = 32, 64, 128 and 255 (255 is the most NETWORKMESSAGE and MESSAGE
// objects a CPU may hold).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <boost/format.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// The OIL text of N IPDUs with one field each.
std::string configuration(int n) {
  std::string text = "#include \"implementation.oil\"\nCPU ecu {\n";
  text += "  CANCOMMON common { MAINCYCLE = 10; };\n  CANCOM com { };\n";
  for (int i = 0; i < n; ++i) {
    const std::string id = std::to_string(i);
    const bool sent = i % 2 == 0;
    text += "  IPDU I" + id + " { SIZEINBITS = 64; CANID = " + std::to_string(0x100 + i) +
            "; MESSAGEFORMAT = CANID; IPDUPROPERTY = " +
            (sent ? "SENT { TRANSMISSIONMODE = DIRECT; }" : "RECEIVED { TIMEOUT = 100; }") + "; };\n";
    text += "  NETWORKMESSAGE N" + id + " { BITPOSITION = " + std::to_string(i % 40) + "; IPDU = I" + id + "; };\n";
    text += "  MESSAGE M" + id + " { MESSAGEPROPERTY = " + (sent ? "SEND" : "RECEIVE") +
            "; MESSAGESIZE = 20; INITIALVALUE = " + std::to_string(i * 4099) + "; NETWORKMESSAGE = N" + id + "; };\n";
  }
  return text + "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: dravel_bench_com DRAVEL IMPL_DIR [RUNS]\n";
    return 2;
  }
  const fs::path program = fs::absolute(argv[1]);
  const fs::path impl = fs::absolute(argv[2]);
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  const fs::path dir = fs::temp_directory_path() / ("dravel_bench_com_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (int n : {32, 64, 128, 255}) {
    std::ofstream(dir / "app.oil") << configuration(n);
    const std::string command = "cd '" + dir.string() + "' && '" + program.string() +
                                "' -directnm_cancom -withoutinfo -I '" + impl.string() + "' -n out app.oil";
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      if (std::system(command.c_str()) != 0) {
        std::cerr << "run failed: " << command << "\n";
        return 1;
      }
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::cout << boost::format("N = %3d IPDUs, %3d NETWORKMESSAGEs, %3d MESSAGEs: %.4f s\n") % n % n % n % best;
  }
  fs::remove_all(dir);
  return 0;
}
