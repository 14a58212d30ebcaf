// Source lines and the text forms of JSON output.
#include "commands/dravel_check/source_files.hpp"

#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "vorlane/preprocessor.hpp"

namespace vorlane::check {

// Supplies the source lines for diagnostics and turns raw bytes into text fit for JSON and URIs.
// line() loads a file on the first request for its name, splits it at line feeds and keeps the
// result in lines_, so later requests do not read again; an unreadable file is kept as one without
// lines and gives null. The text functions share one strict UTF-8 decoder: is_utf8 tests with it,
// to_utf8 replaces what it rejects, and to_utf8_or_cp932 chooses between the two readings.
const std::string* source_files::line(const std::string& file, long line) {
  auto found = lines_.find(file);
  if (found == lines_.end()) {
    std::string text;
    // The provided text is looked at only while the name has no entry in lines_, so provide() has
    // to come before the first request for that file.
    if (!provided_path_.empty() && same_directory_entry(file, provided_path_)) {
      text = provided_text_;
    } else {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      // A final line feed adds no empty line: "a\n\nb\n" gives a, an empty line and b.
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string l = text.substr(start, end - start);
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(std::move(l));
      start = end + 1;
    }
    found = lines_.emplace(file, std::move(lines)).first;
  }
  // Testing for less than 1 first keeps a negative number from becoming a huge index in the cast.
  if (line < 1 || static_cast<std::size_t>(line) > found->second.size()) return nullptr;
  return &found->second[static_cast<std::size_t>(line - 1)];
}

namespace {

const char replacement[] = "\xEF\xBF\xBD";  // U+FFFD

/// The length of the UTF-8 sequence at `p` (of `left` bytes), 0 when it is
/// not a well-formed one.
std::size_t utf8_length(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  std::size_t n = 0;
  unsigned long cp = 0;
  if (c < 0x80) return 1;
  // C0 and C1 are left out because they could only start an overlong form of an ASCII character.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return 0;
  if (left < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // The bytes E0 80 80 pass the loop but give 0, an overlong form; ED A0 80 gives the surrogate
  // D800.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

std::string to_utf8(const std::string& bytes, bool cp932) {
  std::string out;
  if (!cp932) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < bytes.size()) {
      const std::size_t n = utf8_length(p + i, bytes.size() - i);
      if (n == 0) {
        out += replacement;
        // Step over one byte only, so that a good character right after it is still found.
        ++i;
      } else {
        out.append(bytes, i, n);
        i += n;
      }
    }
    return out;
  }
  iconv_t cd = ::iconv_open("UTF-8", "CP932");
  // Without a converter the bytes are read as UTF-8; passing false ends the recursion.
  if (cd == reinterpret_cast<iconv_t>(-1)) return to_utf8(bytes, false);
  std::string in = bytes;
  char* src = in.data();
  std::size_t src_left = in.size();
  while (src_left > 0) {
    char buffer[256];
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t rc = ::iconv(cd, &src, &src_left, &dst, &dst_left);
    // Keep the output before looking at the error, since iconv may have converted characters
    // before it stopped. E2BIG only means that the buffer is full, and the loop goes on from src.
    out.append(buffer, sizeof buffer - dst_left);
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A byte that is no character of code page 932.
      out += replacement;
      ++src;
      --src_left;
      ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  ::iconv_close(cd);
  return out;
}

bool is_utf8(const std::string& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8_length(p + i, bytes.size() - i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string to_utf8_or_cp932(const std::string& bytes) { return is_utf8(bytes) ? bytes : to_utf8(bytes, true); }

std::string file_uri(const std::string& utf8) {
  // The characters of a path segment that stand for themselves (RFC 3986:
  // unreserved, sub-delims, ":" and "@"), and the "/" between segments.
  const auto allowed = [](unsigned char c) {
    return (c < 0x80 && std::isalnum(c) != 0) || std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr;
  };
  std::string uri = !utf8.empty() && utf8[0] == '/' ? "file://" : "";
  // A relative name whose first segment holds a ":" would read as a scheme.
  const std::size_t colon = utf8.find(':');
  // Without a slash, find gives npos, the largest value, so "a:b" becomes "./a:b", while "dir/a:b"
  // stays as it is.
  if (uri.empty() && colon != std::string::npos && colon < utf8.find('/')) uri = "./";
  for (const unsigned char c : utf8) {
    // strchr also finds the terminating zero of its string, so a zero byte is kept out here and
    // becomes %00.
    if (c != 0 && allowed(c)) {
      uri += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      uri += escape;
    }
  }
  return uri;
}

std::size_t code_points(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Bytes from 0x80 up are copied unchanged, so the text must already be UTF-8.
std::string json_string(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace vorlane::check
