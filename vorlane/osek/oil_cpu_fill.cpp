// Parameters of CPU objects: creating one per definition, filling them from
// a parameter list, the parameter builds (value, AUTO, value test) and the
// resolution of references.
//
// Filling keeps the written order of repeated values: directly consecutive
// clauses naming one definition add a parameter each (A A A gives three
// parameters, found by find_element_at 0, 1, 2 in that order), while a name
// repeated after a different name refills the first parameter of that name
// (A B A: the second A replaces the value of the first, no error). A second
// consecutive value of a definition that is not multiple is reported as a
// redefinition at that parameter. The extra parameters are counted in a
// first walk and made in their places of a list of the final size, so long
// runs of one multiple attribute fill in linear time and in one list.
#include <unordered_map>

#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane {
namespace osek {

namespace {

/// Keeps or drops one filled parameter, then registers a kept one; false
/// when it is dropped. `previous` is the parameter registered just before
/// when it has the same definition (a value of the same multiple attribute),
/// otherwise null; `more` counts the parameters of that definition after
/// this one.
bool keep_parameter(oil_element& owner, const std::shared_ptr<oil_element>& element, const oil_element* previous,
                    std::size_t more) {
  auto* p = element_cast<oil_cpu::parameter>(element.get());
  VORLANE_INVARIANT(p != 0);
  VORLANE_INVARIANT(p->definition() != nullptr);
  auto* attr = element_cast<oil_cpu::attr_param>(p);
  const value_type* type = p->definition()->value_type_entry();
  if (p->value_text().empty() && !(type != nullptr && type->string_like_)) {
    // A multiple attribute without values has no parameter.
    if (p->definition()->multiple()) return false;
    if (attr == nullptr || !attr->is_auto()) {
      const context& where = p->location().has_location() ? p->location() : owner.location();
      error(where, "`%1%' does not have a parameter `%2%'", owner.name(), p->name());
    }
  } else if (attr != nullptr) {
    attr->set_auto(p->value_text() == oil_cpu::parameter::auto_text());
  }
  if (p->parent() == nullptr) {
    p->set_parent(&owner);
    p->set_root(owner.root());
  }
  const bool registered = previous != nullptr ? owner.root()->register_after(element, *previous, more)
                                              : owner.root()->register_element(element);
  if (!registered) error(p->location(), "redefinition of `%1%'", p->name());
  return true;
}

}  // namespace

void oil_cpu::create_parameters(const oil_element_list& definitions, element_list& list) {
  osek_dravel_factory& factory = run_of(definitions).factory();
  list.reserve(list.size() + definitions.size());
  for (const auto& child : definitions.children()) {
    VORLANE_INVARIANT(child->has_tag(tag_def));
    auto definition = std::static_pointer_cast<oil_implementation::def>(child);
    std::shared_ptr<parameter> p = factory.create_parameter(definition);
    VORLANE_INVARIANT(p != nullptr);
    list.push_back(p);
  }
}

void oil_cpu::fill_parameters(oil_element& owner, const syntax::tree_array& clause, element_list& list) {
  oil_cpu* cpu = cpu_of(&owner);
  // The first parameter of each name, by position in `list`: the parameters
  // were made one per definition of the object type, in its order, so the
  // object type's own index of its definitions serves (built once per type).
  const oil_implementation::spec* definitions = nullptr;
  if (!list.empty()) {
    const auto* first = element_cast<const parameter>(list.front().get());
    if (first != nullptr && first->definition())
      definitions = element_cast<const oil_implementation::spec>(first->definition()->parent());
    if (definitions != nullptr && definitions->size() != list.size()) definitions = nullptr;
  }
  std::unordered_map<std::uint32_t, std::size_t> first_of;
  if (definitions == nullptr) {
    first_of.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) first_of.emplace(list[i]->name_text().id(), i);
  }
  const std::size_t none = static_cast<std::size_t>(-1);
  // The last name looked up and its position: the values of a multiple
  // attribute repeat one name.
  syntax::token_text last_name;
  std::size_t last_position = static_cast<std::size_t>(-1);
  auto look_up = [&](const syntax::token_text& name) {
    if (definitions != nullptr) {
      const long at = definitions->position_of(name);
      return at >= 0 && list[static_cast<std::size_t>(at)]->name_text() == name ? static_cast<std::size_t>(at) : none;
    }
    auto found = first_of.find(name.id());
    return found == first_of.end() ? none : found->second;
  };
  auto position_of = [&](const syntax::token_text& name) {
    if (name.empty() || name != last_name) {
      last_position = look_up(name);
      last_name = name;
    }
    return last_position;
  };
  // A first walk finds the runs of consecutive repetitions: each adds its
  // parameters, in the order written, directly after the one it repeats,
  // so a later run of the same name (after that parameter was refilled)
  // comes before an earlier one. The final list is then made once at its
  // size and every parameter is put in its place as it is filled.
  std::vector<std::size_t> added(list.size(), 0);
  std::vector<std::size_t> run_of_index;  // the repeated parameter of each run
  std::vector<std::size_t> run_start;     // the size of each run, then its first place
  std::size_t added_count = 0;
  std::size_t last_filled = none;
  bool in_run = false;
  for_each_item(clause, list_form::parameters, [&](const syntax::value& item) {
    const syntax::token* t = parameter_clause(array_of(item)).name();
    VORLANE_INVARIANT(t != 0);
    const std::size_t found = position_of(t->value_);
    if (found == none) return;
    if (found == last_filled) {
      if (!in_run) {
        run_of_index.push_back(found);
        run_start.push_back(0);
      }
      ++run_start.back();
      in_run = true;
      ++added[found];
      ++added_count;
    } else {
      in_run = false;
    }
    last_filled = found;
  });
  // Where each parameter of `list` goes, and where each run's first one
  // goes; with nothing added, `list` is filled as it stands.
  std::vector<std::size_t> place;
  if (added_count != 0) {
    place.resize(list.size());
    std::vector<std::size_t> next(list.size());
    for (std::size_t i = 0, at = 0; i < list.size(); ++i) {
      place[i] = at;
      next[i] = at + 1;
      at += 1 + added[i];
    }
    for (std::size_t r = run_start.size(); r-- > 0;) {
      const std::size_t size = run_start[r];
      run_start[r] = next[run_of_index[r]];
      next[run_of_index[r]] += size;
    }
  }
  std::vector<std::size_t>().swap(added);
  std::vector<std::size_t>().swap(run_of_index);

  element_list filled(added_count != 0 ? list.size() + added_count : 0);
  osek_dravel_factory* factory = nullptr;  // asked for once, when a value is repeated
  last_filled = none;
  in_run = false;
  std::size_t run = 0;        // the runs met so far
  std::size_t next_place = 0;  // the place of the next parameter of the current run
  for_each_item(clause, list_form::parameters, [&](const syntax::value& item) {
    const syntax::token* t = parameter_clause(array_of(item)).name();
    VORLANE_INVARIANT(t != 0);
    const std::size_t found = position_of(t->value_);
    if (found == none) {
      error(t->location, "undefined attribute `%1%'", t->value_);
    } else {
      const std::size_t index = found;
      std::shared_ptr<oil_element>* used = &list[index];
      if (index == last_filled) {
        if (!in_run) next_place = run_start[run++];
        in_run = true;
        const auto& definition = static_cast<parameter*>(used->get())->definition();
        used = &filled[next_place++];
        if (factory == nullptr) factory = &run_of(owner).factory();
        *used = factory->create_parameter(definition);
        VORLANE_INVARIANT(*used != nullptr);
      } else {
        in_run = false;
      }
      last_filled = index;
      (*used)->set_location(t->location);
      (*used)->attach(&owner, item);
      if (cpu != nullptr) {
        if ((*used)->has_tag(tag_ref_param)) {
          auto r = std::static_pointer_cast<ref_param>(*used);
          cpu->add_reference(r->value(), r);
        }
      }
    }
  });
  if (added_count != 0) {
    for (std::size_t i = 0; i < list.size(); ++i) filled[place[i]] = std::move(list[i]);
    list.swap(filled);
    element_list().swap(filled);
  }

  // Kept parameters close up in place, in the same order: each one, then
  // those added behind it. The handles move, no reference count changes.
  // The values of one multiple attribute stand together and share one name
  // index entry: each after the first registers behind the one before.
  std::size_t kept = 0;
  const auto definition_at = [&list](std::size_t i) -> const oil_implementation::def* {
    const auto* p = element_cast<const parameter>(list[i].get());
    return p != nullptr ? p->definition().get() : nullptr;
  };
  const oil_element* previous = nullptr;                    // the last one registered of the current run
  const oil_implementation::def* run_definition = nullptr;  // the definition of the current run
  std::size_t run_end = 0;                                  // the end of the current run in `list`
  for (std::size_t i = 0; i < list.size(); ++i) {
    const oil_implementation::def* definition = definition_at(i);
    if (definition != run_definition || i >= run_end) {
      run_definition = definition;
      previous = nullptr;
      run_end = i + 1;
      if (definition != nullptr && definition->multiple()) {
        while (run_end < list.size() && definition_at(run_end) == definition) ++run_end;
      }
    }
    oil_element* current = list[i].get();
    if (!keep_parameter(owner, list[i], previous, run_end - i - 1)) continue;
    if (definition != nullptr && definition->multiple()) previous = current;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.resize(kept);
}

// ---------------------------------------------------------------- parameter

const syntax::token_text& oil_cpu::parameter::auto_text() {
  static const syntax::token_text text("AUTO");
  return text;
}

void oil_cpu::parameter::set_definition(const std::shared_ptr<oil_implementation::def>& definition) {
  definition_ = definition;
  if (!definition) return;
  set_name(definition->name_text());
  const auto* attr = element_cast<const oil_implementation::attr_def>(definition.get());
  if (attr != nullptr && !attr->multiple()) {
    if (const std::string* d = attr->parameter_default()) value_ = *d;
  }
}

const syntax::token& oil_cpu::parameter::value_token_of(const syntax::tree_array& clause) {
  const syntax::token* t = parameter_clause(clause).value();
  VORLANE_INVARIANT(t != 0);
  return *t;
}

void oil_cpu::parameter::build(const syntax::tree_array& clause) {
  const parameter_clause parts(clause);
  const syntax::token* token = parts.name();
  VORLANE_INVARIANT(token != 0);
  VORLANE_INVARIANT(token->value_ == name_text());
  set_location(token->location);
  // A number's text is taken as every other written value's. AUTO keeps
  // the default.
  const syntax::token& v = value_token_of(clause);
  if (v.value_ != auto_text()) value_ = v.value_;
  set_description(parts.description());
}

// ---------------------------------------------------------------- attr_param

const oil_implementation::attr_def* oil_cpu::attr_param::attr_definition() const {
  return element_cast<const oil_implementation::attr_def>(definition().get());
}

void oil_cpu::attr_param::build(const syntax::tree_array& clause) {
  parameter::build(clause);
  const syntax::token& t = value_token_of(clause);
  const oil_implementation::attr_def* d = attr_definition();
  VORLANE_INVARIANT(d != 0);
  auto_ = t.value_ == auto_text();
  if (auto_) {
    if (!d->with_auto()) {
      error(t.location, "cannot specify `AUTO' without `WITH_AUTO'");
    } else {
      set_value(std::string());
    }
  } else {
    std::string text;
    if (!d->accepts_parameter_value(t, text)) error(t.location, "`%1%' is out of range", t.value_);
    if (!text.empty()) set_value(text);
  }
}

std::shared_ptr<oil_element_list> oil_cpu::attr_param::sub_parameters() const { return nullptr; }

// ---------------------------------------------------------------- ref_param

void oil_cpu::ref_param::build(const syntax::tree_array& clause) {
  const std::string before = value();
  parameter::build(clause);
  if (parameter_clause(clause).holds_number()) set_value(before);
}

std::shared_ptr<oil_element> oil_cpu::ref_param::target() const {
  std::shared_ptr<oil_element> found = target_.lock();
  if (!found) {
    const oil_cpu* cpu = cpu_of(this);
    if (cpu != nullptr && root() != nullptr) found = root()->find_child_element(*cpu, value());
    target_ = found;
  }
  return found;
}

std::shared_ptr<oil_cpu::object> oil_cpu::ref_param::target_object() const {
  std::shared_ptr<oil_element> found = target();
  if (element_cast<object>(found.get()) == nullptr) return nullptr;
  return std::static_pointer_cast<object>(std::move(found));
}

long oil_cpu::ref_param::target_id() const {
  const auto* o = element_cast<const object>(target().get());
  return o != nullptr ? o->id() : -1;
}

}  // namespace osek
}  // namespace vorlane
