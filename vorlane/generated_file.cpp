// The frame of generated files.
#include "vorlane/generated_file.hpp"

#include <cctype>
#include <ctime>

#include "vorlane/generated_text.hpp"

namespace vorlane {

std::string include_guard_name(const std::string& base_name) {
  std::string guard;
  for (const char c : base_name) {
    // The conversion matters because the <cctype> functions are undefined for a negative char
    // other than EOF.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && std::isalnum(byte) != 0) {
      guard += static_cast<char>(std::toupper(byte));
    } else if (byte < 0x80 && (std::ispunct(byte) != 0 || byte == ' ')) {
      guard += '_';
    } else {
      // The x stays in lower case: a byte 0xE9 becomes "xe9".
      guard += 'x';
      append_hex(guard, byte, 1, false);
    }
  }
  return guard;
}

namespace {

/// The blanks that may stand between a backslash and the end of its line.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }

}  // namespace

std::string comment_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char last = '\0';  // the last character the compiler sees, continuations skipped
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // The length of a possible continuation mark: 1 for a backslash, 3 for the trigraph, 0 for
    // other text. The literal is spelled with \? so that it is no trigraph itself.
    const std::size_t length = c == '\\' ? 1 : text.compare(i, 3, "?\?/") == 0 ? 3 : 0;
    if (length != 0) {
      std::size_t end = i + length;
      while (end < text.size() && is_blank(text[end])) ++end;
      if (end == text.size() || text[end] == '\n') {
        if (length == 3) {
          out += "?? /";
          last = '/';
          i += 3;
        } else {
          // The line continues: the compiler joins it with the next one.
          if (end < text.size()) ++end;
          // last keeps its value here, so a '*', a backslash, a newline and a '/' still count as
          // meeting, and the space goes before the '/'.
          out.append(text.substr(i, end - i));
          i = end;
        }
        continue;
      }
    }
    if ((last == '*' && c == '/') || (last == '/' && c == '*')) out += ' ';
    out += c;
    last = c;
    ++i;
  }
  return out;
}

std::string local_time_text() {
  const std::time_t now = std::time(nullptr);
  const char* text = std::ctime(&now);
  // ctime returns null for a time it cannot convert; the lone newline keeps the promised line end.
  return text != nullptr ? text : "\n";
}

// The comment and body go in verbatim, so each must be empty or end with a newline; otherwise
// #ifndef or #endif would not start its line.
std::string header_file_text(const std::string& name, const std::string& comment, const std::string& body) {
  const std::string guard = include_guard_name(name);
  std::string text;
  text.reserve(comment.size() + body.size() + 2 * guard.size() + 40);
  text += comment;
  text += "#ifndef ";
  text += guard;
  text += "\n#define ";
  text += guard;
  text += "\n\n";
  text += body;
  text += "#endif\t/* ! ";
  text += guard;
  text += " */\n\n";
  return text;
}

std::string source_file_text(const std::string& comment, const std::string& body) {
  std::string text;
  text.reserve(comment.size() + body.size() + 1);
  text += comment;
  text += body;
  text += '\n';
  return text;
}

}  // namespace vorlane
