// Merging module tables into the registry, and the process-wide registry.
#include "vorlane/osek/module_registry.hpp"

namespace vorlane::osek {

// Merges module tables into a registry by appending, so the order of the calls becomes the order
// of catalogs, option words, help lines and keywords.
void add_module(module_registry& registry, const module_table& table) {
  // Creators are keyed by name, so a later entry with the same name replaces the earlier one.
  for (const factory_entry& entry : table.factories_) registry.factories_[entry.name_] = entry.create_;
  if (table.catalog_ != nullptr) registry.translators_.push_back(table.catalog_);
  if (table.option_words_ != nullptr) registry.option_names_ += table.option_words_;
  if (table.help_line_ != nullptr) registry.help_lines_.push_back(table.help_line_);
  if (table.preamble_writer_ != nullptr) registry.preamble_writers_.push_back(table.preamble_writer_);
  for (const char* keyword : table.object_types_) registry.object_types_.push_back(keyword);
  for (const char* keyword : table.reference_types_) registry.reference_types_.push_back(keyword);
}

module_registry& registry() {
  // Built on the first call, so it is ready even for callers running during static initialisation.
  static module_registry r;
  return r;
}

}  // namespace vorlane::osek
