// The OIL lexer: token kinds, numbers (decimal and "0x" hexadecimal only),
// strings without escape sequences, names with their keyword classes and the
// reserved-name checks.
#include "vorlane/osek/oil_syntax.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "vorlane/osek/oil_reserved_words.hpp"
#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {
namespace oil_syntax {

namespace {

using syntax::text;
using syntax::token;

// The C classification functions in the "C" locale (the program never sets
// another), as a table of the 256 byte values.
enum char_class : std::uint8_t { cc_space = 1, cc_digit = 2, cc_xdigit = 4, cc_alpha = 8 };

struct char_classes {
  std::uint8_t of[256] = {};
  char_classes() {
    for (int c = 0; c < 256; ++c) {
      of[c] = static_cast<std::uint8_t>((std::isspace(c) ? cc_space : 0) | (std::isdigit(c) ? cc_digit : 0) |
                                        (std::isxdigit(c) ? cc_xdigit : 0) | (std::isalpha(c) ? cc_alpha : 0));
    }
  }
};

const char_classes classes;

bool has_class(char c, std::uint8_t k) { return (classes.of[static_cast<unsigned char>(c)] & k) != 0; }
bool is_space(char c) { return has_class(c, cc_space); }
bool is_digit(char c) { return has_class(c, cc_digit); }
bool is_xdigit(char c) { return has_class(c, cc_xdigit); }
bool is_alpha(char c) { return has_class(c, cc_alpha); }
bool is_alnum(char c) { return has_class(c, cc_alpha | cc_digit); }

/// The location of the character at `at`, with its column.
context place_of(const text::const_iterator& at) {
  context where = at.location();
  if (at.column() <= syntax::token::max_column) where.column_ = static_cast<std::uint32_t>(at.column());
  return where;
}

/// First byte of a Shift-JIS double-byte character.
bool is_shift_jis_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF); }

/// The keywords of the value-type table.
const std::vector<std::string>& attribute_types() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    for (const value_type& t : value_types()) list.emplace_back(t.keyword_);
    return list;
  }();
  return words;
}

/// The lexicon of a separator made without one: no module keywords.
const lexicon& no_module_words() {
  static const lexicon none;
  return none;
}

/// Whether `word` is the literal `text`, its length compared first.
template <std::size_t N>
bool is(const std::string& word, const char (&text)[N]) {
  return word.size() == N - 1 && std::memcmp(word.data(), text, N - 1) == 0;
}

bool contains(const std::vector<std::string>& words, const std::string& word) {
  for (const std::string& w : words) {
    if (w == word) return true;
  }
  return false;
}

}  // namespace

const char* token_kind_name(int kind) {
  static const char* const names[] = {
      "unknown",      "dec_number",     "hex_number",    "float_number",        "string_literal",
      "name",         "left_brace",     "right_brace",   "left_bracket",        "right_bracket",
      "comma",        "colon",          "semicolon",     "range_dots",          "assign",
      "boolean",      "oil_version_keyword", "section_keyword", "object_type", "attribute_type",
      "reference_type", "other"};
  if (kind < dec_number || kind > other) return names[0];
  return names[kind];
}

int classify_identifier(const std::string& word, const lexicon& words) {
  if (is(word, "TRUE") || is(word, "FALSE")) return boolean;
  if (is(word, "OIL_VERSION")) return oil_version_keyword;
  if (is(word, "IMPLEMENTATION") || is(word, "CPU")) return section_keyword;
  if (contains(words.object_types(), word)) return object_type;
  if (contains(attribute_types(), word)) return attribute_type;
  if (contains(words.reference_types(), word)) return reference_type;
  return name;
}

lexicon::lexicon(std::vector<std::string> object_types, std::vector<std::string> reference_types)
    : object_types_(std::move(object_types)), reference_types_(std::move(reference_types)) {}

std::uint8_t lexicon::classify(const syntax::token_text& text) const {
  if (text.id() < known_.size() && known_[text.id()] != 0) return known_[text.id()];
  if (text.id() >= known_.size()) known_.resize(std::max<std::size_t>(text.id() + 1, known_.size() * 2), 0);
  std::uint8_t& entry = known_[text.id()];
  const int kind = classify_identifier(text, *this);
  entry = static_cast<std::uint8_t>(kind);
  if (kind == name && is_reserved_name(text)) entry |= reserved;
  return entry;
}

separator::separator() : words_(&no_module_words()), shift_jis_(false) {}

separator::separator(const lexicon& words, bool shift_jis) : words_(&words), shift_jis_(shift_jis) {}

bool separator::operator()(text::const_iterator& next, text::const_iterator end, token& result) {
  while (next != end && is_space(*next)) ++next;
  if (next == end) return false;
  const std::size_t start_line = next.line_index();
  result = token();
  result.set_column(next.column() <= token::max_column ? static_cast<std::uint32_t>(next.column()) : 0);
  const bool read = read_token(next, end, result);
  // A token that ends on a later line (a string spanning lines, a lone
  // sign before blank lines) is located there: its column is not known.
  if (next.line_index() != start_line) result.set_column(0);
  return read;
}

bool separator::read_token(text::const_iterator& next, text::const_iterator end, token& result) {
  const char c = *next;
  if (is_digit(c)) return read_number(next, end, result);
  if (is_alpha(c) || c == '?' || c == '\\' || c == '_') return read_identifier(next, end, result);
  if (c == '"') return read_string(next, end, result);
  if (c == '+' || c == '-') {
    text::const_iterator after_sign = next;
    ++after_sign;
    text::const_iterator look = after_sign;
    while (look != end && is_space(*look)) ++look;
    if (look != end && is_digit(*look)) {
      // A signed number: the white space between sign and digits is dropped.
      // Reported at the number's line, from its sign on when both stand in
      // that line.
      context number_location = place_of(look);
      const context sign_place = place_of(next);
      if (sign_place.line_ == number_location.line_ && sign_place.file_ == number_location.file_)
        number_location.column_ = sign_place.column_;
      next = look;
      read_number(next, end, result);
      result.value_ = std::string(1, c) + result.value_;
      if (result.kind == hex_number) {
        error(number_location, "hexadecimal litral with sign is not supported in OIL");
      }
      return true;
    }
    // A lone sign; the white space after it goes with it unless the text
    // ends. Like every token it is located at the position behind what it
    // consumed: the line of the next character after the white space.
    result.kind = other;
    result.value_ = syntax::token_text(&c, 1);
    next = (look == end) ? after_sign : look;
    result.location = next.location();
    return true;
  }
  ++next;
  result.value_ = syntax::token_text(&c, 1);
  switch (c) {
    case '.':
      if (next != end && *next == '.') {
        ++next;
        result.kind = range_dots;
        result.value_ = "..";
      } else {
        result.kind = other;
      }
      break;
    case '{': result.kind = left_brace; break;
    case '}': result.kind = right_brace; break;
    case '[': result.kind = left_bracket; break;
    case ']': result.kind = right_bracket; break;
    case ',': result.kind = comma; break;
    case ':': result.kind = colon; break;
    case ';': result.kind = semicolon; break;
    case '=': result.kind = assign; break;
    default: result.kind = other; break;
  }
  result.location = next.location();
  return true;
}

bool separator::read_number(text::const_iterator& next, text::const_iterator end, token& result) {
  // The common case, a decimal integer that is neither octal nor followed
  // by a fraction or an exponent, is taken from the text as it lies (a
  // number never spans lines).
  {
    std::size_t count = 0;
    const char* chars = next.line_rest(count);
    std::size_t n = 0;
    while (n < count && is_digit(chars[n])) ++n;
    const char after = n < count ? chars[n] : ' ';
    const bool plain = n > 0 && !(chars[0] == '0' && (n > 1 || after == 'x' || after == 'X')) &&
                       after != '.' && after != 'e' && after != 'E';
    if (plain) {
      result.kind = dec_number;
      result.value_ = syntax::token_text(chars, n);
      next.skip_in_line(n);
      result.location = next.location();
      return true;
    }
  }
  const context start = place_of(next);
  std::string number(1, *next);
  ++next;
  bool hexadecimal = false;
  if (number[0] == '0' && next != end) {
    const char c = *next;
    if (c == 'X') warning(start, "not support hexadecimal number following `0X'");
    if (c == 'X' || c == 'x') {
      number += 'x';
      ++next;
      hexadecimal = true;
    } else if (is_digit(c)) {
      error(start, "not support octal numbers in OIL");
    }
  }
  while (next != end && (hexadecimal ? is_xdigit(*next) : is_digit(*next))) {
    number += *next;
    ++next;
  }
  int kind = hexadecimal ? hex_number : dec_number;
  if (!hexadecimal) {
    // A fraction needs at least one digit: "1..5" is 1, "..", 5.
    if (next != end && *next == '.') {
      const text::const_iterator give_back = next;
      std::string fraction(1, '.');
      ++next;
      while (next != end && is_digit(*next)) {
        fraction += *next;
        ++next;
      }
      if (fraction.size() > 1) {
        number += fraction;
        kind = float_number;
      } else {
        next = give_back;
      }
    }
    // An exponent needs at least one digit: "1e" is 1 followed by the name e.
    if (next != end && (*next == 'e' || *next == 'E')) {
      const text::const_iterator give_back = next;
      std::string exponent(1, *next);
      ++next;
      if (next != end && (*next == '+' || *next == '-')) {
        exponent += *next;
        ++next;
      }
      const std::size_t before_digits = exponent.size();
      while (next != end && is_digit(*next)) {
        exponent += *next;
        ++next;
      }
      if (exponent.size() > before_digits) {
        number += exponent;
        kind = float_number;
      } else {
        next = give_back;
      }
    }
  }
  result.kind = kind;
  result.value_ = std::move(number);
  result.location = next.location();
  return true;
}

bool separator::read_string(text::const_iterator& next, text::const_iterator end, token& result) {
  const context opening = place_of(next);
  ++next;
  // The common case, a string closed on its own line without a backslash,
  // is taken from the text as it lies.
  {
    std::size_t count = 0;
    const char* rest = next.line_rest(count);
    const void* quote = std::memchr(rest, '"', count);
    if (quote != nullptr) {
      const auto n = static_cast<std::size_t>(static_cast<const char*>(quote) - rest);
      if (std::memchr(rest, '\\', n) == nullptr) {
        result.kind = string_literal;
        result.value_ = syntax::token_text(rest, n);
        next.skip_in_line(n + 1);
        result.location = next.location();
        return true;
      }
    }
  }
  const bool shift_jis = shift_jis_;
  std::string chars;
  unsigned char previous = 0;
  bool closed = false;
  while (next != end) {
    const char c = *next;
    ++next;
    if (c == '"') {
      closed = true;
      break;
    }
    // With -sjis a backslash after a lead byte is the second byte of a
    // double-byte character, not an escape.
    if (c == '\\' && !(shift_jis && is_shift_jis_lead(previous))) {
      warning(opening, "cannot use C style escape sequence in OIL");
    }
    chars += c;
    previous = static_cast<unsigned char>(c);
  }
  if (!closed) error(opening, "unterminated string");
  result.kind = string_literal;
  result.value_ = std::move(chars);
  result.location = next.location();
  return true;
}

bool separator::read_identifier(text::const_iterator& next, text::const_iterator end, token& result) {
  // The common case, a name of letters, digits and "_" only, is taken from
  // the text as it lies (a name never spans lines).
  {
    std::size_t count = 0;
    const char* chars = next.line_rest(count);
    std::size_t n = 0;
    while (n < count && (is_alnum(chars[n]) || chars[n] == '_')) ++n;
    if (n > 0 && (n == count || (chars[n] != '?' && chars[n] != '\\'))) {
      result.value_ = syntax::token_text(chars, n);
      next.skip_in_line(n);
      const std::uint8_t entry = words_->classify(result.value_);
      result.kind = entry & ~lexicon::reserved;
      result.location = next.location();
      if ((entry & lexicon::reserved) != 0) check_reserved_name(result);
      return true;
    }
  }
  std::string word;
  while (next != end) {
    const char c = *next;
    if (is_alnum(c) || c == '_') {
      word += c;
      ++next;
      continue;
    }
    if (c != '?' && c != '\\') break;
    // A universal character name: at most 12 characters (??/U and 8 digits).
    char window[12];
    int size = 0;
    for (text::const_iterator look = next; size < 12 && look != end; ++look) window[size++] = *look;
    const char* stop = window;
    if (syntax::universal_character(window, window + size, stop) >= 0) {
      const char* digits = window + (window[0] == '?' ? 3 : 1);
      word += '\\';
      word.append(digits, stop);
      for (const char* p = window; p != stop; ++p) ++next;
      continue;
    }
    // Not a universal character name: the character is consumed. After a
    // name it is dropped; on its own it becomes an `other` token.
    ++next;
    if (word.empty()) {
      result.kind = other;
      result.value_ = syntax::token_text(&c, 1);
      result.location = next.location();
      return true;
    }
    break;
  }
  result.value_ = word;
  const std::uint8_t entry = words_->classify(result.value_);
  result.kind = entry & ~lexicon::reserved;
  result.location = next.location();
  if ((entry & lexicon::reserved) != 0) check_reserved_name(result);
  return true;
}

namespace {

/// How a byte starts a token on the quick path of separator::tokenize.
enum start_class : std::uint8_t {
  sc_slow = 0,   ///< read by the separator itself (signs, "?", backslash)
  sc_space,      ///< white space
  sc_word,       ///< letter or "_"
  sc_digit,      ///< decimal digit
  sc_quote,      ///< double quote
  sc_dot,        ///< "."
  sc_single      ///< any other byte: a token of its own (punctuation or `other`)
};

struct start_classes {
  std::uint8_t of[256] = {};
  std::uint8_t kind[256] = {};  ///< the token kind of an sc_single byte
  std::uint8_t word[256] = {};  ///< 1 for the bytes that continue a plain name
  start_classes() {
    for (int c = 0; c < 256; ++c) {
      const char ch = static_cast<char>(c);
      std::uint8_t k = sc_single;
      if (is_space(ch)) k = sc_space;
      else if (is_digit(ch)) k = sc_digit;
      else if (is_alpha(ch) || ch == '_') k = sc_word;
      else if (ch == '"') k = sc_quote;
      else if (ch == '.') k = sc_dot;
      else if (ch == '+' || ch == '-' || ch == '?' || ch == '\\') k = sc_slow;
      of[c] = k;
      word[c] = (is_alnum(ch) || ch == '_') ? 1 : 0;
      kind[c] = other;
    }
    kind[static_cast<unsigned char>('{')] = left_brace;
    kind[static_cast<unsigned char>('}')] = right_brace;
    kind[static_cast<unsigned char>('[')] = left_bracket;
    kind[static_cast<unsigned char>(']')] = right_bracket;
    kind[static_cast<unsigned char>(',')] = comma;
    kind[static_cast<unsigned char>(':')] = colon;
    kind[static_cast<unsigned char>(';')] = semicolon;
    kind[static_cast<unsigned char>('=')] = assign;
  }
};

const start_classes starts;

/// The texts of one byte, entered on first use (text numbers never change).
syntax::token_text single_text(unsigned char c) {
  static syntax::token_text texts[256];
  syntax::token_text& t = texts[c];
  if (t.empty()) {
    const char ch = static_cast<char>(c);
    t = syntax::token_text(&ch, 1);
  }
  return t;
}

/// A text of `n` bytes at `p`.
syntax::token_text text_at(const char* p, std::size_t n) {
  return n == 1 ? single_text(static_cast<unsigned char>(*p)) : syntax::token_text(p, n);
}

/// Appends tokens to a sequence, up to a number.
class token_sink {
public:
  /// Appends to `tokens` until it holds `stop` tokens.
  token_sink(syntax::token_sequence& tokens, std::size_t stop) : tokens_(tokens), stop_(stop) {}
  /// Appends a token at column `column` (at most token::max_column).
  const token& add(int kind, syntax::token_text value, const syntax::token_location& where, std::uint32_t column) {
    tokens_.push_back(token(kind, value, where, column));
    return tokens_.back();
  }
  /// Whether the number is reached.
  bool full() const { return tokens_.size() >= stop_; }

private:
  syntax::token_sequence& tokens_;
  std::size_t stop_;  ///< the number of tokens at which to stop
};

/// Keeps no token but the last one (a text read for its diagnostics only).
class last_token_sink {
public:
  /// Takes a token at column `column`.
  const token& add(int kind, syntax::token_text value, const syntax::token_location& where, std::uint32_t column) {
    last_ = token(kind, value, where, column);
    any_ = true;
    return last_;
  }
  /// Never: the whole text is read.
  bool full() const { return false; }
  /// Whether a token was taken.
  bool any() const { return any_; }
  /// The last token taken.
  const token& last() const { return last_; }

private:
  token last_;        ///< the last token taken
  bool any_ = false;  ///< whether one was taken
};

/// The bytes of text read between two returns of memory (token_reader).
constexpr std::size_t release_step = std::size_t(1) << 20;

/// The tokens a read of token_reader appends at the least, unless the
/// text ends before.
constexpr std::size_t read_batch = 256;

}  // namespace

token_reader::token_reader(separator& sep, const text& source, text* spent)
    : sep_(sep), next_(source.begin()), end_(source.end()), size_(source.size()), spent_(spent) {}

std::size_t token_reader::most_tokens() const { return size_ + 1; }

bool token_reader::read(syntax::token_sequence& tokens) {
  const std::size_t before = tokens.size();
  token_sink sink(tokens, before + read_batch);
  read_lines(sink);
  return tokens.size() > before;
}

bool token_reader::read_rest(syntax::token_location& last) {
  last_token_sink sink;
  read_lines(sink);
  if (sink.any()) last = sink.last().location;
  return sink.any();
}

template <class Sink>
void token_reader::read_lines(Sink& sink) {
  // The position is worked on in a local copy (held in a register), stored
  // back on the way out; a diagnostic that ends the reading ends the parse
  // and the reader with it.
  text::const_iterator next = next_;
  const text::const_iterator end = end_;
  const lexicon& ids = *sep_.words_;
  while (next != end && !sink.full()) {
    std::size_t count = 0;
    const char* const base = next.line_rest(count);
    const char* p = base;
    if (count > 0) {
      // The tokens that lie within the line, ending before its last byte
      // (its newline), are located at the line: read them here. Anything
      // else is left to the separator's own reading, and so is a line too
      // long for the columns.
      const std::size_t first = next.column();
      const char* const e = first + count <= token::max_column ? base + count : base;
      const syntax::token_location where = next.location();
      // `first` is the column of `base`: a token at `at` starts at column
      // at - (base - first), one subtraction a token.
      const std::uintptr_t column_origin = reinterpret_cast<std::uintptr_t>(base) - first;
      const auto column_at = [column_origin](const char* at) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(at) - column_origin);
      };
      while (p < e) {
        const auto c = static_cast<unsigned char>(*p);
        const std::uint8_t cls = starts.of[c];
        if (cls == sc_space) {
          ++p;
          continue;
        }
        const char* q = p + 1;
        if (cls == sc_word) {
          while (q < e && starts.word[static_cast<unsigned char>(*q)]) ++q;
          if (q == e || *q == '?' || *q == '\\') break;
          const syntax::token_text value = text_at(p, static_cast<std::size_t>(q - p));
          const std::uint8_t entry = ids.classify(value);
          const token& added = sink.add(entry & ~lexicon::reserved, value, where, column_at(p));
          if ((entry & lexicon::reserved) != 0) check_reserved_name(added);
        } else if (cls == sc_digit) {
          int kind = dec_number;
          if (c == '0' && q < e && (*q == 'x' || *q == 'X' || is_digit(*q))) {
            if (*q != 'x') break;  // "0X" and octal numbers are reported
            kind = hex_number;
            ++q;
            while (q < e && is_xdigit(*q)) ++q;
          } else {
            while (q < e && is_digit(*q)) ++q;
            // Perhaps a float; a number before ".." is none.
            if (q < e && ((*q == '.' && !(q + 1 < e && q[1] == '.')) || *q == 'e' || *q == 'E')) break;
          }
          if (q == e) break;
          sink.add(kind, text_at(p, static_cast<std::size_t>(q - p)), where, column_at(p));
        } else if (cls == sc_quote) {
          const auto* quote = static_cast<const char*>(std::memchr(q, '"', static_cast<std::size_t>(e - q)));
          if (quote == nullptr || quote + 1 == e || std::memchr(q, '\\', static_cast<std::size_t>(quote - q)) != nullptr)
            break;
          sink.add(string_literal, syntax::token_text(q, static_cast<std::size_t>(quote - q)), where, column_at(p));
          q = quote + 1;
        } else if (cls == sc_dot) {
          const bool dots = q < e && *q == '.';
          if (dots) ++q;
          if (q == e) break;
          sink.add(dots ? range_dots : other, text_at(p, static_cast<std::size_t>(q - p)), where, column_at(p));
        } else if (cls == sc_single) {
          if (q == e) break;
          sink.add(starts.kind[c], single_text(c), where, column_at(p));
        } else {
          break;
        }
        p = q;
      }
    }
    next.skip_in_line(static_cast<std::size_t>(p - base));
    if (spent_ != nullptr && (unreleased_ += count) >= release_step) {
      spent_->release_before(next);
      unreleased_ = 0;
    }
    if (p == base + count && count > 0) continue;  // the line is read
    if (next == end) break;
    token t;
    if (!sep_(next, end, t)) break;
    sink.add(t.kind, t.value_, t.location, t.column());
  }
  next_ = next;
}

void separator::tokenize(const text& source, syntax::token_sequence& tokens, text* spent) {
  reset();
  // Room for a token every four characters, as address space (the part not
  // used is never touched); a text of denser tokens makes the sequence
  // grow, which remaps it and copies no token.
  tokens.reserve(tokens.size() + source.size() / 4 + 1);
  token_reader reader(*this, source, spent);
  while (reader.read(tokens)) {
  }
}

}  // namespace oil_syntax
}  // namespace osek
}  // namespace vorlane
