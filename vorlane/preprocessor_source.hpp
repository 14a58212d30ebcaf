// A buffered reader of physical lines from one input file of the preprocessor.
#ifndef VORLANE_PREPROCESSOR_SOURCE_HPP
#define VORLANE_PREPROCESSOR_SOURCE_HPP

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace vorlane {

/// One open input file, read a physical line at a time. Every byte is kept
/// as it is (NUL and bytes 0x80..0xFF included); only the line terminator is
/// replaced: a carriage return right before a newline (or right before the
/// end of the file) belongs to it, so CR LF files read like LF files, and the
/// last line of a file ends with a newline even when the file does not.
///
/// The file is read in large pieces straight into the reader's buffer, and
/// each line is handed out where it lies in that buffer, so a line is never
/// copied on its way to the consumer.
///
/// Reading is bounded: a physical line may hold at most max_line_bytes bytes
/// before its newline, and the files read through one budget together at
/// most the budget's bytes; reading stops where a limit is passed (a device
/// such as /dev/zero or /dev/urandom ends there, in little memory).
class preprocessor_source {
public:
  /// The most bytes a physical line may hold before its newline (1 MiB).
  static constexpr std::size_t max_line_bytes = std::size_t(1) << 20;
  /// The most bytes that the files of one run may hold together (256 MiB).
  static constexpr std::size_t max_input_bytes = std::size_t(256) << 20;

  /// Opens `path` for reading; null when it cannot be opened or is a
  /// directory. Every byte read is taken from `budget` (the bytes still
  /// allowed, shared by the files of a run); none: no bound but the line's.
  static std::shared_ptr<preprocessor_source> open(const std::string& path, std::size_t* budget = nullptr);
  /// A source that reads `text` as the content of a file (no bound but the
  /// line's).
  static std::shared_ptr<preprocessor_source> from_text(const std::string& text);

  preprocessor_source(const preprocessor_source&) = delete;
  preprocessor_source& operator=(const preprocessor_source&) = delete;
  ~preprocessor_source();

  /// The next physical line: `data` and `size` cover its characters and one
  /// newline after them (size >= 1). They stay valid until the next call.
  /// False when no line is left (then `data` and `size` are unchanged).
  bool next_line(const char*& data, std::size_t& size) {
    char* first = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    if (searched_ == 0 && available > 0) {
      if (const void* newline = std::memchr(first, '\n', available)) {
        std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - first);
        begin_ += length + 1;
        // A carriage return before the newline belongs to the terminator:
        // the line ends with a newline in its place.
        if (length > 0 && first[length - 1] == '\r') first[--length] = '\n';
        data = first;
        size = length + 1;
        return true;
      }
    }
    return next_line_after_fill(data, size);
  }
  /// The whole lines read ahead and not yet handed out: the bytes up to
  /// and with the last newline among them (`size`; none when no line is
  /// whole yet), followed by the rest of the bytes read (a part line) or a
  /// NUL byte that is not theirs. A consumer may rearrange the bytes it then
  /// takes with skip(). The last newline is looked for once for every piece
  /// read, so a consumer that asks again and again does not pass over the
  /// part line behind the whole ones each time.
  char* whole_lines_ahead(std::size_t& size) {
    if (lines_end_for_ != end_) {
      const void* newline = memrchr(buffer_.get() + begin_, '\n', end_ - begin_);
      lines_end_ = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.get()) + 1 : begin_;
      lines_end_for_ = end_;
    }
    size = lines_end_ > begin_ ? lines_end_ - begin_ : 0;
    return buffer_.get() + begin_;
  }
  /// Takes the first `size` bytes of whole_lines_ahead() as read.
  void skip(std::size_t size) {
    begin_ += size;
    searched_ = 0;
  }
  /// True when reading stopped on a read failure rather than the end of file.
  bool failed() const { return failed_; }
  /// True when reading stopped at a line longer than max_line_bytes.
  bool line_too_long() const { return line_too_long_; }
  /// True when reading stopped because the budget ran out.
  bool over_budget() const { return over_budget_; }
  /// The size of the file when it was opened, as the file system states it
  /// (0 when it states none, as for a pipe).
  std::size_t size_hint() const { return size_hint_; }

private:
  preprocessor_source(int fd, std::size_t size_hint, std::size_t* budget);
  /// next_line when the line is not yet all in the buffer.
  bool next_line_after_fill(const char*& data, std::size_t& size);
  /// Reads more bytes behind end_, first moving the unread bytes to the
  /// front and growing the buffer when it is full; false at the end of the
  /// file or on a failure.
  bool fill();
  /// Moves the buffer to one of `capacity` bytes.
  void grow(std::size_t capacity);

  int fd_;                        ///< the open file, owned; -1 for a text read from memory
  std::size_t size_hint_;         ///< the file's size when opened
  std::unique_ptr<char[]> buffer_;  ///< bytes read ahead
  std::size_t capacity_ = 0;      ///< size of buffer_
  std::size_t begin_ = 0;         ///< first unread byte in buffer_
  std::size_t end_ = 0;           ///< one past the last valid byte in buffer_
  std::size_t searched_ = 0;      ///< bytes from begin_ on known to hold no newline
  std::size_t lines_end_ = 0;     ///< one past the last newline in buffer_ (whole_lines_ahead)
  std::size_t lines_end_for_ = static_cast<std::size_t>(-1);  ///< the end_ lines_end_ was found for; -1: not found since the last fill
  std::size_t* budget_;           ///< the bytes the run may still read, or null
  bool at_end_ = false;           ///< no more bytes can be read
  bool failed_ = false;           ///< the last read reported an error
  bool line_too_long_ = false;    ///< a line is longer than max_line_bytes
  bool over_budget_ = false;      ///< the budget ran out
};

}  // namespace vorlane

#endif
