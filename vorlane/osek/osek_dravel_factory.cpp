// The main factory: the value types' and the modules' builders, the
// parameters of every definition type, and the parser.
#include "vorlane/osek/osek_dravel_factory.hpp"

#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

osek_dravel_factory::osek_dravel_factory(const module_set& modules, bool shift_jis)
    : modules_(&modules), lexicon_(modules.object_keywords(), modules.reference_keywords()), shift_jis_(shift_jis) {
  for (const value_type& t : value_types()) attr_def_builders_.push_back(t.build_def_);
}

std::shared_ptr<oil_parser> osek_dravel_factory::create_parser() const {
  return std::make_shared<oil_parser>(lexicon_, shift_jis_);
}

std::shared_ptr<oil_cpu::attr_param> osek_dravel_factory::create_attr_param(const std::string& type_keyword) {
  const value_type* type = find_value_type(type_keyword);
  return type != nullptr ? type->create_param_() : nullptr;
}

std::shared_ptr<oil_cpu::parameter> osek_dravel_factory::create_parameter(
    const std::shared_ptr<oil_implementation::def>& definition) const {
  VORLANE_INVARIANT(definition != 0);
  // The definition's value-type row is looked up once per definition; only
  // a reference type asks the modules.
  const value_type* row = definition->value_type_entry();
  std::shared_ptr<oil_cpu::parameter> result = row != nullptr ? row->create_param_() : nullptr;
  if (!result) result = modules_->create_reference(definition->type_name());
  VORLANE_INVARIANT(result != 0);
  result->set_definition(definition);
  return result;
}

}  // namespace vorlane::osek
