// A buffered reader of physical lines from one input file of the preprocessor.
#include "vorlane/preprocessor_source.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vorlane {

namespace {
/// Bytes read from the file in one go at most (the buffer grows beyond it
/// only for a longer line). A file smaller than that gets a buffer of its
/// own size, so the up to 257 files open at once when includes nest deeply
/// cost little.
constexpr std::size_t chunk_size = 256 * 1024;
/// The smallest buffer.
constexpr std::size_t min_buffer = 256;
/// The largest buffer: the longest line, its newline and the NUL byte behind.
constexpr std::size_t max_buffer = preprocessor_source::max_line_bytes + 2;
}  // namespace

std::shared_ptr<preprocessor_source> preprocessor_source::open(const std::string& path, std::size_t* budget) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return nullptr;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  std::size_t size = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) size = static_cast<std::size_t>(st.st_size);
  return std::shared_ptr<preprocessor_source>(new preprocessor_source(fd, size, budget));
}

std::shared_ptr<preprocessor_source> preprocessor_source::from_text(const std::string& text) {
  std::shared_ptr<preprocessor_source> source(new preprocessor_source(-1, text.size(), nullptr));
  // All of it lies in the buffer at once, as if it had been read.
  if (text.size() + 2 > source->capacity_) source->grow(text.size() + 2);
  std::memcpy(source->buffer_.get(), text.data(), text.size());
  source->end_ = text.size();
  source->buffer_[source->end_] = '\0';
  source->at_end_ = true;
  return source;
}

preprocessor_source::preprocessor_source(int fd, std::size_t size_hint, std::size_t* budget)
    : fd_(fd),
      size_hint_(size_hint),
      capacity_(std::clamp(size_hint + 2, min_buffer, chunk_size)),
      budget_(budget) {
  buffer_.reset(new char[capacity_]);
  buffer_[0] = '\0';
}

preprocessor_source::~preprocessor_source() {
  if (fd_ >= 0) ::close(fd_);
}

bool preprocessor_source::fill() {
  if (at_end_) return false;
  lines_end_for_ = static_cast<std::size_t>(-1);  // the bytes move
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    buffer_[end_] = '\0';
  }
  // One byte always stays free for the NUL byte behind the last one read.
  // A full buffer holds one line without its newline (fill is asked only
  // then); it grows up to the longest line allowed.
  if (end_ + 1 >= capacity_) {
    if (capacity_ >= max_buffer) {
      at_end_ = true;
      line_too_long_ = true;
      return false;
    }
    grow(std::min(capacity_ * 2, max_buffer));
  }
  std::size_t wanted = capacity_ - end_ - 1;
  // One byte more than the budget allows shows that it is passed.
  if (budget_ != nullptr && *budget_ < wanted) wanted = *budget_ + 1;
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.get() + end_, wanted);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    at_end_ = true;
    failed_ = n < 0;
    return false;
  }
  if (budget_ != nullptr) {
    if (static_cast<std::size_t>(n) > *budget_) {
      at_end_ = true;
      over_budget_ = true;
      return false;
    }
    *budget_ -= static_cast<std::size_t>(n);
  }
  end_ += static_cast<std::size_t>(n);
  buffer_[end_] = '\0';
  return true;
}

void preprocessor_source::grow(std::size_t capacity) {
  std::unique_ptr<char[]> larger(new char[capacity]);
  std::memcpy(larger.get(), buffer_.get(), end_);
  buffer_ = std::move(larger);
  capacity_ = capacity;
}

bool preprocessor_source::next_line_after_fill(const char*& data, std::size_t& size) {
  for (;;) {
    char* first = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    if (available > searched_) {
      const void* newline = std::memchr(first + searched_, '\n', available - searched_);
      if (newline) {
        std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - first);
        begin_ += length + 1;
        searched_ = 0;
        if (length > 0 && first[length - 1] == '\r') first[--length] = '\n';
        data = first;
        size = length + 1;
        return true;
      }
      searched_ = available;
    }
    if (!fill()) {
      if (begin_ == end_ || line_too_long_ || over_budget_) return false;
      // The last line lacks its newline: it gets one, so it reads like
      // every other line (a carriage return before it is taken off too).
      if (end_ + 1 >= capacity_) grow(capacity_ + 2);
      buffer_[end_++] = '\n';
      buffer_[end_] = '\0';
    }
  }
}

}  // namespace vorlane
