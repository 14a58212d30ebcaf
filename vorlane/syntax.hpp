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
  /// they become spare tree-storage chunks while a storage is open.
  void give_up_before(const_iterator position);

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
  }
  token* data_ = nullptr;      ///< the tokens, at the start of the mapping
  std::size_t size_ = 0;       ///< tokens held
  std::size_t ready_ = 0;      ///< tokens that fit in the part whose pages were made present
  std::size_t capacity_ = 0;   ///< tokens that fit in the mapping
  std::size_t given_up_ = 0;   ///< bytes at the start of the mapping given up (give_up_before)
};
/// Position in a token sequence.
using token_iterator = token_sequence::const_iterator;

/// Runs the separator over the whole text, appending every token to `tokens`.
void tokenize(const text& source, separator& sep, token_sequence& tokens);

/// A rule of a grammar: (first position in/out, last position, clause) -> bool.
/// On success it has advanced `first` and appended exactly one value.
using rule_function = bool (*)(token_iterator& first, token_iterator last, tree_array& clause);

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
};

/// A pattern: elements up to one of kind 0.
using pattern = const pattern_element*;
/// Alternatives: patterns up to a null entry.
using pattern_list = const pattern*;

/// The process-wide token of the kind and text of `t`, without a location
/// (what a pattern element marked `shared` puts into its clause).
const token& shared_token(const token& t);

/// Matches one pattern; see the grammar engine rules for commit behaviour.
bool match(pattern p, token_iterator& first, token_iterator last, tree_array& clause);
/// Tries each pattern in order from the same position; the first success wins.
bool match_any(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause);

/// Takes one token of kind `kind_a` or `kind_b` at `first` into `clause`
/// as the value itself, where the table rule `X : kind_a | kind_b` would
/// append the clause [token]: the same tokens, positions, nesting check and
/// (at the end of input) the same empty clause, without a clause per token.
/// False, reporting nothing, for a token of another kind.
bool match_token(int kind_a, int kind_b, token_iterator& first, token_iterator last, tree_array& clause);

/// Matches rule `a`, or else rule `b`, at `first`, appending the value of
/// the one that matched itself, where the table rule `X : a | b` would
/// append the clause [value]: the same positions, nesting check and (at the
/// end of input) the same empty clause, without a clause around the value.
bool match_either(rule_function a, rule_function b, token_iterator& first, token_iterator last, tree_array& clause);

/// Matches as match_any does, but a matched clause of exactly one value is
/// appended as that value itself (as `{ list }` with its braces not held:
/// the list), without a clause around it.
bool match_any_single(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause);

/// Matches as match_any does; when the matched clause has `size` values
/// and holds a token at `index`, a copy of that token alone takes the
/// clause's place (the clause's other values are dropped and its blocks
/// given back), otherwise the clause is appended as it is. For clauses of
/// one token, or whose other values are punctuation that nothing reads, as
/// `: "text"` or `= value`.
bool match_any_token(pattern_list patterns, std::size_t size, std::size_t index, token_iterator& first,
                     token_iterator last, tree_array& clause);

/// The token sequence the matcher is working on; set by the parser before
/// matching so that the end of input can be located one line below the last
/// token. An empty range means "no token at all".
void set_match_sequence(token_iterator begin, token_iterator end);

/// While it lives, the matcher gives up the pages of `tokens` that lie
/// wholly before every position it may still read (the list rules look
/// once in a while), so that the tree being built reuses them: the tokens
/// and the tree do not take memory side by side. The tokens before the
/// position matched must not be read by anyone else meanwhile.
class token_release {
public:
  explicit token_release(token_sequence& tokens);
  ~token_release();
  token_release(const token_release&) = delete;
  token_release& operator=(const token_release&) = delete;

private:
  token_sequence* saved_;  ///< the sequence released before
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
