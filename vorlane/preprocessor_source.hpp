// A buffered reader of physical lines from one input file of the preprocessor.
#ifndef VORLANE_PREPROCESSOR_SOURCE_HPP
#define VORLANE_PREPROCESSOR_SOURCE_HPP

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vorlane {

/// One open input file, read a physical line at a time. Every byte is kept
/// as it is (NUL and bytes 0x80..0xFF included); only the line terminator is
/// taken off: a newline, and a carriage return right before it (or right
/// before the end of the file), so CR LF files read like LF files.
class preprocessor_source {
public:
  /// Opens `path` for reading; null when it cannot be opened or is a directory.
  static std::shared_ptr<preprocessor_source> open(const std::string& path);

  preprocessor_source(const preprocessor_source&) = delete;
  preprocessor_source& operator=(const preprocessor_source&) = delete;
  ~preprocessor_source();

  /// Appends the next physical line, without its terminator, to `out`;
  /// false (and `out` unchanged) when no line is left.
  bool read_line(std::string& out);
  /// True when reading stopped on a read failure rather than the end of file.
  bool failed() const { return failed_; }

private:
  explicit preprocessor_source(std::FILE* file);
  /// Refills the buffer; false at the end of the file or on a failure.
  bool fill();

  std::FILE* file_;               ///< the open file, owned
  std::vector<char> buffer_;      ///< bytes read ahead
  std::size_t begin_ = 0;         ///< first unread byte in buffer_
  std::size_t end_ = 0;           ///< one past the last valid byte in buffer_
  bool at_end_ = false;           ///< no more bytes can be read
  bool failed_ = false;           ///< the last read reported an error
};

}  // namespace vorlane

#endif
