// The main factory: the value types' and the modules' builders, the rules
// of the reference definitions, and the parser.
#include "vorlane/osek/osek_dravel_factory.hpp"

#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/reporter.hpp"

#include <utility>

namespace vorlane::osek {

osek_dravel_factory::osek_dravel_factory(const module_set& modules, bool shift_jis)
    : modules_(&modules), lexicon_(modules.object_keywords(), modules.reference_keywords()), shift_jis_(shift_jis) {
  for (const value_type& t : value_types()) attr_def_builders_.push_back(t.build_def_);
}

std::shared_ptr<oil_parser> osek_dravel_factory::create_parser() const {
  return std::make_shared<oil_parser>(lexicon_, shift_jis_);
}

void osek_dravel_factory::create_reference_rule(const oil_implementation::ref_def& definition) const {
  std::shared_ptr<oil_cpu::ref_param> result = modules_->create_reference(definition.type_name());
  VORLANE_INVARIANT(result != 0);
  // The rule reads the run's options through its root.
  result->set_parent(const_cast<oil_implementation::ref_def*>(&definition));
  definition.set_rule(std::move(result));
}

}  // namespace vorlane::osek
