// The OIL grammar tables. Every table row is a pattern; a rule with several
// rows is a pattern list tried in order (first match wins). An element with
// the commit mark makes every later mismatch of its pattern a syntax error.
// The comment above each table gives its clause sizes.
//
// The list rules are right-recursive in the tables; they are run by the
// iterative list matcher, which builds the same chain of clauses without one
// stack level per item (the tables stay the reference and tests compare both).
#include "vorlane/osek/oil_grammar.hpp"

#include <cstdint>
#include <new>

#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/syntax_list.hpp"

namespace vorlane {
namespace osek {
namespace oil_grammar {

namespace {

using syntax::pattern;
using syntax::pattern_element;
using namespace oil_syntax;

constexpr bool commit = true;

/// A terminal element: a token kind, optionally with the required text.
constexpr pattern_element t(int kind, const char* text = nullptr, bool mark = false) {
  return pattern_element{kind, text, nullptr, mark, false};
}
/// A terminal element whose token the clause holds as the shared token of
/// its kind and text (no location): punctuation and keywords whose place no
/// builder reads.
constexpr pattern_element ts(int kind, const char* text = nullptr, bool mark = false) {
  return pattern_element{kind, text, nullptr, mark, true};
}
/// A terminal element that carries the commit mark.
constexpr pattern_element tc(int kind, const char* text = nullptr) { return t(kind, text, commit); }
/// A shared-token element (ts) that carries the commit mark.
constexpr pattern_element tsc(int kind, const char* text = nullptr) { return ts(kind, text, commit); }
/// A terminal element that the clause does not hold at all: punctuation
/// that no builder reads.
constexpr pattern_element td(int kind, bool mark = false) {
  return pattern_element{kind, nullptr, nullptr, mark, false, true};
}
/// A rule element.
constexpr pattern_element r(syntax::rule_function rule, bool mark = false) {
  return pattern_element{-1, nullptr, rule, mark, false};
}
/// The end of a pattern.
constexpr pattern_element end = {0, nullptr, nullptr, false, false};
/// `e`, handing the clause gathered so far to the receiver as `part` once it has matched.
constexpr pattern_element handing(pattern_element e, part p) {
  e.part = p;
  return e;
}
/// The "}" that ends a value's nested parameters, where the tables expect it.
constexpr pattern_element closing_brace = ts(right_brace);

bool recursive_lists = false;
bool quick_definitions = true;

// file: oil_version implementation_definition application_definition (3), committed at once
const pattern_element file_p[] = {handing(r(rule_oil_version, commit), part_version), r(rule_implementation_definition),
                                  r(rule_application_definition), end};

// oil_version: OIL_VERSION = "..." description ; (5)
const pattern_element oil_version_p[] = {tc(oil_version_keyword), ts(assign), t(string_literal),
                                         r(rule_description), ts(semicolon), end};

// description: : "..." | (empty), held as the string token itself (or the
// empty clause)
const pattern_element description_p1[] = {ts(colon), tc(string_literal), end};
const pattern_element empty_p[] = {end};
const pattern description_l[] = {description_p1, empty_p, nullptr};

// implementation_definition (7)
const pattern_element implementation_definition_p[] = {
    tc(section_keyword, "IMPLEMENTATION"), t(name), handing(ts(left_brace), part_implementation_open),
    r(rule_implementation_spec_list), ts(right_brace), r(rule_description),
    handing(ts(semicolon), part_implementation_close), end};

// implementation_spec_list: spec list (2) | spec (1) | (empty)
const pattern_element implementation_spec_list_p1[] = {r(rule_implementation_spec),
                                                       r(rule_implementation_spec_list), end};
const pattern_element implementation_spec_list_p2[] = {r(rule_implementation_spec), end};
const pattern implementation_spec_list_l[] = {implementation_spec_list_p1, implementation_spec_list_p2,
                                              empty_p, nullptr};

// implementation_spec: TYPE { list } description ; (6), committed at the brace
const pattern_element implementation_spec_p[] = {t(object_type), tsc(left_brace), r(rule_implementation_list),
                                                 ts(right_brace), r(rule_description), ts(semicolon), end};

// implementation_list: def list (2) | def (1) | (empty)
const pattern_element implementation_list_p1[] = {r(rule_implementation_def), r(rule_implementation_list), end};
const pattern_element implementation_list_p2[] = {r(rule_implementation_def), end};
const pattern implementation_list_l[] = {implementation_list_p1, implementation_list_p2, empty_p, nullptr};

// implementation_def: impl_attr_def | impl_ref_def, held as that clause
// itself (rule_implementation_def)

// impl_attr_def: committed at the second element; integers, FLOAT, ENUM and
// BOOLEAN have 7 values, STRING, DATATYPE and SYMBOLNAME 6 (the ";" is not held).
#define VORLANE_INTEGER_ATTR_DEF(type)                                                               \
  {t(attribute_type, type), r(rule_auto_specifier, commit), r(rule_number_range), r(rule_attribute_name), \
   r(rule_multiple_specifier), r(rule_default_number), r(rule_description), td(semicolon), end}
#define VORLANE_STRING_ATTR_DEF(type)                                                             \
  {t(attribute_type, type), r(rule_auto_specifier, commit), r(rule_attribute_name),                \
   r(rule_multiple_specifier), r(rule_default_string), r(rule_description), td(semicolon), end}
const pattern_element impl_attr_def_uint32[] = VORLANE_INTEGER_ATTR_DEF("UINT32");
const pattern_element impl_attr_def_int32[] = VORLANE_INTEGER_ATTR_DEF("INT32");
const pattern_element impl_attr_def_uint64[] = VORLANE_INTEGER_ATTR_DEF("UINT64");
const pattern_element impl_attr_def_int64[] = VORLANE_INTEGER_ATTR_DEF("INT64");
const pattern_element impl_attr_def_float[] = {
    t(attribute_type, "FLOAT"), r(rule_auto_specifier, commit), r(rule_float_range), r(rule_attribute_name),
    r(rule_multiple_specifier), r(rule_default_float), r(rule_description), td(semicolon), end};
const pattern_element impl_attr_def_enum[] = {
    t(attribute_type, "ENUM"), r(rule_auto_specifier, commit), r(rule_enumeration), r(rule_attribute_name),
    r(rule_multiple_specifier), r(rule_default_name), r(rule_description), td(semicolon), end};
const pattern_element impl_attr_def_string[] = VORLANE_STRING_ATTR_DEF("STRING");
const pattern_element impl_attr_def_boolean[] = {
    t(attribute_type, "BOOLEAN"), r(rule_auto_specifier, commit), r(rule_bool_values), r(rule_attribute_name),
    r(rule_multiple_specifier), r(rule_default_bool), r(rule_description), td(semicolon), end};
const pattern_element impl_attr_def_datatype[] = VORLANE_STRING_ATTR_DEF("DATATYPE");
const pattern_element impl_attr_def_symbolname[] = VORLANE_STRING_ATTR_DEF("SYMBOLNAME");
#undef VORLANE_INTEGER_ATTR_DEF
#undef VORLANE_STRING_ATTR_DEF
const pattern impl_attr_def_l[] = {impl_attr_def_uint32, impl_attr_def_int32,   impl_attr_def_uint64,
                                   impl_attr_def_int64,  impl_attr_def_float,   impl_attr_def_enum,
                                   impl_attr_def_string, impl_attr_def_boolean, impl_attr_def_datatype,
                                   impl_attr_def_symbolname, nullptr};

// auto_specifier: WITH_AUTO (1) | (empty)
const pattern_element auto_specifier_p1[] = {ts(name, "WITH_AUTO"), end};
const pattern auto_specifier_l[] = {auto_specifier_p1, empty_p, nullptr};

// number_range: [ n .. n ] (3, committed at the second number) | [ list ] (1, committed at "]") | (empty);
// a number is its token itself; the brackets are not held
const pattern_element number_range_p1[] = {td(left_bracket), r(rule_number), t(range_dots),
                                           r(rule_number, commit), td(right_bracket), end};
const pattern_element number_range_p2[] = {td(left_bracket), r(rule_number_list), td(right_bracket, commit), end};
const pattern number_range_l[] = {number_range_p1, number_range_p2, empty_p, nullptr};

// number_list: number , list (2, committed at the rest; the comma is not held) | number (1)
const pattern_element number_list_p1[] = {r(rule_number), td(comma), r(rule_number_list, commit), end};
const pattern_element number_list_p2[] = {r(rule_number), end};
const pattern number_list_l[] = {number_list_p1, number_list_p2, nullptr};

// number: decimal | hexadecimal, held as the token itself (rule_number)

// float_range: [ f .. f ] (3, committed at the first float; the brackets are not held) | (empty)
const pattern_element float_range_p1[] = {td(left_bracket), tc(float_number), ts(range_dots), t(float_number),
                                          td(right_bracket), end};
const pattern float_range_l[] = {float_range_p1, empty_p, nullptr};

// enumeration: [ enumerator_list ] (3), committed at once
const pattern_element enumeration_p[] = {tsc(left_bracket), r(rule_enumerator_list), ts(right_bracket), end};

// enumerator_list: enumerator , list (2; the comma is not held) | enumerator (1)
const pattern_element enumerator_list_p1[] = {r(rule_enumerator), td(comma), r(rule_enumerator_list), end};
const pattern_element enumerator_list_p2[] = {r(rule_enumerator), end};
const pattern enumerator_list_l[] = {enumerator_list_p1, enumerator_list_p2, nullptr};

// enumerator: NAME impl_parameter_list description (3, committed at the description) | NAME description (2)
const pattern_element enumerator_p1[] = {t(name), r(rule_impl_parameter_list), r(rule_description, commit), end};
const pattern_element enumerator_p2[] = {t(name), r(rule_description), end};
const pattern enumerator_l[] = {enumerator_p1, enumerator_p2, nullptr};

// impl_parameter_list: { impl_def_list } | (empty): the braces are not held,
// and the list is held itself (rule_impl_parameter_list)
const pattern_element impl_parameter_list_p1[] = {td(left_brace), r(rule_impl_def_list), td(right_brace), end};
const pattern impl_parameter_list_l[] = {impl_parameter_list_p1, empty_p, nullptr};

// impl_def_list: def list (2) | def (1) | (empty)
const pattern_element impl_def_list_p1[] = {r(rule_implementation_def), r(rule_impl_def_list), end};
const pattern_element impl_def_list_p2[] = {r(rule_implementation_def), end};
const pattern impl_def_list_l[] = {impl_def_list_p1, impl_def_list_p2, empty_p, nullptr};

// bool_values: [ TRUE params description , FALSE params description ] (9, committed at TRUE) | (empty)
const pattern_element bool_values_p1[] = {
    ts(left_bracket), tc(boolean, "TRUE"), r(rule_impl_parameter_list), r(rule_description), ts(comma),
    t(boolean, "FALSE"), r(rule_impl_parameter_list), r(rule_description), ts(right_bracket), end};
const pattern bool_values_l[] = {bool_values_p1, empty_p, nullptr};

// attribute_name: NAME | TYPE, held as the token itself (rule_attribute_name)

// multiple_specifier: [ ] (2, committed at "]") | (empty)
const pattern_element multiple_specifier_p1[] = {ts(left_bracket), tsc(right_bracket), end};
const pattern multiple_specifier_l[] = {multiple_specifier_p1, empty_p, nullptr};

// The defaults: = value | = NO_DEFAULT | = AUTO | (empty), held as the
// value's token itself (or the empty clause)
const pattern_element default_no_default_p[] = {ts(assign), ts(name, "NO_DEFAULT"), end};
const pattern_element default_auto_p[] = {ts(assign), t(name, "AUTO"), end};
const pattern_element default_number_p1[] = {ts(assign), r(rule_number), end};
const pattern default_number_l[] = {default_number_p1, default_no_default_p, default_auto_p, empty_p, nullptr};
const pattern_element default_float_p1[] = {ts(assign), t(float_number), end};
const pattern_element default_float_p2[] = {ts(assign), t(dec_number), end};
const pattern default_float_l[] = {default_float_p1, default_float_p2, default_no_default_p, default_auto_p,
                                   empty_p, nullptr};
const pattern_element default_name_p1[] = {ts(assign), t(name), end};
const pattern default_name_l[] = {default_name_p1, default_no_default_p, default_auto_p, empty_p, nullptr};
const pattern_element default_string_p1[] = {ts(assign), t(string_literal), end};
const pattern default_string_l[] = {default_string_p1, default_no_default_p, default_auto_p, empty_p, nullptr};
const pattern_element default_bool_p1[] = {ts(assign), t(boolean), end};
const pattern default_bool_l[] = {default_bool_p1, default_no_default_p, default_auto_p, empty_p, nullptr};

// impl_ref_def: REFTYPE reference_name multiple_specifier description ; (4, committed at the name; the
// ";" is not held);
// reference_name: NAME | TYPE, held as the token itself
const pattern_element impl_ref_def_p[] = {t(reference_type), r(rule_reference_name, commit),
                                          r(rule_multiple_specifier), r(rule_description), td(semicolon), end};

// application_definition: CPU NAME { list } description ; (7), committed at once
const pattern_element application_definition_p[] = {
    tc(section_keyword, "CPU"), t(name), handing(ts(left_brace), part_cpu_open), r(rule_object_definition_list),
    ts(right_brace), r(rule_description), handing(ts(semicolon), part_cpu_close), end};

// object_definition_list: object list (2) | object (1) | (empty)
const pattern_element object_definition_list_p1[] = {r(rule_object_definition), r(rule_object_definition_list),
                                                     end};
const pattern_element object_definition_list_p2[] = {r(rule_object_definition), end};
const pattern object_definition_list_l[] = {object_definition_list_p1, object_definition_list_p2, empty_p,
                                            nullptr};

// object_definition: name { params } description ; (6, committed at the parameters)
//                  | name description ; (3, committed at ";")
const pattern_element object_definition_p1[] = {r(rule_object_name), ts(left_brace), r(rule_parameter_list, commit),
                                                ts(right_brace), r(rule_description), ts(semicolon), end};
const pattern_element object_definition_p2[] = {r(rule_object_name), r(rule_description), tsc(semicolon), end};
const pattern object_definition_l[] = {object_definition_p1, object_definition_p2, nullptr};

// object_name: TYPE NAME (2, committed at the name)
const pattern_element object_name_p[] = {t(object_type), tc(name), end};

// parameter: NAME = attribute_value description ; (3), committed at once; the
// name part is the token of attribute_name, "=" and ";" are not held
const pattern_element parameter_p[] = {r(rule_attribute_name, commit), td(assign), r(rule_attribute_value),
                                       r(rule_description), td(semicolon), end};

/// The parameter `NAME = value ;` with a value of one token, matched
/// without the tables: its name and value tokens (the list holds them as a
/// pair), or false (nothing changed) for any other form. The tables would
/// nest three rule levels deep here, so it is taken only with room for them.
bool parameter_pair(token_iterator& f, token_end l, const syntax::token*& name_token,
                    const syntax::token*& value_token) {
  if (!l.has(f, 4) || !syntax::nesting_room(l, 3)) return false;
  if ((f[0].kind != name && f[0].kind != object_type) || f[1].kind != assign || f[3].kind != semicolon) return false;
  switch (f[2].kind) {
    case name:
    case boolean:
    case dec_number:
    case hex_number:
    case float_number:
    case string_literal: break;
    default: return false;
  }
  name_token = &f[0];
  value_token = &f[2];
  f += 4;
  return true;
}

/// The keywords of the attribute types whose definitions quick_attr_def
/// reads: the integers (with a range part) and the string-like types.
struct quick_types {
  std::uint32_t integer[4];  ///< UINT32, INT32, UINT64, INT64
  std::uint32_t text[3];     ///< STRING, DATATYPE, SYMBOLNAME
  std::uint32_t with_auto, no_default, auto_word;
  quick_types()
      : integer{syntax::token_text("UINT32").id(), syntax::token_text("INT32").id(), syntax::token_text("UINT64").id(),
                syntax::token_text("INT64").id()},
        text{syntax::token_text("STRING").id(), syntax::token_text("DATATYPE").id(),
             syntax::token_text("SYMBOLNAME").id()},
        with_auto(syntax::token_text("WITH_AUTO").id()),
        no_default(syntax::token_text("NO_DEFAULT").id()),
        auto_word(syntax::token_text("AUTO").id()) {}
};

/// The definition of an integer or string-like attribute in its common
/// forms (`UINT32 WITH_AUTO [0..7] NAME[] = 3 : "d";`, every part but the
/// type and the name optional, a range of two numbers only), matched
/// without the tables: the clause the tables make of it (the same values,
/// token copies and shared tokens), or false (nothing changed) for any
/// other form. The tables would nest four rule levels deep here, so it is
/// taken only with room for them.
bool quick_attr_def(token_iterator& f, token_end l, tree_array& c) {
  static const quick_types types;
  if (f == l || f->kind != attribute_type || !syntax::nesting_room(l, 4)) return false;
  const std::uint32_t type = f->value_.id();
  bool integer = false;
  for (std::uint32_t k : types.integer) integer = integer || k == type;
  bool text = false;
  for (std::uint32_t k : types.text) text = text || k == type;
  if (!integer && !text) return false;
  // The tokens read already are looked at without asking the input.
  std::size_t held = l.held(f);
  const auto at = [&](std::ptrdiff_t i) -> const syntax::token* {
    const auto n = static_cast<std::size_t>(i) + 1;
    if (n > held) {
      if (!l.has(f, n)) return nullptr;
      held = l.held(f);
    }
    return &f[i];
  };
  const auto is = [&](std::ptrdiff_t i, int kind) {
    const syntax::token* t = at(i);
    return t != nullptr && t->kind == kind;
  };
  const auto number = [&](std::ptrdiff_t i) { return is(i, dec_number) || is(i, hex_number); };
  std::ptrdiff_t i = 1;
  const bool automatic = is(i, name) && f[i].value_.id() == types.with_auto;
  const std::ptrdiff_t auto_at = i;
  if (automatic) ++i;
  std::ptrdiff_t range_at = -1;
  if (integer && is(i, left_bracket)) {
    if (!(number(i + 1) && is(i + 2, range_dots) && number(i + 3) && is(i + 4, right_bracket))) return false;
    range_at = i + 1;
    i += 5;
  }
  if (!(is(i, name) || is(i, object_type))) return false;
  const std::ptrdiff_t name_at = i++;
  std::ptrdiff_t multiple_at = -1;
  if (is(i, left_bracket)) {
    if (!is(i + 1, right_bracket)) return false;
    multiple_at = i;
    i += 2;
  }
  std::ptrdiff_t default_at = -1;
  bool default_shared = false;  // NO_DEFAULT: a copy of the shared token
  if (is(i, assign)) {
    const std::ptrdiff_t v = i + 1;
    if (is(v, name) && f[v].value_.id() == types.no_default)
      default_shared = true;
    else if (!(is(v, name) && f[v].value_.id() == types.auto_word) && !(integer ? number(v) : is(v, string_literal)))
      return false;
    default_at = v;
    i += 2;
  }
  std::ptrdiff_t description_at = -1;
  if (is(i, colon)) {
    if (!is(i + 1, string_literal)) return false;
    description_at = i + 1;
    i += 2;
  }
  if (!is(i, semicolon)) return false;
  tree_array clause;
  clause.reserve(integer ? 7 : 6);
  clause.push_back(syntax::value(f[0]));
  if (automatic) {
    tree_array part;
    part.reserve(1);
    part.push_back(syntax::value::refer(syntax::shared_token(f[auto_at])));
    clause.emplace_back(std::move(part));
  } else {
    clause.emplace_back(tree_array());
  }
  if (integer) {
    if (range_at >= 0) {
      tree_array part;
      part.reserve(3);
      part.push_back(syntax::value(f[range_at]));
      part.push_back(syntax::value(f[range_at + 1]));
      part.push_back(syntax::value(f[range_at + 2]));
      clause.emplace_back(std::move(part));
    } else {
      clause.emplace_back(tree_array());
    }
  }
  clause.push_back(syntax::value(f[name_at]));
  if (multiple_at >= 0) {
    tree_array part;
    part.reserve(2);
    part.push_back(syntax::value::refer(syntax::shared_token(f[multiple_at])));
    part.push_back(syntax::value::refer(syntax::shared_token(f[multiple_at + 1])));
    clause.emplace_back(std::move(part));
  } else {
    clause.emplace_back(tree_array());
  }
  if (default_at < 0)
    clause.emplace_back(tree_array());
  else
    clause.push_back(syntax::value(default_shared ? syntax::shared_token(f[default_at]) : f[default_at]));
  if (description_at < 0)
    clause.emplace_back(tree_array());
  else
    clause.push_back(syntax::value(f[description_at]));
  c.emplace_back(std::move(clause));
  f += i + 1;
  return true;
}

/// An enumerator (`NAME`, `NAME { definitions }`, each with an optional
/// description) matched without the tables: the clause they make of it
/// (the name's copy, the nested list or an empty clause, the description's
/// string or an empty clause), or false (nothing changed) where the
/// tables would report or end the input. A nested list that stops before
/// its closing brace leaves the enumerator at the brace, as the tables do.
bool quick_enumerator(token_iterator& f, token_end l, tree_array& c) {
  if (f == l || f->kind != name || !syntax::nesting_room(l, 3)) return false;
  token_iterator after = f + 1;  // behind the nested part, if the list reaches its brace
  const bool nested = after != l && after->kind == left_brace;
  if (nested) {
    int depth = 0;
    for (token_iterator t = after; t != l; ++t) {
      if (t->kind == left_brace) ++depth;
      if (t->kind == right_brace && --depth == 0) {
        after = t + 1;
        break;
      }
    }
    if (depth != 0) return false;  // no closing brace: the tables report the end of input
  }
  // The description behind it: nothing, or ":" and a string; anything else
  // after ":", and the end of input, the tables report.
  if (after == l || (after->kind == colon && (!l.has(after, 2) || after[1].kind != string_literal))) return false;
  const syntax::tree_storage::mark start = syntax::tree_storage::place();
  tree_array clause;
  clause.reserve(3);
  clause.push_back(syntax::value(f[0]));
  token_iterator it = f + 1;
  if (nested) {
    token_iterator inner = it + 1;
    tree_array part;
    {
      // Inside the enumerator's pattern and the nested part's pattern.
      const syntax::nesting_levels levels(l, 2);
      rule_impl_def_list(inner, l, part);
    }
    if (inner != l && inner->kind == right_brace) {
      clause.push_back(part.front());
      it = inner + 1;
    } else {
      // The nested part does not match: no nested list, the description
      // read at the brace.
      part.clear();
      clause.clear();
      syntax::tree_storage::rewind(start);
      clause.reserve(3);
      clause.push_back(syntax::value(f[0]));
      clause.emplace_back(tree_array());
      clause.emplace_back(tree_array());
      c.emplace_back(std::move(clause));
      f = it;
      return true;
    }
  } else {
    clause.emplace_back(tree_array());
  }
  if (it != l && it->kind == colon) {
    clause.push_back(syntax::value(it[1]));
    it += 2;
  } else {
    clause.emplace_back(tree_array());
  }
  c.emplace_back(std::move(clause));
  f = it;
  return true;
}

/// The parameter `NAME = VALUE { parameters } ;` (VALUE a name or TRUE or
/// FALSE, with an optional description) matched without the tables: the
/// values the tables give its level (the name's copy, the value's clause
/// [value, "{", list, "}"], the description's string or an empty clause),
/// or false (nothing changed) for any other form. The nested list is read
/// inside the pattern levels it would nest in. A list that stops before its
/// closing brace is the syntax error the tables report there.
bool quick_value_parameter(token_iterator& f, token_end l, tree_array& level) {
  if (!l.has(f, 5) || !syntax::nesting_room(l, 4)) return false;
  if ((f[0].kind != name && f[0].kind != object_type) || f[1].kind != assign || f[3].kind != left_brace) return false;
  if (f[2].kind != name && f[2].kind != boolean) return false;
  // The closing brace, then the description and the ";".
  token_iterator close = nullptr;
  int depth = 0;
  for (token_iterator t = f + 3; t != l; ++t) {
    if (t->kind == left_brace) ++depth;
    if (t->kind == right_brace && --depth == 0) {
      close = t;
      break;
    }
  }
  if (close == nullptr) return false;
  token_iterator end = close + 1;
  const bool described = end != l && end->kind == colon;
  if (described) {
    if (!l.has(end, 2) || end[1].kind != string_literal) return false;
    end += 2;
  }
  if (end == l || end->kind != semicolon) return false;
  tree_array value;
  value.reserve(4);
  value.push_back(syntax::value(f[2]));
  value.push_back(syntax::value::refer(syntax::shared_token(f[3])));
  token_iterator inner = f + 4;
  {
    // Inside the parameter's pattern and the value's pattern.
    const syntax::nesting_levels levels(l, 2);
    rule_parameter_list(inner, l, value);
  }
  if (inner->kind != right_brace) syntax::syntax_error_before(inner, l, &closing_brace);
  value.push_back(syntax::value::refer(syntax::shared_token(*inner)));
  level.reserve(4);
  level.push_back(syntax::value(f[0]));
  level.emplace_back(std::move(value));
  if (described)
    level.push_back(syntax::value(close[2]));
  else
    level.emplace_back(tree_array());
  f = end + 1;
  return true;
}

// parameter_list: the parameter's values and the list (4) | the parameter's values (3) | (empty):
// a level is the parameter clause with the rest behind it
const pattern_element parameter_list_p1[] = {r(rule_attribute_name, commit), td(assign), r(rule_attribute_value),
                                             r(rule_description), td(semicolon), r(rule_parameter_list), end};
const pattern parameter_list_l[] = {parameter_list_p1, parameter_p, empty_p, nullptr};

// attribute_value: NAME { params } (4) | NAME | BOOL { params } (4) | BOOL | number | float | string
//                | AUTO, the one-token forms held as the token itself
const pattern_element attribute_value_p1[] = {t(name), ts(left_brace), r(rule_parameter_list, commit),
                                              ts(right_brace), end};
const pattern_element attribute_value_p2[] = {t(name), end};
const pattern_element attribute_value_p3[] = {t(boolean), ts(left_brace), r(rule_parameter_list, commit),
                                              ts(right_brace), end};
const pattern_element attribute_value_p4[] = {t(boolean), end};
const pattern_element attribute_value_p5[] = {r(rule_number), end};
const pattern_element attribute_value_p6[] = {t(float_number), end};
const pattern_element attribute_value_p7[] = {t(string_literal), end};
const pattern_element attribute_value_p8[] = {t(name, "AUTO"), end};
const pattern attribute_value_l[] = {attribute_value_p1, attribute_value_p2, attribute_value_p3,
                                     attribute_value_p4, attribute_value_p5, attribute_value_p6,
                                     attribute_value_p7, attribute_value_p8, nullptr};

}  // namespace

void use_recursive_lists(bool on) { recursive_lists = on; }

void use_quick_definitions(bool on) { quick_definitions = on; }

using syntax::match;
using syntax::match_any;

bool rule_file(token_iterator& f, token_end l, tree_array& c) { return match(file_p, f, l, c); }
bool rule_oil_version(token_iterator& f, token_end l, tree_array& c) { return match(oil_version_p, f, l, c); }
bool rule_description(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_any_token(description_l, 2, 1, f, l, c);
}
bool rule_implementation_definition(token_iterator& f, token_end l, tree_array& c) {
  return match(implementation_definition_p, f, l, c);
}
bool rule_implementation_spec_list(token_iterator& f, token_end l, tree_array& c) {
  if (l.input().receiver() != nullptr) return syntax::match_items(rule_implementation_spec, part_spec, f, l, c);
  if (recursive_lists) return match_any(implementation_spec_list_l, f, l, c);
  return syntax::match_list(rule_implementation_spec, f, l, c);
}
bool rule_implementation_spec(token_iterator& f, token_end l, tree_array& c) {
  // The spec's tree lies in a section of its own, which the builder of the
  // implementation releases once the spec's model is built. The clause that
  // receives the spec belongs to the tree around it, so it takes the spec
  // only after the section is closed.
  tree_array spec;
  {
    syntax::tree_section section;
    if (!match(implementation_spec_p, f, l, spec)) return false;
    section.keep(spec.front());
  }
  c.push_back(spec.front());
  return true;
}
bool rule_implementation_list(token_iterator& f, token_end l, tree_array& c) {
  if (recursive_lists) return match_any(implementation_list_l, f, l, c);
  return syntax::match_list(rule_implementation_def, f, l, c);
}
bool rule_implementation_def(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_either(rule_impl_attr_def, rule_impl_ref_def, f, l, c);
}
bool rule_impl_attr_def(token_iterator& f, token_end l, tree_array& c) {
  if (!recursive_lists && quick_definitions && quick_attr_def(f, l, c)) return true;
  return match_any(impl_attr_def_l, f, l, c);
}
bool rule_auto_specifier(token_iterator& f, token_end l, tree_array& c) {
  return match_any(auto_specifier_l, f, l, c);
}
bool rule_number_range(token_iterator& f, token_end l, tree_array& c) {
  return match_any(number_range_l, f, l, c);
}
bool rule_number_list(token_iterator& f, token_end l, tree_array& c) {
  if (recursive_lists) return match_any(number_list_l, f, l, c);
  return syntax::match_separated_list(rule_number, comma, true, f, l, c);
}
bool rule_number(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_token(dec_number, hex_number, f, l, c);
}
bool rule_float_range(token_iterator& f, token_end l, tree_array& c) {
  return match_any(float_range_l, f, l, c);
}
bool rule_enumeration(token_iterator& f, token_end l, tree_array& c) { return match(enumeration_p, f, l, c); }
bool rule_enumerator_list(token_iterator& f, token_end l, tree_array& c) {
  if (recursive_lists) return match_any(enumerator_list_l, f, l, c);
  return syntax::match_separated_list(rule_enumerator, comma, false, f, l, c);
}
bool rule_enumerator(token_iterator& f, token_end l, tree_array& c) {
  if (!recursive_lists && quick_definitions && quick_enumerator(f, l, c)) return true;
  return match_any(enumerator_l, f, l, c);
}
bool rule_impl_parameter_list(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_any_single(impl_parameter_list_l, f, l, c);
}
bool rule_impl_def_list(token_iterator& f, token_end l, tree_array& c) {
  if (recursive_lists) return match_any(impl_def_list_l, f, l, c);
  return syntax::match_list(rule_implementation_def, f, l, c);
}
bool rule_bool_values(token_iterator& f, token_end l, tree_array& c) { return match_any(bool_values_l, f, l, c); }
bool rule_attribute_name(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_token(name, object_type, f, l, c);
}
bool rule_multiple_specifier(token_iterator& f, token_end l, tree_array& c) {
  return match_any(multiple_specifier_l, f, l, c);
}
bool rule_default_number(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_any_token(default_number_l, 2, 1, f, l, c);
}
bool rule_default_float(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_any_token(default_float_l, 2, 1, f, l, c);
}
bool rule_default_name(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_any_token(default_name_l, 2, 1, f, l, c);
}
bool rule_default_string(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_any_token(default_string_l, 2, 1, f, l, c);
}
bool rule_default_bool(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_any_token(default_bool_l, 2, 1, f, l, c);
}
bool rule_impl_ref_def(token_iterator& f, token_end l, tree_array& c) { return match(impl_ref_def_p, f, l, c); }
bool rule_reference_name(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_token(name, object_type, f, l, c);
}
bool rule_application_definition(token_iterator& f, token_end l, tree_array& c) {
  return match(application_definition_p, f, l, c);
}
bool rule_object_definition_list(token_iterator& f, token_end l, tree_array& c) {
  if (l.input().receiver() != nullptr) return syntax::match_items(rule_object_definition, part_object, f, l, c);
  if (recursive_lists) return match_any(object_definition_list_l, f, l, c);
  return syntax::match_list(rule_object_definition, f, l, c);
}
bool rule_object_definition(token_iterator& f, token_end l, tree_array& c) {
  // With "{" behind the object name only the first alternative can match,
  // and once its parameter list is committed it fails only with a syntax
  // error: the object list will not come back to the object's start, so
  // the tokens of a long object can be given up as it is matched.
  if (l.has(f, 3) && f[0].kind == object_type && f[1].kind == name && f[2].kind == left_brace) {
    syntax::item_cannot_fail(l);
    return match(object_definition_p1, f, l, c);
  }
  return match_any(object_definition_l, f, l, c);
}
bool rule_object_name(token_iterator& f, token_end l, tree_array& c) { return match(object_name_p, f, l, c); }
bool rule_parameter_list(token_iterator& f, token_end l, tree_array& c) {
  if (recursive_lists) return match_any(parameter_list_l, f, l, c);
  return syntax::match_flat_list(parameter_p, f, l, c, parameter_pair,
                                 quick_definitions ? quick_value_parameter : nullptr);
}
bool rule_parameter(token_iterator& f, token_end l, tree_array& c) { return match(parameter_p, f, l, c); }
bool rule_attribute_value(token_iterator& f, token_end l, tree_array& c) {
  return syntax::match_any_token(attribute_value_l, 1, 0, f, l, c);
}

}  // namespace oil_grammar
}  // namespace osek
}  // namespace vorlane
