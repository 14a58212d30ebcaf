// dravel_attributes: the reference of the modules' object types and
// attributes, as Markdown, made from the implementation-definition files
// by dravel's own front end and model.
//
//   dravel_attributes [-o FILE] IMPL_DIR
//
// For every module option of the program it builds the IMPLEMENTATION
// section that the option's implementation.oil includes from IMPL_DIR, then
// lists each object type once, with the file that declares it and the
// options that select that file: every attribute and reference with its
// type, range or enumerators, default and description, the attributes
// nested in an ENUM or BOOLEAN value under it. An object type declared by
// several files (CANCOMMON, one file per option) is listed once when the
// files declare the same attributes, and once per file otherwise. Errors in
// a file are dravel's own diagnostics; the status is then 1.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "program/program_modules.hpp"
#include "vorlane/cmdline.hpp"
#include "vorlane/osek/oil_boolean.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_enum.hpp"
#include "vorlane/osek/oil_float.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/oil_integer.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/parser.hpp"
#include "vorlane/preprocessor.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"
#include "vorlane/syntax_tree.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;
namespace fs = std::filesystem;

/// One object type as one file declares it.
struct declared_type {
  std::string name;                  ///< the object type
  std::string file;                  ///< the declaring file, without its folder
  std::string table;                 ///< its attribute table, as Markdown
  std::vector<std::string> options;  ///< the options whose implementation.oil includes the file
};

/// A text for a Markdown table cell.
std::string cell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

/// A number as decimal text, with its hexadecimal form from 256 on.
template <class T>
std::string number(T value) {
  std::ostringstream text;
  text << value;
  if (value >= 256) text << " (0x" << std::hex << std::uppercase << value << ")";
  return text.str();
}

/// The values an integer definition allows, or empty for a definition of
/// another type.
template <class T>
bool integer_values(const oil_implementation::def& def, std::string& values) {
  const auto* integer = dynamic_cast<const typename oil_integer<T>::def*>(&def);
  if (integer == nullptr) return false;
  const std::vector<T>& numbers = integer->number_list();
  if (integer->is_range() && numbers.size() == 2) {
    values = number(numbers[0]) + " .. " + number(numbers[1]);
  } else {
    for (T n : numbers) values += (values.empty() ? "" : ", ") + number(n);
  }
  return true;
}

/// The names of the branches of an ENUM or BOOLEAN definition, each with its
/// nested definitions (none for other types).
std::vector<std::pair<std::string, const oil_implementation::spec*>> branches(const oil_implementation::def& def) {
  std::vector<std::pair<std::string, const oil_implementation::spec*>> out;
  if (const auto* e = dynamic_cast<const oil_enum::def*>(&def)) {
    for (const auto& enumerator : e->enumerators()) out.emplace_back(enumerator.name(), &enumerator);
  } else if (const auto* b = dynamic_cast<const oil_boolean::def*>(&def)) {
    out.emplace_back("TRUE", b->true_spec().get());
    out.emplace_back("FALSE", b->false_spec().get());
  }
  return out;
}

/// The "Values" cell of a definition.
std::string values_of(const oil_implementation::def& def) {
  std::string values;
  if (integer_values<std::int32_t>(def, values) || integer_values<std::uint32_t>(def, values) ||
      integer_values<std::int64_t>(def, values) || integer_values<std::uint64_t>(def, values)) {
    if (values.empty()) values = "any " + def.type_name();
  } else if (const auto* f = dynamic_cast<const oil_float::def*>(&def)) {
    std::ostringstream text;
    text << f->lower() << " .. " << f->upper();
    values = text.str();
  } else {
    for (const auto& [name, nested] : branches(def)) values += (values.empty() ? "`" : ", `") + name + "`";
  }
  if (const auto* attr = dynamic_cast<const oil_implementation::attr_def*>(&def); attr && attr->with_auto())
    values += values.empty() ? "`AUTO`" : ", `AUTO`";
  return values;
}

/// Appends the rows of the definitions of `spec`; `path` names the values
/// they are nested in ("`IPDUPROPERTY = SENT` > ").
void add_rows(const oil_implementation::spec& spec, const std::string& path, std::string& table) {
  for (const auto& child : spec.children()) {
    const auto* def = dynamic_cast<const oil_implementation::def*>(child.get());
    if (def == nullptr) continue;
    const auto* attr = dynamic_cast<const oil_implementation::attr_def*>(def);
    std::string type = def->type_name();
    std::string values = values_of(*def);
    if (attr == nullptr) {
      const std::string suffix = "_TYPE";
      std::string target = type;
      if (target.size() > suffix.size() && target.compare(target.size() - suffix.size(), suffix.size(), suffix) == 0)
        target.erase(target.size() - suffix.size());
      type = "reference";
      values = "the name of an object of type `" + target + "`";
    }
    if (def->multiple()) type += ", several values";
    std::string default_value = "none";
    if (attr != nullptr) {
      if (const std::optional<std::string> d = attr->default_value()) default_value = "`" + *d + "`";
    }
    table += "| " + path + "`" + def->name() + "` | " + cell(type) + " | " + cell(values) + " | " +
             cell(default_value) + " | " + cell(def->description()) + " |\n";
    for (const auto& [name, nested] : branches(*def)) {
      if (nested != nullptr && nested->size() > 0)
        add_rows(*nested, path + "`" + def->name() + " = " + name + "` > ", table);
    }
  }
}

/// Builds the IMPLEMENTATION section that `option` selects, from the files
/// of the include directory `impl_dir`, and adds its object types to `types`.
void collect(const std::string& option, const module_set& modules, const std::string& impl_dir,
             std::vector<declared_type>& types) {
  run_context run;
  auto options = std::make_shared<option_array>();
  options->add(option, "");
  run.options_ = options;
  run.modules_ = &modules;
  run.factory_ = std::make_shared<osek_dravel_factory>(modules, false);

  // The run's input: its implementation.oil and an empty CPU section.
  std::string input = (fs::temp_directory_path() / "dravel_attributes_XXXXXX").string();
  const int fd = ::mkstemp(input.data());
  if (fd < 0) fail("cannot create file `%1%'", input);
  ::close(fd);
  {
    std::ofstream file(input);
    file << implementation_file_text(*options, modules.command_line()) << "CPU attributes { };\n";
  }
  syntax::text source;
  {
    preprocessor_settings settings;
    settings.include_directories_.push_back(impl_dir);
    preprocessor pp(settings);
    const bool opened = pp.open(input);
    if (opened) source.append(pp.begin(), pp.end());
    pp.close();
    std::remove(input.c_str());
    if (!opened) fail("cannot open file `%1%'", input);
  }

  auto data = std::make_shared<oil_data>();
  {
    syntax::tree_storage storage;
    const std::shared_ptr<oil_parser> oil_parser = run.factory().create_parser();
    syntax::value tree;
    syntax::token_sequence tokens;
    oil_parser->tokenize(source, tokens);
    if (!oil_parser->parse(tokens.begin(), tokens.end(), tree)) fail("the implementation files do not parse");
    data->set_run(&run);
    data->attach(nullptr, tree);
  }

  for (const auto& child : data->implementation()->children()) {
    const auto* spec = element_cast<const oil_implementation::spec>(child.get());
    if (spec == nullptr) continue;
    const std::string file = fs::path(spec->location().file_.str()).filename().string();
    auto it = types.begin();
    while (it != types.end() && !(it->name == spec->name() && it->file == file)) ++it;
    if (it == types.end()) {
      declared_type type{spec->name(), file, "", {}};
      add_rows(*spec, "", type.table);
      types.push_back(type);
      it = types.end() - 1;
    }
    it->options.push_back(option);
  }
}

/// "`a` (`-x`, `-y`)" for a declaring file and its options.
std::string declared_by(const declared_type& type) {
  std::string text = "`" + type.file + "` (";
  for (std::size_t i = 0; i < type.options.size(); ++i) text += (i ? ", `" : "`") + type.options[i] + "`";
  return text + ")";
}

/// The whole reference.
std::string reference(const std::vector<declared_type>& types) {
  std::string out =
      "# Object types and attributes of the dravel modules\n\n"
      "This reference is generated from the shipped implementation-definition files\n"
      "(`share/dravel/impl`) by the build, with dravel's own parser: for each module\n"
      "option, the object types that its `implementation.oil` includes, and for each\n"
      "type every attribute and reference with its type, allowed values, default and\n"
      "description. Attributes nested in an ENUM or BOOLEAN value are listed below it as\n"
      "`ATTRIBUTE = VALUE` > `NESTED`.\n";
  std::vector<bool> done(types.size(), false);
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (done[i]) continue;
    // Every declaration of this type, grouped by table.
    std::vector<std::vector<std::size_t>> variants;
    for (std::size_t j = i; j < types.size(); ++j) {
      if (done[j] || types[j].name != types[i].name) continue;
      done[j] = true;
      auto v = variants.begin();
      while (v != variants.end() && types[v->front()].table != types[j].table) ++v;
      if (v == variants.end()) {
        variants.push_back({j});
      } else {
        v->push_back(j);
      }
    }
    out += "\n## " + types[i].name + "\n";
    for (const auto& variant : variants) {
      out += "\n";
      if (variants.size() > 1) out += "A variant: ";
      out += "Declared in ";
      for (std::size_t k = 0; k < variant.size(); ++k) {
        if (k > 0) out += k + 1 == variant.size() ? " and " : ", ";
        out += declared_by(types[variant[k]]);
      }
      out += variant.size() > 1 ? ", which declare the same attributes.\n\n" : ".\n\n";
      out += "| Attribute | Type | Values | Default | Description |\n|---|---|---|---|---|\n";
      out += types[variant.front()].table;
    }
  }
  return out;
}

int usage() {
  std::cerr << "usage: dravel_attributes [-o FILE] IMPL_DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::string impl_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (impl_dir.empty() && !arg.empty() && arg[0] != '-') {
      impl_dir = arg;
    } else {
      return usage();
    }
  }
  if (impl_dir.empty()) return usage();
  try {
    const module_set& modules = program_modules();
    set_module_catalogs(modules.catalogs());
    std::vector<declared_type> types;
    for (const std::string& option : modules.command_line().option_words_) collect(option, modules, impl_dir, types);
    const std::string text = reference(types);
    if (output.empty()) {
      std::cout << text;
      return std::cout.flush() ? 0 : 1;
    }
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      std::cerr << "dravel_attributes: cannot write " << output << "\n";
      return 1;
    }
    return 0;
  } catch (const reporter::terminator&) {
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "dravel_attributes: " << e.what() << "\n";
    return 1;
  }
}
