// The state of one preprocessor and what its two units share: reading and
// delivering the lines (preprocessor.cpp) and building the logical lines
// (preprocessor_lines.cpp). Internal to the preprocessor.
#ifndef VORLANE_PREPROCESSOR_IMPL_HPP
#define VORLANE_PREPROCESSOR_IMPL_HPP

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vorlane/char_buffer.hpp"
#include "vorlane/context.hpp"
#include "vorlane/preprocessor.hpp"
#include "vorlane/preprocessor_source.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax_text.hpp"

namespace vorlane {
namespace preprocessor_detail {

/// Index of the first character at or after `pos` that is neither a space nor a tab.
inline std::size_t skip_blanks(const std::string& line, std::size_t pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  return pos;
}

/// The line marker "# %8d %s\n" for `line` and `file`, into `out`.
void write_marker(long line, const std::string& file, std::string& out);

/// Reports an error of the preprocessor; every one of them ends the run.
template <typename... Args>
[[noreturn]] void stop(const context& where, const char* english, const Args&... args) {
  error(where, english, args...);
  throw reporter::terminator();
}

/// The characters that make a physical line more than a logical line as it
/// stands: the start of a comment, "#" and what may begin a digraph or
/// trigraph standing for one, and the newline that ends every line.
constexpr const char* special_chars = "/#%<:?\n";
/// The same without "<" and ":", for this class's own alternative_hash,
/// which replaces only "%:" and "??=": nothing that begins with "<" or ":"
/// stands for "#".
constexpr const char* own_special_chars = "/#%?\n";
/// What ends a run of lines that are logical lines as they stand (with this
/// class's own steps): the special characters, and a backslash or carriage
/// return, which may end a line in a way that needs a look.
constexpr const char* batch_stops = "/#%?\\\r\n";
/// The special characters without the "/": what a built line is searched for.
constexpr const char* hash_chars = "#%<:?\n";
/// The same for this class's own alternative_hash.
constexpr const char* own_hash_chars = "#%?\n";
/// A set of characters as a table.
struct char_table {
  bool has[256] = {};
  constexpr explicit char_table(const char* chars) {
    for (; *chars; ++chars) has[static_cast<unsigned char>(*chars)] = true;
  }
};
constexpr char_table hash_char_table(hash_chars);
constexpr char_table own_hash_char_table(own_hash_chars);

/// True when the text at `at`, which ends with a newline after `at`, is
/// "#" or a form this class's own alternative_hash turns into one.
inline bool own_hash_form(const char* at) {
  return at[0] == '#' || (at[0] == '%' && at[1] == ':') || (at[0] == '?' && at[1] == '?' && at[2] == '=');
}
/// A line of just a newline: what is left of a line after a "//" comment.
constexpr const char lone_newline[] = "\n";

}  // namespace preprocessor_detail

/// The state of one preprocessor.
///
/// Lines are handled where they lie: a physical line is a piece of the
/// reader's buffer, and a logical line that is one physical line without a
/// comment or continuation (most lines) is delivered from there. Only a line
/// that must change is built, in done_, from the pieces that stay.
struct preprocessor::impl {
  /// The state of an including file while one of its includes is read.
  struct saved_context {
    std::shared_ptr<preprocessor_source> stream_;  ///< its stream, positioned after the #include line
    context context_;                              ///< its file name and last line read
  };

  impl(preprocessor* owner, preprocessor_settings settings) : owner_(owner), settings_(std::move(settings)) {}

  /// Forgets everything about the current input.
  void clear();

  /// Reads the next physical line directly from the current stream into
  /// `data`/`size` (a newline at its end); false at the end of that stream.
  bool read_direct(const char*& data, std::size_t& size) {
    if (stream_ && stream_->next_line(data, size)) {
      ++context_.line_;
      return true;
    }
    if (stream_) check_stop();
    return false;
  }
  /// Reports why the current stream stopped, unless at its end: a read
  /// failure, a line longer than allowed or the input budget passed.
  void check_stop() const;
  /// Like read_direct, but an exhausted include file gives way to the
  /// including file (the rest of its #include line is not resumed).
  bool read_append(const char*& data, std::size_t& size) {
    while (!read_direct(data, size)) {
      if (stack_.empty()) return false;
      stream_ = std::move(stack_.back().stream_);
      context_ = std::move(stack_.back().context_);
      stack_.pop_back();
    }
    return true;
  }
  /// Reads the next physical line into phys_ as the start of a new logical line.
  bool read_physical() { return read_append(phys_, phys_size_); }

  /// True when the physical line in phys_ is a logical line as it stands:
  /// no "/", nothing that may begin a "#", no continuation. Then it becomes
  /// the line to deliver.
  bool plain_line() {
    const char* at = phys_;
    for (;;) {
      at += std::strcspn(at, special_);
      if (*at != '\0') break;
      ++at;  // a NUL byte in the line: go on behind it
    }
    // The newline that ends the line is the first special character, and no
    // backslash stands before it.
    first_special_ = at;
    if (*at != '\n' || (phys_size_ >= 2 && phys_[phys_size_ - 2] == '\\')) return false;
    place_ = place::physical;
    return true;
  }
  /// The k-th character from the end (k >= 1) of the line being built, which
  /// is done_ followed by the characters from scan_ to scan_end_.
  char from_end(std::size_t k) const {
    const std::size_t rest = static_cast<std::size_t>(scan_end_ - scan_);
    return k <= rest ? scan_end_[-static_cast<std::ptrdiff_t>(k)] : done_[done_.size() - (k - rest)];
  }
  /// Length of the line being built.
  std::size_t building_size() const { return done_.size() + static_cast<std::size_t>(scan_end_ - scan_); }
  /// 2 or 4 when the line being built ends with a continuation, else 0.
  std::size_t continuation_length() const;
  /// Joins physical lines while the line being built ends with a continuation.
  void join_continuations() {
    // Most lines end with neither a backslash nor a "/" before the newline.
    if (building_size() >= 2 && from_end(2) != '\\' && from_end(2) != '/') return;
    join_more();
  }
  /// join_continuations for a line that may end with a continuation.
  void join_more();
  /// Turns the physical line in phys_ into a logical line in done_:
  /// continuation lines joined, comments replaced by one space, "//"
  /// comments cut off; pieces_ tells where each part was read.
  void build_logical_line();
  /// Where the byte at `p` of the characters being scanned was read.
  syntax::source_piece origin_of(const char* p) const;
  /// Notes that the bytes at done_'s end from here on were read from
  /// `origin` (the offset is done_'s size).
  void note_piece(const syntax::source_piece& origin);
  /// Appends the scanned characters [a, b) to done_, noting where they
  /// were read when the settings keep source places.
  void append_scanned(const char* a, const char* b) {
    if (settings_.source_places_)
      append_placed(a, b);
    else
      done_.append(a, static_cast<std::size_t>(b - a));
  }
  /// append_scanned, noting where the characters were read.
  void append_placed(const char* a, const char* b);
  /// Handles an #include directive whose word "include" ends before `pos`:
  /// finds the file, enters it and reads its first physical line into phys_.
  /// False when no line is left anywhere.
  bool enter_include(const std::string& line, std::size_t pos);

  /// Makes the next output character available; false at the end of the output.
  bool fill_output() {
    if (marker_due_) {
      preprocessor_detail::write_marker(marker_at_.line_, marker_at_.file_.str(), marker_);
      marker_pos_ = 0;
      marker_due_ = false;
    }
    return marker_pos_ < marker_.size() || pos_ < line_size_ || next_line();
  }
  /// Reads and processes the next logical line for the output; false when none is left.
  bool next_line();
  /// Adds the physical lines that follow line_ in the reader's buffer and
  /// are logical lines as they stand (as plain_line tells) to line_, and
  /// returns their number. They need no marker and no replaceable step
  /// would change them, so they are delivered with line_ in one piece.
  long take_plain_lines();
  /// Takes the logical lines that lie whole in the reader's buffer ahead
  /// and hold nothing but text and comments (no "#" or what may stand for
  /// one, no continuation), their comments taken out in place, as runs_:
  /// lines one after the other in the buffer, each run's lines located one
  /// after the other, so that only a run's first line may need a marker.
  /// False when not even the first line can be taken this way (nothing is
  /// taken then).
  bool take_block();
  /// The next output character (0..255); fill_output must have returned true.
  int current() const {
    return static_cast<unsigned char>(marker_pos_ < marker_.size() ? marker_[marker_pos_] : line_[pos_]);
  }
  /// Consumes the next output character.
  void advance();
  /// Adds `name` to opened_ unless it is there already.
  void note_opened(const std::string& name);
  /// True when `path` names the file provided from memory (provide_file).
  bool is_provided(const std::string& path) const;
  /// Whether an include candidate exists: the provided file, or a path in
  /// the file system.
  bool candidate_exists(const std::string& path) const;
  /// Opens `path` for reading: the provided text, or the file (null when it
  /// cannot be opened or is a directory).
  std::shared_ptr<preprocessor_source> open_source(const std::string& path);

  preprocessor* owner_;                           ///< the preprocessor whose virtual operations are called
  preprocessor_settings settings_;                ///< the include directories and the Shift-JIS switch
  std::shared_ptr<preprocessor_source> stream_;   ///< the file being read
  context context_;                               ///< its name and the number of its last physical line read
  std::vector<saved_context> stack_;              ///< including files, innermost last
  std::size_t size_hint_ = 0;                     ///< the input file's size when opened
  std::size_t budget_ = preprocessor_source::max_input_bytes;  ///< the bytes all files may still hold
  bool batch_ = false;                            ///< the steps are this class's own: plain lines go in pieces
  bool blocks_ = false;                           ///< the same without source places: lines go in blocks (take_block)
  /// Lines of a block that follow one another (take_block).
  struct taken_run {
    const char* data;    ///< their characters, in the reader's buffer
    std::size_t size;    ///< their number
    long first_lines;    ///< the physical lines of the first logical line
    long more_lines;     ///< the physical lines of the ones after it, one each
  };
  static constexpr std::size_t max_block_runs = 256;  ///< the most runs a block is taken in
  taken_run runs_[max_block_runs];                ///< the runs of the block taken last
  std::size_t block_runs_ = 0;                    ///< their number
  std::size_t next_run_ = 0;                      ///< the next of them to deliver
  const char* special_ = preprocessor_detail::special_chars;           ///< the special characters for the steps in use

  /// Where the logical line lies.
  enum class place {
    physical,  ///< it is the physical line phys_ as it stands
    built,     ///< it was built in done_
    changed    ///< it is buf_, which the replaceable steps saw
  };
  const char* phys_ = nullptr;                    ///< the physical line just read, with its newline
  std::size_t phys_size_ = 0;                     ///< its length
  const char* first_special_ = nullptr;           ///< its first special character, as plain_line found it
  place place_ = place::physical;                 ///< where the logical line lies
  std::string buf_;                               ///< the logical line for the replaceable steps
  const char* line_ = nullptr;                    ///< the line being delivered
  std::size_t line_size_ = 0;                     ///< its length
  std::size_t pos_ = 0;                           ///< next character of line_ to deliver
  bool several_ = false;                          ///< line_ holds several physical lines

  char_buffer done_;                              ///< finished part of the logical line being built
  char_buffer joined_;                            ///< lines joined at continuations, still to be scanned
  const char* scan_ = nullptr;                    ///< start of the unscanned characters while building
  const char* scan_end_ = nullptr;                ///< their end (in phys_, joined_ or a lone newline)
  bool scan_joined_ = false;                      ///< scan_ points into joined_

  // Where the bytes of a built line were read.
  std::vector<syntax::source_piece> pieces_;        ///< of done_
  std::vector<syntax::source_piece> joined_pieces_; ///< of joined_ (offsets in joined_)
  const char* scan_line_ = nullptr;               ///< the physical line scan_ lies in, when not joined_: its column 1
  context scan_origin_;                           ///< that line's file and number
  syntax::source_piece lone_origin_;              ///< where the "//" stood whose newline scan_ may hold
  bool pieces_taken_ = false;                     ///< take_line handed out a built line whole

  bool marker_due_ = false;                       ///< the current line needs a marker not yet written
  context marker_at_;                             ///< the location that marker states
  std::string marker_;                            ///< the written marker, if any
  std::size_t marker_pos_ = 0;                    ///< next character of marker_ to deliver
  context last_;                                  ///< location of the last line delivered
  bool has_last_ = false;                         ///< a line has been delivered
  bool opened_ = false;                           ///< a file is open and not yet exhausted
  std::vector<std::string> opened_files_;         ///< every file opened, first-opened order, each once

  std::string provided_path_;                     ///< the file provided from memory, empty for none
  std::string provided_text_;                     ///< its text
};

}  // namespace vorlane

#endif
