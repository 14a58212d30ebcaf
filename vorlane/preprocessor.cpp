// The line-oriented preprocessor: reads the input file and its #include files
// lazily, one physical line at a time, joins continuation lines, removes
// comments and delivers the result as one character stream in which line
// markers ("# %8d %s\n") state the file and line of the following line.
// The located-lines store takes the output line by line instead, with the
// location each marker states (take_line), so the markers are never written
// and parsed on that way.
//
// Choices made where the input is unusual:
// - A NUL byte is an ordinary character: it is delivered like any other byte
//   and never ends the input.
// - A carriage return right before a newline (or at the very end of a file)
//   belongs to the line terminator and is not delivered.
// - A "#" directive other than #include is accepted and its line delivered
//   unchanged; when such a line starts with "#", the located-lines store
//   takes it for a marker and drops it if it is not one (see syntax_text.cpp).
// - An input file that is a directory cannot be opened ("cannot open file").
//   An include file that exists but cannot be opened for reading (a
//   directory, a file without read permission) contributes no lines. A read
//   that fails after a file was opened is an "I/O error".
// - An include file name containing a NUL byte never exists.
// - An absolute include file name is taken as it stands: joining it to a
//   directory gives the name itself, so every candidate is that file.
#include "vorlane/preprocessor.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <typeinfo>

#include "vorlane/char_buffer.hpp"
#include "vorlane/preprocessor_source.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {

namespace {

/// Include files can be nested this many levels below the input file.
constexpr std::size_t max_include_depth = 256;

/// The process-wide settings of the command line.
struct preprocessor_settings {
  std::vector<std::string> include_directories_;  ///< "-I" directories in command-line order
  bool shift_jis_ = false;                        ///< "-sjis"
};

preprocessor_settings& settings() {
  static preprocessor_settings s;
  return s;
}

/// A Shift-JIS lead byte: the first byte of a double-byte character.
bool is_lead_byte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xEF);
}

/// Index of the first character at or after `pos` that is neither a space nor a tab.
std::size_t skip_blanks(const std::string& line, std::size_t pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  return pos;
}

/// The directory part of a file name ("" for a bare name).
std::string directory_part(const std::string& file) {
  return std::filesystem::path(file).parent_path().string();
}

/// Joins a directory and a file name with "/"; an empty directory gives the name alone.
std::string join_path(const std::string& dir, const std::string& name) {
  return (std::filesystem::path(dir) / name).string();
}

/// True when `path` names something in the file system.
bool path_exists(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

/// A file name as a line marker gives it: a newline in the name becomes the
/// byte pair NUL "n" (a file name never holds a NUL byte), so that the marker
/// stays one line; the located-lines store turns it back.
std::string marker_name(const std::string& name) {
  if (name.find('\n') == std::string::npos) return name;
  std::string encoded;
  for (char c : name) {
    if (c == '\n') {
      encoded.push_back('\0');
      encoded.push_back('n');
    } else {
      encoded.push_back(c);
    }
  }
  return encoded;
}

/// The line marker "# %8d %s\n" for `line` and `file`, into `out`. Written
/// by hand rather than through a format object: a comment-heavy input has a
/// marker every few lines, and formatting through a stream would cost more
/// than all other handling of those lines together.
void write_marker(long line, const std::string& file, std::string& out) {
  char digits[24];
  const auto converted = std::to_chars(digits, digits + sizeof digits, line);
  const std::size_t length = static_cast<std::size_t>(converted.ptr - digits);
  out.assign("# ");
  if (length < 8) out.append(8 - length, ' ');
  out.append(digits, length);
  out.push_back(' ');
  out.append(marker_name(file));
  out.push_back('\n');
}

/// Reports an error of the preprocessor; every one of them ends the run.
template <typename... Args>
[[noreturn]] void stop(const context& where, const char* english, const Args&... args) {
  error(where, english, args...);
  throw reporter::terminator();
}

}  // namespace

namespace {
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
bool own_hash_form(const char* at) {
  return at[0] == '#' || (at[0] == '%' && at[1] == ':') || (at[0] == '?' && at[1] == '?' && at[2] == '=');
}
/// A line of just a newline: what is left of a line after a "//" comment.
constexpr const char lone_newline[] = "\n";
}  // namespace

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

  explicit impl(preprocessor* owner) : owner_(owner) {}

  /// Forgets everything about the current input.
  void clear();

  /// Reads the next physical line directly from the current stream into
  /// `data`/`size` (a newline at its end); false at the end of that stream.
  bool read_direct(const char*& data, std::size_t& size) {
    if (stream_ && stream_->next_line(data, size)) {
      ++context_.line_;
      return true;
    }
    if (stream_ && stream_->failed()) stop(context(), "I/O error");
    return false;
  }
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
  /// comments cut off.
  void build_logical_line();
  /// Handles an #include directive whose word "include" ends before `pos`:
  /// finds the file, enters it and reads its first physical line into phys_.
  /// False when no line is left anywhere.
  bool enter_include(const std::string& line, std::size_t pos);

  /// Makes the next output character available; false at the end of the output.
  bool fill_output() {
    if (marker_due_) {
      write_marker(marker_at_.line_, marker_at_.file_.str(), marker_);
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
  /// The next output character (0..255); fill_output must have returned true.
  int current() const {
    return static_cast<unsigned char>(marker_pos_ < marker_.size() ? marker_[marker_pos_] : line_[pos_]);
  }
  /// Consumes the next output character.
  void advance();
  /// Adds `name` to opened_ unless it is there already.
  void note_opened(const std::string& name);

  preprocessor* owner_;                           ///< the preprocessor whose virtual operations are called
  std::shared_ptr<preprocessor_source> stream_;   ///< the file being read
  context context_;                               ///< its name and the number of its last physical line read
  std::vector<saved_context> stack_;              ///< including files, innermost last
  std::size_t size_hint_ = 0;                     ///< the input file's size when opened
  bool batch_ = false;                            ///< the steps are this class's own: plain lines go in pieces
  const char* special_ = special_chars;           ///< the special characters for the steps in use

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

  bool marker_due_ = false;                       ///< the current line needs a marker not yet written
  context marker_at_;                             ///< the location that marker states
  std::string marker_;                            ///< the written marker, if any
  std::size_t marker_pos_ = 0;                    ///< next character of marker_ to deliver
  context last_;                                  ///< location of the last line delivered
  bool has_last_ = false;                         ///< a line has been delivered
  bool opened_ = false;                           ///< a file is open and not yet exhausted
  std::vector<std::string> opened_files_;         ///< every file opened, first-opened order, each once
};

void preprocessor::impl::clear() {
  stream_.reset();
  context_ = context();
  stack_.clear();
  size_hint_ = 0;
  batch_ = false;
  special_ = special_chars;
  phys_ = nullptr;
  phys_size_ = 0;
  place_ = place::physical;
  buf_.clear();
  line_ = nullptr;
  line_size_ = 0;
  pos_ = 0;
  several_ = false;
  done_.clear();
  joined_.clear();
  scan_ = scan_end_ = nullptr;
  scan_joined_ = false;
  marker_due_ = false;
  marker_at_ = context();
  marker_.clear();
  marker_pos_ = 0;
  last_ = context();
  has_last_ = false;
  opened_ = false;
  opened_files_.clear();
}

void preprocessor::impl::note_opened(const std::string& name) {
  for (const std::string& known : opened_files_)
    if (known == name) return;
  opened_files_.push_back(name);
}

std::size_t preprocessor::impl::continuation_length() const {
  const std::size_t n = building_size();
  if (n < 2 || from_end(1) != '\n') return 0;
  if (from_end(2) == '\\') {
    // With Shift-JIS on, the backslash may be the second byte of a
    // double-byte character; then it does not continue the line.
    if (settings().shift_jis_ && n >= 3 && is_lead_byte(from_end(3))) return 0;
    return 2;
  }
  if (n >= 4 && from_end(2) == '/' && from_end(3) == '?' && from_end(4) == '?') return 4;
  return 0;
}

void preprocessor::impl::join_more() {
  for (;;) {
    const std::size_t length = continuation_length();
    if (length == 0) return;
    // The continuation goes; what is left of the unscanned characters and
    // the next physical line are scanned as one piece, in joined_.
    // Characters already there stay where they are, so a long chain of
    // joins copies every line once.
    const std::size_t rest = static_cast<std::size_t>(scan_end_ - scan_);
    const std::size_t from_rest = std::min(length, rest);
    done_.truncate(done_.size() - (length - from_rest));
    const char* keep_end = scan_end_ - from_rest;
    std::size_t offset = 0;
    if (scan_joined_) {
      offset = static_cast<std::size_t>(scan_ - joined_.data());
      joined_.truncate(static_cast<std::size_t>(keep_end - joined_.data()));
    } else {
      joined_.clear();
      joined_.append(scan_, static_cast<std::size_t>(keep_end - scan_));
      scan_joined_ = true;
    }
    const char* next;
    std::size_t next_size;
    const bool more = read_direct(next, next_size);
    if (more) {
      joined_.append(next, next_size);
    } else {
      // The file ended right after the continuation: the line ends here.
      joined_.push_back('\n');
    }
    scan_ = joined_.data() + offset;
    scan_end_ = joined_.data() + joined_.size();
    if (!more) return;
  }
}

void preprocessor::impl::build_logical_line() {
  // The line is built in two parts so that every step is linear in its
  // length: done_ holds the finished text, scan_..scan_end_ what is still
  // to be scanned (in the reader's buffer, or in joined_ once lines were
  // joined). Removing a comment copies nothing but the text before it.
  // Continuations are joined first and again after every removal; while a
  // block comment is still open its lines are simply read on.
  done_.clear();
  scan_ = phys_;
  scan_end_ = phys_ + phys_size_;
  scan_joined_ = false;
  join_continuations();
  // Unless lines were joined, no "/" stands before the first special
  // character plain_line found.
  const char* search = scan_ == phys_ ? first_special_ : scan_;
  for (;;) {
    const char* slash = static_cast<const char*>(std::memchr(search, '/', static_cast<std::size_t>(scan_end_ - search)));
    if (!slash) break;
    // Every line ends with a newline, so a "/" is never the last character.
    const char next = slash[1];
    if (next == '/') {
      done_.append(scan_, static_cast<std::size_t>(slash - scan_));
      scan_ = lone_newline;
      scan_end_ = lone_newline + 1;
      scan_joined_ = false;
      join_continuations();
      if (scan_ == lone_newline) break;  // nothing joined: only the newline is left
    } else if (next == '*') {
      done_.append(scan_, static_cast<std::size_t>(slash - scan_));
      const char* from = slash + 2;
      const char* close;
      for (;;) {
        // "*/" never spans two lines: every line ends with a newline.
        close = nullptr;
        for (const char* star = from;
             (star = static_cast<const char*>(std::memchr(star, '*', static_cast<std::size_t>(scan_end_ - star))));
             ++star) {
          if (star[1] == '/') {
            close = star;
            break;
          }
        }
        if (close) break;
        // The comment read so far is dropped.
        const char* data;
        std::size_t size;
        if (!read_append(data, size)) stop(context_, "unterminated comment");
        scan_ = from = data;
        scan_end_ = data + size;
        scan_joined_ = false;
      }
      done_.push_back(' ');
      scan_ = close + 2;
      join_continuations();
    } else {
      done_.append(scan_, static_cast<std::size_t>(slash + 1 - scan_));
      scan_ = slash + 1;
    }
    search = scan_;
  }
  done_.append(scan_, static_cast<std::size_t>(scan_end_ - scan_));
  scan_ = scan_end_ = nullptr;
  scan_joined_ = false;
  place_ = place::built;
}

bool preprocessor::impl::enter_include(const std::string& line, std::size_t pos) {
  pos = skip_blanks(line, pos);
  if (pos >= line.size() || (line[pos] != '"' && line[pos] != '<'))
    stop(context_, "#include expects \"FILENAME\" or <FILENAME>");
  const bool quoted = line[pos] == '"';
  const char terminator = quoted ? '"' : '>';
  const std::size_t close = line.find(terminator, pos + 1);
  if (close == std::string::npos)
    stop(context_, "missing terminating character `%1%'", std::string(1, terminator));
  const std::string name = line.substr(pos + 1, close - pos - 1);

  std::string candidate;
  bool found = false;
  auto try_directory = [&](const std::string& dir) {
    candidate = join_path(dir, name);
    found = path_exists(candidate);
    return found;
  };
  if (quoted) {
    if (!try_directory(directory_part(context_.file_.str()))) {
      for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (try_directory(directory_part(it->context_.file_.str()))) break;
    }
  }
  if (!found) {
    for (const std::string& dir : settings().include_directories_)
      if (try_directory(dir)) break;
  }
  if (!found) stop(context_, "%1%: no such file", candidate);
  if (stack_.size() >= max_include_depth) fatal("too much nesting level for #include files");

  stack_.push_back(saved_context{std::move(stream_), context_});
  stream_ = preprocessor_source::open(candidate);  // null: no lines
  if (stream_) note_opened(candidate);
  context_ = context(file_ref(candidate), 0);
  return read_physical();
}

bool preprocessor::impl::next_line() {
  while (opened_) {
    if (!read_physical() || !owner_->process_line()) {
      opened_ = false;
      line_ = nullptr;
      line_size_ = 0;
      pos_ = 0;
      return false;
    }
    long more_lines = 0;
    switch (place_) {
      case place::physical:
        line_ = phys_;
        line_size_ = phys_size_;
        if (batch_) more_lines = take_plain_lines();
        break;
      case place::built:
        line_ = done_.data();
        line_size_ = done_.size();
        break;
      case place::changed:
        line_ = buf_.data();
        line_size_ = buf_.size();
        break;
    }
    pos_ = 0;
    if (line_size_ == 0) continue;
    const bool successor = has_last_ && last_.file_ == context_.file_ && last_.line_ + 1 == context_.line_;
    marker_.clear();
    marker_pos_ = 0;
    marker_due_ = !successor;
    if (marker_due_) marker_at_ = context_;
    context_.line_ += more_lines;
    several_ = more_lines > 0;
    last_ = context_;
    has_last_ = true;
    return true;
  }
  return false;
}

long preprocessor::impl::take_plain_lines() {
  if (!stream_) return 0;
  std::size_t available;
  const char* const first = stream_->ahead(available);
  // The line must end where the bytes ahead begin (a carriage return left
  // a gap); the bytes ahead end with a NUL byte that is not theirs.
  if (first != phys_ + phys_size_) return 0;
  const char* const limit = first + available;
  const char* at = first;
  const char* taken = first;  // behind the last plain line found
  long lines = 0;
  for (;;) {
    at += std::strcspn(at, batch_stops);
    if (at >= limit) break;  // no whole line is left ahead
    const char c = *at;
    if (c == '\n') {
      ++lines;
      taken = ++at;
      continue;
    }
    if (c == '\0' || ((c == '\\' || c == '\r') && at[1] != '\n' && at[1] != '\r')) {
      ++at;  // stands for itself
      continue;
    }
    break;  // a line that must be looked at
  }
  const std::size_t size = static_cast<std::size_t>(taken - first);
  if (size > 0) {
    stream_->skip(size);
    line_size_ += size;
  }
  return lines;
}

void preprocessor::impl::advance() {
  if (!fill_output()) return;
  if (marker_pos_ < marker_.size())
    ++marker_pos_;
  else
    ++pos_;
}

// ---------------------------------------------------------------- iterator

int preprocessor::iterator::operator*() const {
  return at_end() ? -1 : owner_->pimpl_->current();
}

preprocessor::iterator& preprocessor::iterator::operator++() {
  if (owner_) owner_->pimpl_->advance();
  return *this;
}

bool preprocessor::iterator::take_line(const char*& data, std::size_t& size, const context*& where,
                                       bool& one_line) {
  if (!owner_) return false;
  impl& d = *owner_->pimpl_;
  if (d.marker_pos_ < d.marker_.size()) {
    // A marker begun as characters is handed out as its text.
    data = d.marker_.data() + d.marker_pos_;
    size = d.marker_.size() - d.marker_pos_;
    d.marker_pos_ = d.marker_.size();
    where = nullptr;
    one_line = true;
    return true;
  }
  if (d.pos_ >= d.line_size_ && !d.next_line()) return false;
  where = nullptr;
  if (d.marker_due_) {
    where = &d.marker_at_;
    d.marker_due_ = false;
  }
  data = d.line_ + d.pos_;
  size = d.line_size_ - d.pos_;
  one_line = !d.several_;
  // A line the replaceable steps saw may hold newlines of its own.
  if (d.place_ == impl::place::changed) {
    const void* newline = std::memchr(data, '\n', size);
    if (newline) size = static_cast<std::size_t>(static_cast<const char*>(newline) - data) + 1;
  }
  d.pos_ += size;
  return true;
}

std::size_t preprocessor::iterator::size_hint() const { return owner_ ? owner_->pimpl_->size_hint_ : 0; }

bool preprocessor::iterator::at_end() const { return !owner_ || !owner_->pimpl_->fill_output(); }

bool preprocessor::iterator::operator==(const iterator& other) const {
  const bool end = at_end();
  const bool other_end = other.at_end();
  if (end || other_end) return end == other_end;
  return owner_ == other.owner_;
}

// ------------------------------------------------------------ preprocessor

preprocessor::preprocessor() : pimpl_(new impl(this)) {}

preprocessor::~preprocessor() { delete pimpl_; }

bool preprocessor::open(const std::string& file_name) {
  if (file_name.empty()) return false;
  pimpl_->clear();
  std::shared_ptr<preprocessor_source> stream = preprocessor_source::open(file_name);
  if (!stream) stop(context(), "cannot open file `%1%'", file_name);
  pimpl_->size_hint_ = stream->size_hint();
  pimpl_->batch_ = typeid(*this) == typeid(preprocessor);
  pimpl_->special_ = pimpl_->batch_ ? own_special_chars : special_chars;
  pimpl_->stream_ = std::move(stream);
  pimpl_->context_ = context(file_ref(file_name), 0);
  pimpl_->opened_ = true;
  pimpl_->note_opened(file_name);
  return true;
}

const std::vector<std::string>& preprocessor::opened_files() const { return pimpl_->opened_files_; }

void preprocessor::close() { pimpl_->clear(); }

void preprocessor::add_include_directory(const std::string& dir) {
  settings().include_directories_.push_back(dir);
}

const std::vector<std::string>& preprocessor::include_directories() {
  return settings().include_directories_;
}

void preprocessor::set_shift_jis(bool on) { settings().shift_jis_ = on; }

bool preprocessor::shift_jis() { return settings().shift_jis_; }

void preprocessor::reset_settings_for_tests() { settings() = preprocessor_settings(); }

namespace {

/// The first index from `from` on whose character is "#" or may begin a
/// digraph or trigraph that stands for one, or the line's size.
std::size_t next_hash_candidate(const std::string& line, std::size_t from) {
  const char* chars = line.c_str();
  while (from < line.size()) {
    from += std::strcspn(chars + from, "#%<:?");
    if (from >= line.size() || chars[from] != '\0') return std::min(from, line.size());
    ++from;  // a NUL byte in the line ends the search piece: go on behind it
  }
  return line.size();
}

}  // namespace

bool preprocessor::process_line() {
  impl& d = *pimpl_;
  // An #include enters the included file and processes its first line; the
  // loop does that without recursion however deep the includes nest.
  for (;;) {
    if (d.plain_line()) return true;
    d.build_logical_line();
    // A built line ends with its only newline; most hold nothing that may
    // begin a "#" and are delivered as they are.
    const char* at = d.done_.data();
    const char_table& table = d.batch_ ? own_hash_char_table : hash_char_table;
    const char* const set = d.batch_ ? own_hash_chars : hash_chars;
    for (;;) {
      if (d.done_.size() <= 16) {
        // A short line (as a line with a comment mostly is) is looked at
        // byte by byte.
        while (!table.has[static_cast<unsigned char>(*at)]) ++at;
      } else {
        for (;;) {
          at += std::strcspn(at, set);
          if (*at != '\0') break;
          ++at;
        }
      }
      // With this class's own steps only "#", "%:" and "??=" matter.
      if (*at == '\n' || !d.batch_ || own_hash_form(at)) break;
      ++at;
    }
    if (*at == '\n') return true;
    d.buf_.assign(d.done_.data(), d.done_.size());
    d.place_ = impl::place::changed;
    std::string& line = d.buf_;
    std::size_t hash = std::string::npos;
    // Every other character stands for itself, so the walk asks
    // alternative_hash only where a digraph or trigraph may begin; a
    // replacement keeps the line's length.
    for (std::size_t i = static_cast<std::size_t>(at - d.done_.data()); i < line.size(); ++i) {
      i = next_hash_candidate(line, i);
      if (i == line.size()) break;
      if (line[i] != '#') alternative_hash(line, i);
      if (line[i] == '#') {
        hash = i;
        break;
      }
    }
    if (hash == std::string::npos) return true;
    const std::size_t word = skip_blanks(line, hash + 1);
    if (line.compare(word, 7, "include") != 0) return other_directive(line, word, d.context_.line_);
    if (!d.enter_include(line, word + 7)) return false;
  }
}

bool preprocessor::other_directive(std::string& line, std::size_t pos, long line_number) {
  (void)line;
  (void)pos;
  (void)line_number;
  return true;
}

int preprocessor::alternative_hash(std::string& line, std::size_t index) {
  if (index >= line.size()) return -1;
  const char c = line[index];
  if (c != '%' && c != '<' && c != ':' && c != '?') return static_cast<unsigned char>(c);
  const char* first = line.data() + index;
  const char* last = line.data() + line.size();
  const int di = syntax::digraph(first, last);
  if (di == '#') {
    line.replace(index, 2, " #");
    return di;
  }
  if (di >= 0) return di;
  const int tri = syntax::trigraph(first, last);
  if (tri == '#') {
    line.replace(index, 3, "  #");
    return tri;
  }
  if (tri >= 0) return tri;
  return static_cast<unsigned char>(c);
}

}  // namespace vorlane
