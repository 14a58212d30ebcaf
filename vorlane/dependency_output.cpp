// Dependency output for build systems (DEPENDENCIES_OUTPUT).
#include "vorlane/dependency_output.hpp"

#include <cctype>
#include <cstdlib>

#include "vorlane/created_files.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {

namespace {

/// Lines of the rule are continued before they grow past this many columns.
constexpr std::size_t max_columns = 76;

/// True when make reads `name`, escaped by make_escaped, back as that one
/// name. It cannot when the name holds a NUL byte or a newline, a ";" (the
/// recipe would start there), a "|" (order-only prerequisites follow), a "="
/// (the rule becomes a variable assignment), a ":" other than that of a
/// drive letter ("C:"), or ends with a backslash (which would escape the
/// separator or continue the line); nor, for the target, a "%" (the rule
/// becomes a pattern rule).
bool make_can_read(const std::string& name, bool is_target) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    switch (name[i]) {
      case '\0':
      case '\n':
      case ';':
      case '|':
      case '=':
        return false;
      case ':':
        if (i != 1 || std::isalpha(static_cast<unsigned char>(name[0])) == 0) return false;
        break;
      case '%':
        if (is_target) return false;
        break;
      default:
        break;
    }
  }
  return name.empty() || name.back() != '\\';
}

}  // namespace

std::optional<dependency_request> parse_dependency_request(const char* value) {
  if (value == nullptr) return std::nullopt;
  const std::string text = value;
  const std::size_t space = text.find(' ');
  dependency_request request;
  // Without a space, find gives npos and substr takes the whole text; a value that starts with a
  // space leaves the file name empty and is refused below.
  request.file_ = text.substr(0, space);
  if (space != std::string::npos) request.target_ = text.substr(space + 1);
  if (request.file_.empty()) return std::nullopt;
  return request;
}

std::optional<dependency_request> dependency_request_from_environment() {
  return parse_dependency_request(std::getenv("DEPENDENCIES_OUTPUT"));
}

std::string make_escaped(const std::string& name) {
  std::string out;
  std::size_t backslashes = 0;  // backslashes written right before the current character
  for (const char c : name) {
    if (c == ' ' || c == '\t' || c == '#') {
      // The run is already in out once, so adding it again doubles it before the escaping
      // backslash: a, backslash, space becomes a, three backslashes, space.
      out.append(backslashes, '\\');
      out += '\\';
    } else if (c == '$') {
      out += '$';
    }
    out += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return out;
}

std::string make_rule(const std::string& target, const std::vector<std::string>& prerequisites) {
  std::string rule = make_escaped(target) + ":";
  std::size_t column = rule.size();
  for (const std::string& name : prerequisites) {
    const std::string word = make_escaped(name);
    // Counts the leading space and the two columns of a continuation mark: at column 60 a
    // 13-character word reaches 76 and stays, a 14-character one moves down. A word too long for
    // any line is written whole.
    if (column + 1 + word.size() + 2 > max_columns && column > 1) {
      rule += " \\\n";
      column = 0;
    }
    rule += ' ';
    rule += word;
    column += 1 + word.size();
  }
  rule += '\n';
  return rule;
}

void write_dependency_output(const dependency_request& request, const std::vector<std::string>& read,
                             const std::vector<std::string>& generated) {
  std::string target = request.target_;
  if (target.empty()) {
    if (!generated.empty()) {
      target = generated.front();
    } else {
      target = request.file_;
      if (target.size() > 2 && target.compare(target.size() - 2, 2, ".d") == 0) target.resize(target.size() - 2);
    }
  }
  // A name that make would misread would give a rule that silently misses
  // a dependency (or runs part of a name as a command): none is written.
  if (!make_can_read(target, true)) error("file name `%1%' cannot be written into a make rule", target);
  for (const std::string& name : read) {
    if (!make_can_read(name, false)) error("file name `%1%' cannot be written into a make rule", name);
  }
  write_output_file(request.file_, make_rule(target, read));
}

}  // namespace vorlane
