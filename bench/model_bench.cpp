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
#include "program/program_modules.hpp"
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

/// The benchmark's object class.
class bench_object : public oil_cpu::object {};

/// A reference of type BENCHTYPE0_TYPE; it must resolve.
class bench_ref : public oil_cpu::ref_param {
public:
  bool must_resolve() const override { return true; }
};

class bench_ref_def : public oil_implementation::ref_def {
public:
  std::string type_name() const override { return "BENCHTYPE0_TYPE"; }
};

template <int N>
std::shared_ptr<oil_element> spec_builder(const syntax::tree_array& a) {
  return create_if_keyword<oil_implementation::spec>(a, ("BENCHTYPE" + std::to_string(N)).c_str());
}
template <int N>
std::shared_ptr<oil_element> object_builder(const syntax::tree_array& a) {
  return create_if_keyword<bench_object>(a, ("BENCHTYPE" + std::to_string(N)).c_str());
}
std::shared_ptr<oil_element> ref_builder(const syntax::tree_array& a) {
  return create_if_keyword<bench_ref_def>(a, "BENCHTYPE0_TYPE");
}
void number_objects(element_iterator first, element_iterator last) {
  assign_ids<bench_object>(first, last, 0, objects_per_type * type_count);
}

/// The benchmark module: seven object types, one reference type, numbering.
std::shared_ptr<dravel_test::test_module> make_bench_module(const std::shared_ptr<osek_dravel_factory>& main) {
  auto module = std::make_shared<dravel_test::test_module>(main);
  module->specs = {spec_builder<0>, spec_builder<1>, spec_builder<2>, spec_builder<3>,
                   spec_builder<4>, spec_builder<5>, spec_builder<6>};
  module->objects = {object_builder<0>, object_builder<1>, object_builder<2>, object_builder<3>,
                     object_builder<4>, object_builder<5>, object_builder<6>};
  module->refs = {ref_builder};
  module->checks = {{checker_rank::candrv, number_objects}};
  module->ref_param = [](const std::string& type_name) -> std::shared_ptr<oil_cpu::ref_param> {
    return type_name == "BENCHTYPE0_TYPE" ? std::make_shared<bench_ref>() : nullptr;
  };
  return module;
}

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
run_context bench_run;

/// Parses `text`, then times building, listing and freeing the model.
bool run_once(const std::string& text, phases& best) {
  syntax::text source(text.begin(), text.end());
  syntax::token_sequence tokens;
  std::shared_ptr<vorlane::parser> parser = bench_run.factory().create_parser();
  parser->tokenize(source, tokens);
  syntax::value tree;
  if (!parser->parse(tokens.begin(), tokens.end(), tree)) return false;

  auto start = clock_type::now();
  std::shared_ptr<oil_data> data = bench_run.factory().create_data();
  data->set_root(data.get());
  data->set_run(&bench_run);
  data->attach(nullptr, tree);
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
  register_all_modules();
  for (int t = 0; t < type_count; ++t) registry().object_types_.push_back(type_keyword(t));
  registry().reference_types_.push_back("BENCHTYPE0_TYPE");
  auto main = std::make_shared<osek_dravel_factory>(std::make_shared<option_array>(), "2.5",
                                                    std::vector<std::string>());
  main->register_module("bench", make_bench_module(main));
  bench_run.options_ = main->options_handle();
  bench_run.factory_ = main;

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
