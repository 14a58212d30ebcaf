// The ENUM attribute type: enumerators with nested definitions, the value
// test, and the nested definitions a value opens.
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

element_pool* oil_enum::def::enumerator_spec::definition_pool() const {
  // An enumerator is made by its definition only, in its block.
  return &static_cast<const oil_enum::def*>(parent())->block_->nested_;
}

void oil_enum::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  const attr_def_clause parts(clause);
  // The name comes first: the qualified names of the nested definitions
  // run through it.
  set_name_from(parts.name_part());
  block_.reset();
  enumerator_count_ = 0;
  enumerator_index_.clear();
  const enumeration_clause enumeration(parts.type_part());
  VORLANE_INVARIANT(enumeration.open() != 0 && enumeration.open()->value_ == "[");
  // (enumerator, rest) at every level but the last, which holds the
  // enumerator alone.
  std::size_t count = 0;
  for_each_item(enumeration.enumerators(), list_form::separated, [&](const syntax::value&) { ++count; });
  if (count == 0) return;
  block_ = std::make_unique<enumerator_block>();
  block_->enumerators_.reset(new enumerator_spec[count]);
  enumerator_index_.reserve(count);
  for_each_item(enumeration.enumerators(), list_form::separated, [&](const syntax::value& item) {
    // An enumerator carries no location of its own: a repeated one is
    // reported without a position.
    enumerator_spec& enumerator = block_->enumerators_[enumerator_count_];
    enumerator.attach(this, item);
    if (!root()->register_element(unowned_handle(&enumerator)))
      error(enumerator.location(), "redefinition of `%1%'", enumerator.name());
    ++enumerator_count_;
  });
  for (std::uint32_t i = 0; i < enumerator_count_; ++i)
    enumerator_index_.emplace_back(block_->enumerators_[i].name_text().id(), i);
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
  if (found == enumerator_index_.end() || found->first != name.id()) return nullptr;
  return &block_->enumerators_[found->second];
}

const oil_implementation::spec* oil_enum::def::nested_definitions(const syntax::token& value,
                                                                  context& owner_location) const {
  if (value.kind != oil_syntax::name) error(value.where(), "invalid attribute value `%1%'", value.value_);
  owner_location = value.where();
  return find_enumerator(value.value_);
}

const oil_implementation::spec* oil_enum::def::nested_definitions_named(const syntax::token_text& value) const {
  return find_enumerator(value);
}

}  // namespace osek
}  // namespace vorlane
