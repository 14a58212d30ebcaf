// Iterative matching of right-recursive list rules. A list rule written as
//   L : item L | item | (empty)        or   L : item SEP L | item
// produces a chain of nested clauses, one level per item. These helpers
// build exactly the chain, positions and diagnostics of the recursive
// pattern tables, but with a loop, so that lists of any length cost no stack.
#ifndef VORLANE_SYNTAX_LIST_HPP
#define VORLANE_SYNTAX_LIST_HPP

#include "vorlane/syntax.hpp"

namespace vorlane {
namespace syntax {

/// L : item L | item | (empty). Always succeeds. Every level that holds an
/// item has two values (item, rest) and the chain ends with an empty array;
/// when the tokens run out right after an item, that level has the item only.
bool match_list(rule_function item, token_iterator& first, token_end last, tree_array& clause);

/// L : item L | item | (empty), matched as match_list matches it, where
/// the input has a receiver: each item is handed to it as part `part` (the
/// clause that holds the item) once it has matched, and given back to the
/// tree storage right after; the list itself is held as an empty array.
/// Always succeeds.
bool match_items(rule_function item, int part, token_iterator& first, token_end last, tree_array& clause);

/// Reads a list item of exactly two tokens worth holding (the rest is
/// punctuation no one reads) at `first`: the two tokens, with `first`
/// advanced behind the item; false, having changed nothing, for any other
/// item.
using pair_function = bool (*)(token_iterator& first, token_end last, const token*& a, const token*& b);

/// L : item-values L | item-values | (empty), where the item is the
/// pattern `item`: every level that holds an item has the item's own values
/// followed by the rest (where the table rule L : item L would hold the
/// item's clause and the rest), saving a clause per item; the chain ends
/// with an empty array, and when the tokens run out right after an item,
/// that level has the item's values only. Always succeeds.
/// `pair`, when given, is tried first for each item: the consecutive items
/// it reads are held as one level [token_pairs, rest] (or [token_pairs]
/// where the tokens run out behind them) instead of a level each. `quick`,
/// when given, is tried next: it either builds the level's values exactly
/// as matching `item` would (and advances `first`) or returns false having
/// changed nothing.
bool match_flat_list(pattern item, token_iterator& first, token_end last, tree_array& clause,
                     pair_function pair = nullptr, rule_function quick = nullptr);

/// Tells the list rule whose item is being matched that the item can no
/// longer fail without a diagnostic (it either matches or reports): the
/// list will not come back to the item's start, so the tokens before the
/// position reached may be given up while the item goes on.
void item_cannot_fail(token_end last);

/// While it lives, the rules matched over `last` count `levels` more
/// nesting levels, as they would inside that many pattern levels of the
/// tables (a quick path that reads those levels itself calls the rules
/// inside them so). The caller has made sure of the room (nesting_room).
class nesting_levels {
public:
  nesting_levels(token_end last, int levels);
  ~nesting_levels();
  nesting_levels(const nesting_levels&) = delete;
  nesting_levels& operator=(const nesting_levels&) = delete;

private:
  match_input& input_;  ///< the input matched
  int levels_;          ///< the levels added
};

/// Whether `levels` more rule nesting levels stay within the limit, so
/// that matching them over `last` cannot end with the nesting error.
bool nesting_room(token_end last, int levels);

/// L : item SEP L | item, with SEP a token kind that is matched but not
/// held (a dropped element); `commit_rest` marks the rest element with the
/// commit mark (the end of input after SEP is then a syntax error). Levels
/// have two values (item, rest), the last level one. Fails, without
/// reporting, when the first item does not match; at
/// the end of input it succeeds with an empty array.
bool match_separated_list(rule_function item, int separator_kind, bool commit_rest,
                          token_iterator& first, token_end last, tree_array& clause);

/// The matcher's rule nesting limit; beyond it the fatal error
/// "too much nesting level for definitions" is reported at the current token.
int max_nesting_depth();

}  // namespace syntax
}  // namespace vorlane

#endif
