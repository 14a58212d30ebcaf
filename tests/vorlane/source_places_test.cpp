// Where the preprocessor's output was read: the mapping from a column of a
// logical line back to the file, line and column of the source, through
// comments, continuation lines and includes; and the file a companion
// command provides from memory in place of implementation.oil.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "vorlane/preprocessor.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

/// A folder of its own for each test, removed afterwards.
class folder {
public:
  folder() : path_(fs::temp_directory_path() / ("dravel_places_" + std::to_string(::getpid()) + "_" + name())) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string write(const std::string& name, const std::string& text) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  const fs::path& path() const { return path_; }

private:
  static std::string name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  fs::path path_;
};

/// Preprocesses `input` into a located text, with the include directories
/// `dirs`.
syntax::text preprocessed(const std::string& input, const std::map<std::string, std::string>& provided = {},
                          const std::vector<std::string>& dirs = {}) {
  preprocessor_settings settings;
  settings.include_directories_ = dirs;
  settings.source_places_ = true;
  preprocessor pp(settings);
  for (const auto& [path, text] : provided) pp.provide_file(path, text);
  EXPECT_TRUE(pp.open(input));
  syntax::text t;
  t.append(pp.begin(), pp.end());
  pp.close();
  return t;
}

/// "file-name:line:column" of where `word` was read, found in the output.
std::string source_of(const syntax::text& t, const std::string& word) {
  for (const syntax::text::line& l : t.lines()) {
    const std::size_t at = l.chars_.find(word);
    if (at == std::string::npos) continue;
    long column = 0;
    const context where = t.source_of(l.location_, static_cast<long>(at) + 1, column);
    return fs::path(where.file_.str()).filename().string() + ":" + std::to_string(where.line_) + ":" +
           std::to_string(column);
  }
  return "not found";
}

TEST(source_places, each_column_maps_to_where_it_was_read) {
  struct row {
    const char* text;
    const char* place;  // of the word X
  } rows[] = {
      {"a X\n", "in.oil:1:3"},
      {"a /* c */ X\n", "in.oil:1:11"},
      {"a /*1*/ b /*2*/ X\n", "in.oil:1:17"},
      {"a /* c\n d */ X\n", "in.oil:2:7"},
      {"X /* c\n */ b\n", "in.oil:1:1"},
      {"b /* c\n\n\n */ X = 1; /* d */ Y\n", "in.oil:4:5"},
      {"a \\\nb X\n", "in.oil:2:3"},
      {"a ?\?/\nX\n", "in.oil:2:1"},
      {"a /* c \\\n d */ X\n", "in.oil:2:7"},
      {"\tb\t/*c*/X\r\n", "in.oil:1:9"},
      {"X // c \\\n d\n", "in.oil:1:1"},
      {"a // c \\\n X\n", "not found"},  // the continued comment takes the next line along
      {"a /* c */ b \\\n  X\n", "in.oil:2:3"},
  };
  for (const row& r : rows) {
    folder f;
    const syntax::text t = preprocessed(f.write("in.oil", r.text));
    EXPECT_EQ(r.place, source_of(t, "X")) << r.text;
  }
}

TEST(source_places, included_lines_map_into_their_file) {
  folder f;
  f.write("parts/b.oil", "/* c */ Y\n  Z\n");
  const syntax::text t = preprocessed(f.write("in.oil", "/* x\n */ #include \"parts/b.oil\"\nX /* y */ W\n"));
  EXPECT_EQ("b.oil:1:9", source_of(t, "Y"));
  EXPECT_EQ("b.oil:2:3", source_of(t, "Z"));
  EXPECT_EQ("in.oil:3:11", source_of(t, "W"));
}

TEST(source_places, a_provided_file_stands_where_dravel_writes_it) {
  folder f;
  const fs::path was = fs::current_path();
  fs::current_path(f.path());
  f.write("implementation.oil", "STALE\n");     // what a run of dravel before left
  f.write("sub/near.oil", "#include \"implementation.oil\"\n");
  f.write("sub/implementation.oil", "NEAR\n");  // beside the including file: found first
  f.write("far.oil", "#include <implementation.oil>\n");
  const std::map<std::string, std::string> provided{{"implementation.oil", "FRESH\n"}};
  EXPECT_EQ("implementation.oil:1:1", source_of(preprocessed("far.oil", provided, {"."}), "FRESH"));
  EXPECT_EQ("implementation.oil:1:1", source_of(preprocessed("sub/near.oil", provided, {"."}), "NEAR"));
  // Through a directory named another way, and as the input itself.
  const std::string other = f.path().string() + "/sub/..";
  EXPECT_EQ("implementation.oil:1:1", source_of(preprocessed("far.oil", provided, {other}), "FRESH"));
  EXPECT_EQ("implementation.oil:1:1", source_of(preprocessed("implementation.oil", provided), "FRESH"));
  // Without it, the file on the disk.
  EXPECT_EQ("implementation.oil:1:1", source_of(preprocessed("far.oil", {}, {"."}), "STALE"));
  fs::current_path(was);
}

TEST(source_places, a_provided_file_needs_no_file_on_the_disk) {
  folder f;
  const std::string input = f.write("in.oil", "#include <implementation.oil>\n");
  EXPECT_EQ("implementation.oil:2:1", source_of(preprocessed(input, {{f.path().string() + "/implementation.oil", "A\nM /* */\n"}},
                                                             {f.path().string()}),
                                                "M"));
}

}  // namespace
}  // namespace vorlane
