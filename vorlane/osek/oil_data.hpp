// The data root of one OIL file: the version statement, the IMPLEMENTATION
// and the CPU section, the name index of every element, the version check
// and the -debug listing of the model.
#ifndef VORLANE_OSEK_OIL_DATA_HPP
#define VORLANE_OSEK_OIL_DATA_HPP

#include <memory>
#include <ostream>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_element.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/oil_version.hpp"

namespace vorlane::osek {

/// The root of the element tree; its children are the version, the
/// implementation and the CPU, in this order.
class oil_data : public oil_root {
public:
  /// The version text the tool expects.
  static const char* const expected_version;

  /// The file clause: version, IMPLEMENTATION, CPU.
  void build(const syntax::tree_array& clause) override;
  /// The -debug listing: categories with object numbers, the specs, the
  /// objects by type.
  void dump(std::ostream& out) const override;
  /// Builds the three sections from the file clause (exactly 3 items).
  void build_children(const syntax::tree_array& clause, element_list& list) override;

  /// The version statement, when built.
  std::shared_ptr<oil_version> version() const;
  /// The IMPLEMENTATION section, when built.
  std::shared_ptr<oil_implementation> implementation() const;
  /// The CPU section, when all three sections are built.
  std::shared_ptr<oil_cpu> cpu() const;
};

}  // namespace vorlane::osek

#endif
