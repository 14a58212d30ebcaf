// The grammar engine: parse-tree values (deep copy and destruction without
// recursion), the separator base, the tokenizer loop, the table-driven
// matcher with its commit rule, and the character helpers of the lexers.
#include "vorlane/syntax.hpp"

#include "vorlane/syntax_list.hpp"

#include <cstring>
#include <utility>

#include "vorlane/reporter.hpp"

namespace vorlane {
namespace syntax {

// ---------------------------------------------------------------- values

value::value() : array_(std::make_unique<tree_array>()) {}
value::value(const token& t) : token_(t) {}
value::value(token&& t) : token_(std::move(t)) {}
value::value(tree_array&& array) : array_(std::make_unique<tree_array>(std::move(array))) {}

value::value(const tree_array& array) : array_(std::make_unique<tree_array>()) {
  array_->reserve(array.size());
  for (const value& v : array) array_->push_back(v);  // each copy is iterative itself
}

// Deep copy with an explicit work list of (source array, copy) pairs: the
// nesting depth of the tree costs heap, not stack.
value::value(const value& other) : token_(other.token_) {
  if (!other.array_) return;
  array_ = std::make_unique<tree_array>();
  std::vector<std::pair<const tree_array*, tree_array*>> work;
  work.emplace_back(other.array_.get(), array_.get());
  while (!work.empty()) {
    const tree_array* source = work.back().first;
    tree_array* target = work.back().second;
    work.pop_back();
    target->reserve(source->size());
    for (const value& v : *source) {
      if (v.array_) {
        target->emplace_back(tree_array());
        work.emplace_back(v.array_.get(), target->back().array_.get());
      } else {
        target->emplace_back(v.token_);
      }
    }
  }
}

value::value(value&& other) noexcept
    : token_(std::move(other.token_)), array_(std::move(other.array_)) {}

value& value::operator=(const value& other) {
  if (this == &other) return *this;
  value copy(other);  // copy first: `other` may live inside this value
  *this = std::move(copy);
  return *this;
}

value& value::operator=(value&& other) noexcept {
  if (this == &other) return *this;
  // Take `other` out first: it may be a descendant of this value.
  token held(std::move(other.token_));
  std::unique_ptr<tree_array> array(std::move(other.array_));
  release();
  token_ = std::move(held);
  array_ = std::move(array);
  return *this;
}

value::~value() { release(); }

// Destroys the held array without recursion: nested arrays are detached
// onto a work list before their parent is destroyed, so every value that is
// destroyed holds no array of its own. The first element of an array is
// taken first, so a right-nested chain keeps the work list short.
void value::release() noexcept {
  if (!array_) return;
  bool nested = false;
  for (const value& v : *array_) nested = nested || v.array_ != nullptr;
  if (!nested) {
    array_.reset();
    return;
  }
  std::vector<std::unique_ptr<tree_array>> pending;
  pending.push_back(std::move(array_));
  while (!pending.empty()) {
    const std::unique_ptr<tree_array> array(std::move(pending.back()));
    pending.pop_back();
    for (auto v = array->rbegin(); v != array->rend(); ++v) {
      if (v->array_) pending.push_back(std::move(v->array_));
    }
  }
}

// ---------------------------------------------------------------- separator and tokenizer

separator::~separator() = default;
void separator::reset() {}

void tokenize(const text& source, separator& sep, token_sequence& tokens) {
  sep.reset();
  text::const_iterator next = source.begin();
  const text::const_iterator end = source.end();
  token t;
  while (sep(next, end, t)) {
    tokens.emplace_back(std::move(t));
    t = token();
  }
}

// ---------------------------------------------------------------- matcher

namespace {

/// Location of the end of input: one line below the last token of the
/// sequence set by set_match_sequence; no location for an empty sequence.
context& eof_location() {
  static context where;
  return where;
}

/// The rule nesting depth of the matcher and its limit. Each level costs a
/// few stack frames (match, match_any, the rule); 2000 levels take less than
/// 2 MB of stack even with sanitizer instrumentation. Input nested deeper
/// (about 280 ENUM definitions inside each other, or 650 nested parameter
/// values) ends with the fatal error "too much nesting level for
/// definitions" at the token where the limit is passed.
constexpr int max_match_depth = 2000;
int match_depth = 0;

/// Counts one nesting level for the lifetime of a match call.
class depth_guard {
public:
  depth_guard(token_iterator at, token_iterator last) {
    if (++match_depth > max_match_depth) {
      --match_depth;
      context where = eof_location();
      if (at != last) {
        const token* t = at->get_token();
        if (t) where = t->location;
      }
      fatal(where, "too much nesting level for definitions");
    }
  }
  ~depth_guard() { --match_depth; }
  depth_guard(const depth_guard&) = delete;
  depth_guard& operator=(const depth_guard&) = delete;
};

/// The number of elements of a pattern before its end.
std::size_t pattern_size(pattern p) {
  std::size_t n = 0;
  while (p[n].kind != 0) ++n;
  return n;
}

}  // namespace

void set_match_sequence(token_iterator begin, token_iterator end) {
  context where;
  if (begin != end) {
    const token* t = std::prev(end)->get_token();
    VORLANE_INVARIANT(t != nullptr);
    where = context(t->location.file_, t->location.line_ + 1);
  }
  eof_location() = where;
}

bool match(pattern p, token_iterator& first, token_iterator last, tree_array& clause) {
  depth_guard guard(first, last);
  tree_array gathered;
  bool result = true;
  bool committed = false;
  token_iterator it = first;
  const pattern_element* e = p;
  while (it != last) {
    if (e->kind == 0) {
      first = it;
      clause.emplace_back(std::move(gathered));
      return true;
    }
    if (e->commit) committed = true;
    if (e->kind < 0) {
      VORLANE_INVARIANT(e->rule != nullptr);
      if (gathered.empty()) gathered.reserve(pattern_size(p));
      if (!e->rule(it, last, gathered)) {
        result = false;
        break;
      }
      ++e;
      continue;
    }
    const token* t = it->get_token();
    VORLANE_INVARIANT(t != nullptr);
    if (t->kind != e->kind) {
      result = false;
      if (committed) error(t->location, "syntax error before `%1%'", t->value_);
      break;
    }
    if (e->text != nullptr && t->value_ != e->text) {
      result = false;
      if (committed) error(t->location, "missing `%1%' before %2%", e->text, t->value_);
      break;
    }
    if (gathered.empty()) gathered.reserve(pattern_size(p));
    gathered.push_back(*it);
    ++e;
    ++it;
  }
  if (it == last) {
    if (e->kind != 0 && (committed || e->commit)) {
      error(eof_location(), "syntax error before `%1%'", "EOF");
    }
    first = it;
    clause.emplace_back(std::move(gathered));
  }
  return result;
}

int max_nesting_depth() { return max_match_depth; }

bool match_list(rule_function item, token_iterator& first, token_iterator last, tree_array& clause) {
  depth_guard guard(first, last);
  token_iterator it = first;
  tree_array* owner = &clause;  // the array that receives the next level
  for (;;) {
    tree_array level;
    // At the end of input the first alternative ends before its item, and a
    // failing item leaves only the empty alternative: both give [].
    if (it == last || !item(it, last, level)) {
      owner->emplace_back(tree_array());
      break;
    }
    owner->emplace_back(std::move(level));
    if (it == last) break;  // the tokens ran out before the rest: [item]
    owner = owner->back().get_tree_array();
  }
  first = it;
  return true;
}

bool match_separated_list(rule_function item, int separator_kind, bool commit_rest,
                          token_iterator& first, token_iterator last, tree_array& clause) {
  depth_guard guard(first, last);
  token_iterator it = first;
  if (it == last) {
    clause.emplace_back(tree_array());
    return true;
  }
  tree_array* owner = &clause;       // the array that receives the next level
  tree_array* waiting = nullptr;     // the level [item, SEP] whose rest is being matched
  token_iterator separator_at = it;  // position of that level's separator
  for (;;) {
    tree_array level;
    if (!item(it, last, level)) {
      if (waiting == nullptr) return false;
      // The rest failed, so that level falls back to its second alternative:
      // the item alone, ending before the separator.
      waiting->pop_back();
      it = separator_at;
      break;
    }
    const token* t = it == last ? nullptr : it->get_token();
    if (t == nullptr || t->kind != separator_kind) {
      owner->emplace_back(std::move(level));
      break;
    }
    separator_at = it;
    level.push_back(*it);
    ++it;
    if (it == last) {
      if (commit_rest) error(eof_location(), "syntax error before `%1%'", "EOF");
      owner->emplace_back(std::move(level));
      break;
    }
    owner->emplace_back(std::move(level));
    waiting = owner->back().get_tree_array();
    owner = waiting;
  }
  first = it;
  return true;
}

bool match_any(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause) {
  for (; *patterns != nullptr; ++patterns) {
    if (match(*patterns, first, last, clause)) return true;
  }
  return false;
}

// ---------------------------------------------------------------- character helpers

bool find_word(const char* const* words, const std::string& word) {
  for (; *words != nullptr; ++words) {
    if (word == *words) return true;
  }
  return false;
}

int digraph(const char* first, const char* last) {
  if (last - first < 2) return -1;
  static const char* const forms[] = {"<%", "%>", "<:", ":>", "%:"};
  static const char meanings[] = {'{', '}', '[', ']', '#'};
  for (int i = 0; i < 5; ++i) {
    if (first[0] == forms[i][0] && first[1] == forms[i][1]) return meanings[i];
  }
  return -1;
}

int trigraph(const char* first, const char* last) {
  if (last - first < 3 || first[0] != '?' || first[1] != '?') return -1;
  static const char forms[] = "=(/)'<!>-";
  static const char meanings[] = "#[\\]^{|}~";
  const char* found = std::strchr(forms, first[2]);
  if (first[2] == '\0' || found == nullptr) return -1;
  return meanings[found - forms];
}

long universal_character(const char* first, const char* last, const char*& end) {
  const char* p = first;
  if (p < last && *p == '\\') {
    ++p;
  } else if (last - p >= 3 && p[0] == '?' && p[1] == '?' && p[2] == '/') {
    p += 3;
  } else {
    return -1;
  }
  if (p >= last) return -1;
  int digits;
  if (*p == 'u') {
    digits = 4;
  } else if (*p == 'U') {
    digits = 8;
  } else {
    return -1;
  }
  ++p;
  if (last - p < digits) return -1;
  long code = 0;
  for (int i = 0; i < digits; ++i, ++p) {
    const char c = *p;
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return -1;
    }
    code = code * 16 + d;
  }
  const bool allowed = code >= 0xA0 || code == 0x24 || code == 0x40 || code == 0x60;
  if (!allowed || (code >= 0xD800 && code < 0xE000)) return -1;
  end = p;
  return code;
}

}  // namespace syntax
}  // namespace vorlane
