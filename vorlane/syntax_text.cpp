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
#include <cstdint>
#include <limits>
#include <string>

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

/// The location reported for a position of an empty store.
const context& no_location() {
  static const context none;
  return none;
}

}  // namespace

text::text() : current_(file_ref("unknown"), 1) {}

void text::push_char(char c) {
  buffer_.push_back(c);
  if (c == '\n') {
    add_line(std::move(buffer_));
    buffer_.clear();
  }
}

void text::finish() {
  if (buffer_.empty()) return;
  add_line(std::move(buffer_));
  buffer_.clear();
}

void text::add_line(std::string&& chars) {
  if (!chars.empty() && chars[0] == '#') {
    if (!read_marker(chars, current_)) ++current_.line_;
    return;
  }
  lines_.push_back(line{std::move(chars), current_});
  ++current_.line_;
}

text::const_iterator text::begin() const { return const_iterator(this, 0, 0); }

text::const_iterator text::end() const { return const_iterator(this, lines_.size(), 0); }

text::const_iterator& text::const_iterator::operator++() {
  if (!owner_ || line_ >= owner_->lines_.size()) return *this;
  if (++column_ >= owner_->lines_[line_].chars_.size()) {
    ++line_;
    column_ = 0;
  }
  return *this;
}

const context& text::const_iterator::location() const {
  if (!owner_ || owner_->lines_.empty()) return no_location();
  if (line_ < owner_->lines_.size()) return owner_->lines_[line_].location_;
  return owner_->lines_.back().location_;
}

}  // namespace syntax
}  // namespace vorlane
