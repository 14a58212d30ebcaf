// Measures building the OIL model from a parsed file, in two shapes:
//   wide  - 255 objects of each of seven object types, each object writing
//           all 50 parameters of its type;
//   deep  - one object with 100,000 values of one multiple attribute.
// For each shape the OIL text is generated in memory, tokenized and parsed
// (not timed), then the model is built (attribute checks, numbering,
// reference check), listed as with -debug into memory, and freed.
//
//   dravel_bench_model [RUNS]
// Prints the best time of RUNS runs (default 3) of each phase. The object
// types are the benchmark's own (registered like a module's), so the figures
// do not depend on the checks of the middleware modules.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include <boost/format.hpp>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/module_phases.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;
using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

const int type_count = 7;
const int objects_per_type = 255;
const int parameters_per_object = 50;
const int deep_values = 100000;

/// The keyword of benchmark type i.
std::string type_keyword(int i) { return "BENCHTYPE" + std::to_string(i); }

/// The keywords of the benchmark's object types and of its reference type.
inline constexpr char keyword_0[] = "BENCHTYPE0";
inline constexpr char keyword_1[] = "BENCHTYPE1";
inline constexpr char keyword_2[] = "BENCHTYPE2";
inline constexpr char keyword_3[] = "BENCHTYPE3";
inline constexpr char keyword_4[] = "BENCHTYPE4";
inline constexpr char keyword_5[] = "BENCHTYPE5";
inline constexpr char keyword_6[] = "BENCHTYPE6";
inline constexpr char reference_0[] = "BENCHTYPE0_TYPE";

/// Numbers the objects of every benchmark type.
void number_objects(oil_cpu& cpu) {
  for (const char* keyword : {keyword_0, keyword_1, keyword_2, keyword_3, keyword_4, keyword_5, keyword_6})
    assign_ids(cpu.children().cbegin(), cpu.children().cend(), keyword, 0, objects_per_type * type_count);
}

/// The benchmark module: seven object types, one reference type (which must
/// resolve: the module is selected by "-bench"), numbering.
const module bench_module{"bench", {}, {}, nullptr, nullptr, {"-bench"},
                          {object_type_of<dravel_test::plain_object<keyword_0, reference_0>>(),
                           object_type_of<dravel_test::plain_object<keyword_1>>(),
                           object_type_of<dravel_test::plain_object<keyword_2>>(),
                           object_type_of<dravel_test::plain_object<keyword_3>>(),
                           object_type_of<dravel_test::plain_object<keyword_4>>(),
                           object_type_of<dravel_test::plain_object<keyword_5>>(),
                           object_type_of<dravel_test::plain_object<keyword_6>>()},
                          {number_objects}, nullptr, nullptr, {}};

/// Seven types of 50 definitions (integers with ranges, strings, booleans,
/// enumerations and one reference), 255 objects of each writing them all.
std::string wide_text() {
  std::ostringstream text;
  text << "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n";
  for (int t = 0; t < type_count; ++t) {
    text << "  " << type_keyword(t) << " {\n";
    for (int p = 0; p < parameters_per_object - 1; ++p) {
      switch (p % 4) {
        case 0: text << "    UINT32 [0..100000] P" << p << " = 1;\n"; break;
        case 1: text << "    STRING P" << p << ";\n"; break;
        case 2: text << "    BOOLEAN P" << p << " = FALSE;\n"; break;
        default: text << "    ENUM [A, B, C] P" << p << " = A;\n"; break;
      }
    }
    text << "    BENCHTYPE0_TYPE R;\n  };\n";
  }
  text << "};\nCPU bench {\n";
  for (int t = 0; t < type_count; ++t) {
    for (int o = 0; o < objects_per_type; ++o) {
      text << "  " << type_keyword(t) << " o" << t << "_" << o << " {\n";
      for (int p = 0; p < parameters_per_object - 1; ++p) {
        text << "    P" << p << " = ";
        switch (p % 4) {
          case 0: text << (o * 7 + p); break;
          case 1: text << "\"text " << p << "\""; break;
          case 2: text << "TRUE"; break;
          default: text << "B"; break;
        }
        text << ";\n";
      }
      text << "    R = o0_0;\n  };\n";
    }
  }
  text << "};\n";
  return text.str();
}

/// One object writing 100,000 values of one multiple attribute.
std::string deep_text() {
  std::ostringstream text;
  text << "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard {\n  BENCHTYPE0 {\n"
          "    UINT32 V[];\n    BENCHTYPE0_TYPE R;\n  };\n};\nCPU bench {\n  BENCHTYPE0 one {\n";
  for (int i = 0; i < deep_values; ++i) text << "    V = " << i << ";\n";
  text << "    R = one;\n  };\n};\n";
  return text.str();
}

struct phases {
  double build = 1e300;
  double dump = 1e300;
  double destroy = 1e300;
  std::size_t listing = 0;
  std::size_t values = 0;  ///< parameters registered under .bench.one.V
};

/// The run the models are built in.
std::unique_ptr<run_context> bench_run;

/// Parses `text`, then times building (with the checks), listing and
/// freeing the model.
bool run_once(const std::string& text, phases& best) {
  syntax::value tree;
  if (!dravel_test::parse_with(*bench_run, text, tree)) return false;

  auto start = clock_type::now();
  auto data = std::make_shared<oil_data>();
  data->set_run(bench_run.get());
  data->attach(nullptr, tree);
  check_model(*data->cpu(), *bench_run);
  best.build = std::min(best.build, seconds_since(start));

  start = clock_type::now();
  std::ostringstream listing;
  data->dump(listing);
  best.dump = std::min(best.dump, seconds_since(start));
  best.listing = listing.str().size();
  best.values = 0;
  for (const auto& child : data->cpu()->children()) {
    if (const auto* o = element_cast<const oil_cpu::object>(child.get())) {
      if (o->name() == "one") best.values = o->values_of("V").size();
    }
  }

  start = clock_type::now();
  data.reset();
  best.destroy = std::min(best.destroy, seconds_since(start));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
  static const module_set modules({{&bench_module, 1, 1}});
  auto options = std::make_shared<option_array>();
  options->add("-bench", "");
  bench_run = dravel_test::make_test_run(modules, options);

  const struct {
    const char* name;
    std::string text;
  } shapes[] = {
      {"wide: 7 types x 255 objects x 50 parameters", wide_text()},
      {"deep: 1 object x 100000 values of one multiple attribute", deep_text()},
  };
  try {
    for (const auto& shape : shapes) {
      phases best;
      for (int i = 0; i < runs; ++i) {
        if (!run_once(shape.text, best)) {
          std::cerr << "parse failed: " << shape.name << "\n";
          return 1;
        }
      }
      std::cout << boost::format("%s (%.2f MB of OIL), best of %d runs\n") % shape.name %
                       (static_cast<double>(shape.text.size()) / (1024.0 * 1024.0)) % runs;
      std::cout << boost::format("  build model  %8.3f s\n  -debug list  %8.3f s  (%d bytes)\n  free         %8.3f s\n") %
                       best.build % best.dump % best.listing % best.destroy;
      if (best.values > 0) std::cout << boost::format("  values of V  %8d\n") % best.values;
    }
  } catch (const reporter::terminator&) {
    return 1;
  }
  return 0;
}
