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
// ---------------------------------------------------------------- input

token_source::~token_source() = default;
part_receiver::~part_receiver() = default;

match_input::match_input(token_iterator begin, token_iterator end) : begin_(begin), read_(end) {
  if (begin != end) {
    last_ = end[-1].location;
    any_ = true;
  }
}

match_input::match_input(token_sequence& tokens, token_source& source) : tokens_(&tokens), source_(&source) {
  VORLANE_INVARIANT(tokens.empty());
  // Room for every token the text can hold, as address space: the tokens
  // never move while positions point at them.
  tokens.reserve(source.most_tokens());
  tokens.use_as_window();
  begin_ = read_ = tokens.begin();
  give_up_behind(tokens);
}

bool match_input::read_more() {
  if (source_ == nullptr) return false;
  const std::size_t before = tokens_->size();
  if (!source_->read(*tokens_)) {
    source_ = nullptr;
    return false;
  }
  VORLANE_INVARIANT(tokens_->size() > before && tokens_->begin() == begin_);
  read_ = tokens_->end();
  last_ = tokens_->back().location;
  any_ = true;
  return true;
}

token_iterator match_input::read_all() {
  while (read_more()) {
  }
  return read_;
}

void match_input::read_rest() {
  if (source_ == nullptr) return;
  token_location last;
  if (source_->read_rest(last)) {
    last_ = last;
    any_ = true;
  }
  source_ = nullptr;
}

context match_input::end_location() {
  read_rest();
  return any_ ? context(last_.file_, last_.line_ + 1) : context();
}

void match_input::give_up_behind(token_sequence& tokens) {
  state_.released_ = &tokens;
  state_.release_mark_ = tokens.begin();
}

void match_input::set_recovery(syntax_recovery* recovery) {
  VORLANE_INVARIANT(recovery == nullptr || source_ == nullptr);
  recovery_ = recovery;
}

syntax_recovery::syntax_recovery() = default;
syntax_recovery::~syntax_recovery() = default;

// ---------------------------------------------------------------- matcher

namespace {

/// The rule nesting depth of the matcher and its limit. Each level costs a
/// few stack frames (match, match_any, the rule); 2000 levels take less than
/// 2 MB of stack even with sanitizer instrumentation. Input nested deeper
/// (about 280 ENUM definitions inside each other, or 650 nested parameter
/// values) ends with the fatal error "too much nesting level for
/// definitions" at the token where the limit is passed.
constexpr int max_match_depth = 2000;

/// Reports `english` (a syntax message) about the token at `at`, or at the
/// end of input when no token lies there: for an input read on demand once
/// the rest of the text has been read, whose diagnostics come first.
[[noreturn]] void report_at(token_iterator at, token_end last, const pattern_element* e, bool wrong_text,
                            bool nesting) {
  match_input& input = last.input();
  const token* const t = last.at(at) ? nullptr : at;
  context where;
  if (t != nullptr) {
    where = t->where();
    input.read_rest();
  } else {
    where = input.end_location();
  }
  if (nesting) fatal(where, "too much nesting level for definitions");
  if (syntax_recovery* r = input.recovery()) r->syntax_error(syntax_error_info{t, e, wrong_text, where});
  if (wrong_text) error(where, "missing `%1%' before %2%", e->text, t->value_);
  error(where, "syntax error before `%1%'", t != nullptr ? t->value_.str() : std::string("EOF"));
}

/// Counts one nesting level for the lifetime of a match call.
class depth_guard {
public:
  depth_guard(token_iterator at, token_end last) : state_(last.input().state()) {
    if (++state_.depth_ > max_match_depth) {
      --state_.depth_;
      report_at(at, last, nullptr, false, true);
    }
  }
  ~depth_guard() { --state_.depth_; }
  depth_guard(const depth_guard&) = delete;
  depth_guard& operator=(const depth_guard&) = delete;

private:
  match_input::matcher_state& state_;  ///< the state of the input matched
};

}  // namespace

/// A position the matcher goes back to when what it is matching now fails:
/// the start of the alternative being tried while others are left, the
/// start of a list's current item, the separator before it. The points
/// of the calls under way are chained, innermost first.
class resume_point {
public:
  resume_point(token_iterator at, token_end last) : at_(at), state_(last.input().state()), outer_(state_.innermost_) {
    state_.innermost_ = this;
  }
  ~resume_point() { state_.innermost_ = outer_; }
  resume_point(const resume_point&) = delete;
  resume_point& operator=(const resume_point&) = delete;
  /// Moves the point to `at` (null: none for now).
  void set(token_iterator at) { at_ = at; }
  /// The first position that may be read again: the lowest point of
  /// `state`, or `current` when no point is lower.
  static token_iterator lowest(const match_input::matcher_state& state, token_iterator current) {
    for (const resume_point* p = state.innermost_; p != nullptr; p = p->outer_) {
      if (p->at_ != nullptr && p->at_ < current) current = p->at_;
    }
    return current;
  }

private:
  token_iterator at_;                     ///< the position, null for none
  match_input::matcher_state& state_;     ///< the state it belongs to
  resume_point* outer_;                   ///< the point of the enclosing call
};

namespace {

/// Tokens matched between two looks at what can be given up.
constexpr std::size_t release_step = 64 * 1024;

/// Gives up the tokens before the lowest resume point (the list rules
/// call it with their position once it passes the mark).
void give_up_behind(match_input::matcher_state& state, token_iterator current) {
  token_sequence* const released = state.released_;
  const auto at = reinterpret_cast<std::uintptr_t>(current);
  if (at < reinterpret_cast<std::uintptr_t>(released->begin()) || at > reinterpret_cast<std::uintptr_t>(released->end())) {
    state.release_mark_ = nullptr;  // matching another sequence: nothing to give up
    return;
  }
  released->give_up_before(resume_point::lowest(state, current));
  state.release_mark_ = current + release_step;
}

/// Called by the list rules at each item: looks what can be given up once
/// the position passes the mark.
inline void maybe_give_up(token_iterator current, token_end last) {
  match_input::matcher_state& state = last.input().state();
  if (state.release_mark_ != nullptr && current >= state.release_mark_) give_up_behind(state, current);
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

void syntax_error_before(token_iterator at, token_end last, const pattern_element* expected) {
  report_at(at, last, expected, false, false);
}

namespace {

/// Reports the syntax error at `at` (the end of input when it is the end)
/// where element `e` was expected.
[[noreturn]] void syntax_error_at(token_iterator at, token_end last, const pattern_element* e, bool wrong_text) {
  report_at(at, last, e, wrong_text, false);
}

/// Hands the clause gathered so far to the input's receiver as `part`.
void hand_over(int part, token_end last, const tree_array& gathered) {
  if (part_receiver* receiver = last.input().receiver()) receiver->take(part, gathered);
}

/// match() with the pattern's values appended to `gathered` (empty on
/// entry, with room for `extra` values more) rather than wrapped in one
/// clause: true when match() would append that clause.
bool match_values(pattern p, token_iterator& first, token_end last, tree_array& gathered, std::size_t extra) {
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
      if (e->part != 0) hand_over(e->part, last, gathered);
      ++e;
      continue;
    }
    const token* const t = it;
    if (t->kind != e->kind) {
      syntax_recovery* const recovery = last.input().recovery();
      if (committed && recovery != nullptr) {
        // The recovery may take the expected token as missing here: the
        // pattern goes on as if it stood before `t`.
        token inserted;
        if (recovery->insert(syntax_error_info{t, e, false, t->where()}, inserted)) {
          if (!e->dropped) {
            if (gathered.empty()) gathered.reserve(pattern_size(p) + extra);
            gathered.push_back(value(inserted));
          }
          if (e->part != 0) hand_over(e->part, last, gathered);
          ++e;
          continue;
        }
      }
      result = false;
      if (committed) syntax_error_at(it, last, e, false);
      break;
    }
    if (e->text != nullptr && !has_text(*t, e->text)) {
      result = false;
      if (committed) syntax_error_at(it, last, e, true);
      break;
    }
    if (!e->dropped) {
      if (gathered.empty()) gathered.reserve(pattern_size(p) + extra);
      gathered.push_back(e->shared ? value::refer(shared_token(*t)) : value(*t));
    }
    if (e->part != 0) hand_over(e->part, last, gathered);
    ++e;
    ++it;
  }
  if (it == last) {
    if (e->kind != 0 && (committed || e->commit)) syntax_error_at(it, last, e, false);
    first = it;
  }
  if (!result) tree_storage::rewind(start);
  return result;
}

}  // namespace

bool match(pattern p, token_iterator& first, token_end last, tree_array& clause) {
  tree_array gathered;
  if (!match_values(p, first, last, gathered, 0)) return false;
  clause.emplace_back(std::move(gathered));
  return true;
}

int max_nesting_depth() { return max_match_depth; }

bool match_token(int kind_a, int kind_b, token_iterator& first, token_end last, tree_array& clause) {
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

bool match_either(rule_function a, rule_function b, token_iterator& first, token_end last, tree_array& clause) {
  // The table rule tries each one-element pattern one nesting level down;
  // a pattern begun at the end of input matches nothing: [].
  depth_guard guard(first, last);
  if (first != last) {
    const resume_point back(first, last);  // `b` starts here again
    if (a(first, last, clause)) return true;
  }
  if (first != last) return b(first, last, clause);
  clause.emplace_back(tree_array());
  return true;
}

bool match_any_token(pattern_list patterns, std::size_t size, std::size_t index, token_iterator& first,
                     token_end last, tree_array& clause) {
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
item_outcome recover_item(token_iterator& it, token_end last, Match match) {
  syntax_recovery* const recovery = last.input().recovery();
  // A recovery works on an input of all its tokens.
  const token_iterator end = last.input().read_end();
  const token_iterator item = it;
  bool matched;
  try {
    matched = it != last && match();
  } catch (const reporter::terminator&) {
    const token_iterator next = recovery->resume(item, end);
    if (next == nullptr || next <= item || next > end) throw;
    it = next;
    return item_outcome::left_out;
  }
  if (matched) return item_outcome::matched;
  if (it != last) {
    const token_iterator next = recovery->skip(it, end);
    if (next != nullptr && next > it && next <= end) {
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
bool match_levels(token_iterator& first, token_end last, tree_array& clause, Item match_item) {
  depth_guard guard(first, last);
  token_iterator it = first;
  resume_point back(it, last);  // a failing item ends the list where it starts
  tree_array* owner = &clause;  // the array that receives the next level
  for (;;) {
    back.set(it);
    maybe_give_up(it, last);
    tree_array level;
    bool matched;
    if (last.input().recovery() == nullptr) {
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

bool match_list(rule_function item, token_iterator& first, token_end last, tree_array& clause) {
  // At the end of input the first alternative ends before its item, and a
  // failing item leaves only the empty alternative: both give [].
  return match_levels(first, last, clause,
                      [&](token_iterator& it, tree_array& level) { return item(it, last, level); });
}

bool match_items(rule_function item, int part, token_iterator& first, token_end last, tree_array& clause) {
  // The positions, diagnostics and nesting of match_list; each item goes
  // to the receiver and then back to the storage.
  VORLANE_INVARIANT(last.input().recovery() == nullptr);
  part_receiver* const receiver = last.input().receiver();
  VORLANE_INVARIANT(receiver != nullptr);
  depth_guard guard(first, last);
  token_iterator it = first;
  resume_point back(it, last);  // a failing item ends the list where it starts
  for (;;) {
    back.set(it);
    maybe_give_up(it, last);
    if (it == last) break;
    const tree_storage::mark start = tree_storage::place();
    tree_array level;
    if (!item(it, last, level)) break;
    receiver->take(part, level);
    tree_storage::give_back(start);
  }
  clause.emplace_back(tree_array());
  first = it;
  return true;
}

bool nesting_room(token_end last, int levels) { return last.input().state().depth_ + levels <= max_match_depth; }

nesting_levels::nesting_levels(token_end last, int levels) : input_(last.input()), levels_(levels) {
  VORLANE_INVARIANT(nesting_room(last, levels));
  input_.state().depth_ += levels;
}

nesting_levels::~nesting_levels() { input_.state().depth_ -= levels_; }

void item_cannot_fail(token_end last) {
  if (resume_point* p = last.input().state().innermost_) p->set(nullptr);
}

bool match_flat_list(pattern item, token_iterator& first, token_end last, tree_array& clause,
                     pair_function pair, rule_function quick) {
  depth_guard guard(first, last);
  token_iterator it = first;
  resume_point back(it, last);  // a failing item ends the list where it starts
  tree_array* owner = &clause;  // the array that receives the next level
  token_pairs* run = nullptr;   // the pairs of the level last added, while items are pairs
  for (;;) {
    back.set(it);
    maybe_give_up(it, last);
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
    if (last.input().recovery() == nullptr) {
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
                          token_iterator& first, token_end last, tree_array& clause) {
  depth_guard guard(first, last);
  token_iterator it = first;
  if (it == last) {
    clause.emplace_back(tree_array());
    return true;
  }
  tree_array* owner = &clause;       // the array that receives the next level
  tree_array* waiting = nullptr;     // the level [item, SEP] whose rest is being matched
  token_iterator separator_at = it;  // position of that level's separator
  resume_point back(nullptr, last);  // a failing item after a separator goes back to it
  for (;;) {
    if (waiting != nullptr) back.set(separator_at);
    maybe_give_up(it, last);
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
      if (commit_rest) syntax_error_at(it, last, nullptr, false);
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
bool fails_at_once(pattern p, token_iterator at, token_end last) {
  if (at == last || p->kind <= 0 || p->commit || last.input().state().depth_ >= max_match_depth) return false;
  const token* const t = at;
  return (t->kind != p->kind || (p->text != nullptr && !has_text(*t, p->text)));
}

}  // namespace

bool match_any(pattern_list patterns, token_iterator& first, token_end last, tree_array& clause) {
  for (; *patterns != nullptr; ++patterns) {
    const pattern p = *patterns;
    if (fails_at_once(p, first, last)) continue;
    if (last.input().state().depth_ < max_match_depth) {
      // Two common forms matched as match() would, without its loop: the
      // empty pattern (an empty clause) and one uncommitted token element
      // that fails_at_once found to match.
      if (p->kind == 0) {
        clause.emplace_back(tree_array());
        return true;
      }
      if (p->kind > 0 && !p->commit && !p->dropped && p->part == 0 && p[1].kind == 0 && first != last) {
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
    const resume_point back(first, last);  // the next pattern starts here again
    if (match(p, first, last, clause)) return true;
  }
  return false;
}

namespace {

/// match() where a clause of one value is appended as that value itself.
bool match_single(pattern p, token_iterator& first, token_end last, tree_array& clause) {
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

bool match_any_single(pattern_list patterns, token_iterator& first, token_end last, tree_array& clause) {
  for (; *patterns != nullptr; ++patterns) {
    if (fails_at_once(*patterns, first, last)) continue;
    if (patterns[1] == nullptr) return match_single(*patterns, first, last, clause);
    const resume_point back(first, last);  // the next pattern starts here again
    if (match_single(*patterns, first, last, clause)) return true;
  }
  return false;
}

}  // namespace syntax
}  // namespace vorlane
