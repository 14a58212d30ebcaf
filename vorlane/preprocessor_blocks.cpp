// Taking logical lines in blocks where they lie in the reader's buffer: a
// run of lines that hold nothing but text and comments is scanned once for
// the few bytes that matter, and its comments are taken out in place, so
// that the lines go to the consumer in one piece. Anything else (a "#" or
// what may stand for one, a continuation, a comment that goes on past the
// bytes read so far) is left to the line-by-line steps of
// preprocessor_lines.cpp, which give the same result.
#include <cstdint>
#include <cstring>

#include "vorlane/byte_scan.hpp"
#include "vorlane/preprocessor_impl.hpp"

namespace vorlane {

namespace {

/// What may end or change a logical line outside a comment: its newline,
/// the start of a comment, "#" and what may begin "%:" or "??=", a
/// backslash (that may continue the line) and a carriage return (that may
/// end it).
constexpr byte_set<7> line_stops('\n', '/', '#', '%', '?', '\\', '\r');
/// What may end a block comment, and the newline that counts a line in it.
constexpr byte_set<2> comment_stops('*', '\n');

/// Whether the physical line whose newline is at `newline` ends with a
/// continuation (a backslash or "??/" before the newline or a CR LF),
/// looking no further back than `from`.
bool ends_with_continuation(const char* from, const char* newline) {
  const char* e = newline - 1 >= from && newline[-1] == '\r' ? newline - 1 : newline;
  return (e - 1 >= from && e[-1] == '\\') || (e - 3 >= from && e[-1] == '/' && e[-2] == '?' && e[-3] == '?');
}

/// Moves the `n` bytes at `from` to `to`, which lies at or before `from`
/// (the ranges may overlap). The few bytes of most parts move in place
/// rather than by a call: every byte is loaded before a store can reach it.
inline void move_down(char* to, const char* from, std::size_t n) {
  if (n <= 16) {
    if (n >= 8) {
      std::uint64_t a, b;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4) {
      std::uint32_t a, b;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
      const char a = from[0], b = from[n / 2], c = from[n - 1];
      to[0] = a;
      to[n / 2] = b;
      to[n - 1] = c;
    }
    return;
  }
  std::memmove(to, from, n);
}

/// A part of a logical line that stays: the bytes [from, to), followed by
/// a space when a block comment follows them.
struct kept_part {
  const char* from;
  const char* to;
  bool space;
};
/// The most parts a line taken in a block may have; a line with more is
/// left to the line-by-line steps.
constexpr std::size_t max_parts = 32;

}  // namespace

bool preprocessor::impl::take_block() {
  block_runs_ = next_run_ = 0;
  if (!stream_) return false;
  std::size_t available;
  char* const first = stream_->whole_lines_ahead(available);
  if (available == 0) return false;
  const char* const limit = first + available;
  char* out = first;          // the end of the block's characters so far
  const char* line = first;   // the start of the logical line being scanned
  char* run_start = first;    // the start of the run being built
  long run_lines = 0;         // its physical lines
  long run_first = 0;         // those of its first logical line
  kept_part parts[max_parts];
  for (;;) {
    std::size_t count = 0;
    long inner = 0;            // newlines inside block comments
    const char* kept = line;   // the start of the part being kept
    const char* at = line;
    const char* newline;       // the newline that ends the line, once found
    for (;;) {
      const char* const q = find_first_of(at, limit, line_stops);
      // The line is not all in the buffer. The whole lines ahead are
      // followed by more bytes or a NUL byte that is not theirs, so a
      // look at q[1] is safe, and what it sees is never taken.
      if (q == limit) goto done;
      const char c = *q;
      if (c == '\n') {
        newline = q;
        break;
      }
      if (c == '/' && q[1] == '*') {
        // "*/" never spans two lines; a comment may.
        const char* s = q + 2;
        bool crossed = false;  // a newline of the comment was passed
        for (;;) {
          s = find_first_of(s, limit, comment_stops);
          if (s == limit) goto done;
          if (*s == '*') {
            if (s[1] == '/') break;
          } else {
            if (!crossed) {
              // The physical line the comment begins in joins the next
              // one when it ends with a continuation (the lines inside the
              // comment are read as they are).
              if (ends_with_continuation(q + 2, s)) goto done;
              crossed = true;
              // The line ends past its first physical line, so it may
              // need a marker: it begins a run.
              if (run_lines > 0) {
                if (block_runs_ + 1 == max_block_runs) goto done;  // room for the last run
                runs_[block_runs_++] = {run_start, static_cast<std::size_t>(out - run_start), run_first, run_lines - run_first};
                run_start = out;
                run_lines = 0;
              }
            }
            ++inner;
          }
          ++s;
        }
        if (count + 2 > max_parts) goto done;
        parts[count++] = {kept, q, true};
        kept = at = s + 2;
        continue;
      }
      if (c == '/' && q[1] == '/') {
        // Text before it that ends with a backslash, or a physical line
        // that ends with a continuation, joins lines.
        if (q > kept && q[-1] == '\\') goto done;
        const char* const end = static_cast<const char*>(std::memchr(q + 2, '\n', static_cast<std::size_t>(limit - (q + 2))));
        if (end == nullptr) goto done;
        if (ends_with_continuation(q + 2, end)) goto done;
        if (count + 2 > max_parts) goto done;
        parts[count++] = {kept, q, false};
        kept = newline = end;
        break;
      }
      if (c == '\r' && q[1] == '\n') {
        // The carriage return of a CR LF terminator.
        if (count + 2 > max_parts) goto done;
        parts[count++] = {kept, q, false};
        kept = newline = q + 1;
        break;
      }
      if (c == '#' || (c == '%' && q[1] == ':') || (c == '?' && q[1] == '?') ||
          (c == '\\' && (q[1] == '\n' || q[1] == '\r')))
        goto done;
      at = q + 1;  // a "/", "%", "?", backslash or carriage return that stands for itself
    }
    parts[count++] = {kept, newline + 1, false};
    if (count == 1 && out == line) {
      out = const_cast<char*>(newline) + 1;  // the line stays where it is
    } else {
      // The parts move towards the block's start: a removed comment is
      // longer than the space in its place, so none lands on a part still
      // to move.
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = static_cast<std::size_t>(parts[i].to - parts[i].from);
        if (out != parts[i].from) move_down(out, parts[i].from, n);
        out += n;
        if (parts[i].space) *out++ = ' ';
      }
    }
    if (run_lines == 0) run_first = 1 + inner;
    run_lines += 1 + inner;
    line = newline + 1;
  }
done:
  if (run_lines > 0) runs_[block_runs_++] = {run_start, static_cast<std::size_t>(out - run_start), run_first, run_lines - run_first};
  if (block_runs_ == 0) return false;
  stream_->skip(static_cast<std::size_t>(line - first));
  return true;
}

}  // namespace vorlane
