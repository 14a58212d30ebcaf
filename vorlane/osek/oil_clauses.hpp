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
  separated = 1,  ///< (item, rest), the last level the item alone (the commas are not held): the enumerator and number lists
  parameters = 3  ///< the parameter clause's own values, then the rest: the parameter lists
};

/// Calls `f` with every item of a right-nested list, in order: the value
/// holding the item, or for the parameter lists a value referring to the
/// level, whose leading values are the parameter clause (or, for a level
/// of one-token parameters held as token pairs, a clause of each pair's
/// values). An empty level ends the list, and so does a level without its
/// rest (the tokens ran out there).
template <class F>
void for_each_item(const syntax::tree_array& list, list_form form, F f) {
  const auto rest_at = static_cast<std::size_t>(form);
  for (const syntax::tree_array* level = &list; !level->empty();) {
    if (form != list_form::parameters) {
      f(level->front());
    } else if (const syntax::token_pairs* pairs = level->front().get_token_pairs()) {
      // One-token parameters held as (name, value) pairs: each is handed
      // out as the clause of its values (name, value, no description).
      syntax::value values[3];
      for (std::size_t i = 0; i < pairs->size(); ++i) {
        syntax::tree_array clause;
        clause.adopt(values, 3);
        clause.push_back(syntax::value::refer(pairs->first(i)));
        clause.push_back(syntax::value::refer(pairs->second(i)));
        clause.push_back(syntax::value());
        f(syntax::value::refer(clause));
      }
      if (level->size() < 2) break;
      level = &array_of((*level)[1]);
      continue;
    } else {
      f(syntax::value::refer(*level));
    }
    if (level->size() <= rest_at) break;
    level = &array_of((*level)[rest_at]);
  }
}

/// A description part: the string token itself, or an empty clause when no
/// description is written. (The element's own set_description reads it
/// directly, so that its invariants name the conditions as documented.)
class description_clause {
public:
  explicit description_clause(const syntax::value& part) : text_(syntax::get_token(part)) {
    VORLANE_INVARIANT(text_ != 0 || array_of(part).empty());
  }
  /// Whether no description is written.
  bool empty() const { return text_ == nullptr; }
  /// The string token; needs !empty().
  const syntax::token* text() const { return text_; }

private:
  const syntax::token* text_;  ///< the string token, null for none
};

/// The file: 0 OIL_VERSION statement, 1 IMPLEMENTATION section, 2 CPU
/// section.
class file_clause {
public:
  explicit file_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() == 3);
  }
  /// The OIL_VERSION statement.
  const syntax::value& version() const { return clause_[0]; }
  /// The IMPLEMENTATION section.
  const syntax::value& implementation() const { return clause_[1]; }
  /// The CPU section.
  const syntax::value& cpu() const { return clause_[2]; }

private:
  const syntax::tree_array& clause_;
};

/// The OIL_VERSION statement: 0 "OIL_VERSION", 1 "=", 2 version string,
/// 3 description, 4 ";".
class version_clause {
public:
  explicit version_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() == 5);
  }
  /// The "OIL_VERSION" token (null if item 0 is not a token).
  const syntax::token* keyword() const { return syntax::get_token(clause_[0]); }
  /// The "=" token (null if item 1 is not a token).
  const syntax::token* assign() const { return syntax::get_token(clause_[1]); }
  /// The version string token (null if item 2 is not a token).
  const syntax::token* version() const { return syntax::get_token(clause_[2]); }
  /// The description part.
  const syntax::value& description() const { return clause_[3]; }
  /// The ";" token (null if item 4 is not a token).
  const syntax::token* semicolon() const { return syntax::get_token(clause_[4]); }

private:
  const syntax::tree_array& clause_;
};

/// A section, IMPLEMENTATION or CPU: 0 the section keyword, 1 name, 2 "{",
/// 3 its list (specs, or object definitions), 4 "}", 5 description, 6 ";".
class section_clause {
public:
  explicit section_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() == 7);
  }
  /// The section keyword token, where the section is located.
  const syntax::token& keyword() const { return required_token(clause_); }
  /// The name token.
  const syntax::token& name() const { return required_token(clause_[1]); }
  /// The right-nested list of the section's entries (list_form::plain).
  const syntax::tree_array& list() const { return array_of(clause_[3]); }
  /// The description part.
  const syntax::value& description() const { return clause_[5]; }

private:
  const syntax::tree_array& clause_;
};

/// An object-type spec: 0 object-type keyword, 1 "{", 2 definition list,
/// 3 "}", 4 description, 5 ";".
class spec_clause {
public:
  explicit spec_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() >= 6);
  }
  /// The object-type keyword token.
  const syntax::token& keyword() const { return required_token(clause_); }
  /// The right-nested definition list (list_form::plain); each item holds
  /// the definition's own clause (an attr_def_clause or a ref_def_clause).
  const syntax::tree_array& definitions() const { return array_of(clause_[2]); }
  /// The description part.
  const syntax::value& description() const { return clause_[4]; }

private:
  const syntax::tree_array& clause_;
};

/// An attribute definition: 0 type keyword, 1 WITH_AUTO part, the
/// type-specific items, then the name part, `[]` part, default part,
/// description (the ";" is not held). The integer, FLOAT, ENUM and BOOLEAN
/// forms have one type-specific item (7 items in all), the string-like
/// forms none (6).
class attr_def_clause {
public:
  explicit attr_def_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() > 4);
  }
  /// The WITH_AUTO part (empty when absent).
  const syntax::tree_array& with_auto() const { return array_of(clause_[1]); }
  /// The type-specific part of the 7-item forms: the range, the enumeration
  /// or the TRUE/FALSE branches (empty when absent).
  const syntax::tree_array& type_part() const {
    VORLANE_INVARIANT(clause_.size() == 7);
    return array_of(clause_[2]);
  }
  /// The name part (the name token itself): item 3 of the 7-item forms,
  /// item 2 of the 6-item ones.
  const syntax::value& name_part() const {
    VORLANE_INVARIANT(clause_.size() == 6 || clause_.size() == 7);
    return clause_[clause_.size() - 4];
  }
  /// The `[]` part (empty when absent).
  const syntax::value& multiple() const { return clause_[clause_.size() - 3]; }
  /// The default part: the value's token itself (of `= value`), or an
  /// empty clause when no default is written.
  const syntax::value& default_part() const { return clause_[clause_.size() - 2]; }
  /// The token of the default value ("NO_DEFAULT" and "AUTO" included);
  /// null when no default is written.
  const syntax::token* default_token() const {
    const syntax::value& part = default_part();
    const syntax::token* t = syntax::get_token(part);
    VORLANE_INVARIANT(t != 0 || array_of(part).empty());
    return t;
  }
  /// The description part.
  const syntax::value& description() const { return clause_.back(); }

private:
  const syntax::tree_array& clause_;
};

/// A range part of an integer or FLOAT definition (the brackets are not
/// held): empty; or lower bound, "..", upper bound (3 items); or, for the
/// integers only, the number list (1 item). A bound is the number's token
/// itself.
class range_clause {
public:
  explicit range_clause(const syntax::tree_array& part) : part_(part) {
    VORLANE_INVARIANT(part.empty() || part.size() == 1 || part.size() == 3);
  }
  /// Whether no range is written.
  bool empty() const { return part_.empty(); }
  /// Whether the range is given by its bounds (rather than a list).
  bool has_bounds() const {
    const syntax::token* dots = part_.size() == 3 ? syntax::get_token(part_[1]) : nullptr;
    return dots != nullptr && dots->value_ == "..";
  }
  /// The lower bound's token; needs has_bounds().
  const syntax::token& lower() const {
    VORLANE_INVARIANT(part_.size() == 3);
    return required_token(part_[0]);
  }
  /// The ".." token; needs has_bounds().
  const syntax::token& dots() const {
    VORLANE_INVARIANT(part_.size() == 3);
    return required_token(part_[1]);
  }
  /// The upper bound's token; needs has_bounds().
  const syntax::token& upper() const {
    VORLANE_INVARIANT(part_.size() == 3);
    return required_token(part_[2]);
  }
  /// The right-nested number list (list_form::separated) of the list form;
  /// each item is a number's token.
  const syntax::tree_array& numbers() const {
    VORLANE_INVARIANT(part_.size() == 1);
    return array_of(part_[0]);
  }

private:
  const syntax::tree_array& part_;
};

/// The enumeration part of an ENUM definition: 0 "[", 1 enumerator list,
/// 2 "]".
class enumeration_clause {
public:
  explicit enumeration_clause(const syntax::tree_array& part) : part_(part) {
    VORLANE_INVARIANT(part.size() == 3);
  }
  /// The "[" token (null if item 0 is not a token).
  const syntax::token* open() const { return syntax::get_token(part_[0]); }
  /// The right-nested enumerator list (list_form::separated); each item
  /// holds an enumerator_clause.
  const syntax::tree_array& enumerators() const { return array_of(part_[1]); }

private:
  const syntax::tree_array& part_;
};

/// An enumerator: 0 name, 1 nested definitions part, 2 description (3
/// items); or 0 name, 1 description (2 items, at the end of input only).
class enumerator_clause {
public:
  explicit enumerator_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() >= 2);
  }
  /// The enumerator's name token (null if item 0 is not a token).
  const syntax::token* name() const { return syntax::get_token(clause_[0]); }
  /// The nested definitions part (a nested_definitions_clause); null for
  /// the 2-item form.
  const syntax::tree_array* nested() const { return clause_.size() >= 3 ? &array_of(clause_[1]) : nullptr; }
  /// The description part.
  const syntax::value& description() const { return clause_.back(); }

private:
  const syntax::tree_array& clause_;
};

/// The nested definitions of an enumerator or a BOOLEAN branch: the
/// definition list of its "{" ... "}" group itself (the braces are not
/// held), empty when no group or an empty one is written.
class nested_definitions_clause {
public:
  explicit nested_definitions_clause(const syntax::tree_array& part) : part_(part) {}
  /// Whether a group with definitions is written.
  bool has_definitions() const { return !part_.empty(); }
  /// The right-nested definition list (list_form::plain), as in a spec.
  const syntax::tree_array& definitions() const { return part_; }

private:
  const syntax::tree_array& part_;
};

/// The branches of a BOOLEAN definition: empty, or 0 "[", 1 "TRUE", 2 its
/// nested definitions, 3 its description, 4 ",", 5 "FALSE", 6 its nested
/// definitions, 7 its description, 8 "]".
class bool_values_clause {
public:
  /// One branch of the definition.
  struct branch {
    const syntax::value& keyword;      ///< the "TRUE" or "FALSE" token
    const syntax::value& definitions;  ///< the nested definitions part (a nested_definitions_clause)
    const syntax::value& description;  ///< the branch's description part
  };

  explicit bool_values_clause(const syntax::tree_array& part) : part_(part) {
    VORLANE_INVARIANT(part.empty() || part.size() == 9);
  }
  /// Whether no branches are written.
  bool empty() const { return part_.empty(); }
  /// The TRUE branch; needs !empty().
  branch true_branch() const {
    VORLANE_INVARIANT(part_.size() == 9);
    return {part_[1], part_[2], part_[3]};
  }
  /// The FALSE branch; needs !empty().
  branch false_branch() const {
    VORLANE_INVARIANT(part_.size() == 9);
    return {part_[5], part_[6], part_[7]};
  }

private:
  const syntax::tree_array& part_;
};

/// A reference definition: 0 reference-type keyword, 1 the name token,
/// 2 `[]` part, 3 description (the ";" is not held).
class ref_def_clause {
public:
  explicit ref_def_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() == 4);
  }
  /// The reference-type keyword token.
  const syntax::token& keyword() const { return required_token(clause_); }
  /// The name token.
  const syntax::token& name() const { return required_token(clause_[1]); }
  /// The `[]` part (empty when absent).
  const syntax::value& multiple() const { return clause_[2]; }
  /// The description part.
  const syntax::value& description() const { return clause_[3]; }

private:
  const syntax::tree_array& clause_;
};

/// An object definition: 0 object name, 1 "{", 2 parameter list, 3 "}",
/// 4 description, 5 ";" (6 items); or 0 object name, 1 description, 2 ";"
/// (3 items, no body). The object name is 0 object-type keyword, 1 name.
class object_definition_clause {
public:
  explicit object_definition_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() == 6 || clause.size() == 3);
    VORLANE_INVARIANT(array_of(clause[0]).size() == 2);
  }
  /// The value holding the object name (type keyword and name), which the
  /// object builders are asked with.
  const syntax::value& object_name() const { return clause_[0]; }
  /// The object-type keyword token.
  const syntax::token& type() const { return required_token(array_of(clause_[0])); }
  /// The object's name token.
  const syntax::token& name() const { return required_token(array_of(clause_[0])[1]); }
  /// Whether a body in braces is written.
  bool has_body() const { return clause_.size() == 6; }
  /// The right-nested parameter list (list_form::parameters); empty without
  /// a body.
  const syntax::tree_array& parameters() const {
    static const syntax::tree_array none;
    return has_body() ? array_of(clause_[2]) : none;
  }
  /// The description part.
  const syntax::value& description() const { return clause_[has_body() ? 4 : 1]; }

private:
  const syntax::tree_array& clause_;
};

/// A parameter: 0 name part, 1 value part, 2 description ("=" and ";" are
/// not held; in a parameter list the rest of the list follows). The name
/// part is the name token; the value part is the value token itself, or
/// for a NAME or boolean with nested parameters an attribute_value_clause.
class parameter_clause {
public:
  explicit parameter_clause(const syntax::tree_array& clause) : clause_(clause) {
    VORLANE_INVARIANT(clause.size() >= 3);
  }
  /// The name token.
  const syntax::token* name() const { return value_token(clause_[0]); }
  /// The value holding the value part: the value token, or the clause of
  /// a value with nested parameters (see value_part_clause).
  const syntax::value& value_part() const { return clause_[1]; }
  /// The value token (null if there is none).
  const syntax::token* value() const { return value_token(clause_[1]); }
  /// Whether the value is a number (decimal or hexadecimal).
  bool holds_number() const {
    const syntax::token* t = value();
    return t != nullptr && (t->kind == oil_syntax::dec_number || t->kind == oil_syntax::hex_number);
  }
  /// The description part.
  const syntax::value& description() const { return clause_[2]; }

private:
  const syntax::tree_array& clause_;
};

/// The value part of a NAME or boolean parameter value as a clause
/// (value_part_clause): 0 the value token (1 item); or 0 the value token,
/// 1 "{", 2 the nested parameter list, 3 "}" (4 items).
class attribute_value_clause {
public:
  explicit attribute_value_clause(const syntax::tree_array& part) : part_(part) {
    VORLANE_INVARIANT(part.size() == 1 || part.size() == 4);
  }
  /// The value token (null if item 0 is not a token).
  const syntax::token* value() const { return syntax::get_token(part_[0]); }
  /// Whether a nested group "{" ... "}" follows the value.
  bool has_nested() const { return part_.size() == 4; }
  /// The "{" token of the nested group (null without one).
  const syntax::token* open() const { return has_nested() ? syntax::get_token(part_[1]) : nullptr; }
  /// The right-nested nested parameter list (list_form::parameters); empty
  /// without a nested group.
  const syntax::tree_array& parameters() const {
    static const syntax::tree_array none;
    return has_nested() ? array_of(part_[2]) : none;
  }

private:
  const syntax::tree_array& part_;
};

/// The value part of a parameter as the clause that the builders of its
/// nested parameters are attached with: the part itself when it is a
/// clause, or a clause of the value token alone (held here) when the part
/// is the token.
class value_part_clause {
public:
  explicit value_part_clause(const syntax::value& part) : part_(part) {
    if (syntax::get_token(part) != nullptr) {
      one_.adopt(&item_, 1);
      one_.push_back(part);
      part_ = syntax::value::refer(one_);
    }
  }
  value_part_clause(const value_part_clause&) = delete;
  value_part_clause& operator=(const value_part_clause&) = delete;
  /// The value holding the clause.
  const syntax::value& value() const { return part_; }

private:
  syntax::value item_;      ///< room for the token's value
  syntax::tree_array one_;  ///< the clause of the token alone
  syntax::value part_;      ///< the part, or a value referring to one_
};

}  // namespace osek
}  // namespace vorlane

#endif
