// A configurable module factory for tests and benchmarks: it contributes
// the builders, checkers and reference parameters its user sets in its
// public members; files, generators and writers keep the defaults (none).
#ifndef TESTS_SUPPORT_TEST_MODULE_HPP
#define TESTS_SUPPORT_TEST_MODULE_HPP

#include <functional>
#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_element.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace dravel_test {

/// A module factory whose contributions are plain data members.
class test_module : public vorlane::osek::osek_sub_factory {
public:
  /// Makes the reference parameter for a reference type keyword, or nothing.
  using ref_param_creator =
      std::function<std::shared_ptr<vorlane::osek::oil_cpu::ref_param>(const std::string& type_name)>;

  using osek_sub_factory::osek_sub_factory;

  vorlane::osek::builder_list specs;    ///< the object-type spec builders
  vorlane::osek::builder_list attrs;    ///< the attribute-definition builders
  vorlane::osek::builder_list refs;     ///< the reference-definition builders
  vorlane::osek::builder_list objects;  ///< the CPU object builders
  vorlane::osek::checker_list checks;   ///< the checkers with their ranks
  ref_param_creator ref_param;          ///< the reference parameter creator (none: no references)
  bool selected = false;                ///< what is_selected answers

  /// `specs`.
  const vorlane::osek::builder_list& spec_builders() override { return specs; }
  /// `attrs`.
  const vorlane::osek::builder_list& attr_def_builders() override { return attrs; }
  /// `refs`.
  const vorlane::osek::builder_list& ref_def_builders() override { return refs; }
  /// `objects`.
  const vorlane::osek::builder_list& object_builders() override { return objects; }
  /// What `ref_param` makes for `type_name`, or nothing when it is unset.
  std::shared_ptr<vorlane::osek::oil_cpu::ref_param> create_ref_param(const std::string& type_name) override {
    return ref_param ? ref_param(type_name) : nullptr;
  }
  /// `checks`.
  const vorlane::osek::checker_list& checkers() override { return checks; }
  /// `selected`; the value text is left as it is.
  bool is_selected(std::string&) override { return selected; }
};

}  // namespace dravel_test

#endif
