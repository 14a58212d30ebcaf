// The IMPLEMENTATION section: building specs and definitions from their
// clauses, the common attribute part, multiplicity and the listing lines.
#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_implementation.hpp"

#include "vorlane/osek/oil_parameter_store.hpp"
#include "vorlane/osek/oil_value_types.hpp"

#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane {
namespace osek {

namespace {

/// The text "AUTO", entered once.
const syntax::token_text& auto_text() {
  // A function-local static is built on the first call, so its use does not depend on the order in
  // which the static objects of other source files are initialised.
  static const syntax::token_text text("AUTO");
  return text;
}

/// The text "NO_DEFAULT", entered once.
const syntax::token_text& no_default_text() {
  static const syntax::token_text text("NO_DEFAULT");
  return text;
}

/// Reports a clause that no builder recognised, at its keyword token.
[[noreturn]] void report_no_builder(const syntax::value& clause) {
  const syntax::token* keyword = value_token(clause);
  // A clause without a token gives no place to point at, so the message then goes out with no
  // location and an empty name.
  if (keyword != nullptr)
    error(keyword->where(), "no builder for `%1%'", keyword->value_);
  else
    error("no builder for `%1%'", "");
}

}  // namespace

// ---------------------------------------------------------------- implementation

void oil_implementation::build(const syntax::tree_array& clause) {
  const section_clause parts(clause);
  set_name(parts.name().value_);
  set_children(parts.list());
  set_description(parts.description());
}

void oil_implementation::build_children(const syntax::tree_array& clause, element_list& list) {
  // The spec list is a right-nested chain; an empty chain (or an empty rest)
  // ends it. Walked with a loop so that long lists need no stack.
  for_each_item(clause, list_form::plain, [&](const syntax::value& entry) { add_spec(entry, list); });
}

void oil_implementation::open(const syntax::token& name) {
  set_name(name.value_);
  children().clear();
}

void oil_implementation::add_spec(const syntax::value& entry, element_list& list) {
  std::shared_ptr<oil_element> created = create_by_builders(run_of(*this).factory().spec_builders(), entry);
  // The report does not return, so `created` is set from here on.
  if (!created) report_no_builder(entry);
  // The spec reads its clauses while it is attached, so this has to come before the entry's tree
  // is released; nothing below may look into `entry` again.
  created->attach(this, entry);
  // The spec's model holds all it needs of its clauses: the spec's tree
  // goes back now rather than with the whole tree.
  syntax::tree_section::release(entry);
  list.push_back(created);
  if (!root()->register_element(created))
    error(created->location(), "redefinition of `%1%'", created->name());
}

// ---------------------------------------------------------------- spec

void oil_implementation::spec::build(const syntax::tree_array& clause) {
  const spec_clause parts(clause);
  set_name(parts.keyword().value_);
  set_children(parts.definitions());
  set_description(parts.description());
}

void oil_implementation::spec::dump(std::ostream& out) const {
  out << "+--[" << name() << "]\n";
  oil_element_list::dump(out);
}

void oil_implementation::spec::build_children(const syntax::tree_array& clause, element_list& list) {
  const osek_dravel_factory& factory = run_of(*this).factory();
  std::size_t count = 0;
  // The entries are counted first so that the list grows in one step. Items already in `list` are
  // added to the count.
  for_each_item(clause, list_form::plain, [&](const syntax::value&) { ++count; });
  list.reserve(list.size() + count);
  element_pool* const pool = definition_pool();
  for_each_item(clause, list_form::plain, [&](const syntax::value& item) {
    const syntax::value& d = item;  // the attribute or reference definition
    std::shared_ptr<oil_element> created;
    // With a pool, the value types are tried in table order and the first that places a definition
    // wins; the factory's attribute builders are then not asked. A pool definition gets a handle
    // without ownership, so the pool must outlive each copy of it.
    if (pool != nullptr) {
      // The pool lives as long as the spec: the list owns nothing of it.
      for (const value_type& type : value_types()) {
        if (oil_element* placed = type.place_def_(array_of(d), *pool)) {
          created = unowned_handle(placed);
          break;
        }
      }
    } else {
      created = create_by_builders(factory.attr_def_builders(), d);
    }
    // Reference builders get their turn only when no attribute type took the clause, whichever of
    // the two ways was used above.
    if (!created) created = create_by_builders(factory.ref_def_builders(), d);
    if (!created) report_no_builder(d);
    created->attach(this, d);
    if (auto* attr = element_cast<attr_def>(created.get())) {
      // AUTO is not a value of the type, so it skips the range test; attr_def::build has already
      // checked it against WITH_AUTO. For a UINT32 limited to [1..10] with default 12,
      // accepts_value converts 12, finds it above 10 and the error points at the 12.
      if (!attr->no_default() && attr->default_text() != auto_text()) {
        // The definition keeps only the text of its default, so the token is fetched from the
        // clause again for its location.
        const syntax::token* t = attr_def_clause(array_of(d)).default_token();
        VORLANE_INVARIANT(t != 0);
        if (!attr->accepts_value(*t)) error(t->where(), "`%1%' is out of range", t->value_);
      }
    }
    // Taken before the push, the size is the index the definition is about to get: 0 for the first
    // in an empty list. position_of and definition() rely on this match, so children must not be
    // reordered or removed afterwards.
    static_cast<def&>(*created).position_ = static_cast<std::uint32_t>(list.size());
    list.push_back(created);
    if (!root()->register_element(created))
      error(created->location(), "redefinition of `%1%'", created->name());
  });
}

// Null sends build_children to the factory's attribute builders; a derived spec that returns a
// pool switches it to the value-type table.
element_pool* oil_implementation::spec::definition_pool() const { return nullptr; }

long oil_implementation::spec::position_of(const syntax::token_text& name) const {
  const std::size_t count = children().size();
  // Up to 16 definitions are compared one by one. The index is also passed over when the spec or
  // the wanted name is empty, or when the spec hangs under no root.
  if (count > 16 && !name.empty() && !this->name().empty() && root() != nullptr) {
    // Each definition is in the index under its qualified name, unless an
    // element before it holds that name (reported): then the list decides.
    const std::shared_ptr<oil_element> found = root()->find_child_element(*this, name.str());
    if (!found) return -1;
    const def* d = element_cast<const def>(found.get());
    // The element found may belong to another parent with the same qualified name; its position
    // would mean nothing here, so the scan below decides.
    if (d != nullptr && d->parent() == this) return static_cast<long>(d->position());
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (children()[i]->name_text() == name) return static_cast<long>(i);
  }
  return -1;
}

const oil_implementation::def& oil_implementation::spec::definition(std::size_t position) const {
  return static_cast<const def&>(*children()[position]);
}

// ---------------------------------------------------------------- def

const value_type* oil_implementation::def::value_type_entry() const {
  const std::vector<value_type>& table = value_types();
  // The row is stored shifted by 2 to leave room for the two markers: row 0 is kept as 2 and read
  // back as table[0]. A failed lookup is kept as 1, so it is not repeated either. The byte limits
  // the table to 254 rows.
  if (value_type_row_ == 0) {
    const value_type* found = find_value_type(type_name());
    value_type_row_ = static_cast<std::uint8_t>(found == nullptr ? 1 : found - table.data() + 2);
  }
  return value_type_row_ == 1 ? nullptr : &table[value_type_row_ - 2];
}

bool oil_implementation::def::string_like() const {
  const value_type* t = value_type_entry();
  return t != nullptr && t->string_like_;
}

std::string oil_implementation::def::text_of_held(std::uint64_t held) const {
  return syntax::token_text::of_number(text_number_of(held)).str();
}

bool oil_implementation::def::holds_numbers() const { return false; }

void oil_implementation::def::dump(std::ostream& out) const {
  out << "   +--[" << name() << "] : " << type_name();
  if (multiple()) out << " []";
  out << '\n';
}

void oil_implementation::def::set_multiple(const syntax::value& part) {
  multiple_ = !array_of(part).empty();
  if (multiple_) return;
  // The parent must be linked before this runs, or nothing is inherited. Specs between two
  // definitions fail the cast and are stepped over, so a definition nested under an enumerator of
  // a multiple ENUM becomes multiple too.
  for (const oil_element* e = parent(); e != nullptr; e = e->parent()) {
    const def* enclosing = element_cast<const def>(e);
    if (enclosing != nullptr && enclosing->multiple_) {
      multiple_ = true;
      return;
    }
  }
}

// ---------------------------------------------------------------- attr_def

void oil_implementation::attr_def::build(const syntax::tree_array& clause) {
  const attr_def_clause parts(clause);
  with_auto_ = !parts.with_auto().empty();
  const syntax::token* t = parts.default_token();
  // A missing default and a written NO_DEFAULT end in the same state and cannot be told apart
  // later.
  if (t == nullptr || t->value_ == no_default_text()) {
    no_default_ = true;
    default_value_ = syntax::token_text();
  } else {
    no_default_ = false;
    default_value_ = t->value_;
    if (default_value_ == auto_text() && !with_auto_)
      error(t->where(), "cannot specify `AUTO' without `WITH_AUTO'");
  }
  set_multiple(parts.multiple());
  set_description(parts.description());
}

void oil_implementation::attr_def::dump(std::ostream& out) const {
  out << "   +--[" << name() << "] : " << type_name();
  if (with_auto_) out << " WITH_AUTO";
  if (multiple()) out << " []";
  // NO_DEFAULT is therefore also listed where none was written, while an empty default prints
  // nothing.
  if (no_default_)
    out << " = NO_DEFAULT";
  else if (!default_value_.empty())
    out << " = " << default_value_;
  out << '\n';
}

std::optional<std::string> oil_implementation::attr_def::default_value() const {
  // An empty default comes back as an empty string, distinct from no default; default_text() is
  // empty in both cases.
  if (no_default_) return std::nullopt;
  return default_value_.str();
}

std::uint64_t oil_implementation::attr_def::held_value(const syntax::token& value) const {
  if (!accepts_value(value)) error(value.where(), "`%1%' is out of range", value.value_);
  return value.value_.id();
}

const std::string* oil_implementation::attr_def::parameter_default() const {
  // A multiple definition yields null even if it has a default. An empty default still gives a
  // non-null pointer.
  return no_default_ || multiple() ? nullptr : &default_value_.str();
}

std::uint64_t oil_implementation::attr_def::held_default() const { return default_value_.id(); }

const oil_implementation::spec* oil_implementation::attr_def::nested_definitions(const syntax::token&,
                                                                                 context&) const {
  return nullptr;
}

const oil_implementation::spec* oil_implementation::attr_def::nested_definitions_named(
    const syntax::token_text&) const {
  return nullptr;
}

void oil_implementation::attr_def::set_name_from(const syntax::value& name_part) {
  // attr_def::build leaves the name unset, so a value type calls this from its own build(), as the
  // integer types do last.
  const syntax::token* t = value_token(name_part);
  VORLANE_INVARIANT(t != 0);
  VORLANE_INVARIANT(!t->value_.empty());
  set_name(t->value_);
}

// ---------------------------------------------------------------- ref_def

void oil_implementation::ref_def::build(const syntax::tree_array& clause) {
  // References carry no default, and the default check in spec::build_children passes them over
  // because they are not attr_def.
  const ref_def_clause parts(clause);
  set_name(parts.name().value_);
  set_multiple(parts.multiple());
  set_description(parts.description());
}

}  // namespace osek
}  // namespace vorlane
