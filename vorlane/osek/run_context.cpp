// The run context accessors.
#include "vorlane/osek/run_context.hpp"

#include "vorlane/osek/oil_element.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

// The empty fallback is a function-local static, so the returned reference stays valid after the
// call.
const option_array& run_context::options() const {
  static const option_array none;
  return options_ ? *options_ : none;
}

// A const context still hands out a mutable factory; ownership stays with `factory_`.
osek_dravel_factory& run_context::factory() const {
  VORLANE_INVARIANT(factory_ != nullptr);
  return *factory_;
}

const module_set& run_context::modules() const {
  VORLANE_INVARIANT(modules_ != nullptr);
  return *modules_;
}

// Returns a reference to the root's own context, not a copy, so callers must not outlive it.
const run_context& run_of(const oil_element& element) {
  const oil_root* root = element.root();
  VORLANE_INVARIANT(root != nullptr);
  VORLANE_INVARIANT(root->run() != nullptr);
  return *root->run();
}

bool any_option(const oil_element& element, const std::vector<const char*>& names) {
  return run_of(element).options().has_any_option(names);
}

}  // namespace vorlane::osek
