// The language-independent half of the front end: the separator interface,
// the token sequence, the tokenizer loop and the table-driven matcher, over
// the tokens (syntax_token.hpp), the parse tree (syntax_tree.hpp) and the
// located text (syntax_text.hpp).
#ifndef VORLANE_SYNTAX_HPP
#define VORLANE_SYNTAX_HPP

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "vorlane/context.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax_text.hpp"
#include "vorlane/syntax_token.hpp"
#include "vorlane/syntax_tree.hpp"

namespace vorlane {
namespace syntax {

/// The lexer interface.
class separator {
public:
  virtual ~separator();
  /// Called once before the first token is read; does nothing here.
  virtual void reset();
  /// Skips what it must, reads one token at `next`, advances `next` past it
  /// and fills `result`; false when no token is left.
  virtual bool operator()(text::const_iterator& next, text::const_iterator end, token& result) = 0;
};

/// A token sequence: the tokens one after the other, 16 bytes each, in a
/// mapping of its own. Room that is reserved costs address space only; the
/// pages are made present a large piece at a time as tokens are appended
/// (one system call rather than a page fault every 256 tokens), and the
/// mapping grows without copying. Once the sequence is freed, pieces of its
/// pages serve as chunks of the tree storage (see token_sequence::give_up_before).
/// Appending may move the tokens; positions are taken once it is complete.
class token_sequence {
public:
  using value_type = token;
  using const_iterator = const token*;
  using iterator = token*;

  token_sequence() = default;
  token_sequence(const token_sequence&) = delete;
  token_sequence& operator=(const token_sequence&) = delete;
  token_sequence(token_sequence&& other) noexcept { swap(other); }
  token_sequence& operator=(token_sequence&& other) noexcept {
    token_sequence gone(std::move(*this));
    swap(other);
    return *this;
  }
  /// Gives the memory back (or keeps pieces of it as spare tree-storage chunks).
  ~token_sequence();

  /// Gives up the whole large pieces of pages that lie before `position`
  /// (a position in this sequence; the tokens there are never read again):
  /// they become spare tree-storage chunks while a storage is open. In a
  /// window they serve the tokens appended next instead.
  void give_up_before(const_iterator position);
  /// Makes the sequence a window over tokens that are read while they are
  /// matched (call it while empty, after reserving room for all of them):
  /// the pieces given up are smaller, and their pages, present already,
  /// are moved to the end of the sequence to take the tokens appended next,
  /// so that a window of tokens costs its own pages and no more however
  /// many tokens pass through it.
  void use_as_window();

  /// Makes room for `n` tokens in all (address space; nothing is touched).
  void reserve(std::size_t n);
  /// Appends a copy of `t`.
  void push_back(const token& t) {
    if (size_ == ready_) make_room();
    new (data_ + size_++) token(t);
  }
  /// Appends a copy of `t`.
  void emplace_back(const token& t) { push_back(t); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const token& operator[](std::size_t i) const { return data_[i]; }
  token& operator[](std::size_t i) { return data_[i]; }
  const token& back() const { return data_[size_ - 1]; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }
  const_iterator cbegin() const { return data_; }
  const_iterator cend() const { return data_ + size_; }
  iterator begin() { return data_; }
  iterator end() { return data_ + size_; }

private:
  /// Whether pages given up become spare tree-storage chunks (else they go
  /// back to the system): while a storage is open to give them back.
  static bool keeps_spare();
  /// Makes at least one more token fit in present memory.
  void make_room();
  /// Makes the mapping hold `n` tokens (more than it holds), moving it if need be.
  void remap(std::size_t n);
  void swap(token_sequence& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(ready_, other.ready_);
    std::swap(capacity_, other.capacity_);
    std::swap(given_up_, other.given_up_);
    std::swap(window_, other.window_);
    std::swap(recycled_, other.recycled_);
  }
  token* data_ = nullptr;      ///< the tokens, at the start of the mapping
  std::size_t size_ = 0;       ///< tokens held
  std::size_t ready_ = 0;      ///< tokens that fit in the part whose pages were made present
  std::size_t capacity_ = 0;   ///< tokens that fit in the mapping
  std::size_t given_up_ = 0;   ///< bytes at the start of the mapping given up (give_up_before)
  bool window_ = false;        ///< a window (use_as_window)
  std::vector<char*> recycled_;  ///< a window's pieces given up whose pages wait to take new tokens
};
/// Position in a token sequence.
using token_iterator = token_sequence::const_iterator;

/// Runs the separator over the whole text, appending every token to `tokens`.
void tokenize(const text& source, separator& sep, token_sequence& tokens);

/// The tokens of a text read as a parse needs them (the lexer of a parse
/// that matches while it reads).
class token_source {
public:
  virtual ~token_source();
  /// Appends the next tokens of the text to `tokens` (at least one, and as
  /// many more as come cheaply); false, appending nothing, when none is left.
  virtual bool read(token_sequence& tokens) = 0;
  /// Reads the rest of the text for its diagnostics, keeping no token; true
  /// when it read a token, the last one's location then in `last`.
  virtual bool read_rest(token_location& last) = 0;
  /// The most tokens the whole text can hold (room for them is reserved
  /// once, so that they never move).
  virtual std::size_t most_tokens() const = 0;
};

/// Receives the parts of the input as the grammar matches them, in order:
/// a parse that builds while it reads. The grammar tells which parts it
/// hands over; a list whose items it hands over keeps none of them.
class part_receiver {
public:
  virtual ~part_receiver();
  /// The part numbered `part` by the grammar is complete: `clause` holds
  /// it (the values of its pattern so far, or the item of a list). Nothing
  /// of it lasts beyond the call but what the receiver takes.
  virtual void take(int part, const tree_array& clause) = 0;
};

class match_input;
class syntax_recovery;
class resume_point;

/// The end of the tokens a parse matches, as the rules see it: compared
/// with a position it tells whether the tokens end there, reading more of
/// them first when they are read on demand. It carries the parse's input
/// and so the matcher's state for that parse.
class token_end {
public:
  explicit token_end(match_input& input) : input_(&input) {}
  /// Whether no token lies at `position` (read on first, when tokens are
  /// read on demand).
  bool at(token_iterator position) const;
  /// Whether at least `n` tokens lie from `position` on.
  bool has(token_iterator position, std::size_t n) const;
  /// The number of tokens from `position` on that are read already (more
  /// may follow: has() reads them).
  std::size_t held(token_iterator position) const;
  /// The input.
  match_input& input() const { return *input_; }
  friend bool operator==(token_iterator p, const token_end& e) { return e.at(p); }
  friend bool operator!=(token_iterator p, const token_end& e) { return !e.at(p); }
  friend bool operator==(const token_end& e, token_iterator p) { return e.at(p); }
  friend bool operator!=(const token_end& e, token_iterator p) { return !e.at(p); }

private:
  match_input* input_;
};

/// The input of one parse: its tokens, all of them at once or read on
/// demand from a token_source, and the matcher's state for the parse (its
/// nesting depth, the positions it may go back to, the error recovery, the
/// receiver of its parts). Every rule reaches it through its end (token_end).
class match_input {
public:
  /// The tokens [begin, end), all there are.
  match_input(token_iterator begin, token_iterator end);
  /// The tokens `source` reads into `tokens` (empty) as the matcher needs
  /// them. The pages of the tokens that lie wholly behind every position the
  /// matcher may still read are given up on the way, so that only a window
  /// of them is held at any time.
  match_input(token_sequence& tokens, token_source& source);
  match_input(const match_input&) = delete;
  match_input& operator=(const match_input&) = delete;

  /// The first token.
  token_iterator begin() const { return begin_; }
  /// The end, for the rules.
  token_end end() { return token_end(*this); }
  /// Reads every token still to come; the position behind the last one.
  /// Only for an input whose tokens are all still held (the tokens given
  /// up behind the matcher are not read again).
  token_iterator read_all();
  /// Reads the text to its end for the diagnostics of its tokens, keeping
  /// none (the parse ends here: a syntax error is about to be reported, or
  /// the grammar has matched all it wants).
  void read_rest();
  /// Where the end of the input is reported: one line below the last token,
  /// no location without tokens. Reads the rest of the text first.
  context end_location();

  /// Gives up, while it matches, the pages of `tokens` (which hold this
  /// input) that lie wholly behind every position the matcher may still read.
  void give_up_behind(token_sequence& tokens);
  /// Recovers from syntax errors with `recovery` (null: none), which must
  /// outlive the parse; only for an input of all its tokens at once.
  void set_recovery(syntax_recovery* recovery);
  /// Hands the parts of the input to `receiver` (null: none) as they are matched.
  void set_receiver(part_receiver* receiver) { receiver_ = receiver; }
  /// The receiver, null for none.
  part_receiver* receiver() const { return receiver_; }
  /// The recovery, null for none.
  syntax_recovery* recovery() const { return recovery_; }

  /// Reads more tokens; false at the end of the text (token_end).
  bool read_more();
  /// Behind the last token read.
  token_iterator read_end() const { return read_; }

  /// The matcher's own state (syntax_match.cpp).
  struct matcher_state {
    int depth_ = 0;                         ///< the rule nesting depth
    resume_point* innermost_ = nullptr;     ///< the innermost position it may go back to
    token_sequence* released_ = nullptr;    ///< the sequence whose pages are given up behind it
    const token* release_mark_ = nullptr;   ///< where the list rules look again what to give up
  };
  matcher_state& state() { return state_; }

private:
  token_iterator begin_;                  ///< the first token
  token_iterator read_;                   ///< behind the last token read
  token_sequence* tokens_ = nullptr;      ///< where a source reads into; null for a fixed range
  token_source* source_ = nullptr;        ///< the source; null once it has nothing left
  token_location last_;                   ///< the location of the last token read from the source
  bool any_ = false;                      ///< whether the source read a token
  syntax_recovery* recovery_ = nullptr;   ///< the error recovery
  part_receiver* receiver_ = nullptr;     ///< the receiver of the parts
  matcher_state state_;                   ///< the matcher's state
};

inline bool token_end::at(token_iterator position) const {
  return position == input_->read_end() && !input_->read_more();
}

inline std::size_t token_end::held(token_iterator position) const {
  return static_cast<std::size_t>(input_->read_end() - position);
}

inline bool token_end::has(token_iterator position, std::size_t n) const {
  while (static_cast<std::size_t>(input_->read_end() - position) < n) {
    if (!input_->read_more()) return false;
  }
  return true;
}

/// A rule of a grammar: (first position in/out, last position, clause) -> bool.
/// On success it has advanced `first` and appended exactly one value.
using rule_function = bool (*)(token_iterator& first, token_end last, tree_array& clause);

/// One element of a pattern.
struct pattern_element {
  int kind;                 ///< 0 ends the pattern; > 0 a token kind; < 0 call `rule`
  const char* text;         ///< when not null, the token's value_ must equal it
  rule_function rule;       ///< the rule called for a negative kind
  bool commit;              ///< reaching this element commits the pattern
  /// The clause holds a process-wide token of the same kind and text, without
  /// a location, in place of a copy of the token: for punctuation whose place
  /// no one asks for once the input has parsed.
  bool shared = false;
  /// The token is matched but not held: the clause has no value for it
  /// (punctuation that no one reads at all).
  bool dropped = false;
  /// When not 0 and the input has a receiver, the clause gathered so far
  /// is handed to the receiver as this part once the element has matched.
  int part = 0;
};

/// A pattern: elements up to one of kind 0.
using pattern = const pattern_element*;
/// Alternatives: patterns up to a null entry.
using pattern_list = const pattern*;

/// The process-wide token of the kind and text of `t`, without a location
/// (what a pattern element marked `shared` puts into its clause).
const token& shared_token(const token& t);

/// Matches one pattern; see the grammar engine rules for commit behaviour.
bool match(pattern p, token_iterator& first, token_end last, tree_array& clause);
/// Tries each pattern in order from the same position; the first success wins.
bool match_any(pattern_list patterns, token_iterator& first, token_end last, tree_array& clause);

/// Takes one token of kind `kind_a` or `kind_b` at `first` into `clause`
/// as the value itself, where the table rule `X : kind_a | kind_b` would
/// append the clause [token]: the same tokens, positions, nesting check and
/// (at the end of input) the same empty clause, without a clause per token.
/// False, reporting nothing, for a token of another kind.
bool match_token(int kind_a, int kind_b, token_iterator& first, token_end last, tree_array& clause);

/// Matches rule `a`, or else rule `b`, at `first`, appending the value of
/// the one that matched itself, where the table rule `X : a | b` would
/// append the clause [value]: the same positions, nesting check and (at the
/// end of input) the same empty clause, without a clause around the value.
bool match_either(rule_function a, rule_function b, token_iterator& first, token_end last, tree_array& clause);

/// Matches as match_any does, but a matched clause of exactly one value is
/// appended as that value itself (as `{ list }` with its braces not held:
/// the list), without a clause around it.
bool match_any_single(pattern_list patterns, token_iterator& first, token_end last, tree_array& clause);

/// Matches as match_any does; when the matched clause has `size` values
/// and holds a token at `index`, a copy of that token alone takes the
/// clause's place (the clause's other values are dropped and its blocks
/// given back), otherwise the clause is appended as it is. For clauses of
/// one token, or whose other values are punctuation that nothing reads, as
/// `: "text"` or `= value`.
bool match_any_token(pattern_list patterns, std::size_t size, std::size_t index, token_iterator& first,
                     token_end last, tree_array& clause);

/// Reports the syntax error "syntax error before `%1%'" at `at` (the end
/// of input when `at` is the end) where `expected` was expected, as the
/// matcher reports its own: through the input's recovery, and for an
/// input read on demand once the rest of the text has been read for its
/// diagnostics, which come first.
[[noreturn]] void syntax_error_before(token_iterator at, token_end last, const pattern_element* expected);

/// A syntax error as the matcher finds it, for a syntax_recovery.
struct syntax_error_info {
  /// The token where the pattern failed; null at the end of input.
  const token* at = nullptr;
  /// The element the pattern expected there (its kind, and its text when
  /// the token's text was wrong); null at the end of a separated list.
  const pattern_element* expected = nullptr;
  /// True when the token had the expected kind and another text (the error
  /// "missing `%1%' before %2%"), false for "syntax error before `%1%'".
  bool wrong_text = false;
  /// Where the matcher reports it: the token, or one line below the last
  /// token of the sequence at the end of input.
  context where;
};

/// Error recovery, for a program that reports every syntax error of its
/// input rather than the first one (the companion checker). Installed on
/// an input of all its tokens (match_input::set_recovery):
/// - where a committed pattern meets a token of another kind than it
///   expects, insert() may report the expected token as missing and hand
///   one over: the pattern goes on as if it stood there;
/// - each syntax error is handed to syntax_error(), which reports it (the
///   matcher reports it as always when syntax_error() returns);
/// - when that report ends the item of a list (the rules matched with
///   match_list and match_flat_list) by throwing reporter::terminator, the
///   innermost such list asks resume() where it goes on, and the list is
///   matched on from there without the item. A position that is not
///   behind the item's start, or null, lets the terminator go on;
/// - where no item of such a list starts (before the end of the tokens),
///   the list asks skip() whether it ends there (null) or goes on behind
///   what does not belong there.
/// Without one the matcher is what it always is.
class syntax_recovery {
public:
  syntax_recovery();
  virtual ~syntax_recovery();
  syntax_recovery(const syntax_recovery&) = delete;
  syntax_recovery& operator=(const syntax_recovery&) = delete;

  /// Whether the token `info` expects is taken as missing before `info.at`
  /// (reported as such); `inserted` is the token that stands in for it.
  virtual bool insert(const syntax_error_info& info, token& inserted) = 0;
  /// Reports the syntax error `info` (or returns, and the matcher does).
  virtual void syntax_error(const syntax_error_info& info) = 0;
  /// Where a list goes on after its item that starts at `item` ended with
  /// an error; `last` is the end of the tokens. Null to give up.
  virtual token_iterator resume(token_iterator item, token_iterator last) = 0;
  /// Where a list goes on when no item starts at `at` (not the end):
  /// behind the tokens it reported as out of place, or null when the list
  /// ends at `at`.
  virtual token_iterator skip(token_iterator at, token_iterator last) = 0;
};

/// Exact byte-wise comparison against each word of a null-terminated list.
bool find_word(const char* const* words, const std::string& word);
/// "<%" "%>" "<:" ":>" "%:" -> '{' '}' '[' ']' '#', else -1.
int digraph(const char* first, const char* last);
/// The C trigraphs "??=" … "??-", else -1.
int trigraph(const char* first, const char* last);
/// A universal character name (\uXXXX, \UXXXXXXXX, also ??/ for the backslash)
/// at `first`: the code point with `end` set behind it, or -1.
long universal_character(const char* first, const char* last, const char*& end);

}  // namespace syntax
}  // namespace vorlane

#endif
