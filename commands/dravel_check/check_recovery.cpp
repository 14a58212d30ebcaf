// Going on after lexical and syntax errors.
#include "commands/dravel_check/check_recovery.hpp"

#include <algorithm>
#include <cctype>

#include "commands/dravel_check/suggestions.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::check {

namespace k = osek::oil_syntax;
using syntax::token;
using syntax::token_iterator;

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

/// The token the lexer failed on, read again from `start` the simple way:
/// a string up to the end of the text, or a (signed) run of digits.
token token_read_again(syntax::text::const_iterator start, syntax::text::const_iterator& next,
                       syntax::text::const_iterator end) {
  token t;
  std::string chars;
  next = start;
  if (*next == '"') {
    ++next;
    while (next != end && *next != '"') chars += *next++;
    if (next != end) ++next;
    t.kind = k::string_literal;
  } else {
    if (*next == '+' || *next == '-') {
      chars += *next++;
      while (next != end && is_space(*next)) ++next;
    }
    while (next != end && is_digit(*next)) chars += *next++;
    if (chars.empty() || !is_digit(chars.back())) {
      // Nothing the lexer fails on: one character, taken as it is.
      next = start;
      chars.assign(1, *next++);
      t.kind = k::other;
    } else {
      t.kind = k::dec_number;
    }
  }
  t.value_ = chars;
  t.location = next.location();
  // Located as the lexer locates it: where it ends, with its column when
  // it starts in that line.
  if (start.line_index() == next.line_index() && start.column() <= token::max_column)
    t.set_column(static_cast<std::uint32_t>(start.column()));
  return t;
}

/// The text of a punctuation kind, null for any other kind.
const char* punctuation_text(int kind) {
  switch (kind) {
    case k::semicolon: return ";";
    case k::assign: return "=";
    case k::left_brace: return "{";
    case k::right_brace: return "}";
    case k::left_bracket: return "[";
    case k::right_bracket: return "]";
    case k::colon: return ":";
    case k::comma: return ",";
    default: return nullptr;
  }
}

/// Whether the punctuation `expected` (null for none) before `at` (null:
/// the end of input) is missing at the end of the line of `previous`: a
/// ";" before what starts a new line of its own (a name, a keyword, a
/// closing brace, the end), or a "}" at the end of input, when `at` lies
/// on a later line of the same file.
bool missing_at_line_end(const token* at, const token* previous, const char* expected) {
  if (expected == nullptr || previous == nullptr) return false;
  if (at != nullptr && (previous->location.file_ != at->location.file_ || previous->location.line_ >= at->location.line_))
    return false;
  const std::string what = expected;
  if (what == "}") return at == nullptr;
  if (what != ";") return false;
  if (at == nullptr) return true;
  switch (at->kind) {
    case k::name:
    case k::object_type:
    case k::attribute_type:
    case k::reference_type:
    case k::section_keyword:
    case k::right_brace: return true;
    default: return false;
  }
}

/// A token as the message shows it: a string with its quotes, only its
/// first line when it spans lines.
std::string shown_text(const token& t) {
  if (t.kind != k::string_literal) return t.value_.str();
  const std::string& text = t.value_.str();
  const std::size_t newline = text.find('\n');
  return newline == std::string::npos ? "\"" + text + "\"" : "\"" + text.substr(0, newline) + "...";
}

}  // namespace

void tokenize_recovering(const syntax::text& source, const osek::oil_syntax::lexicon& words, bool shift_jis,
                         syntax::token_sequence& tokens, const check_diagnostics& diagnostics) {
  k::separator sep(words, shift_jis);
  sep.reset();
  syntax::text::const_iterator next = source.begin();
  const syntax::text::const_iterator end = source.end();
  for (;;) {
    while (next != end && is_space(*next)) ++next;
    if (next == end) break;
    const syntax::text::const_iterator start = next;
    token t;
    try {
      if (!sep(next, end, t)) break;
    } catch (const reporter::terminator&) {
      if (!diagnostics.can_go_on()) throw;
      // The error came after the token was read (a reserved word, a signed
      // hexadecimal number): it stands. Else it is read again.
      if (t.kind == 0) t = token_read_again(start, next, end);
    }
    tokens.push_back(t);
  }
}

oil_recovery::oil_recovery(check_diagnostics& diagnostics, const osek::module_set& modules, token_iterator begin,
                           token_iterator end)
    : diagnostics_(diagnostics),
      keywords_{"OIL_VERSION", "IMPLEMENTATION", "CPU"},
      object_keywords_(modules.object_keywords().begin(), modules.object_keywords().end()),
      begin_(begin),
      end_(end) {
  keywords_.insert(keywords_.end(), modules.object_keywords().begin(), modules.object_keywords().end());
  for (const osek::value_type& t : osek::value_types()) keywords_.emplace_back(t.keyword_);
  keywords_.insert(keywords_.end(), modules.reference_keywords().begin(), modules.reference_keywords().end());
}

check_diagnostic oil_recovery::describe(const syntax::syntax_error_info& info) const {
  const token* at = info.at;
  const token* previous = at != nullptr ? (at > begin_ ? at - 1 : nullptr) : (end_ > begin_ ? end_ - 1 : nullptr);
  const char* expected = info.expected != nullptr && !info.wrong_text ? punctuation_text(info.expected->kind) : nullptr;

  check_diagnostic d;
  d.level_ = diagnostic_level::error;
  if (missing_at_line_end(at, previous, expected)) {
    // What would have ended the line before is missing there, not before
    // the next line.
    // Right behind the token (a string's quotes included).
    context behind = previous->where();
    if (behind.column_ > 0)
      behind.column_ += static_cast<std::uint32_t>(previous->value_.size() + (previous->kind == k::string_literal ? 2 : 0));
    d.where_ = source_place(behind);
    d.english_ = "missing `%1%' after `%2%'";
    d.arguments_ = {expected, shown_text(*previous)};
    d.message_ = format_message(d.english_.c_str(), d.arguments_[0], d.arguments_[1]);
  } else {
    d.where_ = source_place(info.where);
    if (info.wrong_text) {
      d.english_ = "missing `%1%' before %2%";
      d.arguments_ = {info.expected->text, at->value_.str()};
    } else {
      d.english_ = "syntax error before `%1%'";
      d.arguments_ = {at != nullptr ? at->value_.str() : std::string("EOF")};
    }
    d.message_ = d.arguments_.size() == 2 ? format_message(d.english_.c_str(), d.arguments_[0], d.arguments_[1])
                                          : format_message(d.english_.c_str(), d.arguments_[0]);
    if (at != nullptr && at->kind == k::name) {
      const std::string meant = closest_name(at->value_.str(), keywords_);
      if (!meant.empty()) d.message_ = format_message("%1%; did you mean `%2%`?", d.message_, meant);
      // An object of a misspelt type is left out: its type may lack an object.
      if (object_keywords_.count(meant) != 0) d.meant_ = meant;
    }
  }
  // A file that does not start as implementation.oil makes it start.
  const bool has_implementation = std::any_of(begin_, end_, [](const token& t) {
    return t.kind == k::section_keyword && t.value_ == "IMPLEMENTATION";
  });
  if (at != nullptr && !has_implementation &&
      ((at == begin_ && at->kind != k::oil_version_keyword) || (at->kind == k::section_keyword && at->value_ == "CPU"))) {
    d.notes_.push_back(check_note{source_place(at->where()),
                                  format_message("the OIL_VERSION statement and the IMPLEMENTATION section come from "
                                                 "`implementation.oil': is `#include \"implementation.oil\"' missing?")});
  }
  return d;
}

bool oil_recovery::insert(const syntax::syntax_error_info& info, token& inserted) {
  if (!diagnostics_.can_go_on() || info.expected == nullptr || info.expected->kind != k::semicolon) return false;
  const token* previous = info.at > begin_ ? info.at - 1 : nullptr;
  if (!missing_at_line_end(info.at, previous, ";")) return false;
  // The line lacks its ";": reported there, and the item ends there.
  diagnostics_.add(describe(info));
  inserted.kind = k::semicolon;
  inserted.value_ = ";";
  inserted.location = previous->location;
  inserted.set_column(0);
  return true;
}

void oil_recovery::syntax_error(const syntax::syntax_error_info& info) {
  error_at_ = info.at;
  if (!diagnostics_.can_go_on()) return;
  diagnostics_.add(describe(info));
  throw reporter::terminator();
}

token_iterator oil_recovery::resume(token_iterator item, token_iterator last) {
  if (!diagnostics_.can_go_on()) return nullptr;
  return leave_out(item, error_at_, last);
}

token_iterator oil_recovery::skip(token_iterator at, token_iterator last) {
  // Every list of the grammar ends at the brace that closes its group.
  if (!diagnostics_.can_go_on() || at->kind == k::right_brace) return nullptr;
  // The nested definitions of an enumerator or a BOOLEAN branch may end
  // anywhere: the pattern around them is not committed, and dravel reports
  // the error further on.
  long depth = 0;
  for (token_iterator p = at; p != begin_;) {
    --p;
    if (p->kind == k::right_brace) {
      ++depth;
    } else if (p->kind == k::left_brace && depth-- == 0) {
      if (p - begin_ >= 2 && ((p - 1)->kind == k::name || (p - 1)->kind == k::boolean) &&
          ((p - 2)->kind == k::left_bracket || (p - 2)->kind == k::comma))
        return nullptr;
      break;
    }
  }
  // Where the list ends, the pattern around it wants the closing brace: the
  // error dravel reports there, at the same token.
  syntax::pattern_element brace{k::right_brace, nullptr, nullptr, true};
  diagnostics_.add(describe(syntax::syntax_error_info{at, &brace, false, at->where()}));
  return leave_out(at, at, last);
}

token_iterator oil_recovery::leave_out(token_iterator item, token_iterator error_at, token_iterator last) {
  token_iterator next = last;
  if (error_at != nullptr) {
    long depth = 0;
    for (token_iterator p = item; p != last; ++p) {
      if (p->kind == k::left_brace) {
        ++depth;
      } else if (p->kind == k::right_brace) {
        if (depth == 0) {
          next = p;  // the brace that closes the list
          break;
        }
        --depth;
      } else if (p->kind == k::semicolon && depth == 0 && p >= error_at) {
        next = p + 1;
        break;
      }
    }
  }
  note_left_out(item, next);
  return next;
}

void oil_recovery::note_left_out(token_iterator item, token_iterator next) {
  // What is left out, for the errors that follow from it.
  for (token_iterator p = item; p != next; ++p) {
    if (p->kind == k::name || p->kind == k::object_type) diagnostics_.left_out(p->value_.str());
  }
  long depth = 0;
  for (token_iterator p = item; p != begin_;) {
    --p;
    if (p->kind == k::right_brace) {
      ++depth;
    } else if (p->kind == k::left_brace) {
      if (depth > 0) {
        --depth;
        continue;
      }
      // An enclosing group: a value's nested parameters, or an object's body.
      if (p - begin_ >= 1 && (p - 1)->kind == k::name) diagnostics_.damaged((p - 1)->value_.str());
      if (p - begin_ >= 2 && (p - 2)->kind == k::object_type && (p - 1)->kind == k::name) break;
    }
  }
}

}  // namespace vorlane::check
