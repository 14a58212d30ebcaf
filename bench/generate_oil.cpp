// Writes a large, valid OIL file for the front-end benchmark: an
// IMPLEMENTATION section with the definitions used, then a CPU section of
// objects with plain, nested, string and hexadecimal parameters and comments,
// repeated until the requested size is reached.
//
//   dravel_bench_generate BYTES OUTPUT
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dravel_bench_generate BYTES OUTPUT\n";
    return 1;
  }
  const unsigned long long target = std::strtoull(argv[1], nullptr, 10);
  std::ofstream out(argv[2], std::ios::binary);
  if (!out) {
    std::cerr << "cannot create " << argv[2] << "\n";
    return 1;
  }
  std::string head =
      "OIL_VERSION = \"2.5\" : \"front-end benchmark\";\n"
      "IMPLEMENTATION Standard {\n"
      "  CANDRV {\n"
      "    UINT32 WITH_AUTO [0..1000000] BAUDRATE = 500 : \"bit rate\";\n"
      "    ENUM [STANDARD, EXTENDED { UINT32 [0x0..0x1FFFFFFF] MASK = 0x0; }] IDFORMAT = STANDARD;\n"
      "    BOOLEAN [TRUE { UINT32 LIMIT; }, FALSE] LOOPBACK = FALSE;\n"
      "    STRING LABEL = \"none\";\n"
      "    FLOAT [0.5 .. 100.0] RATIO = 1.0;\n"
      "    CANDRV_TYPE PEER[];\n"
      "  };\n"
      "};\n"
      "CPU bench {\n";
  out << head;
  unsigned long long written = head.size();
  const std::string tail = "};\n";
  for (unsigned long n = 0; written + tail.size() < target; ++n) {
    const std::string id = std::to_string(n);
    std::string object =
        "  /* object " + id + " */\n"
        "  CANDRV Ctl" + id + " {\n"
        "    BAUDRATE = " + std::to_string(125 + n % 875) + ";   // kbit/s\n"
        "    IDFORMAT = EXTENDED { MASK = 0x" + std::to_string(100000 + n % 900000) + "; };\n"
        "    LOOPBACK = TRUE { LIMIT = " + std::to_string(n % 4096) + "; };\n"
        "    LABEL = \"controller " + id + "\";\n"
        "    RATIO = 2.5;\n"
        "    PEER = Ctl" + std::to_string(n == 0 ? 0 : n - 1) + ";\n"
        "  } : \"benchmark object\";\n";
    out << object;
    written += object.size();
  }
  out << tail;
  return out ? 0 : 1;
}
