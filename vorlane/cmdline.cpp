// The command line: option queries, the matching of arguments to the
// accepted option words, the checks that reject a command line, the usage
// text and the implementation.oil preamble file.
//
// Matching walks the accepted words in ascending byte order; for each word
// it walks the arguments still left, so a valued option may take as its
// value an argument whose own word sorts later. Arguments may hold any
// bytes; an empty argument is never an option.
#include "vorlane/cmdline.hpp"

#include <cctype>
#include <list>
#include <sstream>

#include "vorlane/catalog.hpp"
#include "vorlane/created_files.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {

const char* const fixed_option_words =
    "-h --help -lj --japanese -le --english -I: -cfg= -id= -cpu= -tool= -ovec= -sjis -n: -debug -os= "
    "-osinc= -withoutinfo -template= -odep= ";

namespace {

/// True for a name that ends in ":" or "=" (a valued option word).
bool ends_in_value_mark(const std::string& name) {
  return !name.empty() && (name.back() == ':' || name.back() == '=');
}

/// The C white-space test on a byte of any value.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

/// `value` without its leading white space.
std::string skip_leading_space(const std::string& value) {
  std::size_t i = 0;
  while (i < value.size() && is_space(value[i])) ++i;
  return value.substr(i);
}

/// The words of the accepted option list that begin with "-", ordered by
/// byte value: the fixed words and every module's.
std::set<std::string> accepted_words(const command_line_modules& modules) {
  std::string list = fixed_option_words;
  for (const std::string& word : modules.option_words_) {
    list += ' ';
    list += word;
  }
  std::set<std::string> words;
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && is_space(list[i])) ++i;
    std::size_t start = i;
    while (i < list.size() && !is_space(list[i])) ++i;
    if (i > start && list[start] == '-') words.insert(list.substr(start, i - start));
  }
  return words;
}

/// How an option word takes its value.
enum class word_kind { switch_word, separate, attached };

/// Moves every argument that matches `word` out of `rest` into `options`.
void match_word(const std::string& word, std::list<std::string>& rest, option_array& options) {
  word_kind kind = word_kind::switch_word;
  std::string form = word;  // the matching form of the word
  if (word.back() == ':') {
    kind = word_kind::separate;
    form.pop_back();
  } else if (word.back() == '=') {
    kind = word_kind::attached;
  }
  auto it = rest.begin();
  while (it != rest.end()) {
    const std::string& arg = *it;
    if (arg.compare(0, form.size(), form) != 0 || arg.size() < form.size()) {
      ++it;
      continue;
    }
    if (kind == word_kind::switch_word || kind == word_kind::separate) {
      if (arg.size() != form.size()) {
        ++it;
        continue;
      }
    }
    if (kind == word_kind::switch_word) {
      options.add(word, "");
      it = rest.erase(it);
      continue;
    }
    std::string value;
    auto next = std::next(it);
    if (arg.size() > form.size()) {
      value = arg.substr(form.size());
    } else {
      if (next == rest.end()) error("argument to `%1%' is missing", form);
      value = *next;
      next = rest.erase(next);
    }
    options.add(word, skip_leading_space(value));
    rest.erase(it);
    it = next;
  }
}

}  // namespace

const std::string* option_array::find_key(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = entries_.find(name);
  if (it == entries_.end() && !ends_in_value_mark(name)) {
    it = entries_.find(name + ":");
    if (it == entries_.end()) it = entries_.find(name + "=");
  }
  return it == entries_.end() ? nullptr : &it->first;
}

bool option_array::has_option(const std::string& name) const { return find_key(name) != nullptr; }

bool option_array::has_any_option(const std::vector<const char*>& names) const {
  for (const char* name : names)
    if (has_option(name)) return true;
  return false;
}

bool option_array::option_value(const std::string& name, std::string& value) const {
  const std::string* key = find_key(name);
  if (key == nullptr) return false;
  value = entries_.lower_bound(*key)->second;
  return true;
}

bool option_array::option_values(const std::string& name, std::vector<std::string>& values) const {
  const std::string* key = find_key(name);
  if (key == nullptr) return false;
  auto range = entries_.equal_range(*key);
  for (auto it = range.first; it != range.second; ++it) values.push_back(it->second);
  return true;
}

void option_array::add(const std::string& key, const std::string& value) {
  entries_.emplace(key, value);  // placed after the equal keys already held
}

std::optional<std::string> parse_command_line(int argc, const char* const* argv, option_array& options,
                                              const command_line_modules& modules) {
  option_array found;
  found.words() = accepted_words(modules);

  std::list<std::string> rest;
  for (int i = 1; i < argc; ++i) rest.emplace_back(argv[i] != nullptr ? argv[i] : "");
  for (const std::string& word : found.words()) match_word(word, rest, found);

  if (found.has_option("-lj") || found.has_option("--japanese")) select_language(1);

  if (found.has_option("-h") || found.has_option("--help")) {
    print_usage(modules);
    return std::nullopt;
  }
  if (found.has_option("-odep=") && !found.has_option("-template=")) {
    error("Please specify the template file by '-template' option when you use '-odep' option");
  }
  if (rest.empty()) fail("no input file");
  for (const std::string& arg : rest) {
    if (!arg.empty() && arg[0] == '-') error("illegal option `%1%'", arg);
  }
  if (rest.size() > 1) fail("too many input files");

  options = std::move(found);
  return rest.front();
}

void print_usage(const command_line_modules& modules) {
  std::ostream& out = diagnostic_stream();
  out << boost::format(translate(usage_text)).str();
  for (const std::string& line : modules.help_lines_) out << boost::format(translate(line)).str();
  out << "\n";
  out.flush();
}

std::string implementation_file_text(const option_array& options, const command_line_modules& modules) {
  std::ostringstream text;
  text << "OIL_VERSION = \"2.5\";\n\n";
  text << "IMPLEMENTATION Standard {\n\n";
  for (preamble_writer writer : modules.preamble_writers_) {
    if (writer != nullptr) writer(text, options);
  }
  text << "\n};\n\n";
  return text.str();
}

void write_implementation_file(const option_array& options, const command_line_modules& modules) {
  static const char* const name = "implementation.oil";
  // Replaced in one piece: a run that reads it meanwhile sees the old file
  // or the new one, never a part of it.
  // The run goes on when it cannot be written (the user's file may not
  // include it), but a stale file left in its place must not pass unnoticed.
  if (!replace_file(name, implementation_file_text(options, modules))) warning("cannot create file `%1%'", name);
}

}  // namespace vorlane
