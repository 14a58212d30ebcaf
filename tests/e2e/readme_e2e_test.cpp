// The README's statements about runs, checked against runs: the worked
// example is the file the quoted command writes, the problem-matcher
// pattern and the VS Code task read dravel's diagnostics (and the compiler's
// pattern stays off them), English logs are ASCII, -os= never succeeds, an
// implementation.oil beside the OIL file is read first, and -template= and
// -odep= change nothing. (The options table is checked against the usage
// text by tests/doc/options_test.cmake.)
#include <gtest/gtest.h>
#include <iconv.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/e2e/e2e_support.hpp"

namespace {

namespace fs = std::filesystem;
using dravel_test::file_map;
using dravel_test::read_file;
using dravel_test::run_dravel;

const fs::path source_dir(DRAVEL_SOURCE_DIR);

/// The README from the heading `heading` on.
std::string readme_from(const std::string& heading) {
  const std::string text = read_file(source_dir / "README.md");
  const std::size_t at = text.find("\n" + heading + "\n");
  EXPECT_NE(at, std::string::npos) << heading;
  return at == std::string::npos ? std::string() : text.substr(at);
}

/// The content of the first fenced block opened by "```<kind>" in `text`.
std::string fenced_block(const std::string& text, const std::string& kind) {
  const std::string open = "\n```" + kind + "\n";
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const std::size_t body = start + open.size();
  const std::size_t end = text.find("\n```\n", body - 1);
  return end == std::string::npos ? std::string() : text.substr(body, end + 1 - body);
}

/// The words of a command line (no quoting in the README's commands).
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

/// `utf8` as code page 932 bytes.
std::string to_cp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no CP932";
    return {};
  }
  std::string in = utf8;
  std::string out(in.size() * 2 + 16, '\0');
  char* src = in.data();
  std::size_t src_left = in.size();
  char* dst = out.data();
  std::size_t dst_left = out.size();
  const std::size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  EXPECT_NE(done, static_cast<std::size_t>(-1)) << "a character without a CP932 form";
  out.resize(out.size() - dst_left);
  return out;
}

/// The bundled example and the definition files, at their repository paths.
file_map example_files() {
  file_map files;
  files["examples/app.oil"] = read_file(source_dir / "examples" / "app.oil");
  for (const auto& entry : fs::directory_iterator(source_dir / "impl"))
    files["impl/" + entry.path().filename().string()] = read_file(entry.path());
  return files;
}

/// The README's worked-example command without the program.
std::vector<std::string> worked_example_args() {
  std::vector<std::string> words = words_of(fenced_block(readme_from("### A worked example"), "sh"));
  if (words.empty()) {
    ADD_FAILURE() << "no worked-example command";
    return words;
  }
  EXPECT_EQ(words.front(), "./build/dravel");
  words.erase(words.begin());
  return words;
}

bool ascii(const std::string& bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}

TEST(ReadmeE2e, WorkedExampleIsTheFileTheCommandWrites) {
  const auto r = run_dravel(worked_example_args(), example_files());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string shown = fenced_block(readme_from("### A worked example"), "c");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(to_cp932(shown), r.read("out/can_nm_def.h"));
  // "writes the seven C configuration files into out/"
  std::size_t written = 0;
  for (const auto& entry : fs::directory_iterator(r.work() / "out")) written += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(written, 7u);
}

/// A configuration with an error at a place: line 3 of cfg/ecu.oil.
file_map bad_configuration() {
  file_map files = example_files();
  files["cfg/ecu.oil"] =
      "#include \"implementation.oil\"\n"
      "CPU ecu {\n"
      "    CANNM nm { NODENUM = 300; };\n"
      "};\n";
  return files;
}

TEST(ReadmeE2e, ProblemMatcherPatternReadsTheDiagnostics) {
  const std::string section = readme_from("## Build logs in an IDE");
  const std::size_t at = section.find("\n    ^dravel: ");
  ASSERT_NE(at, std::string::npos);
  const std::string pattern = section.substr(at + 5, section.find('\n', at + 1) - at - 5);
  const std::regex matcher(pattern);

  const auto r = run_dravel({"-directnm_cannm", "-I", ".", "-I", "impl", "-n", "out", "cfg/ecu.oil"},
                            bad_configuration());
  ASSERT_EQ(r.status, 1);
  std::smatch m;
  const std::string line = r.err.substr(0, r.err.find('\n'));
  ASSERT_TRUE(std::regex_match(line, m, matcher)) << line;
  EXPECT_EQ(m[1], "cfg/ecu.oil");
  EXPECT_EQ(m[2], "3");
  EXPECT_EQ(m[3], "error");
  EXPECT_FALSE(m[4].str().empty());
  // -le, the default, keeps the log ASCII; -lj writes Shift-JIS.
  EXPECT_TRUE(ascii(r.err)) << r.err;
  const auto japanese = run_dravel({"-lj", "-directnm_cannm", "-I", ".", "-I", "impl", "-n", "out", "cfg/ecu.oil"},
                                   bad_configuration());
  EXPECT_EQ(japanese.status, 1);
  EXPECT_FALSE(ascii(japanese.err));

  // The VS Code task: valid JSON; its dravel pattern is the one above, with
  // the groups in that order; the compiler's pattern reads a compiler line
  // and not dravel's.
  const std::string json = fenced_block(section, "json");
  ASSERT_FALSE(json.empty());
  boost::property_tree::ptree tasks;
  std::istringstream in(json);
  ASSERT_NO_THROW(boost::property_tree::read_json(in, tasks));
  const auto& matchers = tasks.get_child("tasks").begin()->second.get_child("problemMatcher");
  ASSERT_EQ(matchers.size(), 2u);
  const auto& compiler = matchers.begin()->second;
  const auto& dravel = std::next(matchers.begin())->second;
  EXPECT_EQ(dravel.get<std::string>("pattern.regexp"), pattern);
  EXPECT_EQ(dravel.get<int>("pattern.file"), 1);
  EXPECT_EQ(dravel.get<int>("pattern.line"), 2);
  EXPECT_EQ(dravel.get<int>("pattern.severity"), 3);
  EXPECT_EQ(dravel.get<int>("pattern.message"), 4);
  const std::regex gcc(compiler.get<std::string>("pattern.regexp"));
  EXPECT_FALSE(std::regex_match(line, gcc)) << line;
  std::smatch g;
  const std::string compiler_line = "/src/fw/main.c:12:5: error: 'x' undeclared";
  ASSERT_TRUE(std::regex_match(compiler_line, g, gcc));
  EXPECT_EQ(g[compiler.get<int>("pattern.file")], "/src/fw/main.c");
  EXPECT_EQ(g[compiler.get<int>("pattern.line")], "12");
  EXPECT_EQ(g[compiler.get<int>("pattern.severity")], "error");
}

TEST(ReadmeE2e, OsOptionNeverSucceeds) {
  for (const char* os : {"-os=BCC1", "-os=BCC2", "-os=ECC1", "-os=ECC2"}) {
    std::vector<std::string> args = worked_example_args();
    args.insert(args.begin(), os);
    const auto r = run_dravel(args, example_files());
    EXPECT_EQ(r.status, 1) << os;
    EXPECT_EQ(r.err, "dravel: error: there is not OS object\n") << os;
  }
}

TEST(ReadmeE2e, ImplementationFileBesideTheOilFileIsReadFirst) {
  file_map files = example_files();
  files["cfg/app.oil"] = files["examples/app.oil"];
  const std::vector<std::string> args = {"-directnm_canmw", "-I", ".", "-I", "impl", "-n", "out", "cfg/app.oil"};
  EXPECT_EQ(run_dravel(args, files).status, 0);
  files["cfg/implementation.oil"] = "OIL_VERSION = \"2.5\";\nIMPLEMENTATION Standard { };\n";
  const auto r = run_dravel(args, files);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("dravel: cfg/app.oil:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("is not defined in IMPLEMENTATION"), std::string::npos) << r.err;
}

TEST(ReadmeE2e, TemplateAndOdepChangeNothing) {
  const auto plain = run_dravel(worked_example_args(), example_files());
  ASSERT_EQ(plain.status, 0);
  file_map files = example_files();
  files["t.txt"] = "a template\n";
  std::vector<std::string> args = worked_example_args();
  args.insert(args.begin(), {"-template=t.txt", "-odep=dep.txt"});
  const auto r = run_dravel(args, files);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.exists("dep.txt"));
  for (const auto& entry : fs::directory_iterator(plain.work() / "out")) {
    const std::string name = "out/" + entry.path().filename().string();
    EXPECT_EQ(r.read(name), plain.read(name)) << name;
  }
  args[0] = "-template=missing.txt";
  const auto missing = run_dravel(args, files);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "dravel: error: cannot open file `missing.txt'\n");
}

}  // namespace
