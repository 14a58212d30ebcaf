// Measures the OIL front end on one file: preprocessing into a located
// text, tokenizing, parsing and freeing, and compares the time of the three
// first phases with the C preprocessor ("cpp -P") on the same file.
//
//   dravel_bench_frontend FILE [RUNS]
// Prints the best time of RUNS runs (default 3) for each phase and the
// throughput of preprocess + tokenize + parse in MB/s (1 MB = 2^20 bytes).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <boost/format.hpp>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/preprocessor.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

struct phases {
  double preprocess = 1e300;
  double tokenize = 1e300;
  double parse = 1e300;
  double destroy = 1e300;
  std::size_t tokens = 0;
};

/// One run of the front end; keeps the best time of each phase.
bool run_once(const std::string& file, phases& best) {
  auto start = clock_type::now();
  auto* source = new vorlane::syntax::text;
  {
    vorlane::preprocessor pp;
    if (!pp.open(file)) return false;
    source->append(pp.begin(), pp.end());
    pp.close();
  }
  best.preprocess = std::min(best.preprocess, seconds_since(start));

  start = clock_type::now();
  auto* tokens = new vorlane::syntax::token_sequence;
  vorlane::osek::oil_syntax::separator sep(dravel_test::program_words());
  vorlane::syntax::tokenize(*source, sep, *tokens);
  best.tokenize = std::min(best.tokenize, seconds_since(start));
  best.tokens = tokens->size();

  start = clock_type::now();
  auto* tree = new vorlane::syntax::value;
  vorlane::osek::oil_parser parser;
  const bool ok = parser.parse(tokens->begin(), tokens->end(), *tree);
  best.parse = std::min(best.parse, seconds_since(start));

  start = clock_type::now();
  delete tree;
  delete tokens;
  delete source;
  best.destroy = std::min(best.destroy, seconds_since(start));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: dravel_bench_frontend FILE [RUNS]\n";
    return 1;
  }
  const std::string file = argv[1];
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 3;
  const double megabytes = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);

  phases best;
  try {
    for (int i = 0; i < runs; ++i) {
      if (!run_once(file, best)) {
        std::cerr << "parse failed\n";
        return 1;
      }
    }
  } catch (const vorlane::reporter::terminator&) {
    return 1;
  }

  double cpp = 1e300;
  const std::string command = "cpp -P '" + file + "' -o /dev/null";
  for (int i = 0; i < runs; ++i) {
    const auto start = clock_type::now();
    if (std::system(command.c_str()) != 0) {
      cpp = 0;
      break;
    }
    cpp = std::min(cpp, seconds_since(start));
  }

  const double front = best.preprocess + best.tokenize + best.parse;
  std::cout << boost::format("file %s (%.2f MB, %d tokens), best of %d runs\n") % file % megabytes % best.tokens %
                   runs;
  std::cout << boost::format("  preprocess %8.3f s\n  tokenize   %8.3f s\n  parse      %8.3f s\n  free       %8.3f s\n") %
                   best.preprocess % best.tokenize % best.parse % best.destroy;
  std::cout << boost::format("  preprocess+tokenize+parse %8.3f s  %8.2f MB/s\n") % front % (megabytes / front);
  if (cpp > 0) {
    std::cout << boost::format("  cpp -P                    %8.3f s  %8.2f MB/s  (front end takes %.2f x the time of cpp -P)\n") %
                     cpp % (megabytes / cpp) % (front / cpp);
  } else {
    std::cout << "  cpp -P not available\n";
  }
  return 0;
}
