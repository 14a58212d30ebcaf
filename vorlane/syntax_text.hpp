// The located text: the preprocessor's output as one buffer of characters
// with a line table and the locations of its lines.
#ifndef VORLANE_SYNTAX_TEXT_HPP
#define VORLANE_SYNTAX_TEXT_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "vorlane/char_buffer.hpp"
#include "vorlane/context.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace syntax {

/// The located-lines store built from the preprocessor's output: one buffer
/// of characters, the start of every line in it and the locations of the
/// lines as runs (a run is a line whose location is not the successor of
/// the line before it, and the lines that follow it in the same file).
class text {
public:
  /// A line with its location, as lines() gives it.
  struct line {
    std::string chars_;   ///< the characters, final newline included (the last line may lack it)
    context location_;    ///< file and line of this line
  };

  /// Position in the text: an index into the buffer and the line it lies in.
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const_iterator() = default;
    reference operator*() const { return owner_->chars_[pos_]; }
    const_iterator& operator++() {
      if (++pos_ == next_start_) step_line();
      return *this;
    }
    const_iterator operator++(int) { const_iterator t = *this; ++*this; return t; }
    /// Moves `n` characters on, as `n` increments would; the characters
    /// must lie within line_rest().
    const_iterator& skip_in_line(std::size_t n) {
      if (n == 0) return *this;
      pos_ += n;
      if (pos_ == next_start_) step_line();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return pos_ == o.pos_; }
    bool operator!=(const const_iterator& o) const { return pos_ != o.pos_; }
    /// The location of the line this position points into (the last line's
    /// location at the end position).
    context location() const;
    /// The index of the line this position points into.
    std::size_t line_index() const { return line_; }
    /// The characters from this position to the end of its line, which lie
    /// one after the other: their start and (by `count`) their number.
    const char* line_rest(std::size_t& count) const {
      const std::size_t stop = std::min(next_start_, owner_->chars_.size());
      count = stop > pos_ ? stop - pos_ : 0;
      return owner_->chars_.data() + pos_;
    }

  private:
    friend class text;
    /// Moves on to the line that starts at pos_.
    void step_line();
    const text* owner_ = nullptr;
    std::size_t pos_ = 0;         ///< index in the buffer
    std::size_t line_ = 0;        ///< index of the line holding pos_
    std::size_t next_start_ = 0;  ///< start of the next line (the end for the last one)
    std::size_t run_ = 0;         ///< index of the run holding line_
  };

  text();
  /// Builds the store from characters; lines starting with "#" are line markers.
  template <typename InputIterator>
  text(InputIterator first, InputIterator last) : text() { append(first, last); }

  /// Adds characters; an iterator that can hand out whole lines with the
  /// locations of their markers (take_line, as the preprocessor's does) is
  /// read line by line, and its markers are not parsed again.
  template <typename InputIterator>
  void append(InputIterator first, InputIterator last) {
    if constexpr (has_lines<InputIterator>(0)) {
      (void)last;
      reserve_more(first.size_hint());
      const char* data;
      std::size_t size;
      const context* where;
      bool one_line;
      while (first.take_line(data, size, where, one_line)) {
        if (where) place_marker(*where);
        if (one_line && size > 0 && data[size - 1] == '\n' && pending_ == chars_.size() && data[0] != '#') {
          note_line(chars_.size());
          chars_.append(data, size);
          pending_ = chars_.size();
        } else {
          push_lines(data, size);
        }
      }
    } else {
      for (; first != last; ++first) push_char(static_cast<char>(*first));
    }
    finish();
  }
  /// Adds whole lines, the last one ending with its newline (else the
  /// characters are added as push_chars adds them).
  void push_lines(const char* data, std::size_t size) {
    if (size > 0 && data[size - 1] == '\n' && pending_ == chars_.size())
      store_lines(data, size);
    else
      push_chars(data, size);
  }
  /// Sets the location of the next line as a line marker stating `where`
  /// would (a marker with a line number no marker may give counts as a line).
  void place_marker(const context& where);
  /// Adds one character to the line being built.
  void push_char(char c) { push_chars(&c, 1); }
  /// Adds characters to the line being built.
  void push_chars(const char* data, std::size_t size);
  /// Stores a pending line that lacks its newline.
  void finish();

  const_iterator begin() const;
  const_iterator end() const;
  /// Copies of the stored lines with their locations.
  std::vector<line> lines() const;
  /// Gives back the memory of the characters and line starts before
  /// `position` (whole pages of them), which are never read again: a reader
  /// that goes through the text once (the tokenizer) spends it as it goes.
  void release_before(const const_iterator& position);
  bool empty() const { return starts_.empty(); }
  /// Number of characters stored.
  std::size_t size() const { return chars_.size(); }

private:
  template <typename I>
  static constexpr auto has_lines(int)
      -> decltype(std::declval<I&>().take_line(std::declval<const char*&>(), std::declval<std::size_t&>(),
                                               std::declval<const context*&>(), std::declval<bool&>()),
                  bool()) {
    return true;
  }
  template <typename I>
  static constexpr bool has_lines(long) {
    return false;
  }
  /// Makes room for `bytes` more characters, when that is more than there is.
  void reserve_more(std::size_t bytes);
  /// Stores whole lines, the last one ending with its newline; no line is
  /// pending. The characters of lines that are no markers go in as one
  /// piece.
  void store_lines(const char* data, std::size_t size) {
    const char* const end = data + size;
    const char* piece = data;  // lines not yet added to chars_
    while (data < end) {
      const std::size_t length =
          static_cast<std::size_t>(static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data))) - data) + 1;
      if (*data == '#') {
        chars_.append(piece, static_cast<std::size_t>(data - piece));
        pending_ = chars_.size();
        push_chars(data, length);
        piece = data + length;
      } else {
        note_line(chars_.size() + static_cast<std::size_t>(data - piece));
      }
      data += length;
    }
    chars_.append(piece, static_cast<std::size_t>(end - piece));
    pending_ = chars_.size();
  }
  /// Records a line that starts at `start` and is no marker.
  void note_line(std::size_t start) {
    const std::size_t index = starts_.size();
    const run* last = runs_.empty() ? nullptr : &runs_.back();
    if (!last || last->location_.line_ + static_cast<long>(index - last->first_line_) != current_.line_ ||
        last->location_.file_ != current_.file_)
      runs_.push_back(run{index, current_});
    if (start > max_size_) too_large();
    starts_.push_back(static_cast<std::uint32_t>(start));
    ++current_.line_;
  }
  /// The largest start of a line.
  static constexpr std::size_t max_size_ = 0xFFFFFFFFu;
  /// Reports a text whose lines start beyond max_size_ as a lack of memory.
  [[noreturn]] static void too_large();

  /// A run of lines: its first line and the location of that line.
  struct run {
    std::size_t first_line_;  ///< index of the run's first line
    context location_;        ///< the location of that line
  };
  /// Ends the line that starts at pending_ and ends at the buffer's end.
  void end_line();
  /// The location of line `index` in run `r`.
  context location_of(std::size_t index, std::size_t r) const;

  char_buffer chars_;                  ///< every stored line, one after the other
  std::vector<std::uint32_t> starts_;  ///< start of every stored line in chars_
  std::vector<run> runs_;              ///< the location runs, by first line
  std::size_t pending_ = 0;            ///< start of the line being built
  context current_;                    ///< location of the next stored line
};

inline context text::location_of(std::size_t index, std::size_t r) const {
  const run& found = runs_[r];
  return context(found.location_.file_, found.location_.line_ + static_cast<long>(index - found.first_line_));
}

inline void text::const_iterator::step_line() {
  const std::vector<std::uint32_t>& starts = owner_->starts_;
  if (line_ + 1 >= starts.size()) {
    next_start_ = owner_->chars_.size() + 1;  // at the end: stay on the last line
    return;
  }
  ++line_;
  next_start_ = line_ + 1 < starts.size() ? starts[line_ + 1] : owner_->chars_.size();
  const std::vector<run>& runs = owner_->runs_;
  if (run_ + 1 < runs.size() && runs[run_ + 1].first_line_ <= line_) ++run_;
}

inline context text::const_iterator::location() const {
  if (!owner_ || owner_->starts_.empty()) return context();
  return owner_->location_of(line_, run_);
}

}  // namespace syntax
}  // namespace vorlane

#endif
