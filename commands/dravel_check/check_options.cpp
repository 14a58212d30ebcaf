// dravel-check's own options.
#include "commands/dravel_check/check_options.hpp"

#include <algorithm>
#include <cstring>

namespace vorlane::check {

// Splits the command line into the checker's own settings and the arguments left for the later
// reading. One pass over argv fills a check_options. The list of warning names decides which -W
// flags are valid, and an unknown name or format becomes a noted problem while the pass goes on.
const std::vector<const char*>& warning_names() {
  static const std::vector<const char*> names{
      // dravel's own warnings
      "hex-prefix", "escape-sequence", "cxx-keyword", "reserved-identifier", "library-name",
      // what dravel passes in silence
      "initial-value-width", "nm-window", "unreceived-id", "unused-attribute"};
  return names;
}

namespace {

bool starts_with(const std::string& text, const char* prefix) {
  // A text shorter than the prefix compares unequal, so no length check is needed.
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool is_warning_name(const std::string& name) {
  const std::vector<const char*>& names = warning_names();
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

}  // namespace

check_options read_check_options(int argc, const char* const* argv) {
  check_options result;
  // The program name keeps index 0, so the remaining arguments still start at 1.
  if (argc > 0) result.rest_.emplace_back(argv[0] != nullptr ? argv[0] : "");
  auto note_problem = [&](const char* english, const std::string& argument) {
    // Only the first problem is kept; later ones are dropped.
    if (result.problem_.empty()) {
      result.problem_ = english;
      result.problem_argument_ = argument;
    }
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] != nullptr ? argv[i] : "";
    if (starts_with(arg, "--format=")) {
      const std::string value = arg.substr(std::strlen("--format="));
      if (value == "text") result.format_ = output_format::text;
      else if (value == "json") result.format_ = output_format::json;
      else if (value == "sarif") result.format_ = output_format::sarif;
      else note_problem("unknown output format `%1%'", value);
    } else if (arg == "--version") {
      result.version_ = true;
    } else if (arg == "-w") {
      result.no_warnings_ = true;
    } else if (starts_with(arg, "-W") && arg.size() > 2) {
      const bool off = starts_with(arg, "-Wno-");
      // Both forms give the bare name: "-Wno-nm-window" loses 5 characters, "-Wnm-window" loses 2,
      // leaving "nm-window".
      const std::string name = arg.substr(off ? 5 : 2);
      if (!is_warning_name(name)) {
        note_problem("unknown warning option `%1%'", arg);
      } else if (off) {
        result.disabled_warnings_.insert(name);
      } else {
        // Undoes an earlier -Wno- of this name, but not -w, which silences warnings wherever it
        // stands.
        result.disabled_warnings_.erase(name);
      }
    } else {
      result.rest_.push_back(arg);
    }
  }
  return result;
}

}  // namespace vorlane::check
