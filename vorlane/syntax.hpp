// The language-independent half of the front end: tokens, parse-tree values,
// the located-lines store, the separator interface, the tokenizer loop and the
// table-driven matcher.
#ifndef VORLANE_SYNTAX_HPP
#define VORLANE_SYNTAX_HPP

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "vorlane/context.hpp"

namespace vorlane {
namespace syntax {

/// A lexical unit: kind (> 0 for real tokens), text and location.
struct token {
  int kind = 0;            ///< token kind, see the lexical rules
  std::string value_;      ///< the token's text
  context location;        ///< file and line the token was read from
};

class value;
/// A clause of the parse tree: an ordered sequence of values.
using tree_array = std::vector<value>;

/// A parse-tree value: holds either one token or one nested tree array.
/// Values own their arrays uniquely; copying is a deep copy and both copying
/// and destruction walk the nesting without recursion, so arbitrarily long
/// right-nested chains neither overflow the stack nor take quadratic time.
class value {
public:
  value();                                ///< an empty tree array
  value(const token& t);
  value(token&& t);
  value(tree_array&& array);
  value(const tree_array& array);
  value(const value& other);
  value(value&& other) noexcept;
  value& operator=(const value& other);
  value& operator=(value&& other) noexcept;
  ~value();

  const token* get_token() const { return array_ ? nullptr : &token_; }
  token* get_token() { return array_ ? nullptr : &token_; }
  const tree_array* get_tree_array() const { return array_.get(); }
  tree_array* get_tree_array() { return array_.get(); }

private:
  void release() noexcept;
  token token_;                         ///< meaningful only when array_ is null
  std::unique_ptr<tree_array> array_;   ///< the held array, or null for a token
};

/// The held token, or nullptr when the value holds a tree array.
inline const token* get_token(const value& v) { return v.get_token(); }
/// The held tree array, or nullptr when the value holds a token.
inline const tree_array* get_tree_array(const value& v) { return v.get_tree_array(); }

/// The located-lines store built from the preprocessor's output.
class text {
public:
  struct line {
    std::string chars_;   ///< the characters, final newline included (the last line may lack it)
    context location_;    ///< file and line of this line
  };

  /// Position in the text: (line index, character index).
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const_iterator() = default;
    const_iterator(const text* owner, std::size_t line, std::size_t column)
        : owner_(owner), line_(line), column_(column) {}
    reference operator*() const { return owner_->lines_[line_].chars_[column_]; }
    const_iterator& operator++();
    const_iterator operator++(int) { const_iterator t = *this; ++*this; return t; }
    bool operator==(const const_iterator& o) const { return line_ == o.line_ && column_ == o.column_; }
    bool operator!=(const const_iterator& o) const { return !(*this == o); }
    /// The location of the line this position points into (the last line's
    /// location at the end position).
    const context& location() const;
    std::size_t line_index() const { return line_; }
    std::size_t column() const { return column_; }

  private:
    const text* owner_ = nullptr;
    std::size_t line_ = 0;
    std::size_t column_ = 0;
  };

  text();
  /// Builds the store from characters; lines starting with "#" are line markers.
  template <typename InputIterator>
  text(InputIterator first, InputIterator last) : text() { append(first, last); }

  template <typename InputIterator>
  void append(InputIterator first, InputIterator last) {
    for (; first != last; ++first) push_char(static_cast<char>(*first));
    finish();
  }
  /// Adds one character to the line being built.
  void push_char(char c);
  /// Stores a pending line that lacks its newline.
  void finish();

  const_iterator begin() const;
  const_iterator end() const;
  const std::vector<line>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }

private:
  void add_line(std::string&& chars);
  std::vector<line> lines_;
  std::string buffer_;
  context current_;   ///< location of the next stored line
};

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

/// A token sequence, each value holding one token.
using token_sequence = std::vector<value>;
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
};

/// A pattern: elements up to one of kind 0.
using pattern = const pattern_element*;
/// Alternatives: patterns up to a null entry.
using pattern_list = const pattern*;

/// Matches one pattern; see the grammar engine rules for commit behaviour.
bool match(pattern p, token_iterator& first, token_iterator last, tree_array& clause);
/// Tries each pattern in order from the same position; the first success wins.
bool match_any(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause);

/// The token sequence the matcher is working on; set by the parser before
/// matching so that the end of input can be located one line below the last
/// token. An empty range means "no token at all".
void set_match_sequence(token_iterator begin, token_iterator end);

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
