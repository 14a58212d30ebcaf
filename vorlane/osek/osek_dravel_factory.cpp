// The main factory: the core's creations, the module registration that
// merges the module contributions, and the process-wide accessor.
#include "vorlane/osek/osek_dravel_factory.hpp"

#include <algorithm>
#include <utility>

#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/osek/oil_value_types.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

namespace {

/// Appends the entries of `from` to `to`.
void append(builder_list& to, const builder_list& from) { to.insert(to.end(), from.begin(), from.end()); }

/// The process-wide main factory.
std::shared_ptr<osek_dravel_factory>& installed_factory() {
  static std::shared_ptr<osek_dravel_factory> instance;
  return instance;
}

}  // namespace

osek_dravel_factory::osek_dravel_factory(std::shared_ptr<option_array> options, std::string version,
                                         std::vector<std::string> template_lines)
    : factory(std::move(options), std::move(version)),
      template_lines_(std::move(template_lines)),
      spec_builders_(core_spec_builders()),
      attr_def_builders_(core_attr_def_builders()),
      ref_def_builders_(core_ref_def_builders()),
      object_builders_(core_object_builders()),
      checkers_(core_checkers()) {}

osek_dravel_factory::~osek_dravel_factory() = default;

std::shared_ptr<kernel_id> osek_dravel_factory::create_kernel_id(const std::string&) { return nullptr; }

std::shared_ptr<kernel_cfg> osek_dravel_factory::create_kernel_cfg(const std::string&, const std::string&) {
  return nullptr;
}

std::shared_ptr<syntax::separator> osek_dravel_factory::create_separator() {
  return std::make_shared<oil_syntax::separator>();
}

std::shared_ptr<vorlane::parser> osek_dravel_factory::create_parser() { return std::make_shared<oil_parser>(); }

std::shared_ptr<oil_data> osek_dravel_factory::create_data() { return std::make_shared<oil_data>(); }

builder_list osek_dravel_factory::core_spec_builders() const { return {}; }

builder_list osek_dravel_factory::core_attr_def_builders() const {
  builder_list list;
  for (const value_type& t : value_types()) list.push_back(t.build_def_);
  return list;
}

builder_list osek_dravel_factory::core_ref_def_builders() const { return {}; }

builder_list osek_dravel_factory::core_object_builders() const { return {}; }

checker_list osek_dravel_factory::core_checkers() const { return {}; }

void osek_dravel_factory::create_reference_rule(const oil_implementation::ref_def& definition) {
  const std::string type = definition.type_name();
  std::shared_ptr<oil_cpu::ref_param> result;
  for (auto i = modules_.begin(); !result && i != modules_.end(); ++i) {
    if (i->second) result = i->second->create_ref_param(type);
  }
  VORLANE_INVARIANT(result != 0);
  // The rule reads the run's options through its root.
  result->set_parent(const_cast<oil_implementation::ref_def*>(&definition));
  result->set_root(definition.root());
  definition.set_rule(std::move(result));
}

void osek_dravel_factory::register_module(const std::string& name, std::shared_ptr<osek_sub_factory> module) {
  if (!module) return;
  // The lists are rebuilt from the core, then from the modules registered
  // so far (in name order), then from the new module. The driver registers
  // in ascending name order, so the lists end up holding the core's entries
  // followed by every module's in name order.
  builder_list specs = core_spec_builders();
  builder_list attr_defs = core_attr_def_builders();
  builder_list ref_defs = core_ref_def_builders();
  builder_list objects = core_object_builders();
  checker_list checkers;
  for (const ranked_checker& c : core_checkers()) add_checker(checkers, c);
  const auto contribute = [&](osek_sub_factory& m) {
    append(specs, m.spec_builders());
    append(attr_defs, m.attr_def_builders());
    append(ref_defs, m.ref_def_builders());
    append(objects, m.object_builders());
    for (const ranked_checker& c : m.checkers()) add_checker(checkers, c);
  };
  for (const auto& entry : modules_) contribute(*entry.second);
  contribute(*module);
  modules_[name] = std::move(module);
  spec_builders_ = std::move(specs);
  attr_def_builders_ = std::move(attr_defs);
  ref_def_builders_ = std::move(ref_defs);
  object_builders_ = std::move(objects);
  checkers_ = std::move(checkers);
}

void osek_dravel_factory::run_checkers(element_iterator first, element_iterator last) const {
  // A copy: a checker must not see the set change under it.
  const checker_list set = checkers_;
  for (const ranked_checker& c : set) {
    if (c.function != nullptr) c.function(first, last);
  }
}

void add_checker(checker_list& set, const ranked_checker& checker) {
  const auto same = [&](const ranked_checker& c) { return c.function == checker.function; };
  if (std::any_of(set.begin(), set.end(), same)) return;
  const auto after = std::upper_bound(set.begin(), set.end(), checker, [](const ranked_checker& a, const ranked_checker& b) {
    return a.rank < b.rank;
  });
  set.insert(after, checker);
}

std::shared_ptr<osek_dravel_factory> main_factory() {
  std::shared_ptr<osek_dravel_factory>& instance = installed_factory();
  if (!instance) instance = std::make_shared<osek_dravel_factory>(std::make_shared<option_array>(), "\"2.5\"",
                                                                   std::vector<std::string>());
  return instance;
}

void set_main_factory(std::shared_ptr<osek_dravel_factory> f) { installed_factory() = std::move(f); }

}  // namespace vorlane::osek
