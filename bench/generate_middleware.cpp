// Writes the large valid middleware configurations of the pipeline
// benchmark: 255 objects of every middleware object type (the most the
// modules number), padded to the requested size in one of three ways, and
// the file of one multiple attribute with millions of values.
//
//   dravel_bench_middleware VARIANT BYTES OUTPUT
//
// VARIANT is
//   plain           the objects, padded with values of the multiple attribute
//                   RCVCANID of the CANDRV objects;
//   comments        the same objects, padded with block and line comments;
//   implementation  an IMPLEMENTATION section of its own (the module
//                   definitions plus padding enumerators with nested
//                   definitions), then the objects;
//   values          one CANDRV object whose RCVCANID is written until BYTES,
//                   as `X = 1;` lines (the CPU section of the plain variant
//                   cut down to one object).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

const int objects_per_type = 255;

/// The IMPLEMENTATION section of the modules, as implementation.oil and the
/// module files give it, for the variant that writes its own.
const char* const module_definitions =
    "  CANDRV {\n"
    "    UINT32 [1..1000] BAUDRATE = 500 : \"bit rate in kbit/s\";\n"
    "    UINT32 [0, 1] CHANNEL = 0;\n"
    "    UINT32 [20, 30, 32] CLOCK = 32;\n"
    "    UINT32 [16, 20] NUMTQ = 16;\n"
    "    UINT32 [77, 83, 95] PORTIN = 83;\n"
    "    UINT32 [76, 82, 96] PORTOUT = 82;\n"
    "    BOOLEAN USESLEEPMODE = TRUE;\n"
    "    BOOLEAN CANRCVINT = TRUE;\n"
    "    BOOLEAN USENMSND = TRUE;\n"
    "    BOOLEAN USECOMSND = TRUE;\n"
    "    BOOLEAN USENMRCV = TRUE;\n"
    "    BOOLEAN USEPOLRCV = FALSE;\n"
    "    BOOLEAN USECOMRCV = TRUE;\n"
    "    BOOLEAN USEERRCALL = FALSE;\n"
    "    UINT32 [0..7] WKUPINTLEVEL = 1;\n"
    "    UINT32 [0..7] RCVINTLEVEL = 1;\n"
    "    UINT32 [0..7] SNDINTLEVEL = 1;\n"
    "    UINT32 [0..7] ERRINTLEVEL = 1;\n"
    "    UINT32 [0x1..0x7FF] RCVCANID[];\n"
    "@CANDRV"
    "  };\n"
    "  CANCOMMON {\n"
    "    UINT32 [1..1000] MAINCYCLE = 10;\n"
    "    UINT32 [0..0x7FF] IDBASE = 0;\n"
    "    UINT32 [0..0x7FF] SOURCEID = 0;\n"
    "    UINT32 [0..0x7FF] WINDOWMASK = 0x7E0;\n"
    "    BOOLEAN COMUSERCVINT = FALSE;\n"
    "@CANCOMMON"
    "  };\n"
    "  CANNM {\n"
    "    UINT32 [1..32] NODENUM = 8;\n"
    "    UINT32 [1..65535] TTYP = 100;\n"
    "    UINT32 [1..65535] TMAX = 260;\n"
    "    UINT32 [1..65535] TERROR = 1000;\n"
    "    UINT32 [1..65535] TWAITBUSSLEEP = 1500;\n"
    "    UINT32 [1..255] NMRXLIMIT = 4;\n"
    "    UINT32 [1..255] NMTXLIMIT = 8;\n"
    "    UINT32 [1..255] NMNUMSNDQUE = 2;\n"
    "    UINT32 [1..255] NMNUMRCVQUE = 4;\n"
    "    UINT32 [1..8] DLC = 8;\n"
    "@CANNM"
    "  };\n"
    "  CANCOM {\n"
    "    UINT32 [0..65535] SNDINTERVAL = 10;\n"
    "    UINT32 [0..65535] SNDSTOP = 1000;\n"
    "    UINT32 [0..65535] INITINTERVAL = 100;\n"
    "    UINT32 [0..65535] EVNTINTERVAL = 20;\n"
    "    UINT32 [1..255] RCVQUEUENUM = 4;\n"
    "    UINT32 [1..255] SNDQUEUENUM = 4;\n"
    "@CANCOM"
    "  };\n"
    "  IPDU {\n"
    "    UINT32 [1..64] SIZEINBITS = 64;\n"
    "    ENUM [\n"
    "      SENT { UINT64 TIMEOUT = 0;\n"
    "        ENUM [ DIRECT { BOOLEAN USESNDINTERVAL = FALSE; },\n"
    "               PERIODIC { UINT64 TIMEPERIOD = 100; UINT64 TIMEOFFSET = 0; },\n"
    "               MIXED { UINT64 TIMEPERIOD = 100; UINT64 TIMEOFFSET = 0; BOOLEAN USESNDINTERVAL = FALSE; },\n"
    "               MIXEDEXT { UINT64 TIMEPERIOD = 100; UINT64 TIMEOFFSET = 0; BOOLEAN USESNDINTERVAL = FALSE; }\n"
    "        ] TRANSMISSIONMODE = DIRECT; },\n"
    "      RECEIVED { UINT64 TIMEOUT = 0; UINT64 FIRSTTIMEOUT = 0;\n"
    "        ENUM [GETDATA8BYTE, GETDATACANCEL] DLCSIZEOVER = GETDATA8BYTE;\n"
    "        ENUM [GETDATAAND0, GETDATAONLY, GETDATACANCEL] DLCSIZEUNDER = GETDATAONLY; }\n"
    "    ] IPDUPROPERTY;\n"
    "    UINT32 [0..0x7FF] CANID;\n"
    "    ENUM [CANID, DATAID { UINT32 [0..255] DATAID; }] MESSAGEFORMAT = CANID;\n"
    "@IPDU"
    "  };\n"
    "  MESSAGE {\n"
    "    ENUM [SEND, RECEIVE] MESSAGEPROPERTY;\n"
    "    UINT32 INITIALVALUE = 0;\n"
    "    UINT32 [1..32] MESSAGESIZE;\n"
    "    NETWORKMESSAGE_TYPE NETWORKMESSAGE;\n"
    "@MESSAGE"
    "  };\n"
    "  NETWORKMESSAGE {\n"
    "    UINT32 [0..63] BITPOSITION;\n"
    "    IPDU_TYPE IPDU;\n"
    "@NETWORKMESSAGE"
    "  };\n";

/// One object of every type, number n.
std::string objects(int n, bool comments, unsigned long long extra_bytes) {
  const std::string id = std::to_string(n);
  const bool sent = n % 2 == 0;
  std::string s;
  auto note = [&](const std::string& what) {
    if (comments) s += "    /* " + what + " of set " + id + ": kept as in the vehicle database */\n";
  };
  s += "  CANCOMMON common" + id + " {\n";
  note("shared settings");
  s += "    MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; COMUSERCVINT = FALSE;\n  };\n";
  s += "  CANDRV can" + id + " {\n";
  note("controller");
  s += "    BAUDRATE = 500; CHANNEL = " + std::to_string(n % 2) +
       "; CLOCK = 32; NUMTQ = 16; PORTIN = 83; PORTOUT = 82;\n"
       "    RCVCANID = 0x120;\n";
  for (std::size_t start = s.size(); s.size() - start < extra_bytes;)
    s += "    RCVCANID = 0x" + std::to_string(100 + (s.size() / 23) % 600) + ";\n";
  s += "  };\n";
  s += "  CANNM nm" + id + " { NODENUM = 8; TTYP = 100; TMAX = 260; };\n";
  s += "  CANCOM com" + id + " {\n    SNDINTERVAL = 10; SNDSTOP = 1000; INITINTERVAL = 100;\n"
       "    EVNTINTERVAL = 20; RCVQUEUENUM = 4; SNDQUEUENUM = 4;\n  };\n";
  s += "  IPDU pdu" + id + " {\n    SIZEINBITS = 16;\n";
  note("frame");
  if (sent)
    s += "    IPDUPROPERTY = SENT { TIMEOUT = 0; TRANSMISSIONMODE = PERIODIC { TIMEPERIOD = 100; TIMEOFFSET = 0; }; };\n";
  else
    s += "    IPDUPROPERTY = RECEIVED { TIMEOUT = 500; FIRSTTIMEOUT = 1000; DLCSIZEOVER = GETDATA8BYTE; };\n";
  s += "    CANID = " + std::to_string(0x100 + n) + ";\n    MESSAGEFORMAT = CANID;\n  };\n";
  s += "  NETWORKMESSAGE nmsg" + id + " { BITPOSITION = 0; IPDU = pdu" + id + "; };\n";
  s += "  MESSAGE msg" + id + " {\n    MESSAGEPROPERTY = " + (sent ? "SEND" : "RECEIVE") +
       ";\n    INITIALVALUE = 0; MESSAGESIZE = 12; NETWORKMESSAGE = nmsg" + id + ";\n  };\n";
  return s;
}

/// Padding of the variant, about `bytes` long, for object set `n`.
std::string padding(const std::string& variant, unsigned long long bytes, int n) {
  std::string s;
  (void)n;
  if (variant == "comments") {
    while (s.size() < bytes) {
      s += "  /* The frames of this node are checked against the network database; a change\n"
           "     of an identifier needs the agreement of the network owner. */\n"
           "  // timing figures in milliseconds, identifiers as eleven-bit numbers\n";
    }
  }
  return s;
}

/// The padding definitions of one spec for the implementation variant.
std::string definition_padding(const std::string& type, unsigned long long bytes) {
  std::string s = "    ENUM [\n";
  for (int e = 0; s.size() < bytes; ++e) {
    const std::string id = std::to_string(e);
    s += "      " + type + "_V" + id + " { UINT32 [0..0xFFFF] LIMIT" + id +
         " = 0 : \"limit of variant " + id + "\"; STRING LABEL" + id + " = \"variant\"; } : \"variant " + id +
         "\",\n";
  }
  s += "      " + type + "_VEND\n    ] VARIANT = " + type + "_VEND : \"hardware variant\";\n";
  return s;
}

/// Replaces every "@TYPE" mark of `definitions` by `fill(TYPE)`.
template <typename Fill>
void fill_marks(std::string& definitions, Fill fill) {
  for (std::size_t at; (at = definitions.find('@')) != std::string::npos;) {
    const std::size_t end = definitions.find(' ', at);
    definitions.replace(at, end - at, fill(definitions.substr(at + 1, end - at - 1)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: dravel_bench_middleware plain|comments|implementation|values BYTES OUTPUT\n";
    return 1;
  }
  const std::string variant = argv[1];
  const unsigned long long target = std::strtoull(argv[2], nullptr, 10);
  std::ofstream out(argv[3], std::ios::binary);
  if (!out) {
    std::cerr << "cannot create " << argv[3] << "\n";
    return 1;
  }
  if (variant == "values") {
    std::string definitions = module_definitions;
    fill_marks(definitions, [](const std::string& type) { return type == "CANDRV" ? "    UINT32 X[];\n" : ""; });
    std::string head = "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n" + definitions +
                       "};\nCPU cpu0 {\n  CANDRV can0 {\n";
    out << head;
    unsigned long long written = head.size();
    const std::string line = "X = 1;\n";
    const std::string block = [&] {
      std::string b;
      for (int i = 0; i < 4096; ++i) b += line;
      return b;
    }();
    while (written + block.size() < target) {
      out << block;
      written += block.size();
    }
    while (written + line.size() < target) {
      out << line;
      written += line.size();
    }
    out << "  };\n};\n";
    return out ? 0 : 1;
  }
  std::string body;
  for (int n = 0; n < objects_per_type; ++n) body += objects(n, variant == "comments", 0);
  if (variant == "plain" && body.size() + 64 < target) {
    const unsigned long long extra = (target - body.size() - 64) / objects_per_type;
    body.clear();
    for (int n = 0; n < objects_per_type; ++n) body += objects(n, false, extra);
  }
  std::string head;
  if (variant == "implementation") {
    std::string definitions = module_definitions;
    const unsigned long long rest = target > body.size() + 4096 ? target - body.size() - 4096 : 0;
    fill_marks(definitions, [rest](const std::string& type) { return definition_padding(type, rest / 7); });
    head = "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n" + definitions + "};\n";
  } else {
    head = "#include \"implementation.oil\"\n";
  }
  head += "CPU cpu0 {\n";
  out << head << body;
  unsigned long long written = head.size() + body.size();
  if (variant == "comments" && written < target) {
    const unsigned long long rest = target - written;
    for (int n = 0; n < objects_per_type; ++n) out << padding(variant, rest / objects_per_type, n);
  }
  out << "};\n";
  return out ? 0 : 1;
}
