// Explaining dravel's model errors.
#include "commands/dravel_check/explain.hpp"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "commands/dravel_check/suggestions.hpp"
#include "vorlane/osek/oil_boolean.hpp"
#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_enum.hpp"
#include "vorlane/osek/oil_float.hpp"
#include "vorlane/osek/oil_integer.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::check {

namespace {

using osek::oil_implementation;

/// Whether `t` is the token a diagnostic at `where` names with `text`.
bool is_at(const syntax::token* t, const source_place& where, const std::string& text) {
  // File, line and text are compared but not the column, so of two equal names on one line the
  // callers stop at the first one the walk meets. The test for null lets them pass on a missing
  // name or value as it is.
  return t != nullptr && t->location.line_ == where.line_ && t->location.file_.str() == where.file_ &&
         t->value_ == text;
}

/// `d` as the definition class D of the value type `keyword`, or null: the
/// type keyword names the definition's class.
template <class D>
const D* definition_as(const oil_implementation::def* d, const char* keyword) {
  // The static_cast checks nothing at run time; the comparison with the keyword is what makes it
  // valid, so D and `keyword` must belong together at every call. A null `d` gives null, which
  // lets lookups be chained without a test after each.
  return d != nullptr && d->type_name() == keyword ? static_cast<const D*>(d) : nullptr;
}

/// The type keyword of the integer definitions of T.
template <class T>
const char* integer_keyword() {
  if constexpr (std::is_same_v<T, std::int32_t>) return "INT32";
  if constexpr (std::is_same_v<T, std::uint32_t>) return "UINT32";
  if constexpr (std::is_same_v<T, std::int64_t>) return "INT64";
  // Reached by every T not named above, so a further integer type needs its own line or its
  // definitions are looked for under UINT64.
  return "UINT64";
}

/// The spec of an object type, by its keyword.
const oil_implementation::spec* spec_of_type(const osek::oil_data& data, const std::string& type) {
  // This shared_ptr holds the implementation only during the search. The raw pointer handed back
  // is good only as long as the model itself still owns the implementation.
  const std::shared_ptr<osek::oil_implementation> implementation = data.implementation();
  if (!implementation) return nullptr;
  for (const auto& child : implementation->children()) {
    const auto* s = osek::element_cast<const oil_implementation::spec>(child.get());
    if (s != nullptr && s->name() == type) return s;
  }
  return nullptr;
}

/// The definition named `name` in `spec`.
const oil_implementation::def* definition_in(const oil_implementation::spec* spec, const std::string& name) {
  // An unknown type or nested value arrives here as a null spec and becomes a null definition, so
  // a walk can go on below an unknown name with null specs all the way down.
  if (spec == nullptr) return nullptr;
  for (const auto& child : spec->children()) {
    const auto* d = osek::element_cast<const oil_implementation::def>(child.get());
    if (d != nullptr && d->name() == name) return d;
  }
  return nullptr;
}

/// The names of the definitions of `spec`.
std::vector<std::string> definition_names(const oil_implementation::spec* spec) {
  std::vector<std::string> names;
  // Without a spec the list is empty, and closest_name is then given no candidates.
  if (spec == nullptr) return names;
  for (const auto& child : spec->children()) names.push_back(child->name());
  return names;
}

/// The spec of the nested parameters of a value `value` of definition `d`:
/// the enumerator's, or the BOOLEAN branch's.
const oil_implementation::spec* nested_spec(const oil_implementation::def* d, const std::string& value) {
  if (const auto* e = definition_as<osek::oil_enum::def>(d, "ENUM")) return e->find_enumerator(value);
  if (const auto* b = definition_as<osek::oil_boolean::def>(d, "BOOLEAN")) {
    // The words are compared exactly, in capitals; any other value ends in null, as does a
    // definition that is neither ENUM nor BOOLEAN. The definition keeps ownership of the spec
    // returned.
    if (value == "TRUE") return b->true_spec().get();
    if (value == "FALSE") return b->false_spec().get();
  }
  return nullptr;
}

/// One parameter clause as the walk meets it, with the spec that defines
/// its name (null when unknown).
struct parameter_visit {
  const syntax::token* name;
  const syntax::token* value;
  const oil_implementation::spec* spec;
  const syntax::token* object = nullptr;  ///< the name of the object it belongs to
};

/// Calls `f` with every parameter of a parameter list and, depth first,
/// with the nested parameters of its value; true as soon as `f` is.
bool walk_parameters(const syntax::tree_array& list, const oil_implementation::spec* spec,
                     const std::function<bool(const parameter_visit&)>& f, const syntax::token* object = nullptr) {
  bool found = false;
  osek::for_each_item(list, osek::list_form::parameters, [&](const syntax::value& item) {
    // The callback has no way to end for_each_item, so once `found` is set the remaining items are
    // passed over one by one.
    if (found) return;
    const osek::parameter_clause parameter(osek::array_of(item));
    const syntax::token* value = parameter.value();
    // `f` sees a parameter before the ones nested in it, and before the null tests below, so it
    // must itself expect a null name, value or spec.
    if (f(parameter_visit{parameter.name(), value, spec, object})) {
      found = true;
      return;
    }
    const syntax::tree_array* part = parameter.value_part().get_tree_array();
    // Going deeper takes all three: the value part to hold the nested list, the name to find the
    // definition, and the value to choose that definition's nested spec.
    if (part == nullptr || value == nullptr || parameter.name() == nullptr) return;
    const osek::attribute_value_clause nested(*part);
    if (!nested.has_nested()) return;
    // For `A = X { B = 1; }`, A is looked up in `spec`, X selects the nested spec, and B is
    // visited with that one. If A or X is unknown, `inner` is null and B is visited all the same.
    // `object` stays the enclosing object at every depth.
    const oil_implementation::spec* inner =
        nested_spec(definition_in(spec, parameter.name()->value_.str()), value->value_.str());
    found = walk_parameters(nested.parameters(), inner, f, object);
  });
  return found;
}

/// Calls `f` with every parameter of every object of the CPU section.
bool walk_objects(const syntax::tree_array& file, const osek::oil_data& data,
                  const std::function<bool(const parameter_visit&)>& f) {
  // The CPU section is the third part, at index 2, and section_clause is put only over an array of
  // seven elements. A tree of any other shape is not walked at all; the methods of tree_places
  // make the same two tests.
  if (file.size() != 3) return false;
  const syntax::tree_array* cpu = file[2].get_tree_array();
  if (cpu == nullptr || cpu->size() != 7) return false;
  bool found = false;
  osek::for_each_item(osek::section_clause(*cpu).list(), osek::list_form::plain, [&](const syntax::value& v) {
    if (found) return;
    const osek::object_definition_clause object(osek::array_of(v));
    // An object of unknown type is walked with a null spec. The address of its name token also
    // tells objects apart in explain_parameter_redefinition.
    found = walk_parameters(object.parameters(), spec_of_type(data, object.type().value_.str()), f, &object.name());
  });
  return found;
}

template <class T>
std::string number_text(T v) {
  std::ostringstream out;
  // Unary plus promotes a char-sized type to int, so that the stream would write digits and not a
  // character; the 32-bit and 64-bit types pass unchanged.
  out << +v;
  return out.str();
}

/// The allowed values of an integer definition of type T, into `d`; false
/// when `def` is not one.
template <class T>
bool describe_integer(const oil_implementation::def* def, check_diagnostic& d) {
  // A definition of another width or type gives null, which is how the caller finds the right T by
  // trying them in turn.
  const auto* i = definition_as<typename osek::oil_integer<T>::def>(def, integer_keyword<T>());
  if (i == nullptr) return false;
  const std::vector<T>& numbers = i->number_list();
  // The size test guards the two subscripts. A range flag with another count of numbers is written
  // as a list or, with no numbers, as the limits of T.
  if (i->is_range() && numbers.size() == 2) {
    d.message_ = format_message("%1%; `%2%' takes %3%..%4%", d.message_, def->name(), number_text(numbers[0]),
                                number_text(numbers[1]));
  } else if (!numbers.empty()) {
    std::string list;
    for (T n : numbers) list += (list.empty() ? "" : ", ") + number_text(n);
    d.message_ = format_message("%1%; `%2%' takes one of %3%", d.message_, def->name(), list);
  } else {
    // A definition without numbers is bounded by its type alone: for UINT32 the text says
    // 0..4294967295.
    d.message_ = format_message("%1%; `%2%' takes %3%..%4%", d.message_, def->name(),
                                number_text(std::numeric_limits<T>::min()), number_text(std::numeric_limits<T>::max()));
  }
  return true;
}

/// Adds the allowed values or range of `def` to an "out of range" error of
/// the value `value`, and the note at the definition.
void describe_allowed(const oil_implementation::def* def, const std::string& value, check_diagnostic& d) {
  if (def == nullptr) return;
  std::vector<std::string> names;
  if (const auto* e = definition_as<osek::oil_enum::def>(def, "ENUM")) {
    for (const auto& enumerator : e->enumerators()) names.push_back(enumerator.name());
  } else if (definition_as<osek::oil_boolean::def>(def, "BOOLEAN") != nullptr) {
    names = {"TRUE", "FALSE"};
  }
  // Names are there only for BOOLEAN and for an ENUM with enumerators. An ENUM without any falls
  // through the branches below, matches none and gets neither text nor note.
  if (!names.empty()) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    // The message so far goes in as an argument and the additions are chained with semicolons:
    // first "takes one of X, Y", then "did you mean" if a near name is found.
    d.message_ = format_message("%1%; `%2%' takes one of %3%", d.message_, def->name(), list);
    const std::string meant = closest_name(value, names);
    if (!meant.empty()) d.message_ = format_message("%1%; did you mean `%2%`?", d.message_, meant);
  } else if (const auto* f = definition_as<osek::oil_float::def>(def, "FLOAT")) {
    d.message_ = format_message("%1%; `%2%' takes %3%..%4%", d.message_, def->name(), f->lower(), f->upper());
  } else if (!describe_integer<std::int32_t>(def, d) && !describe_integer<std::uint32_t>(def, d) &&
             !describe_integer<std::int64_t>(def, d) && !describe_integer<std::uint64_t>(def, d)) {
    return;
  }
  if (def->location().has_location())
    d.notes_.push_back(check_note{source_place(def->location()), format_message("`%1%' is defined here", def->name())});
}

/// The object type a reference type refers to ("CANDRV_TYPE" -> "CANDRV").
std::string referenced_type(const std::string& reference_type) {
  const std::string suffix = "_TYPE";
  // The size must be strictly greater, so "_TYPE" alone is returned whole and not as an empty
  // name. "CANDRV_TYPE" has 11 characters, less 5 for the suffix, which leaves "CANDRV".
  if (reference_type.size() > suffix.size() &&
      reference_type.compare(reference_type.size() - suffix.size(), suffix.size(), suffix) == 0)
    return reference_type.substr(0, reference_type.size() - suffix.size());
  return reference_type;
}

/// The name token of the first parameter of `list` along `path` from
/// `depth` on ("*" takes any value).
const syntax::token* find_along(const syntax::tree_array& list, const std::vector<std::string>& path, std::size_t depth) {
  const syntax::token* found = nullptr;
  osek::for_each_item(list, osek::list_form::parameters, [&](const syntax::value& item) {
    if (found != nullptr) return;
    const osek::parameter_clause parameter(osek::array_of(item));
    // `path` alternates names and values: a name at `depth`, its value at `depth + 1`, the next
    // nested name at `depth + 2`. With {"A", "*", "B"}, A is matched at depth 0, any value is
    // accepted, and the call at depth 2 returns the token of B. A path must therefore have an odd
    // length; one that ends in a value finds nothing.
    if (parameter.name() == nullptr || parameter.name()->value_ != path[depth]) return;
    if (depth + 1 == path.size()) {
      found = parameter.name();
      return;
    }
    const syntax::token* value = parameter.value();
    const syntax::tree_array* part = parameter.value_part().get_tree_array();
    if (value == nullptr || part == nullptr || (path[depth + 1] != "*" && value->value_ != path[depth + 1])) return;
    const osek::attribute_value_clause nested(*part);
    // A failed search below leaves `found` null, so a later parameter with the same name and value
    // is still tried.
    if (nested.has_nested() && depth + 2 < path.size()) found = find_along(nested.parameters(), path, depth + 2);
  });
  return found;
}

}  // namespace

// Collects the parameter names written on the line, then chooses in this order: a value that is
// one of `names`, the only parameter name on the line, the first parameter name that is one of
// `names`, and else 0.
std::uint32_t tree_places::column_of(const std::string& file, long line, const std::vector<std::string>& names) const {
  std::vector<const syntax::token*> found;
  const syntax::token* named_value = nullptr;
  if (file_.size() != 3) return 0;
  const syntax::tree_array* cpu = file_[2].get_tree_array();
  if (cpu == nullptr || cpu->size() != 7) return 0;
  const auto at_line = [&](const syntax::token* t) {
    return t != nullptr && t->location.line_ == line && t->location.file_.str() == file;
  };
  osek::for_each_item(osek::section_clause(*cpu).list(), osek::list_form::plain, [&](const syntax::value& v) {
    const osek::object_definition_clause definition(osek::array_of(v));
    // No spec is passed because only tokens matter here; nested parameters are still reached. The
    // callback returns false throughout, so that every parameter on the line is seen before one is
    // chosen.
    walk_parameters(definition.parameters(), nullptr, [&](const parameter_visit& p) {
      if (!at_line(p.name)) return false;
      found.push_back(p.name);
      // A message about a parameter's value (an undefined object, a number
      // out of range) points at the value.
      if (named_value == nullptr && at_line(p.value) && p.value->column() > 0)
        for (const std::string& n : names)
          if (p.value->value_ == n) named_value = p.value;
      return false;
    });
  });
  if (named_value != nullptr) return named_value->column();
  // A lone parameter on the line is taken even if `names` does not hold it.
  if (found.size() == 1) return found.front()->column();
  for (const syntax::token* t : found)
    for (const std::string& n : names)
      if (t->value_ == n) return t->column();
  return 0;
}

std::vector<std::string> tree_places::named_by(const std::string& object) const {
  std::vector<std::string> names;
  if (file_.size() != 3) return names;
  const syntax::tree_array* cpu = file_[2].get_tree_array();
  if (cpu == nullptr || cpu->size() != 7) return names;
  osek::for_each_item(osek::section_clause(*cpu).list(), osek::list_form::plain, [&](const syntax::value& v) {
    const osek::object_definition_clause definition(osek::array_of(v));
    if (definition.name().value_ != object) return;
    walk_parameters(definition.parameters(), nullptr, [&](const parameter_visit& p) {
      // Values of another token kind are left out. Nested parameters count too, and repeated names
      // stay in the list, in written order.
      if (p.value != nullptr && p.value->kind == osek::oil_syntax::name) names.push_back(p.value->value_.str());
      return false;
    });
  });
  return names;
}

std::string tree_places::type_of(const std::string& object) const {
  std::string type;
  if (file_.size() != 3) return type;
  const syntax::tree_array* cpu = file_[2].get_tree_array();
  if (cpu == nullptr || cpu->size() != 7) return type;
  osek::for_each_item(osek::section_clause(*cpu).list(), osek::list_form::plain, [&](const syntax::value& v) {
    const osek::object_definition_clause definition(osek::array_of(v));
    // The first object of that name decides; the test for an empty `type` keeps a later one from
    // replacing it.
    if (type.empty() && definition.name().value_ == object) type = definition.type().value_.str();
  });
  return type;
}

context tree_places::parameter(const std::string& object, const std::vector<std::string>& path) const {
  // An empty path has to be turned away here, because find_along reads `path[depth]` without a
  // test of its own.
  if (path.empty() || file_.size() != 3) return context();
  const syntax::tree_array* cpu = file_[2].get_tree_array();
  if (cpu == nullptr || cpu->size() != 7) return context();
  const syntax::token* found = nullptr;
  osek::for_each_item(osek::section_clause(*cpu).list(), osek::list_form::plain, [&](const syntax::value& v) {
    if (found != nullptr) return;
    const osek::object_definition_clause definition(osek::array_of(v));
    if (definition.name().value_ == object) found = find_along(definition.parameters(), path, 0);
  });
  // The line only: the column is found by what the message names (the
  // value or the name).
  return found != nullptr ? context(found->location) : context();
}

// Chooses the case by the untranslated text in `english_`, so it works in whatever language
// `message_` is written. The strings compared here must match dravel's own wording exactly, or the
// diagnostic passes unchanged. Each case takes the first argument as the name or value in question
// and finds it again in the parse tree by file, line and text.
void model_explainer::operator()(check_diagnostic& d) const {
  if (!d.where_.has_location() || d.arguments_.empty()) return;
  const std::string& subject = d.arguments_[0];
  if (d.english_ == "undefined attribute `%1%'") {
    const oil_implementation::spec* owner = nullptr;
    std::string object;
    const bool found = walk_objects(file_, data_, [&](const parameter_visit& p) {
      if (!is_at(p.name, d.where_, subject)) return false;
      // `owner` is the spec of the list the name stands in, so an unknown name nested in a value
      // is compared with that value's attributes and not with those of the object type.
      owner = p.spec;
      if (p.object != nullptr) object = p.object->value_.str();
      return true;
    });
    if (!found) return;
    const std::string meant = closest_name(subject, definition_names(owner));
    if (meant.empty()) return;
    d.message_ = format_message("%1%; did you mean `%2%`?", d.message_, meant);
    // An unknown attribute in object `Can0` whose nearest name is `Baud` gives "Can0.Baud"; the
    // bare name is used only when the walk gave no object.
    d.meant_ = object.empty() ? meant : object + "." + meant;
  } else if (d.english_ == "`%1%' is out of range") {
    const oil_implementation::def* def = nullptr;
    walk_objects(file_, data_, [&](const parameter_visit& p) {
      // The error names the value, but the allowed values hang on the parameter, so the value is
      // matched first and the definition is then looked up by the name beside it.
      if (!is_at(p.value, d.where_, subject) || p.name == nullptr) return false;
      def = definition_in(p.spec, p.name->value_.str());
      return true;
    });
    describe_allowed(def, subject, d);
  } else if (d.english_ == "object `%1%' is undefined") {
    const oil_implementation::def* def = nullptr;
    walk_objects(file_, data_, [&](const parameter_visit& p) {
      if (!is_at(p.value, d.where_, subject) || p.name == nullptr) return false;
      def = definition_in(p.spec, p.name->value_.str());
      return true;
    });
    const std::shared_ptr<osek::oil_cpu> cpu = data_.cpu();
    // Without a definition the type referred to is unknown, and without a CPU there are no objects
    // to propose.
    if (def == nullptr || !cpu) return;
    const std::string type = referenced_type(def->type_name());
    std::vector<std::string> names;
    for (const auto& child : cpu->children()) {
      const auto* o = osek::element_cast<const osek::oil_cpu::object>(child.get());
      // Only objects of the type referred to are candidates: for a CANDRV_TYPE parameter, a closer
      // name of another type is not proposed.
      if (o != nullptr && o->spec() && o->spec()->name() == type) names.push_back(o->name());
    }
    const std::string meant = closest_name(subject, names);
    if (!meant.empty()) d.message_ = format_message("%1%; did you mean `%2%`?", d.message_, meant);
    d.meant_ = meant;
  } else if (d.english_ == "redefinition of `%1%'") {
    const std::shared_ptr<osek::oil_cpu> cpu = data_.cpu();
    if (!cpu) return;
    for (const auto& child : cpu->children()) {
      const auto* o = osek::element_cast<const osek::oil_cpu::object>(child.get());
      if (o == nullptr || o->name() != subject || !o->location().has_location()) continue;
      // The object at the place of the error is the redefinition itself; the note has to point at
      // the other one.
      if (o->location().line_ == d.where_.line_ && o->location().file_.str() == d.where_.file_) continue;
      d.notes_.push_back(check_note{source_place(o->location()), format_message("`%1%' is defined here", subject)});
      return;
    }
    // Reached when no other object of that name has a place, so the name is then looked for among
    // the parameters.
    explain_parameter_redefinition(d);
  }
}

// Works in two passes: the walk gathers every parameter of that name into groups, then the group
// with a repeat on the line of the error supplies the column and the note. At most one note is
// added.
void model_explainer::explain_parameter_redefinition(check_diagnostic& d) const {
  // The parameters of that name in one list (one object, one spec), in
  // written order: the error is at one after the first.
  const std::string& subject = d.arguments_[0];
  std::vector<std::pair<std::pair<const syntax::token*, const oil_implementation::spec*>,
                        std::vector<const syntax::token*>>>
      lists;
  walk_objects(file_, data_, [&](const parameter_visit& p) {
    if (p.name == nullptr || p.name->value_ != subject) return false;
    // The object is told apart by its token's address and not by its text, so the same parameter
    // in two objects, even two of one name, is no repeat.
    const auto key = std::make_pair(p.object, p.spec);
    auto list = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.first == key; });
    // A vector searched in turn keeps the groups in the order first met, which a map keyed by
    // pointers would not.
    if (list == lists.end()) list = lists.insert(lists.end(), {key, {}});
    list->second.push_back(p.name);
    return false;
  });
  for (const auto& [key, names] : lists) {
    // `begin() + 1` is valid because each group gets a name as soon as it is made. With the name
    // at columns 5 and 30 of the line of the error, the search skips the first and finds the one
    // at 30.
    const auto again = std::find_if(names.begin() + 1, names.end(), [&](const syntax::token* t) {
      return t->location.line_ == d.where_.line_ && t->location.file_.str() == d.where_.file_;
    });
    if (names.size() < 2 || again == names.end()) continue;
    // The model keeps the line of the parameter: the name written again
    // on it is the one meant, not the first one of the line.
    if (d.where_.column_ == 0) d.where_.column_ = (*again)->column();
    d.notes_.push_back(
        check_note{source_place(names.front()->where()), format_message("`%1%' is defined here", subject)});
    return;
  }
}

}  // namespace vorlane::check
