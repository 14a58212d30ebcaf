// The lines of the source files a run read, for showing the line of a
// diagnostic: read from the file system once a file is asked, or the text
// the preprocessor read from memory.
#ifndef COMMANDS_DRAVEL_CHECK_SOURCE_FILES_HPP
#define COMMANDS_DRAVEL_CHECK_SOURCE_FILES_HPP

#include <map>
#include <string>
#include <vector>

namespace vorlane::check {

class source_files {
public:
  /// The file `path` has the text `text` (the file read from memory).
  void provide(const std::string& path, const std::string& text) {
    provided_path_ = path;
    provided_text_ = text;
  }
  /// Line `line` (1-based) of `file` without its terminator; null when the
  /// file cannot be read or is shorter.
  const std::string* line(const std::string& file, long line);

private:
  std::map<std::string, std::vector<std::string>> lines_;  ///< by file name
  std::string provided_path_;
  std::string provided_text_;
};

/// Text in UTF-8 for JSON and SARIF: bytes read as code page 932 when
/// `cp932` is set, as UTF-8 otherwise; a byte that reads as neither
/// becomes U+FFFD.
std::string to_utf8(const std::string& bytes, bool cp932);

/// Whether `bytes` are UTF-8 throughout (ASCII included).
bool is_utf8(const std::string& bytes);

/// Text of unknown encoding in UTF-8 (a line of an input read without
/// -sjis, a file name): as it is when it is UTF-8 throughout (ASCII
/// included), else read as code page 932, the encoding of the system's own
/// texts.
std::string to_utf8_or_cp932(const std::string& bytes);

/// A file name as a URI reference of SARIF: a name relative to the working
/// directory stays relative, an absolute one becomes a file: URI; every
/// character that a URI does not allow there (a blank, `%', `#', `?', a
/// backslash, anything beyond ASCII) is percent-encoded as its UTF-8
/// bytes. `utf8` is the name in UTF-8.
std::string file_uri(const std::string& utf8);

/// The number of characters (code points) of UTF-8 text.
std::size_t code_points(const std::string& utf8);

/// `text` as a JSON string literal, quotes included.
std::string json_string(const std::string& utf8);

}  // namespace vorlane::check

#endif
