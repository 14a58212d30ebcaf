// Named views of the clauses of the OIL grammar and the one walker of its
// right-nested lists: the builders read the parse tree through these, never
// by position.
#ifndef VORLANE_OSEK_OIL_CLAUSES_HPP
#define VORLANE_OSEK_OIL_CLAUSES_HPP

#include <cstddef>

#include "vorlane/osek/oil_element.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {
namespace osek {

/// Where the rest of a list level lies: behind the item, or behind the item
/// and its separator.
enum class list_form : std::size_t {
  plain = 1,      ///< (item, rest), as the spec, definition and object lists
  separated = 2,  ///< (item, ",", rest), the last level the item alone, as the enumerator and number lists
  parameters = 5  ///< the parameter clause's own values, then the rest: the parameter lists
};

/// Calls `f` with every item of a right-nested list, in order: the value
/// holding the item, or for the parameter lists a value referring to the
/// level, whose leading values are the parameter clause. An empty level
/// ends the list, and so does a level without its rest (the tokens ran out
/// there).
template <class F>
void for_each_item(const syntax::tree_array& list, list_form form, F f) {
  const auto rest_at = static_cast<std::size_t>(form);
  for (const syntax::tree_array* level = &list; !level->empty();) {
    if (form == list_form::parameters)
      f(syntax::value::refer(*level));
    else
      f(level->front());
    if (level->size() <= rest_at) break;
    level = &array_of((*level)[rest_at]);
  }
}

/// An attribute definition: 0 type keyword, 1 WITH_AUTO part, the
/// type-specific items, then `[]` part, default part, description, ";".
class attr_def_clause {
public:
  explicit attr_def_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() > 4);
  }
  /// The WITH_AUTO part (empty when absent).
  const syntax::tree_array& with_auto() const { return array_of(clause_[1]); }
  /// The `[]` part (empty when absent).
  const syntax::value& multiple() const { return clause_[clause_.size() - 4]; }
  /// The default part: empty, or "=" and the value.
  const syntax::tree_array& default_part() const { return array_of(clause_[clause_.size() - 3]); }
  /// The description part.
  const syntax::value& description() const { return clause_[clause_.size() - 2]; }

private:
  const syntax::tree_array& clause_;
};

/// A parameter: 0 name part, 1 "=", 2 value part, 3 description, 4 ";"
/// (and in a parameter list the rest of the list behind). The name
/// part is the name token; the value part is an array whose item 0 is the
/// value token (a NAME or boolean may be followed by its nested parameters).
class parameter_clause {
public:
  explicit parameter_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() >= 4);
  }
  /// The name token.
  const syntax::token* name() const { return value_token(clause_[0]); }
  /// The "=" token (a shared one, without a location).
  const syntax::token* assign() const { return syntax::get_token(clause_[1]); }
  /// The value part (a token's array or a value with nested parameters).
  const syntax::tree_array& value() const { return array_of(clause_[2]); }
  /// Whether the value is a number (decimal or hexadecimal).
  bool holds_number() const {
    const syntax::tree_array& part = value();
    const syntax::token* t = part.empty() ? nullptr : syntax::get_token(part.front());
    return t != nullptr && (t->kind == oil_syntax::dec_number || t->kind == oil_syntax::hex_number);
  }
  /// The description part.
  const syntax::value& description() const { return clause_[3]; }

private:
  const syntax::tree_array& clause_;
};

}  // namespace osek
}  // namespace vorlane

#endif
