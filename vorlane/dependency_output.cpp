// Dependency output for build systems (DEPENDENCIES_OUTPUT).
#include "vorlane/dependency_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "vorlane/reporter.hpp"

namespace vorlane {

namespace {

/// Lines of the rule are continued before they grow past this many columns.
constexpr std::size_t max_columns = 76;

/// Writes all of `text` to `fd`; false on a failure.
bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted call wrote nothing, so the same range is tried again; a short write instead
    // moves done forward and the loop sends the remainder.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

/// Creates a new temporary file beside `file` (never an existing one) and
/// writes `text` into it; its name on success, nothing otherwise.
std::optional<std::string> write_temporary(const std::string& file, const std::string& text) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = file + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    // O_EXCL makes the call fail with EEXIST when the name is taken, even by a link, and only that
    // failure moves on to the next number.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    const bool written = write_all(fd, text);
    // Closed even after a failed write so the descriptor does not leak, and checked because some
    // file systems report a write error only here.
    const bool closed = ::close(fd) == 0;
    if (written && closed) return name;
    ::unlink(name.c_str());
    return std::nullopt;
  }
  return std::nullopt;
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
      // The size test keeps a file named just ".d" from giving an empty target.
      if (target.size() > 2 && target.compare(target.size() - 2, 2, ".d") == 0) target.resize(target.size() - 2);
    }
  }
  const std::optional<std::string> temporary = write_temporary(request.file_, make_rule(target, read));
  if (!temporary || std::rename(temporary->c_str(), request.file_.c_str()) != 0) {
    // The temporary goes first, so a failed rename leaves no stray file beside the old one.
    if (temporary) ::unlink(temporary->c_str());
    error("cannot create file `%1%'", request.file_);
  }
}

}  // namespace vorlane
