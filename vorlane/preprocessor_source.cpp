// A buffered reader of physical lines from one input file of the preprocessor.
#include "vorlane/preprocessor_source.hpp"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace vorlane {

namespace {
/// Bytes read from the file in one go; small, because up to 257 files are
/// open at once when includes nest deeply.
constexpr std::size_t chunk_size = 8192;
}  // namespace

std::shared_ptr<preprocessor_source> preprocessor_source::open(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return nullptr;
  // Binary mode: every byte reaches the consumer; the terminator handling of
  // read_line gives the same lines as text mode would.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  return std::shared_ptr<preprocessor_source>(new preprocessor_source(file));
}

preprocessor_source::preprocessor_source(std::FILE* file) : file_(file), buffer_(chunk_size) {}

preprocessor_source::~preprocessor_source() {
  if (file_) std::fclose(file_);
}

bool preprocessor_source::fill() {
  if (at_end_) return false;
  std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (n == 0) {
    at_end_ = true;
    failed_ = std::ferror(file_) != 0;
    return false;
  }
  begin_ = 0;
  end_ = n;
  return true;
}

bool preprocessor_source::read_line(std::string& out) {
  const std::size_t start = out.size();
  bool got = false;
  for (;;) {
    if (begin_ == end_ && !fill()) break;
    const char* first = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const void* newline = std::memchr(first, '\n', available);
    if (newline) {
      const std::size_t length = static_cast<const char*>(newline) - first;
      out.append(first, length);
      begin_ += length + 1;
      got = true;
      break;
    }
    out.append(first, available);
    begin_ = end_;
    got = true;
  }
  if (got && out.size() > start && out.back() == '\r') out.pop_back();
  return got;
}

}  // namespace vorlane
