// Build tool for compilers without a Shift-JIS execution character set: copies
// a UTF-8 C++ source and turns every non-ASCII character inside a string or
// character literal into octal escapes of its code page 932 bytes, so the
// compiled literal holds the same bytes that -fexec-charset=CP932 gives.
// Comments and code are copied unchanged; a "#line" directive keeps the
// original file name for diagnostics and __FILE__.
//
//   cp932_literals INPUT OUTPUT [INPUT OUTPUT...]
//
// Fails (status 1) when a literal holds a character that has no code page
// 932 form or the source is not valid UTF-8, and when a raw string literal
// holds a non-ASCII character (escapes have no meaning there).
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

/// Converts UTF-8 bytes to code page 932 bytes; false when a character has no form there.
bool to_cp932(const std::string& utf8, std::string& out) {
  iconv_t cd = ::iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  char* src = in.data();
  std::size_t src_left = in.size();
  std::string buf(in.size() * 2 + 8, '\0');
  char* dst = buf.data();
  std::size_t dst_left = buf.size();
  const std::size_t rc = ::iconv(cd, &src, &src_left, &dst, &dst_left);
  ::iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || src_left != 0) return false;
  out.assign(buf.data(), buf.size() - dst_left);
  return true;
}

/// Appends `bytes` as three-digit octal escapes (never absorbing a following digit).
void append_escapes(std::string& out, const std::string& bytes) {
  for (unsigned char c : bytes) {
    char esc[8];
    std::snprintf(esc, sizeof esc, "\\%03o", static_cast<unsigned>(c));
    out += esc;
  }
}

/// A character of an identifier or a pp-number.
bool is_ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The converter proper: a small lexer that tells code, comments and literals apart.
bool convert(const std::string& src, std::string& out, std::string& problem) {
  enum class state { code, line_comment, block_comment, literal };
  state st = state::code;
  char quote = 0;           // the quote that ends the current literal
  std::string pending;      // non-ASCII bytes of the literal not converted yet
  bool in_number = false;   // inside a pp-number (where ' separates digits)
  auto flush = [&]() {
    if (pending.empty()) return true;
    std::string bytes;
    if (!to_cp932(pending, bytes)) {
      problem = "literal text without a code page 932 form: " + pending;
      return false;
    }
    append_escapes(out, bytes);
    pending.clear();
    return true;
  };
  for (std::size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    switch (st) {
      case state::code:
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
          st = state::line_comment;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
          out += "/*";
          ++i;
          st = state::block_comment;
          continue;
        } else if (c == '"' && i > 0 && src[i - 1] == 'R' && !(i > 1 && is_ident_char(src[i - 2]) &&
                                                                src[i - 2] != 'u' && src[i - 2] != 'U' &&
                                                                src[i - 2] != 'L' && src[i - 2] != '8')) {
          // Raw string literal: copied up to its closing )delimiter".
          const std::size_t open = src.find('(', i);
          if (open == std::string::npos) {
            problem = "unterminated raw string literal";
            return false;
          }
          const std::string closing = ")" + src.substr(i + 1, open - i - 1) + "\"";
          const std::size_t end = src.find(closing, open);
          if (end == std::string::npos) {
            problem = "unterminated raw string literal";
            return false;
          }
          const std::string body = src.substr(i, end + closing.size() - i);
          for (unsigned char b : body)
            if (b >= 0x80) {
              problem = "non-ASCII text in a raw string literal";
              return false;
            }
          out += body;
          i = end + closing.size() - 1;
          in_number = false;
          continue;
        } else if (c == '"' || (c == '\'' && !in_number)) {
          st = state::literal;
          quote = c;
        } else if (is_ident_char(c) || (c == '.' && i + 1 < src.size() && src[i + 1] >= '0' && src[i + 1] <= '9')) {
          if (!in_number && c >= '0' && c <= '9' && !(i > 0 && is_ident_char(src[i - 1]))) in_number = true;
        } else if (c != '\'') {
          in_number = false;
        }
        out += c;
        break;
      case state::line_comment:
        if (c == '\n' && !(i > 0 && src[i - 1] == '\\')) st = state::code;
        out += c;
        break;
      case state::block_comment:
        if (c == '*' && i + 1 < src.size() && src[i + 1] == '/') {
          out += "*/";
          ++i;
          st = state::code;
          continue;
        }
        out += c;
        break;
      case state::literal:
        if (static_cast<unsigned char>(c) >= 0x80) {
          pending += c;
          continue;
        }
        if (!flush()) return false;
        out += c;
        if (c == '\\' && i + 1 < src.size()) {
          const char next = src[++i];
          if (static_cast<unsigned char>(next) >= 0x80) {
            problem = "escape before a non-ASCII character";
            return false;
          }
          out += next;
        } else if (c == quote) {
          st = state::code;
          in_number = false;
        } else if (c == '\n') {
          problem = "unterminated literal";
          return false;
        }
        break;
    }
  }
  return flush();
}

}  // namespace

/// Converts one file; rewrites `output` only when its bytes change, so an
/// unchanged source compiles nothing again.
bool convert_file(const std::string& input, const std::string& output) {
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << input << ": cannot open\n";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string out = "#line 1 \"" + input + "\"\n";
  std::string problem;
  if (!convert(text.str(), out, problem)) {
    std::cerr << input << ": " << problem << "\n";
    return false;
  }
  {
    std::ifstream old(output, std::ios::binary);
    std::ostringstream old_text;
    if (old) old_text << old.rdbuf();
    if (old && old_text.str() == out) return true;
  }
  const std::string tmp = output + ".tmp";
  {
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
      std::cerr << tmp << ": cannot write\n";
      return false;
    }
  }
  if (std::rename(tmp.c_str(), output.c_str()) != 0) {
    std::cerr << output << ": cannot write\n";
    return false;
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << "usage: cp932_literals INPUT OUTPUT [INPUT OUTPUT...]\n";
    return 1;
  }
  bool ok = true;
  for (int i = 1; i + 1 < argc; i += 2) ok = convert_file(argv[i], argv[i + 1]) && ok;
  return ok ? 0 : 1;
}
