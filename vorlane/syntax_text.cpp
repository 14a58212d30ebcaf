// The located-lines store: the preprocessor's output cut into lines, each
// with the file and line it came from, and an iterator over its characters.
//
// A line starting with "#" is a line marker "# %8d %s\n": the line number is
// read as a decimal number from the third character on (leading blanks
// allowed), the file name is the text after the blank that follows the
// number, up to the newline (the twelfth character on for every marker with a
// number of up to eight digits). A marker sets the location of the next line
// and is not stored. A line starting with "#" that is not a well-formed marker
// (a directive the preprocessor passed through, such as "#pragma") is dropped
// as well, but it still counts as one line, so the lines after it keep their
// true numbers. Nothing outside the line is ever read.
//
// A marker's number must be a line number a C "#line" may give, at most
// 2147483647; a line in marker form with a larger number is no marker and is
// dropped and counted like the other "#" lines, so the line counter never
// overflows. In a marker's file name the byte pair NUL "n" stands for a
// newline (file names never hold a NUL byte): the preprocessor writes a name
// that holds a newline that way, so the marker stays one line and no part of
// the name is read as text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "vorlane/page_release.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {
namespace syntax {

namespace {

/// The largest line number of a marker.
constexpr long max_marker_line = std::numeric_limits<std::int32_t>::max();

/// A marker's file name with every NUL "n" turned back into a newline.
std::string decode_marker_name(std::string name) {
  std::size_t at = 0;
  while ((at = name.find('\0', at)) != std::string::npos) {
    if (at + 1 < name.size() && name[at + 1] == 'n') name.replace(at, 2, 1, '\n');
    ++at;
  }
  return name;
}

/// Reads a marker line; false, leaving `where` unchanged, when it is not one.
bool read_marker(const std::string& line, context& where) {
  std::size_t end = line.size();
  if (end > 0 && line[end - 1] == '\n') --end;
  std::size_t pos = 2;
  if (pos > end) return false;
  while (pos < end && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  const std::size_t digits = pos;
  long number = 0;
  for (; pos < end && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
    number = number * 10 + (line[pos] - '0');
    if (number > max_marker_line) return false;
  }
  if (pos == digits || pos >= end || line[pos] != ' ') return false;
  ++pos;
  where = context(file_ref(decode_marker_name(line.substr(pos, end - pos))), number);
  return true;
}

}  // namespace

text::text() : current_(file_ref("unknown"), 1) {}

void text::push_chars(const char* data, std::size_t size) {
  while (size > 0) {
    const void* newline = std::memchr(data, '\n', size);
    const std::size_t length = newline ? static_cast<const char*>(newline) - data + 1 : size;
    chars_.append(data, length);
    if (newline) end_line();
    data += length;
    size -= length;
  }
}

void text::too_large() { throw std::bad_alloc(); }

void text::reserve_more(std::size_t bytes) {
  // Beyond 1 GiB the buffer grows as it fills: an input that is mostly
  // comments needs far less room than its size.
  constexpr std::size_t max_reserve = std::size_t(1) << 30;
  bytes = std::min(bytes, max_reserve);
  if (chars_.capacity() - chars_.size() < bytes) chars_.reserve(chars_.size() + bytes);
}

void text::place_marker(const context& where) {
  if (pending_ == chars_.size() && where.line_ >= 0 && where.line_ <= max_marker_line) {
    current_ = where;
    return;
  }
  // Not at the start of a line, or a number no marker may give: the marker
  // goes in as its characters would.
  std::string marker = std::to_string(where.line_);
  marker.insert(0, marker.size() < 8 ? 8 - marker.size() : 0, ' ');
  marker.insert(0, "# ");
  marker.push_back(' ');
  for (char c : where.file_.str()) {
    if (c == '\n') {
      marker.push_back('\0');
      marker.push_back('n');
    } else {
      marker.push_back(c);
    }
  }
  marker.push_back('\n');
  push_chars(marker.data(), marker.size());
}

void text::finish() {
  if (pending_ < chars_.size()) end_line();
}

void text::end_line() {
  if (chars_[pending_] == '#') {
    const std::string marker(chars_.data() + pending_, chars_.size() - pending_);
    if (!read_marker(marker, current_)) ++current_.line_;
    chars_.truncate(pending_);
    return;
  }
  const std::size_t index = starts_.size();
  const bool successor = !runs_.empty() && location_of(index, runs_.size() - 1).line_ == current_.line_ &&
                         runs_.back().location_.file_ == current_.file_;
  if (!successor) runs_.push_back(run{index, current_});
  if (pending_ > max_size_) too_large();
  starts_.push_back(static_cast<std::uint32_t>(pending_));
  pending_ = chars_.size();
  ++current_.line_;
}

void text::release_before(const const_iterator& position) {
  VORLANE_INVARIANT(position.owner_ == this);
  release_pages(chars_.data(), position.pos_);
  // The line starts up to the position's line are read no more either (the
  // iterator keeps the start of the next line).
  release_pages(reinterpret_cast<char*>(starts_.data()), position.line_ * sizeof(std::uint32_t));
}

std::vector<text::line> text::lines() const {
  std::vector<line> result;
  result.reserve(starts_.size());
  std::size_t r = 0;
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    while (r + 1 < runs_.size() && runs_[r + 1].first_line_ <= i) ++r;
    const std::size_t stop = i + 1 < starts_.size() ? starts_[i + 1] : chars_.size();
    result.push_back(line{std::string(chars_.data() + starts_[i], stop - starts_[i]), location_of(i, r)});
  }
  return result;
}

text::const_iterator text::begin() const {
  const_iterator it;
  it.owner_ = this;
  it.pos_ = 0;
  it.line_ = 0;
  it.run_ = 0;
  it.next_start_ = starts_.size() > 1 ? starts_[1] : chars_.size();
  return it;
}

text::const_iterator text::end() const {
  const_iterator it;
  it.owner_ = this;
  it.pos_ = chars_.size();
  it.line_ = starts_.empty() ? 0 : starts_.size() - 1;
  it.run_ = runs_.empty() ? 0 : runs_.size() - 1;
  it.next_start_ = chars_.size();
  return it;
}

}  // namespace syntax
}  // namespace vorlane
