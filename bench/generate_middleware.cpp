// Writes the large valid middleware configurations of the pipeline
// benchmark: 255 objects of each type the modules number up to 255 (CANCOM,
// IPDU, NETWORKMESSAGE, MESSAGE) and the one CANCOMMON, CANDRV and CANNM
// object of a node, padded to the requested size in one of three ways, and
// the file of one multiple attribute with millions of values.
//
//   dravel_bench_middleware VARIANT BYTES OUTPUT IMPL_DIR
//
// VARIANT is
//   plain           the objects, padded with values of the multiple attribute
//                   RCVCANID of the CANDRV object (each identifier once, with
//                   descriptions once all identifiers are used);
//   comments        the same objects, padded with block and line comments;
//   implementation  an IMPLEMENTATION section of its own (the module files of
//                   IMPL_DIR plus padding enumerators with nested
//                   definitions), then the objects;
//   values          an IMPLEMENTATION of its own with a multiple attribute X
//                   in CANDRV, and one CANDRV object whose X is written until
//                   BYTES, as `X = 1;` lines;
//   full            an IMPLEMENTATION of its own (the module files, every
//                   object type given a multiple ENUM attribute FIELD whose
//                   value SIGNAL carries four nested definitions, one of
//                   them left to its default), then every object with every
//                   parameter of its type written, and values of FIELD
//                   spread over all objects up to the size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <string>

namespace {

const int objects_per_type = 255;

/// The IMPLEMENTATION section of the modules, as implementation.oil gives it
/// with all modules selected: the module files of `impl_dir`, each spec
/// followed by a mark "@TYPE" where the variants add their definitions.
std::string module_definitions(const std::string& impl_dir) {
  std::string all;
  for (const char* file : {"impl_directnm_candrv.oil", "impl_directnm_cancom.oil", "impl_directnm_cancommon.oil",
                           "impl_directnm_cannm.oil"}) {
    std::ifstream in(impl_dir + "/" + file, std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << impl_dir << "/" << file << "\n";
      std::exit(1);
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A spec starts with its keyword at the start of a line and ends with
    // "};" at the start of a line.
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\n};", from)) != std::string::npos; from = end + 4) {
      // The spec's keyword: the last line before the end that starts with a
      // capital letter in its first column.
      std::size_t start = end;
      while (start > from && !(text[start - 1] == '\n' && text[start] >= 'A' && text[start] <= 'Z')) --start;
      const std::string type = text.substr(start, text.find(' ', start) - start);
      text.insert(end + 1, "@" + type + " \n");
      end += type.size() + 3;
    }
    all += text + "\n";
  }
  return all;
}

/// The FIELD values of one object: `count` signals, numbered from `first`.
std::string fields(unsigned long long first, unsigned long long count) {
  std::string s;
  for (unsigned long long i = first; i < first + count; ++i) {
    const std::string n = std::to_string(i);
    s += "    FIELD = SIGNAL { START = " + std::to_string(i % 56) + "; LENGTH = " + std::to_string(1 + i % 8) +
         "; LABEL = \"s" + n + "\"; };\n";
  }
  return s;
}

/// One object of every type with every parameter written, number n (the
/// one CANCOMMON, CANDRV and CANNM object with n = 0), and `count` FIELD
/// values in each object from number `first` on.
std::string full_objects(int n, unsigned long long first, unsigned long long count) {
  const std::string id = std::to_string(n);
  const bool sent = n % 2 == 0;
  std::string s;
  unsigned long long next = first;
  const auto field_values = [&] {
    s += fields(next, count);
    next += count;
  };
  if (n == 0) {
    s += "  CANCOMMON common {\n    MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; COMUSERCVINT = FALSE;\n";
    field_values();
    s += "  };\n  CANDRV can {\n"
         "    BAUDRATE = 500; CHANNEL = 0; CLOCK = 32; NUMTQ = 16; PORTIN = 83; PORTOUT = 82;\n"
         "    USESLEEPMODE = TRUE; CANRCVINT = TRUE; USENMSND = TRUE; USECOMSND = TRUE; USENMRCV = TRUE;\n"
         "    USEPOLRCV = TRUE; USECOMRCV = FALSE; USEERRCALL = FALSE;\n"
         "    WKUPINTLEVEL = 1; RCVINTLEVEL = 2; SNDINTLEVEL = 3; ERRINTLEVEL = 4;\n";
    char number[24];
    for (int i = 0; i < 64; ++i) {
      std::snprintf(number, sizeof number, "0x%03X", 0x100 + i);
      s += std::string("    RCVCANID = ") + number + ";\n";
    }
    field_values();
    s += "  };\n  CANNM nm {\n    NODENUM = 8; TTYP = 100; TMAX = 260; TERROR = 1000; TWAITBUSSLEEP = 1500;\n"
         "    NMRXLIMIT = 4; NMTXLIMIT = 8; NMNUMSNDQUE = 2; NMNUMRCVQUE = 4; DLC = 8;\n";
    field_values();
    s += "  };\n";
  }
  s += "  CANCOM com" + id + " {\n    SNDINTERVAL = 10; SNDSTOP = 1000; INITINTERVAL = 100;\n"
       "    EVNTINTERVAL = 20; RCVQUEUENUM = 4; SNDQUEUENUM = 4;\n";
  field_values();
  const bool data_id = n % 4 >= 2;
  s += "  };\n  IPDU pdu" + id + " {\n    SIZEINBITS = 24;\n";
  if (sent)
    s += "    IPDUPROPERTY = SENT { TIMEOUT = 0; TRANSMISSIONMODE = MIXED { TIMEPERIOD = 100; TIMEOFFSET = 0;"
         " USESNDINTERVAL = TRUE; }; };\n";
  else
    s += "    IPDUPROPERTY = RECEIVED { TIMEOUT = 500; FIRSTTIMEOUT = 1000; DLCSIZEOVER = GETDATA8BYTE;"
         " DLCSIZEUNDER = GETDATAONLY; };\n";
  s += "    CANID = " + std::to_string(0x100 + n) + ";\n    MESSAGEFORMAT = " +
       (data_id ? "DATAID { DATAID = " + id + "; }" : std::string("CANID")) + ";\n";
  field_values();
  s += "  };\n  NETWORKMESSAGE nmsg" + id + " {\n    BITPOSITION = " + (data_id ? "8" : "0") + "; IPDU = pdu" + id +
       ";\n";
  field_values();
  s += "  };\n  MESSAGE msg" + id + " {\n    MESSAGEPROPERTY = " + (sent ? "SEND" : "RECEIVE") +
       ";\n    INITIALVALUE = 0; MESSAGESIZE = 12; NETWORKMESSAGE = nmsg" + id + ";\n";
  field_values();
  s += "  };\n";
  return s;
}

/// One object of every type, number n (the one CANCOMMON object with n = 0).
std::string objects(int n, bool comments, unsigned long long extra_bytes) {
  const std::string id = std::to_string(n);
  const bool sent = n % 2 == 0;
  std::string s;
  auto note = [&](const std::string& what) {
    if (comments) s += "    /* " + what + " of set " + id + ": kept as in the vehicle database */\n";
  };
  if (n == 0) {  // the modules share exactly one CANCOMMON object
    s += "  CANCOMMON common {\n";
    note("shared settings");
    s += "    MAINCYCLE = 10; IDBASE = 3; SOURCEID = 5; WINDOWMASK = 0x7E0; COMUSERCVINT = FALSE;\n  };\n";
  }
  if (n == 0) {  // one CAN controller driver per node
    s += "  CANDRV can {\n";
    note("controller");
    s += "    BAUDRATE = 500; CHANNEL = 0; CLOCK = 32; NUMTQ = 16; PORTIN = 83; PORTOUT = 82;\n";
    // Padding: receive identifiers 0x100 to 0x7FE, each once, with a
    // description long enough to reach the size.
    const unsigned long long line = 23;
    const unsigned long long most = 0x7FE - 0x100 + 1;
    const unsigned long long count = std::max(1ull, std::min(most, extra_bytes / line));
    const unsigned long long described =
        count == most && extra_bytes > most * line ? (extra_bytes - most * line) / most : 0;
    const std::string description =
        described > 6 ? " : \"" + std::string(described - 6, 'r') + "\"" : std::string();
    char number[24];
    for (unsigned long long i = 0; i < count; ++i) {
      std::snprintf(number, sizeof number, "0x%03llX", 0x100 + i);
      s += std::string("    RCVCANID = ") + number + description + ";\n";
    }
    s += "  };\n";
  }
  if (n == 0) s += "  CANNM nm { NODENUM = 8; TTYP = 100; TMAX = 260; };\n";  // one NM per node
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
  if (argc != 5) {
    std::cerr << "usage: dravel_bench_middleware plain|comments|implementation|values|full BYTES OUTPUT IMPL_DIR\n";
    return 1;
  }
  const std::string impl_dir = argv[4];
  const std::string variant = argv[1];
  const unsigned long long target = std::strtoull(argv[2], nullptr, 10);
  std::ofstream out(argv[3], std::ios::binary);
  if (!out) {
    std::cerr << "cannot create " << argv[3] << "\n";
    return 1;
  }
  if (variant == "values") {
    std::string definitions = module_definitions(impl_dir);
    fill_marks(definitions, [](const std::string& type) { return type == "CANDRV" ? "    UINT32 X[];\n" : ""; });
    std::string head = "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n" + definitions +
                       "};\nCPU cpu0 {\n  CANCOMMON common { };\n  CANNM nm { };\n  CANDRV can0 {\n    RCVCANID = 0x120;\n";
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
  if (variant == "full") {
    std::string definitions = module_definitions(impl_dir);
    fill_marks(definitions, [](const std::string&) {
      return "    ENUM [\n      SIGNAL {\n        UINT32 [0..63] START = 0 : \"first bit\";\n"
             "        UINT32 [1..64] LENGTH = 8 : \"bits\";\n        STRING LABEL = \"\" : \"signal name\";\n"
             "        BOOLEAN INVERTED = FALSE : \"inverted logic\";\n      }\n    ] FIELD[] : \"signals of the object\";\n";
    });
    const std::string head = "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n" + definitions + "};\nCPU cpu0 {\n";
    // The objects alone, then as many FIELD values in each of the 1,023
    // objects as fill the size.
    std::string bare;
    for (int n = 0; n < objects_per_type; ++n) bare += full_objects(n, 0, 0);
    const unsigned long long objects_count = 4ull * objects_per_type + 3;
    const unsigned long long value_bytes = fields(100000, 1).size();
    const unsigned long long room = target > head.size() + bare.size() + 3 ? target - head.size() - bare.size() - 3 : 0;
    const unsigned long long per_object = room / value_bytes / objects_count;
    out << head;
    for (int n = 0; n < objects_per_type; ++n)
      out << full_objects(n, (n == 0 ? 0 : 4ull * n + 3) * per_object, per_object);
    out << "};\n";
    return out ? 0 : 1;
  }
  std::string body;
  for (int n = 0; n < objects_per_type; ++n) body += objects(n, variant == "comments", 0);
  if (variant == "plain" && body.size() + 64 < target) {
    const unsigned long long extra = target - body.size() - 64;
    body.clear();
    for (int n = 0; n < objects_per_type; ++n) body += objects(n, false, n == 0 ? extra : 0);
  }
  std::string head;
  if (variant == "implementation") {
    std::string definitions = module_definitions(impl_dir);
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
