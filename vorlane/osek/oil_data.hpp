// The data root of one OIL file: the version statement, the IMPLEMENTATION
// and the CPU section, the name index of every element, the version check
// and the -debug listing of the model.
#ifndef VORLANE_OSEK_OIL_DATA_HPP
#define VORLANE_OSEK_OIL_DATA_HPP

#include <exception>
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

  class reading_builder;

private:
  /// Builds the version statement of `clause`, checks it and adds it.
  void add_version(const syntax::value& clause, element_list& list);
};

/// Builds a data root part by part while the grammar matches the input
/// (the receiver of oil_parser::parse_while_reading): the elements, their
/// order and the diagnostics of attach() over the whole tree. What building
/// reports, and its first failure, are held until the whole input has
/// matched, for a syntax error further on is reported instead (a whole tree
/// would have had it reported before building began); once a part fails,
/// the later ones are matched only.
class oil_data::reading_builder : public syntax::part_receiver {
public:
  /// Builds `data`, whose root and run are set.
  explicit reading_builder(oil_data& data);
  /// Builds the part (oil_grammar::part).
  void take(int part, const syntax::tree_array& clause) override;
  /// Once the whole input has matched: writes what building reported,
  /// ends with its failure if there was one (thrown again), and then takes
  /// the steps of the CPU section that follow its objects.
  void finish();

private:
  /// Builds the part; take() holds what it reports.
  void build(int part, const syntax::tree_array& clause);

  oil_data& data_;                                   ///< the root built
  std::shared_ptr<oil_implementation> implementation_;  ///< the IMPLEMENTATION section, once begun
  std::shared_ptr<oil_cpu> cpu_;                     ///< the CPU section, once begun
  diagnostic_hold held_;                             ///< what building reported
  std::exception_ptr failure_;                       ///< the first failure of building
};

}  // namespace vorlane::osek

#endif
