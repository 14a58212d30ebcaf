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
//   The include search passes over directories; an include file that is
//   found but cannot be opened for reading (no read permission) is "cannot
//   open file" at the #include line. A read that fails after a file was
//   opened is an "I/O error".
// - Reading is bounded (preprocessor_source.hpp): a physical line longer
//   than 1 MiB, or input files of more than 256 MiB in all, end the run with
//   a fatal error at the line where the limit is passed.
// - An include file name containing a NUL byte never exists.
// - An absolute include file name is taken as it stands: joining it to a
//   directory gives the name itself, so every candidate is that file.#include "vorlane/preprocessor.hpp"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <typeinfo>

#include "vorlane/preprocessor_impl.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {

namespace {

/// Include files can be nested this many levels below the input file.
constexpr std::size_t max_include_depth = 256;

/// The directory part of a file name ("" for a bare name).
std::string directory_part(const std::string& file) {
  return std::filesystem::path(file).parent_path().string();
}

/// Joins a directory and a file name with "/"; an empty directory gives the name alone.
std::string join_path(const std::string& dir, const std::string& name) {
  return (std::filesystem::path(dir) / name).string();
}

/// True when `path` names something in the file system that is not a
/// directory: an include candidate that is found.
bool is_candidate(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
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

}  // namespace

namespace preprocessor_detail {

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

}  // namespace preprocessor_detail

using namespace preprocessor_detail;

void preprocessor::impl::clear() {
  stream_.reset();
  context_ = context();
  stack_.clear();
  size_hint_ = 0;
  budget_ = preprocessor_source::max_input_bytes;
  batch_ = false;
  blocks_ = false;
  block_runs_ = next_run_ = 0;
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
  pieces_.clear();
  joined_pieces_.clear();
  pieces_taken_ = false;
  marker_due_ = false;
  marker_at_ = context();
  marker_.clear();
  marker_pos_ = 0;
  last_ = context();
  has_last_ = false;
  opened_ = false;
  opened_files_.clear();
}

bool same_directory_entry(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a.find('\0') != std::string::npos || b.find('\0') != std::string::npos) return false;
  const fs::path first(a);
  const fs::path second(b);
  if (first.filename() != second.filename() || first.filename().empty()) return false;
  // The same directory, written alike or naming one directory ("" is the
  // working directory).
  const fs::path x = first.parent_path().empty() ? fs::path(".") : first.parent_path();
  const fs::path y = second.parent_path().empty() ? fs::path(".") : second.parent_path();
  if (x.lexically_normal() == y.lexically_normal()) return true;
  std::error_code ec;
  return fs::equivalent(x, y, ec) && !ec;
}

bool preprocessor::impl::is_provided(const std::string& path) const {
  return !provided_path_.empty() && same_directory_entry(path, provided_path_);
}

bool preprocessor::impl::candidate_exists(const std::string& path) const {
  return is_provided(path) || is_candidate(path);
}

std::shared_ptr<preprocessor_source> preprocessor::impl::open_source(const std::string& path) {
  if (is_provided(path)) return preprocessor_source::from_text(provided_text_);
  return preprocessor_source::open(path, &budget_);
}


void preprocessor::impl::check_stop() const {
  if (stream_->failed()) stop(context(), "I/O error");
  // The line that could not be read is the one after the last line read.
  const context at(context_.file_, context_.line_ + 1);
  if (stream_->line_too_long()) fatal(at, "line is longer than %1% bytes", preprocessor_source::max_line_bytes);
  if (stream_->over_budget()) fatal(at, "input is larger than %1% bytes", preprocessor_source::max_input_bytes);
}

void preprocessor::impl::note_opened(const std::string& name) {
  for (const std::string& known : opened_files_)
    if (known == name) return;
  opened_files_.push_back(name);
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
    found = candidate_exists(candidate);
    return found;
  };
  if (quoted) {
    if (!try_directory(directory_part(context_.file_.str()))) {
      for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (try_directory(directory_part(it->context_.file_.str()))) break;
    }
  }
  if (!found) {
    for (const std::string& dir : settings_.include_directories_)
      if (try_directory(dir)) break;
  }
  if (!found) stop(context_, "%1%: no such file", candidate);
  if (stack_.size() >= max_include_depth) fatal("too much nesting level for #include files");

  std::shared_ptr<preprocessor_source> included = open_source(candidate);
  // A file that is there but cannot be read would silently take its part
  // of the configuration away.
  if (!included) stop(context_, "cannot open file `%1%'", candidate);
  stack_.push_back(saved_context{std::move(stream_), context_});
  stream_ = std::move(included);
  note_opened(candidate);
  context_ = context(file_ref(candidate), 0);
  return read_physical();
}
bool preprocessor::impl::next_line() {
  while (opened_) {
    long more_lines = 0;
    long first_lines = 0;
    if (blocks_ && (next_run_ < block_runs_ || take_block())) {
      const taken_run& run = runs_[next_run_++];
      line_ = run.data;
      line_size_ = run.size;
      first_lines = run.first_lines;
      more_lines = run.more_lines;
      place_ = place::physical;
    } else if (!read_physical() || !owner_->process_line()) {
      opened_ = false;
      line_ = nullptr;
      line_size_ = 0;
      pos_ = 0;
      return false;
    } else {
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
    }
    pos_ = 0;
    if (line_size_ == 0) continue;
    // The location of the (first) line, and of the last line taken. The
    // parts of the locations are written one by one: a location read
    // whole right after a part of it was written waits for the write.
    const long at = context_.line_ + first_lines;
    const long last = at + more_lines;
    const bool successor = has_last_ && last_.file_ == context_.file_ && last_.line_ + 1 == at;
    marker_.clear();
    marker_pos_ = 0;
    marker_due_ = !successor;
    if (marker_due_) {
      marker_at_.file_ = context_.file_;
      marker_at_.line_ = at;
    }
    context_.line_ = last;
    several_ = more_lines > 0;
    last_.file_ = context_.file_;
    last_.line_ = last;
    has_last_ = true;
    return true;
  }
  return false;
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
    d.pieces_taken_ = false;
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
  d.pieces_taken_ = d.pos_ == 0 && d.place_ != impl::place::physical;
  // A line the replaceable steps saw may hold newlines of its own.
  if (d.place_ == impl::place::changed) {
    const void* newline = std::memchr(data, '\n', size);
    if (newline) size = static_cast<std::size_t>(static_cast<const char*>(newline) - data) + 1;
  }
  d.pos_ += size;
  return true;
}

std::size_t preprocessor::iterator::size_hint() const { return owner_ ? owner_->pimpl_->size_hint_ : 0; }

bool preprocessor::iterator::keeps_pieces() const { return owner_ && owner_->pimpl_->settings_.source_places_; }

const std::vector<syntax::source_piece>* preprocessor::iterator::pieces() const {
  if (!owner_) return nullptr;
  const impl& d = *owner_->pimpl_;
  if (!d.pieces_taken_ || d.pieces_.empty()) return nullptr;
  // A line whose one piece is itself, read as it stands.
  const syntax::source_piece& first = d.pieces_.front();
  if (d.pieces_.size() == 1 && first.column_ == 1 && first.file_ == d.last_.file_ && first.line_ == d.last_.line_)
    return nullptr;
  return &d.pieces_;
}

bool preprocessor::iterator::at_end() const { return !owner_ || !owner_->pimpl_->fill_output(); }

bool preprocessor::iterator::operator==(const iterator& other) const {
  const bool end = at_end();
  const bool other_end = other.at_end();
  if (end || other_end) return end == other_end;
  return owner_ == other.owner_;
}

// ------------------------------------------------------------ preprocessor

preprocessor::preprocessor() : pimpl_(new impl(this, preprocessor_settings())) {}

preprocessor::preprocessor(preprocessor_settings settings) : pimpl_(new impl(this, std::move(settings))) {}

preprocessor::~preprocessor() { delete pimpl_; }

bool preprocessor::open(const std::string& file_name) {
  if (file_name.empty()) return false;
  pimpl_->clear();
  std::shared_ptr<preprocessor_source> stream = pimpl_->open_source(file_name);
  if (!stream) stop(context(), "cannot open file `%1%'", file_name);
  pimpl_->size_hint_ = stream->size_hint();
  pimpl_->batch_ = typeid(*this) == typeid(preprocessor);
  pimpl_->blocks_ = pimpl_->batch_ && !pimpl_->settings_.source_places_;
  pimpl_->special_ = pimpl_->batch_ ? own_special_chars : special_chars;
  pimpl_->stream_ = std::move(stream);
  pimpl_->context_ = context(file_ref(file_name), 0);
  pimpl_->opened_ = true;
  pimpl_->note_opened(file_name);
  return true;
}

const std::vector<std::string>& preprocessor::opened_files() const { return pimpl_->opened_files_; }

void preprocessor::provide_file(const std::string& path, const std::string& text) {
  pimpl_->provided_path_ = path;
  pimpl_->provided_text_ = text;
}

void preprocessor::close() { pimpl_->clear(); }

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

