// The ENUM attribute type: enumerators with nested definitions, the value
// test, and the nested parameters of the chosen enumerator.
#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_enum.hpp"

#include "vorlane/osek/oil_syntax.hpp"

#include <algorithm>

namespace vorlane {
namespace osek {

// ---------------------------------------------------------------- definition

void oil_enum::def::enumerator_spec::build(const syntax::tree_array& clause) {
  const enumerator_clause parts(clause);
  const syntax::token* t = parts.name();
  VORLANE_INVARIANT(t != 0);
  // Set before the children are built, so that nested definitions can already see the enumerator's
  // name.
  set_name(t->value_);
  if (const syntax::tree_array* part = parts.nested()) {
    const nested_definitions_clause nested(*part);
    if (nested.has_definitions()) set_children(nested.definitions());
  }
  set_description(parts.description());
}

void oil_enum::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  const attr_def_clause parts(clause);
  // The name comes first: the qualified names of the nested definitions
  // run through it.
  set_name_from(parts.name_part());
  // Both containers are emptied together because the index stores positions in enumerators_.
  enumerators_.clear();
  enumerator_index_.clear();
  const enumeration_clause enumeration(parts.type_part());
  VORLANE_INVARIANT(enumeration.open() != 0 && enumeration.open()->value_ == "[");
  // (enumerator, rest) at every level but the last, which holds the
  // enumerator alone.
  std::size_t count = 0;
  // This pass only counts, so that the vector can be reserved at its full size before the second
  // walk over the same list.
  for_each_item(enumeration.enumerators(), list_form::separated, [&](const syntax::value&) { ++count; });
  enumerators_.reserve(count);
  for_each_item(enumeration.enumerators(), list_form::separated, [&](const syntax::value& item) {
    // An enumerator carries no location of its own: a repeated one is
    // reported without a position.
    std::shared_ptr<enumerator_spec> enumerator = make_model_element<enumerator_spec>();
    enumerators_.push_back(enumerator);
    enumerator->attach(this, item);
    // Registration needs the name, which is read from the clause during attach. A repeated
    // enumerator is reported but stays in the vector and gets an index entry.
    if (!root()->register_element(enumerator))
      error(enumerator->location(), "redefinition of `%1%'", enumerator->name());
  });
  enumerator_index_.reserve(enumerators_.size());
  for (std::size_t i = 0; i < enumerators_.size(); ++i)
    enumerator_index_.emplace_back(enumerators_[i]->name_text().id(), static_cast<std::uint32_t>(i));
  // Only the name number is compared, and stability keeps repeated names in source order. Entries
  // (7,0), (3,1), (7,2) become (3,1), (7,0), (7,2), so looking up 7 yields position 0, the first
  // definition.
  std::stable_sort(enumerator_index_.begin(), enumerator_index_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string oil_enum::def::type_name() const { return "ENUM"; }

bool oil_enum::def::accepts_value(const syntax::token& value) const {
  return find_enumerator(value.value_) != nullptr;
}

oil_enum::def::enumerator_spec* oil_enum::def::find_enumerator(const std::string& name) const {
  syntax::token_text text;
  // The index is keyed by the numbers of token texts, so a string without such a text cannot name
  // an enumerator.
  if (!syntax::token_text::find(name.data(), name.size(), text)) return nullptr;
  return find_enumerator(text);
}

oil_enum::def::enumerator_spec* oil_enum::def::find_enumerator(const syntax::token_text& name) const {
  const auto found = std::lower_bound(enumerator_index_.begin(), enumerator_index_.end(), name.id(),
                                      [](const auto& entry, std::uint32_t id) { return entry.first < id; });
  // The search stops at the first number not below the wanted one, which may be a larger one: with
  // 3 and 7 stored, 5 lands on 7 and must yield null.
  if (found == enumerator_index_.end() || found->first != name.id()) return nullptr;
  // The vector keeps ownership; the pointer must not be used after a rebuild clears it.
  return enumerators_[found->second].get();
}

// ---------------------------------------------------------------- parameter

void oil_enum::build(const syntax::tree_array& clause) {
  attr_param::build(clause);
  const syntax::token& t = value_token_of(clause);
  // AUTO is itself a name token, so it must leave before the kind test or it would be treated as
  // an enumerator. No nested list is made for it.
  if (t.value_ == "AUTO") return;
  if (t.kind == oil_syntax::name) {
    sub_list_ = std::make_shared<enum_parameter>();
    const value_part_clause part(parameter_clause(clause).value_part());
    sub_list_->attach(this, part.value());
  } else {
    error(t.location, "invalid attribute value `%1%'", t.value_);
  }
}

std::shared_ptr<oil_element_list> oil_enum::sub_parameters() const {
  // Any name value gets a list, even for an enumerator without nested definitions, hence the size
  // test.
  if (sub_list_ && sub_list_->size() > 0) return sub_list_;
  return nullptr;
}

void oil_enum::enum_parameter::build(const syntax::tree_array& clause) {
  const attribute_value_clause part(clause);
  const syntax::token* t = part.value();
  VORLANE_INVARIANT(t != 0);
  set_name(t->value_);
  // Stays null if the parent is no parameter, its definition is no ENUM or the name is unknown. It
  // must be settled before set_children, because build_children depends on it.
  enumerator_ = nullptr;
  if (const auto* p = element_cast<const oil_cpu::parameter>(parent())) {
    if (const auto* d = dynamic_cast<const oil_enum::def*>(p->definition().get())) enumerator_ = d->find_enumerator(name_text());
  }
  set_location(t->location);
  set_children(part.parameters());
}

void oil_enum::enum_parameter::build_children(const syntax::tree_array& clause, element_list& list) {
  // Nested parameters written for a value without an enumerator are ignored.
  if (enumerator_ == nullptr) return;
  // The enumerator's definitions determine which parameters exist; the clause is then applied to
  // that list.
  oil_cpu::create_parameters(*enumerator_, list);
  oil_cpu::fill_parameters(*this, clause, list);
}

}  // namespace osek
}  // namespace vorlane
