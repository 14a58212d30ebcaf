// Which names the generated C may declare: the table of the characters an
// identifier may hold, and the compilers it was taken from, which must
// still take every sample of the table and refuse every sample of its gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "vorlane/c_identifier.hpp"

namespace {

namespace fs = std::filesystem;

TEST(c_identifier, names) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {
      {"speed", true},           {"_9", true},           {"caf\\u00e9", true},       {"\\U000000E9t\\u00e9", true},
      {"\\u0024", true},         {"x\\u0660", true},     {"\\u4e00\\uac00", true},   {"\\u30a2\\u30af", true},
      {"", false},               {"9a", false},          {"a-b", false},             {"a\\u00a0", false},
      {"\\u0040", false},        {"a\\u0060", false},    {"\\U0010FFFF", false},     {"x\\u0301", false},
      {"\\u0660x", false},       {"a\\u05b0", false},    {"a\\u0e4c", false},        {"a\\U0001F600", false},
      {"a\\u00e", false},        {"a\\u00eg", false},    {"a\\x", false},            {"a\\", false},
  };
  for (const auto& c : cases) EXPECT_EQ(vorlane::is_portable_c_identifier(c.name), c.taken) << c.name;
}

/// A universal character name in the long form.
std::string ucn(std::uint32_t code) {
  char text[11];
  std::snprintf(text, sizeof text, "\\U%08X", static_cast<unsigned>(code));
  return text;
}

bool in_table(std::uint32_t code) {
  return vorlane::is_identifier_character(code, false);
}

bool context_dependent(std::uint32_t code) {
  const std::uint32_t* const end = vorlane::context_dependent_characters + vorlane::context_dependent_characters_size;
  return std::find(vorlane::context_dependent_characters, end, code) != end;
}

/// A code point that an OIL name may hold as a universal character name.
bool nameable(std::uint32_t code) {
  return (code >= 0xA0 || code == 0x24 || code == 0x40 || code == 0x60) && (code < 0xD800 || code > 0xDFFF) &&
         code <= 0x10FFFF;
}

/// Declarations to compile, one a line, each with what is expected of it.
struct sample_file {
  std::vector<std::string> lines;  ///< the identifiers
  std::map<std::string, std::size_t> index;
  void add(const std::string& identifier) {
    if (index.emplace(identifier, lines.size()).second) lines.push_back(identifier);
  }
};

/// The lines (from 1) of `file` that a compiler command gave an error or a
/// warning; nothing when the compiler is missing.
std::optional<std::set<std::size_t>> refused_lines(const std::string& command, const fs::path& file) {
  const std::string program = command.substr(0, command.find(' '));
  if (std::system((program + " --version >/dev/null 2>&1").c_str()) != 0) return std::nullopt;
  const fs::path log = file.string() + ".log";
  const std::string run = command + " -std=c99 -Wall -Wextra -fsyntax-only '" + file.string() + "' 2>'" +
                          log.string() + "'";
  (void)std::system(run.c_str());
  std::set<std::size_t> lines;
  const std::string text = dravel_test::read_file(log);
  static const std::regex diagnostic(":([0-9]+):[0-9]+: (error|warning)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), diagnostic); it != std::sregex_iterator(); ++it)
    lines.insert(static_cast<std::size_t>(std::stoul((*it)[1].str())));
  return lines;
}

TEST(c_identifier, the_compilers_agree_with_the_table) {
  // Taken: each row's ends and middle, after a letter and first where the
  // row allows, and two of its characters together.
  sample_file taken;
  for (std::size_t i = 0; i < vorlane::identifier_characters_size; ++i) {
    const vorlane::identifier_character_range& r = vorlane::identifier_characters[i];
    const std::uint32_t middle = r.first_ + (r.last_ - r.first_) / 2;
    for (const std::uint32_t code : {r.first_, middle, r.last_}) {
      taken.add("a" + ucn(code));
      if (r.initial_) taken.add(ucn(code) + "a");
    }
    taken.add("a" + ucn(r.last_) + ucn(r.first_));
  }
  // Refused: the characters beside each row and in the middle of each gap
  // that the table does not hold, a row's characters first where the row
  // does not allow it, and a few far from any row.
  sample_file refused;
  auto refuse = [&](std::uint32_t code) {
    if (nameable(code) && !in_table(code) && !context_dependent(code)) refused.add("a" + ucn(code));
  };
  for (std::size_t i = 0; i < vorlane::identifier_characters_size; ++i) {
    const vorlane::identifier_character_range& r = vorlane::identifier_characters[i];
    refuse(r.first_ - 1);
    refuse(r.last_ + 1);
    const bool last = i + 1 == vorlane::identifier_characters_size;
    const std::uint32_t next = last ? 0x110000 : vorlane::identifier_characters[i + 1].first_;
    refuse(r.last_ + (next - r.last_) / 2);
    if (!r.initial_) refused.add(ucn(r.first_));
  }
  for (const std::uint32_t code : {0x40u, 0x60u, 0xA0u, 0x301u, 0xE000u, 0xFFFFu, 0x1F600u, 0x10FFFFu}) refuse(code);
  // A character that depends on its neighbours: for each, some neighbour
  // among the others and the table's characters of its own block makes a
  // name that is refused.
  std::map<std::uint32_t, std::vector<std::string>> in_context;
  sample_file neighbours;
  for (std::size_t i = 0; i < vorlane::context_dependent_characters_size; ++i) {
    const std::uint32_t c = vorlane::context_dependent_characters[i];
    const std::uint32_t* const all = vorlane::context_dependent_characters;
    std::vector<std::uint32_t> others(all, all + vorlane::context_dependent_characters_size);
    for (std::uint32_t code = c & ~0x7Fu; code <= (c | 0x7Fu); ++code)
      if (in_table(code)) others.push_back(code);
    for (const std::uint32_t other : others) {
      for (const std::string& name : {"a" + ucn(c) + ucn(other), "a" + ucn(other) + ucn(c)}) {
        neighbours.add(name);
        in_context[c].push_back(name);
      }
    }
  }

  const dravel_test::temp_dir dir;
  std::map<std::string, std::set<std::size_t>> refused_by;  // per sample file, the lines some compiler refused
  bool compiled = false;
  for (const auto& [name, samples] : {std::pair<const char*, const sample_file*>{"taken.c", &taken},
                                      {"refused.c", &refused},
                                      {"neighbours.c", &neighbours}}) {
    std::string text;
    for (const std::string& identifier : samples->lines) text += "int " + identifier + ";\n";
    dravel_test::write_file(dir.path() / name, text);
    for (const char* command :
         {"gcc", "gcc -pedantic", "clang-14 -ferror-limit=0", "clang-14 -ferror-limit=0 -pedantic"}) {
      const std::optional<std::set<std::size_t>> lines = refused_lines(command, dir.path() / name);
      if (!lines) continue;
      compiled = true;
      if (samples == &taken) {
        for (const std::size_t line : *lines)
          ADD_FAILURE() << command << " refuses the identifier " << taken.lines.at(line - 1);
      }
      refused_by[name].insert(lines->begin(), lines->end());
    }
  }
  if (!compiled) GTEST_SKIP() << "neither gcc nor clang-14";
  for (std::size_t line = 1; line <= refused.lines.size(); ++line)
    EXPECT_TRUE(refused_by["refused.c"].count(line)) << "every compiler takes " << refused.lines[line - 1];
  for (const auto& [c, names] : in_context) {
    bool refused_somewhere = false;
    for (const std::string& name : names)
      refused_somewhere |= refused_by["neighbours.c"].count(neighbours.index.at(name) + 1) != 0;
    EXPECT_TRUE(refused_somewhere) << "no neighbour makes a name with " << ucn(c) << " that a compiler refuses";
  }
}

}  // namespace
