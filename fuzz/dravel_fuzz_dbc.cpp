// libFuzzer harness of the DBC reader: the fuzzer's bytes are a DBC file;
// it is read, and every node's frames are imported, once refusing and once
// skipping what a configuration cannot hold, and written as OIL.
//
// A reporter termination is the normal end of a bad file. Any other
// exception (a library exception, a broken internal invariant) is a fault
// and aborts, so that libFuzzer records the input; so do crashes, hangs and
// sanitizer reports.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <streambuf>
#include <string>

#include "commands/dravel_matrix/dbc_import.hpp"
#include "commands/dravel_matrix/dbc_reader.hpp"
#include "vorlane/reporter.hpp"

namespace {

/// A stream buffer that drops everything written to it.
class null_buffer : public std::streambuf {
protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

null_buffer sink_buffer;
std::ostream sink(&sink_buffer);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorlane::set_diagnostic_stream(&sink);
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const vorlane::matrix::dbc_database db = vorlane::matrix::read_dbc(text, "fuzz.dbc");
    for (const std::string& node : db.nodes) {
      for (bool skip : {false, true}) {
        try {
          vorlane::matrix::import_text(db, node, skip, "fuzz.dbc");
        } catch (const vorlane::reporter::terminator&) {
        }
      }
    }
  } catch (const vorlane::reporter::terminator&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dravel_fuzz_dbc: %s\n", e.what());
    std::abort();
  } catch (...) {
    std::fprintf(stderr, "dravel_fuzz_dbc: unknown exception\n");
    std::abort();
  }
  return 0;
}
