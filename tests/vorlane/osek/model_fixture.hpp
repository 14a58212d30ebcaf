// Test support for the OIL model: a small test module with its own spec,
// object and reference classes, and a fixture that parses an OIL text and
// builds the IMPLEMENTATION and CPU sections under a test root, capturing
// the diagnostics.
#ifndef TESTS_VORLANE_OSEK_MODEL_FIXTURE_HPP
#define TESTS_VORLANE_OSEK_MODEL_FIXTURE_HPP

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "vorlane/cmdline.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/osek/oil_implementation.hpp"

namespace model_test {

/// The object class of the test module's CANDRV objects.
class test_object : public vorlane::osek::oil_cpu::object {
public:
  static constexpr const char* keyword = "CANDRV";
  static constexpr const char* reference_keyword = "CANDRV_TYPE";
  /// Records the call in `selected_os`.
  bool select_os(const std::string& os_name) override;
};

/// Whether the test module's references must resolve (module selected: the
/// fixture adds its option "-test").
extern bool resolve_references;
/// The count limit of the test module's numbering checker.
extern long id_limit;
/// The os names passed to select_os, in call order.
extern std::vector<std::string> selected_os;

/// The root used by the tests: 0 version (ignored), 1 IMPLEMENTATION, 2 CPU.
class test_root : public vorlane::osek::oil_root {
public:
  void build(const vorlane::syntax::tree_array& clause) override;
  void build_children(const vorlane::syntax::tree_array& clause, element_list& list) override;
  std::shared_ptr<vorlane::osek::oil_implementation> implementation() const;
  std::shared_ptr<vorlane::osek::oil_cpu> cpu() const;
};

/// The outcome of building one OIL text.
struct build_result {
  std::shared_ptr<vorlane::osek::run_context> run;  ///< the run the tree was built in (over the test module)
  std::shared_ptr<test_root> root;  ///< the (possibly partly built) tree
  std::string diagnostics;          ///< everything the reporter wrote
  bool terminated = false;          ///< the run ended through the reporter
  bool parsed = false;              ///< the text parsed

  /// The CPU object named `name`, or null.
  std::shared_ptr<vorlane::osek::oil_cpu::object> object(const std::string& name) const;
};

/// Builds with a main factory holding the test module (and the given
/// options) in a run context of its own; captures diagnostics.
class model_fixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Parses and builds `text`; `options` are added to the main factory's
  /// command line (key, value pairs).
  build_result build(const std::string& text,
                     const std::vector<std::pair<std::string, std::string>>& options = {});

  /// "OIL_VERSION" and an IMPLEMENTATION Standard with the given specs text,
  /// followed by a CPU c with the given objects text.
  static std::string oil(const std::string& specs, const std::string& objects);
};

}  // namespace model_test

#endif
