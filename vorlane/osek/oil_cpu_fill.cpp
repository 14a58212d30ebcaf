// Filling the parameter blocks of CPU objects from their parameter lists,
// and checking them.
//
// A block has a slot per definition of its spec. Filling keeps the written
// order of repeated values: directly consecutive clauses naming one
// definition add a value each (A A A gives three values, in that order),
// while a name repeated after a different name refills the first value of
// that name (A B A: the second A replaces the first, no error). Each later
// run of repetitions goes right behind the first value, before the runs
// written earlier. A second consecutive value of a definition that is not
// multiple is reported as a redefinition once the block is checked.
//
// Checking goes through the slots by definition: a missing required value
// is reported as "`%1%' does not have a parameter `%2%'"; a multiple
// definition drops its empty values (one without any keeps nothing, a
// string-like one an empty value). The nested parameters of an ENUM or
// BOOLEAN value are filled and checked while the value is built; a second
// block for the same nested definitions (the same value written twice) is
// reported as a redefinition of its first single-valued parameter.
#include <map>
#include <set>
#include <utility>

#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane {
namespace osek {

namespace {

/// The interned text "AUTO".
const syntax::token_text& auto_text() {
  static const syntax::token_text text("AUTO");
  return text;
}

/// The nested parameter list of a parameter clause (empty without one).
const syntax::tree_array& nested_list_of(const parameter_clause& parts) {
  const value_part_clause part(parts.value_part());
  return attribute_value_clause(array_of(part.value())).parameters();
}

const std::size_t none = static_cast<std::size_t>(-1);

}  // namespace

/// Fills one block of an object from a parameter list and checks it: the
/// object's own block, or the block of an ENUM or BOOLEAN value's nested
/// parameters (whose owner, for the messages, is the value).
class parameter_filling {
public:
  parameter_filling(oil_cpu::object& object, const oil_implementation::spec& spec, std::string owner_name,
                    context owner_location)
      : object_(object),
        spec_(spec),
        owner_name_(std::move(owner_name)),
        owner_location_(std::move(owner_location)),
        cpu_(oil_cpu::cpu_of(&object)) {
    if (spec.definition_count() == 0) return;  // nothing to hold: any parameter is undefined
    block_number_ = static_cast<std::uint32_t>(object.blocks_.size());
    block_ = param_block::make(object.arena_, spec);
    object.blocks_.push_back(block_);
  }

  /// The number of the block filled, 0 when the spec has no definitions
  /// (no block is made; 0 is always the object's own block).
  std::uint32_t block_number() const { return block_number_; }

  /// Fills the block from `list`, then checks it.
  void fill(const syntax::tree_array& list) {
    for_each_item(list, list_form::parameters, [&](const syntax::value& item) { fill_one(array_of(item)); });
    if (block_ != nullptr) check();
  }

private:
  /// What becomes of a second value of a single-valued definition: the
  /// first value of the latest run of repetitions is reported.
  struct extra_value {
    context where;     ///< where it was written
    bool empty_error;  ///< it is reported as missing (an empty value), not as a redefinition
  };

  /// The position of the definition `name`, none for an undefined one; the
  /// values of a multiple attribute repeat one name, looked up once.
  std::size_t position_of(const syntax::token_text& name) {
    if (name.empty() || name != last_name_) {
      const long at = spec_.position_of(name);
      last_position_ = at < 0 ? none : static_cast<std::size_t>(at);
      last_name_ = name;
    }
    return last_position_;
  }

  /// One parameter clause.
  void fill_one(const syntax::tree_array& clause) {
    const parameter_clause parts(clause);
    const syntax::token* name = parts.name();
    VORLANE_INVARIANT(name != 0);
    const std::size_t position = position_of(name->value_);
    if (position == none) error(name->location, "undefined attribute `%1%'", name->value_);
    const oil_implementation::def& d = spec_.definition(position);
    const bool repeated = position == last_filled_;
    const bool run_starts = repeated && !in_run_;
    in_run_ = repeated;
    last_filled_ = position;
    if (d.multiple())
      fill_multiple(d, position, parts, *name, repeated, run_starts);
    else
      fill_single(d, position, parts, *name, repeated, run_starts);
  }

  /// A value of a definition that is not multiple: the slot (re)filled, or
  /// a further value that the check reports.
  void fill_single(const oil_implementation::def& d, std::size_t position, const parameter_clause& parts,
                   const syntax::token& name, bool repeated, bool run_starts) {
    if (!repeated) {
      build(d, parts, name, block_->value(position), block_->flags(position));
      return;
    }
    stored_value extra;
    std::uint8_t flags = 0;
    build(d, parts, name, extra, flags);
    if (run_starts) {
      const bool empty_error =
          !d.string_like() && (flags & slot_auto) == 0 && is_empty(d, extra, flags, position, none);
      extras_[position] = extra_value{extra.where, empty_error};
    }
  }

  /// A value of a multiple definition: the first value (re)filled, or one
  /// more in its run. One value stays in the slot, more go to a run.
  void fill_multiple(const oil_implementation::def& d, std::size_t position, const parameter_clause& parts,
                     const syntax::token& name, bool repeated, bool run_starts) {
    stored_value& slot = block_->value(position);
    std::uint8_t& flags = block_->flags(position);
    if (!repeated) {
      if ((flags & slot_run) != 0) {
        std::uint8_t ignored = slot_written;
        build(d, parts, name, object_.runs_[slot.held][0], ignored);
        note_empty(d, position, 0, ignored);
      } else {
        build(d, parts, name, slot, flags);
        note_empty(d, position, 0, flags);
      }
      return;
    }
    if ((flags & slot_run) == 0) {
      // The second value: the first moves to a run of its own.
      object_.runs_.emplace_back();
      object_.runs_.back().push_back(slot);
      slot = stored_value();
      slot.held = object_.runs_.size() - 1;
      flags = slot_written | slot_run;
    }
    const std::size_t index = object_.runs_[slot.held].size();
    if (run_starts) run_starts_[position].push_back(static_cast<std::uint32_t>(index));
    stored_value value;
    std::uint8_t value_flags = 0;
    // (Nested values may add runs: the run is taken once the value is built.)
    build(d, parts, name, value, value_flags);
    object_.runs_[slot.held].push_back(value);
    note_empty(d, position, index, value_flags);
  }

  /// Records whether the value at `index` of a multiple slot of integers
  /// is empty (a written AUTO); other values tell it by their text.
  void note_empty(const oil_implementation::def& d, std::size_t position, std::size_t index, std::uint8_t flags) {
    if (!d.holds_numbers()) return;
    if ((flags & slot_auto) != 0)
      empty_numbers_.emplace(position, index);
    else if (!empty_numbers_.empty())
      empty_numbers_.erase({position, index});
  }

  /// Whether a value is empty: AUTO, or no text (a reference written as a
  /// number). `index` is the value's place in a multiple slot, none for
  /// a single one (whose AUTO is in `flags`).
  bool is_empty(const oil_implementation::def& d, const stored_value& v, std::uint8_t flags, std::size_t position,
                std::size_t index) const {
    if (index != none && d.holds_numbers()) return empty_numbers_.count({position, index}) != 0;
    if ((flags & slot_auto) != 0) return true;
    return !d.holds_numbers() && text_number_of(v.held) == 0;
  }

  /// Builds one written value into `v` (which holds the value before, as a
  /// reference written as a number or AUTO keeps it) and its `flags`.
  void build(const oil_implementation::def& d, const parameter_clause& parts, const syntax::token& name,
             stored_value& v, std::uint8_t& flags) {
    v.where = name.location;
    flags = static_cast<std::uint8_t>(flags | slot_written);
    const syntax::token* value = parts.value();
    VORLANE_INVARIANT(value != 0);
    const bool automatic = value->value_ == auto_text();
    const auto* attr = element_cast<const oil_implementation::attr_def>(&d);
    if (attr == nullptr) {
      const auto& reference = static_cast<const oil_implementation::ref_def&>(d);
      if (reference.rule() == nullptr) run_of(object_).factory().create_reference_rule(reference);
      // A reference names its object by a name, string, float or boolean;
      // a number or AUTO leaves the value as it was.
      if (!automatic && !parts.holds_number()) v.held = value->value_.id();
      if (cpu_ != nullptr) cpu_->add_reference(d.text_of_held(v.held), name.location);
      return;
    }
    if (automatic) {
      if (!attr->with_auto()) error(value->location, "cannot specify `AUTO' without `WITH_AUTO'");
      // The value becomes empty; an ENUM or BOOLEAN value keeps its nested
      // parameters. A string-like one is an empty string, not AUTO.
      v.held &= ~std::uint64_t(0xFFFFFFFFu);
      if (d.holds_numbers()) v.held = 0;
      if (d.string_like())
        flags = static_cast<std::uint8_t>(flags & ~slot_auto);
      else
        flags = static_cast<std::uint8_t>(flags | slot_auto);
      return;
    }
    flags = static_cast<std::uint8_t>(flags & ~slot_auto);
    v.held = attr->held_value(*value);
    context nested_owner;
    if (const oil_implementation::spec* nested = attr->nested_definitions(*value, nested_owner)) {
      parameter_filling inner(object_, *nested, value->value_.str(), nested_owner);
      inner.fill(nested_list_of(parts));
      v.held |= static_cast<std::uint64_t>(inner.block_number()) << 32;
    }
  }

  /// The checks of the filled block, slot by slot.
  void check() {
    for (std::size_t position = 0; position < spec_.definition_count(); ++position) {
      const oil_implementation::def& d = spec_.definition(position);
      if (d.multiple())
        check_multiple(d, position);
      else
        check_single(d, position);
    }
  }

  /// A multiple slot puts its runs in order (the first value, then the
  /// runs from the latest to the earliest) and drops its empty values; a
  /// string-like one keeps them, and without values has an empty one.
  void check_multiple(const oil_implementation::def& d, std::size_t position) {
    stored_value& slot = block_->value(position);
    std::uint8_t& flags = block_->flags(position);
    const bool keeps_empty = d.string_like();
    if ((flags & slot_run) != 0) {
      value_run& run = object_.runs_[slot.held];
      const auto kept = [&](std::size_t i) { return keeps_empty || !is_empty(d, run[i], slot_written, position, i); };
      const auto runs = run_starts_.find(position);
      std::size_t count = 0;
      if (runs != run_starts_.end() && runs->second.size() > 1) {
        const std::vector<std::uint32_t>& starts = runs->second;
        std::vector<stored_value> ordered;
        ordered.reserve(run.size());
        if (kept(0)) ordered.push_back(run[0]);
        for (std::size_t r = starts.size(); r-- > 0;) {
          const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : run.size();
          for (std::size_t i = starts[r]; i < end; ++i) {
            if (kept(i)) ordered.push_back(run[i]);
          }
        }
        for (const stored_value& v : ordered) run[count++] = v;
      } else {
        for (std::size_t i = 0; i < run.size(); ++i) {
          if (kept(i)) run[count++] = run[i];
        }
      }
      run.resize_down(count);
      if (!run.empty()) return;
      slot = stored_value();
      flags = 0;
    } else if ((flags & slot_written) != 0 && !keeps_empty && is_empty(d, slot, flags, position, 0)) {
      slot = stored_value();
      flags = 0;
    }
    if (flags == 0 && keeps_empty) flags = slot_written;  // one empty string, written nowhere
  }

  /// A single slot: a missing value is reported; a written one is checked
  /// against a block made before for the same definitions; a second value
  /// is reported.
  void check_single(const oil_implementation::def& d, std::size_t position) {
    const stored_value& v = block_->value(position);
    std::uint8_t& flags = block_->flags(position);
    const auto missing = [&](const context& where) {
      error(where.has_location() ? where : owner_location_, "`%1%' does not have a parameter `%2%'", owner_name_,
            d.name());
    };
    if ((flags & slot_written) == 0) {
      const auto* attr = element_cast<const oil_implementation::attr_def>(&d);
      const std::string* default_text = attr != nullptr ? attr->parameter_default() : nullptr;
      if (default_text == nullptr) {
        if (!d.string_like()) missing(context());
      } else if (*default_text == "AUTO") {
        flags = static_cast<std::uint8_t>(flags | slot_auto);
      }
    } else if (is_empty(d, v, flags, position, none) && !d.string_like() && (flags & slot_auto) == 0) {
      missing(v.where);
    }
    if (made_before()) error(v.where, "redefinition of `%1%'", d.name());
    const auto extra = extras_.find(position);
    if (extra != extras_.end()) {
      if (extra->second.empty_error) missing(extra->second.where);
      error(extra->second.where, "redefinition of `%1%'", d.name());
    }
  }

  /// Whether a block for this spec was made before this one.
  bool made_before() const {
    for (std::uint32_t b = 0; b < block_number_; ++b) {
      if (&object_.blocks_[b]->spec() == &spec_) return true;
    }
    return false;
  }

  oil_cpu::object& object_;               ///< the object whose block is filled
  const oil_implementation::spec& spec_;  ///< the block's definitions
  std::string owner_name_;                ///< the owner's name, for the messages
  context owner_location_;                ///< the owner's location, for the messages
  oil_cpu* cpu_;                          ///< the object's CPU (the references), null outside one
  param_block* block_ = nullptr;          ///< the block, null for a spec without definitions
  std::uint32_t block_number_ = 0;        ///< its number in the object

  syntax::token_text last_name_;          ///< the name looked up last
  std::size_t last_position_ = none;      ///< its position
  std::size_t last_filled_ = none;        ///< the position filled by the clause before
  bool in_run_ = false;                   ///< that clause repeated the one before it
  std::map<std::size_t, extra_value> extras_;                       ///< second values of single slots
  std::map<std::size_t, std::vector<std::uint32_t>> run_starts_;   ///< the runs of multiple slots, by first index
  std::set<std::pair<std::size_t, std::size_t>> empty_numbers_;    ///< (slot, index) of the empty integer values
};

// ---------------------------------------------------------------- object

void oil_cpu::object::build_children(const syntax::tree_array& clause, element_list&) {
  if (!spec_) error(location(), "object type `%1%' is not defined in IMPLEMENTATION", type_keyword_);
  parameter_filling filling(*this, *spec_, name(), location());
  filling.fill(clause);
}

// ---------------------------------------------------------------- ref_param

void oil_cpu::ref_param::build(const syntax::tree_array&) {}

}  // namespace osek
}  // namespace vorlane
