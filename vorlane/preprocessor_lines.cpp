// Building the logical lines of the preprocessor: continuation lines joined,
// comments removed, and the directive found in what is left; plain lines
// taken in runs where they lie in the reader's buffer.
#include <algorithm>
#include <cstring>
#include <string>

#include "vorlane/preprocessor_impl.hpp"

namespace vorlane {

using namespace preprocessor_detail;

namespace {

/// A Shift-JIS lead byte: the first byte of a double-byte character.
bool is_lead_byte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xEF);
}

}  // namespace

std::size_t preprocessor::impl::continuation_length() const {
  const std::size_t n = building_size();
  if (n < 2 || from_end(1) != '\n') return 0;
  if (from_end(2) == '\\') {
    // With Shift-JIS on, the backslash may be the second byte of a
    // double-byte character; then it does not continue the line.
    if (settings_.shift_jis_ && n >= 3 && is_lead_byte(from_end(3))) return 0;
    return 2;
  }
  if (n >= 4 && from_end(2) == '/' && from_end(3) == '?' && from_end(4) == '?') return 4;
  return 0;
}

syntax::source_piece preprocessor::impl::origin_of(const char* p) const {
  syntax::source_piece origin;
  if (scan_joined_) {
    const auto offset = static_cast<std::uint32_t>(p - joined_.data());
    // The last piece that starts at or before the byte (a later piece at
    // the same offset replaced an empty one).
    for (auto it = joined_pieces_.rbegin(); it != joined_pieces_.rend(); ++it) {
      if (it->offset_ <= offset) {
        origin = *it;
        origin.column_ += offset - it->offset_;
        break;
      }
    }
  } else if (p >= lone_newline && p <= lone_newline + 1) {
    origin = lone_origin_;
  } else {
    origin.file_ = scan_origin_.file_;
    origin.line_ = static_cast<std::int32_t>(scan_origin_.line_);
    origin.column_ = static_cast<std::uint32_t>(p - scan_line_) + 1;
  }
  origin.offset_ = 0;
  return origin;
}

void preprocessor::impl::note_piece(const syntax::source_piece& origin) {
  const auto offset = static_cast<std::uint32_t>(done_.size());
  if (!pieces_.empty()) {
    const syntax::source_piece& last = pieces_.back();
    // The piece goes on where the last one stands: nothing new.
    if (last.file_ == origin.file_ && last.line_ == origin.line_ &&
        last.column_ + (offset - last.offset_) == origin.column_)
      return;
    if (last.offset_ == offset) pieces_.pop_back();  // the last one holds no byte
  }
  syntax::source_piece piece = origin;
  piece.offset_ = offset;
  pieces_.push_back(piece);
}

void preprocessor::impl::append_placed(const char* a, const char* b) {
  if (a == b) return;
  if (!scan_joined_) {
    note_piece(origin_of(a));
    done_.append(a, static_cast<std::size_t>(b - a));
    return;
  }
  // A stretch of joined_ may come from several physical lines.
  const auto from = static_cast<std::uint32_t>(a - joined_.data());
  const auto to = static_cast<std::uint32_t>(b - joined_.data());
  std::uint32_t at = from;
  while (at < to) {
    std::uint32_t next = to;
    for (const syntax::source_piece& p : joined_pieces_) {
      if (p.offset_ > at && p.offset_ < next) next = p.offset_;
    }
    note_piece(origin_of(joined_.data() + at));
    done_.append(joined_.data() + at, next - at);
    at = next;
  }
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
    if (settings_.source_places_)
      while (!pieces_.empty() && pieces_.back().offset_ >= done_.size()) pieces_.pop_back();
    const char* keep_end = scan_end_ - from_rest;
    std::size_t offset = 0;
    if (scan_joined_) {
      offset = static_cast<std::size_t>(scan_ - joined_.data());
      joined_.truncate(static_cast<std::size_t>(keep_end - joined_.data()));
      if (settings_.source_places_)
        while (!joined_pieces_.empty() && joined_pieces_.back().offset_ >= joined_.size()) joined_pieces_.pop_back();
    } else {
      if (settings_.source_places_) joined_pieces_.assign(1, origin_of(scan_));
      joined_.clear();
      joined_.append(scan_, static_cast<std::size_t>(keep_end - scan_));
      scan_joined_ = true;
    }
    const char* next;
    std::size_t next_size;
    const bool more = read_direct(next, next_size);
    if (more && settings_.source_places_) {
      syntax::source_piece piece;
      piece.offset_ = static_cast<std::uint32_t>(joined_.size());
      piece.file_ = context_.file_;
      piece.line_ = static_cast<std::int32_t>(context_.line_);
      joined_pieces_.push_back(piece);
    }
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
  pieces_.clear();
  scan_ = phys_;
  scan_end_ = phys_ + phys_size_;
  scan_joined_ = false;
  scan_line_ = phys_;
  scan_origin_ = context_;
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
      append_scanned(scan_, slash);
      if (settings_.source_places_) lone_origin_ = origin_of(slash);
      scan_ = lone_newline;
      scan_end_ = lone_newline + 1;
      scan_joined_ = false;
      join_continuations();
      if (scan_ == lone_newline) break;  // nothing joined: only the newline is left
    } else if (next == '*') {
      append_scanned(scan_, slash);
      // The space that takes the comment's place stands where it began.
      const syntax::source_piece comment = settings_.source_places_ ? origin_of(slash) : syntax::source_piece();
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
        scan_line_ = data;
        scan_origin_ = context_;
      }
      if (settings_.source_places_) note_piece(comment);
      done_.push_back(' ');
      scan_ = close + 2;
      join_continuations();
    } else {
      append_scanned(scan_, slash + 1);
      scan_ = slash + 1;
    }
    search = scan_;
  }
  append_scanned(scan_, scan_end_);
  scan_ = scan_end_ = nullptr;
  scan_joined_ = false;
  place_ = place::built;
}

long preprocessor::impl::take_plain_lines() {
  if (!stream_) return 0;
  std::size_t available;
  const char* const first = stream_->whole_lines_ahead(available);
  // The line must end where the bytes ahead begin (a carriage return left
  // a gap); the whole lines ahead are followed by more bytes or a NUL byte
  // that is not theirs.
  if (first != phys_ + phys_size_ || available == 0) return 0;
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
      if (at == limit) break;  // the part line behind is not looked at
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
}  // namespace vorlane
