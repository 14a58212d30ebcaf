// The merged module list of a program and the reference parameters of the
// modules' reference types.
#include "vorlane/osek/module.hpp"

#include <algorithm>

#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek {

bool is_selected(const module& m, const option_array& options) {
  return options.has_any_option(m.selecting_options_);
}

// The answer depends on the options of the run this element belongs to, so the same reference can
// be mandatory in one run and optional in another.
bool module_reference::must_resolve() const { return is_selected(*owner_, run_of(*this).options()); }

module_set::module_set(const std::vector<module_entry>& entries) {
  std::vector<module_entry> by_check = entries;
  std::vector<module_entry> by_write = entries;
  // Stable sorting keeps list order among equal places: check places 2, 1, 2 give the second
  // entry, then the first, then the third. The copies leave `entries` in list order for modules_.
  std::stable_sort(by_check.begin(), by_check.end(),
                   [](const module_entry& a, const module_entry& b) { return a.check_place_ < b.check_place_; });
  std::stable_sort(by_write.begin(), by_write.end(),
                   [](const module_entry& a, const module_entry& b) { return a.write_place_ < b.write_place_; });
  for (const module_entry& e : entries) modules_.push_back(e.module_);
  for (const module_entry& e : by_check) check_order_.push_back(e.module_);
  for (const module_entry& e : by_write) write_order_.push_back(e.module_);

  for (const module* m : modules_) {
    for (const char* word : m->option_words_) command_line_.option_words_.emplace_back(word);
    for (const char* line : m->usage_lines_) command_line_.help_lines_.emplace_back(line);
    if (m->implementation_lines_ != nullptr) command_line_.preamble_writers_.push_back(m->implementation_lines_);
    if (m->catalog_ != nullptr) catalogs_.push_back(m->catalog_);
    for (const object_type& type : m->object_types_) {
      // Tested before the push, since afterwards the lookup would find the type itself. A keyword
      // repeated within one module is caught too.
      VORLANE_INVARIANT(find_object_type(type.keyword_) == nullptr);
      // Keeps the address of the element inside the module's object_types_, so the module must
      // outlive this set and that vector must not change.
      types_.push_back({m, &type});
      object_keywords_.emplace_back(type.keyword_);
      if (type.build_spec_ != nullptr) spec_builders_.push_back(type.build_spec_);
      if (type.build_object_ != nullptr) object_builders_.push_back(type.build_object_);
      if (type.reference_keyword_ != nullptr) {
        VORLANE_INVARIANT(std::find(reference_keywords_.begin(), reference_keywords_.end(), type.reference_keyword_) ==
                          reference_keywords_.end());
        reference_keywords_.emplace_back(type.reference_keyword_);
        // Null builders are left out, so positions in the builder lists need not match those in
        // the keyword lists.
        if (type.build_reference_definition_ != nullptr) reference_builders_.push_back(type.build_reference_definition_);
      }
    }
  }
}

const object_type* module_set::find_object_type(const std::string& keyword) const {
  for (const typed& t : types_)
    if (keyword == t.type_->keyword_) return t.type_;
  return nullptr;
}

std::shared_ptr<oil_cpu::ref_param> module_set::create_reference(const std::string& keyword) const {
  // The null test comes first because comparing a std::string with a null pointer is undefined.
  // For "CANDRV_TYPE" the result's target_type() is "CANDRV".
  for (const typed& t : types_)
    if (t.type_->reference_keyword_ != nullptr && keyword == t.type_->reference_keyword_)
      return std::make_shared<module_reference>(*t.module_, *t.type_);
  return nullptr;
}

}  // namespace vorlane::osek
