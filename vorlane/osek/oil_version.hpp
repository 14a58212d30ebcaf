// The element of the OIL_VERSION statement: the version text as its name
// and the statement's description.
#ifndef VORLANE_OSEK_OIL_VERSION_HPP
#define VORLANE_OSEK_OIL_VERSION_HPP

#include <ostream>

#include "vorlane/osek/oil_element.hpp"

namespace vorlane::osek {

/// OIL_VERSION = "version" [: "description"] ;
class oil_version : public oil_element {
public:
  /// The class tag.
  static constexpr element_tag tag = tag_version;
  using tag_owner = oil_version;
  oil_version() { add_tag(tag); }

  /// 0 "OIL_VERSION", 1 "=", 2 version string, 3 description, 4 ";".
  void build(const syntax::tree_array& clause) override;
  /// Writes nothing.
  void dump(std::ostream& out) const override;
};

}  // namespace vorlane::osek

#endif
