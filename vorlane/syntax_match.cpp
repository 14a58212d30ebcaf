// The table-driven matcher of the grammar engine: patterns, alternatives,
// the commit rule, the iterative list rules and the syntax-error location.
#include "vorlane/syntax.hpp"


#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "vorlane/reporter.hpp"
#include "vorlane/syntax_list.hpp"

namespace vorlane {
namespace syntax {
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
      if (at != last) where = at->where();
      fatal(where, "too much nesting level for definitions");
    }
  }
  ~depth_guard() { --match_depth; }
  depth_guard(const depth_guard&) = delete;
  depth_guard& operator=(const depth_guard&) = delete;
};

/// A position the matcher goes back to when what it is matching now fails:
/// the start of the alternative being tried while others are left, the
/// start of a list's current item, the separator before it. The points
/// of the calls under way are chained, innermost first.
class resume_point {
public:
  explicit resume_point(token_iterator at) : at_(at), outer_(innermost_) { innermost_ = this; }
  ~resume_point() { innermost_ = outer_; }
  resume_point(const resume_point&) = delete;
  resume_point& operator=(const resume_point&) = delete;
  /// Moves the point to `at` (null: none for now).
  void set(token_iterator at) { at_ = at; }
  /// The point of the innermost call under way, null when there is none.
  static resume_point* innermost() { return innermost_; }
  /// The first position that may be read again: the lowest point, or
  /// `current` when no point is lower.
  static token_iterator lowest(token_iterator current) {
    for (const resume_point* p = innermost_; p != nullptr; p = p->outer_) {
      if (p->at_ != nullptr && p->at_ < current) current = p->at_;
    }
    return current;
  }

private:
  token_iterator at_;                       ///< the position, null for none
  resume_point* outer_;                     ///< the point of the enclosing call
  inline static resume_point* innermost_ = nullptr;  ///< the innermost point
};

/// The sequence whose pages the matcher gives up (token_release), and the
/// position from which the list rules look again what they can give up.
token_sequence* released = nullptr;
std::uintptr_t release_mark = UINTPTR_MAX;

/// Tokens matched between two looks at what can be given up when nothing
/// could be the last time.
constexpr std::size_t release_step = 64 * 1024;

/// Gives up the tokens before the lowest resume point (the list rules
/// call it with their position once it passes the mark).
void give_up_behind(token_iterator current) {
  const auto at = reinterpret_cast<std::uintptr_t>(current);
  if (at < reinterpret_cast<std::uintptr_t>(released->begin()) || at > reinterpret_cast<std::uintptr_t>(released->end())) {
    release_mark = UINTPTR_MAX;  // matching another sequence: nothing to give up
    return;
  }
  released->give_up_before(resume_point::lowest(current));
  release_mark = reinterpret_cast<std::uintptr_t>(current + std::min<std::size_t>(
                     release_step, static_cast<std::size_t>(released->end() - current)));
}

/// Called by the list rules at each item: looks what can be given up once
/// the position passes the mark.
inline void maybe_give_up(token_iterator current) {
  if (reinterpret_cast<std::uintptr_t>(current) >= release_mark) give_up_behind(current);
}

/// Whether the text of `t` is `text`, as `t.value_ == text` tells, by the
/// texts' numbers: the patterns' few texts are entered once each (a text
/// that no token has, as a keyword the input never uses, then keeps its
/// number instead of being looked up at every try).
bool has_text(const token& t, const char* text) {
  struct entry {
    const char* text_ = nullptr;  ///< the pattern's text
    std::uint32_t id_ = 0;        ///< its number
  };
  // An open-addressed table by the text's address: the patterns have a few
  // dozen texts, which then never push each other out.
  constexpr std::size_t slots = 256;
  static std::array<entry, slots> known{};
  std::size_t i =
      static_cast<std::size_t>((static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text)) * 0x9E3779B97F4A7C15u) >> 56);
  for (std::size_t probes = 0; known[i].text_ != text; ++probes, i = (i + 1) % slots) {
    if (known[i].text_ == nullptr) {
      known[i] = entry{text, token_text(text, std::strlen(text)).id()};
      break;
    }
    if (probes == slots) return t.value_ == text;  // full: compared as texts
  }
  return t.value_.id() == known[i].id_;
}

/// The number of values a full match of a pattern holds: its elements
/// before its end, less the dropped ones.
std::size_t pattern_size(pattern p) {
  std::size_t n = 0;
  for (; p->kind != 0; ++p) n += p->dropped ? 0 : 1;
  return n;
}

}  // namespace

// Made on first use and kept to the end of the process; the last one found
// for each small kind is at hand without a search.
const token& shared_token(const token& t) {
  struct entry {
    std::uint32_t text_ = 0;     ///< the token text's number
    const token* token_ = nullptr;  ///< the token, null for none
  };
  static std::array<entry, 64> recent{};
  static auto* const all = new std::unordered_map<std::uint64_t, const token*>;  // to the end of the process
  const bool small = t.kind < 64;
  if (small) {
    const entry& e = recent[static_cast<std::size_t>(t.kind)];
    if (e.token_ != nullptr && e.text_ == t.value_.id()) return *e.token_;
  }
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.kind)) << 32) | t.value_.id();
  const token*& found = (*all)[key];
  if (found == nullptr) found = new token(t.kind, t.value_, token_location());
  if (small) recent[static_cast<std::size_t>(t.kind)] = entry{t.value_.id(), found};
  return *found;
}

token_release::token_release(token_sequence& tokens) : saved_(released) {
  released = &tokens;
  release_mark = reinterpret_cast<std::uintptr_t>(tokens.begin());
}

token_release::~token_release() {
  released = saved_;
  release_mark = released == nullptr ? UINTPTR_MAX : reinterpret_cast<std::uintptr_t>(released->begin());
}

namespace {
syntax_recovery* innermost_recovery = nullptr;
}  // namespace

syntax_recovery::syntax_recovery() : previous_(innermost_recovery) { innermost_recovery = this; }

syntax_recovery::~syntax_recovery() { innermost_recovery = previous_; }

syntax_recovery* syntax_recovery::current() { return innermost_recovery; }

namespace {

/// Reports the syntax error at `t` (null: the end of input) where element
/// `e` was expected: through the recovery when one is installed.
[[noreturn]] void syntax_error_at(const token* t, const pattern_element* e, bool wrong_text) {
  const context where = t != nullptr ? t->where() : eof_location();
  if (syntax_recovery* r = innermost_recovery) r->syntax_error(syntax_error_info{t, e, wrong_text, where});
  if (wrong_text) error(where, "missing `%1%' before %2%", e->text, t->value_);
  error(where, "syntax error before `%1%'", t != nullptr ? t->value_.str() : std::string("EOF"));
}

}  // namespace

void set_match_sequence(token_iterator begin, token_iterator end) {
  context where;
  if (begin != end) {
    const token& t = end[-1];
    where = context(t.location.file_, t.location.line_ + 1);
  }
  eof_location() = where;
}

namespace {

/// match() with the pattern's values appended to `gathered` (empty on
/// entry, with room for `extra` values more) rather than wrapped in one
/// clause: true when match() would append that clause.
bool match_values(pattern p, token_iterator& first, token_iterator last, tree_array& gathered, std::size_t extra) {
  depth_guard guard(first, last);
  const tree_storage::mark start = tree_storage::place();  // what a failing match gives back
  bool result = true;
  bool committed = false;
  token_iterator it = first;
  const pattern_element* e = p;
  while (it != last) {
    if (e->kind == 0) {
      first = it;
      return true;
    }
    if (e->commit) committed = true;
    if (e->kind < 0) {
      VORLANE_INVARIANT(e->rule != nullptr);
      if (gathered.empty()) gathered.reserve(pattern_size(p) + extra);
      if (!e->rule(it, last, gathered)) {
        result = false;
        break;
      }
      ++e;
      continue;
    }
    const token* const t = it;
    if (t->kind != e->kind) {
      if (committed && innermost_recovery != nullptr) {
        // The recovery may take the expected token as missing here: the
        // pattern goes on as if it stood before `t`.
        token inserted;
        if (innermost_recovery->insert(syntax_error_info{t, e, false, t->where()}, inserted)) {
          if (!e->dropped) {
            if (gathered.empty()) gathered.reserve(pattern_size(p) + extra);
            gathered.push_back(value(inserted));
          }
          ++e;
          continue;
        }
      }
      result = false;
      if (committed) syntax_error_at(t, e, false);
      break;
    }
    if (e->text != nullptr && !has_text(*t, e->text)) {
      result = false;
      if (committed) syntax_error_at(t, e, true);
      break;
    }
    if (!e->dropped) {
      if (gathered.empty()) gathered.reserve(pattern_size(p) + extra);
      gathered.push_back(e->shared ? value::refer(shared_token(*t)) : value(*t));
    }
    ++e;
    ++it;
  }
  if (it == last) {
    if (e->kind != 0 && (committed || e->commit)) syntax_error_at(nullptr, e, false);
    first = it;
  }
  if (!result) tree_storage::rewind(start);
  return result;
}

}  // namespace

bool match(pattern p, token_iterator& first, token_iterator last, tree_array& clause) {
  tree_array gathered;
  if (!match_values(p, first, last, gathered, 0)) return false;
  clause.emplace_back(std::move(gathered));
  return true;
}

int max_nesting_depth() { return max_match_depth; }

bool match_token(int kind_a, int kind_b, token_iterator& first, token_iterator last, tree_array& clause) {
  // The table rule matches its one-element patterns one nesting level down.
  depth_guard guard(first, last);
  if (first == last) {
    clause.emplace_back(tree_array());
    return true;
  }
  const token* const t = first;
  if (t->kind != kind_a && t->kind != kind_b) return false;
  clause.push_back(value(*t));
  ++first;
  return true;
}

bool match_either(rule_function a, rule_function b, token_iterator& first, token_iterator last, tree_array& clause) {
  // The table rule tries each one-element pattern one nesting level down;
  // a pattern begun at the end of input matches nothing: [].
  depth_guard guard(first, last);
  if (first != last) {
    const resume_point back(first);  // `b` starts here again
    if (a(first, last, clause)) return true;
  }
  if (first != last) return b(first, last, clause);
  clause.emplace_back(tree_array());
  return true;
}

bool match_any_token(pattern_list patterns, std::size_t size, std::size_t index, token_iterator& first,
                     token_iterator last, tree_array& clause) {
  const tree_storage::mark start = tree_storage::place();
  value matched_value[1];  // the one value match_any appends
  tree_array matched;
  matched.adopt(matched_value, 1);
  if (!match_any(patterns, first, last, matched)) return false;
  const tree_array* const c = matched.front().get_tree_array();
  const token* const t = c != nullptr && c->size() == size && index < size ? (*c)[index].get_token() : nullptr;
  if (t == nullptr) {
    clause.push_back(matched.front());
    return true;
  }
  // Everything taken from the storage since `start` belongs to the clause.
  const token kept = *t;
  tree_storage::rewind(start);
  clause.push_back(value(kept));
  return true;
}

namespace {

/// What became of a list item under a recovery.
enum class item_outcome {
  matched,   ///< the item matched
  ended,     ///< no item stands here: the list ends
  left_out   ///< the item (or what stood there) was reported and left out; the list goes on at `it`
};

/// Matches one list item with `match` (true when it matched) while a
/// recovery is installed: an item that ends with an error is left out up
/// to where the recovery resumes, and what stands where no item starts is
/// left out up to where it skips to (or ends the list).
template <class Match>
item_outcome recover_item(token_iterator& it, token_iterator last, Match match) {
  const token_iterator item = it;
  bool matched;
  try {
    matched = it != last && match();
  } catch (const reporter::terminator&) {
    const token_iterator next = innermost_recovery->resume(item, last);
    if (next == nullptr || next <= item || next > last) throw;
    it = next;
    return item_outcome::left_out;
  }
  if (matched) return item_outcome::matched;
  if (it != last) {
    const token_iterator next = innermost_recovery->skip(it, last);
    if (next != nullptr && next > it && next <= last) {
      it = next;
      return item_outcome::left_out;
    }
  }
  return item_outcome::ended;
}

/// The loop of the right-nested lists: each item that `match_item` (it,
/// level) matches becomes a level [item values..., rest] of the chain,
/// ended by an empty level where no item follows (or [item values...]
/// alone where the tokens ran out right after an item).
template <class Item>
bool match_levels(token_iterator& first, token_iterator last, tree_array& clause, Item match_item) {
  depth_guard guard(first, last);
  token_iterator it = first;
  resume_point back(it);        // a failing item ends the list where it starts
  tree_array* owner = &clause;  // the array that receives the next level
  for (;;) {
    back.set(it);
    maybe_give_up(it);
    tree_array level;
    bool matched;
    if (innermost_recovery == nullptr) {
      matched = it != last && match_item(it, level);
    } else {
      const item_outcome outcome = recover_item(it, last, [&] { return match_item(it, level); });
      if (outcome == item_outcome::left_out) continue;
      matched = outcome == item_outcome::matched;
    }
    if (!matched) {
      owner->emplace_back(tree_array());
      break;
    }
    owner->emplace_back(std::move(level));
    if (it == last) break;  // the tokens ran out before the rest
    owner = owner->back().get_tree_array();
  }
  first = it;
  return true;
}

}  // namespace

bool match_list(rule_function item, token_iterator& first, token_iterator last, tree_array& clause) {
  // At the end of input the first alternative ends before its item, and a
  // failing item leaves only the empty alternative: both give [].
  return match_levels(first, last, clause,
                      [&](token_iterator& it, tree_array& level) { return item(it, last, level); });
}

bool nesting_room(int levels) { return match_depth + levels <= max_match_depth; }

nesting_levels::nesting_levels(int levels) : levels_(levels) {
  VORLANE_INVARIANT(nesting_room(levels));
  match_depth += levels;
}

nesting_levels::~nesting_levels() { match_depth -= levels_; }

void item_cannot_fail() {
  if (resume_point* p = resume_point::innermost()) p->set(nullptr);
}

bool match_flat_list(pattern item, token_iterator& first, token_iterator last, tree_array& clause,
                     pair_function pair, rule_function quick) {
  depth_guard guard(first, last);
  token_iterator it = first;
  resume_point back(it);        // a failing item ends the list where it starts
  tree_array* owner = &clause;  // the array that receives the next level
  token_pairs* run = nullptr;   // the pairs of the level last added, while items are pairs
  for (;;) {
    back.set(it);
    maybe_give_up(it);
    const token* a = nullptr;
    const token* b = nullptr;
    if (pair != nullptr && it != last && pair(it, last, a, b)) {
      if (run == nullptr || !run->append(*a, *b)) {
        // A new level [pairs, rest]: its room first, so that the pairs are
        // the last block taken and grow where they lie.
        tree_array level;
        level.reserve(2);
        owner->emplace_back(std::move(level));
        owner = owner->back().get_tree_array();
        run = token_pairs::make(*a, *b);
        owner->push_back(value::refer(*run));
      }
      if (it == last) break;  // the tokens ran out behind the pairs
      continue;
    }
    run = nullptr;
    tree_array level;
    // The quick path (when the pattern has one) or the pattern itself.
    const auto match_one = [&] {
      return (quick != nullptr && quick(it, last, level)) || match_values(item, it, last, level, 1);
    };
    bool matched;
    if (innermost_recovery == nullptr) {
      matched = it != last && match_one();
    } else {
      const item_outcome outcome = recover_item(it, last, match_one);
      if (outcome == item_outcome::left_out) continue;
      matched = outcome == item_outcome::matched;
    }
    if (!matched) {
      owner->emplace_back(tree_array());
      break;
    }
    owner->emplace_back(std::move(level));
    if (it == last) break;  // the tokens ran out before the rest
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
  resume_point back(nullptr);        // a failing item after a separator goes back to it
  for (;;) {
    if (waiting != nullptr) back.set(separator_at);
    maybe_give_up(it);
    const tree_storage::mark start = tree_storage::place();
    tree_array level;
    level.reserve(2);  // the item and the rest, without growing
    if (!item(it, last, level)) {
      tree_storage::rewind(start);
      if (waiting == nullptr) return false;
      // The rest failed, so that level falls back to its second alternative:
      // the item alone (as it stands), ending before the separator.
      it = separator_at;
      break;
    }
    const token* const t = it == last ? nullptr : it;
    if (t == nullptr || t->kind != separator_kind) {
      owner->emplace_back(std::move(level));
      break;
    }
    separator_at = it;
    ++it;
    if (it == last) {
      if (commit_rest) syntax_error_at(nullptr, nullptr, false);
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

namespace {

/// Whether matching `p` at `at` would fail at its first element without a
/// trace: a token of another kind or text where the pattern starts with an
/// uncommitted token element, and no nesting limit in reach.
bool fails_at_once(pattern p, token_iterator at, token_iterator last) {
  if (at == last || p->kind <= 0 || p->commit || match_depth >= max_match_depth) return false;
  const token* const t = at;
  return (t->kind != p->kind || (p->text != nullptr && !has_text(*t, p->text)));
}

}  // namespace

bool match_any(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause) {
  for (; *patterns != nullptr; ++patterns) {
    const pattern p = *patterns;
    if (fails_at_once(p, first, last)) continue;
    if (match_depth < max_match_depth) {
      // Two common forms matched as match() would, without its loop: the
      // empty pattern (an empty clause) and one uncommitted token element
      // that fails_at_once found to match.
      if (p->kind == 0) {
        clause.emplace_back(tree_array());
        return true;
      }
      if (p->kind > 0 && !p->commit && !p->dropped && p[1].kind == 0 && first != last) {
        const token* const t = first;
        tree_array gathered;
        gathered.reserve(1);
        gathered.push_back(p->shared ? value::refer(shared_token(*t)) : value(*t));
        clause.emplace_back(std::move(gathered));
        ++first;
        return true;
      }
    }
    if (patterns[1] == nullptr) return match(p, first, last, clause);
    const resume_point back(first);  // the next pattern starts here again
    if (match(p, first, last, clause)) return true;
  }
  return false;
}

namespace {

/// match() where a clause of one value is appended as that value itself.
bool match_single(pattern p, token_iterator& first, token_iterator last, tree_array& clause) {
  constexpr std::size_t room_size = 16;
  const std::size_t size = pattern_size(p);
  VORLANE_INVARIANT(size <= room_size);
  value room[room_size];  // the values, until their number is known
  tree_array gathered;
  gathered.adopt(room, size);
  if (!match_values(p, first, last, gathered, 0)) return false;
  if (gathered.size() == 1) {
    clause.push_back(gathered.front());
    return true;
  }
  tree_array kept;
  if (!gathered.empty()) kept.reserve(gathered.size());
  for (const value& v : gathered) kept.push_back(v);
  clause.emplace_back(std::move(kept));
  return true;
}

}  // namespace

bool match_any_single(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause) {
  for (; *patterns != nullptr; ++patterns) {
    if (fails_at_once(*patterns, first, last)) continue;
    if (patterns[1] == nullptr) return match_single(*patterns, first, last, clause);
    const resume_point back(first);  // the next pattern starts here again
    if (match_single(*patterns, first, last, clause)) return true;
  }
  return false;
}

}  // namespace syntax
}  // namespace vorlane
