// The CAN NM module in the OIL model and its file: the CANNM object, the
// row of its view with the CAN common settings and the timer tests, the
// module's check, and can_nm_def.h composed from the view.
#ifndef MODULES_DIRECTNM_NM_OIL_CANNM_HPP
#define MODULES_DIRECTNM_NM_OIL_CANNM_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "modules/directnm_nm/cannm_view.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek::directnm_nm {

/// A CANNM object: the settings of direct network management.
class oil_cannm final : public oil_cpu::object {
public:
  /// The object-type keyword.
  static constexpr const char* keyword = "CANNM";
  /// The keyword of references to it.
  static constexpr const char* reference_keyword = "CANNM_TYPE";

  /// The base object build, then the ten attributes read as UINT32 in the
  /// order NODENUM, TTYP, TMAX, TERROR, TWAITBUSSLEEP, NMRXLIMIT, NMTXLIMIT,
  /// NMNUMSNDQUE, NMNUMRCVQUE, DLC.
  void build(const syntax::tree_array& clause) override;

  /// The ten settings as read (maincycle, windowmask and can_id 0).
  const cannm_numbers& settings() const { return settings_; }

private:
  cannm_numbers settings_;  ///< NODENUM ... DLC
};

/// The node's NM identifier: `idbase` shifted left by the window shift of
/// `windowmask`, plus `sourceid` (32-bit arithmetic).
std::uint32_t node_nm_identifier(std::uint32_t idbase, std::uint32_t sourceid, std::uint32_t windowmask);

/// Reports the first of TTYP, TMAX, TERROR, TWAITBUSSLEEP (in this order)
/// that is not a multiple of `numbers.maincycle`, which must not be 0:
/// "attribute `%1%' of `%2%'(%3%) should be a multiple at the `%4%'" with
/// the attribute, "CANNM", `object_name` and "MAINCYCLE"; for the companion
/// checker at the attribute of `nm`, with a note at MAINCYCLE of `common`.
void check_cannm_timers(const cannm_numbers& numbers, const std::string& object_name,
                        const oil_cpu::object* nm = nullptr, const oil_cpu::object* common = nullptr);

/// The numbers of the NM header for `nm` of `cpu`: its ten settings,
/// MAINCYCLE and WINDOWMASK of the first CANCOMMON object and the node's
/// NM identifier (IDBASE placed by the window shift, plus SOURCEID).
/// Reports "no %1% object" without a CANCOMMON object, a missing
/// MAINCYCLE, IDBASE, SOURCEID or WINDOWMASK (in this order) as undefined,
/// "attribute `%1%' in %2% is invalid value `%3%'" for a MAINCYCLE of 0,
/// then the first timer that is not a multiple of MAINCYCLE.
cannm_numbers make_cannm_numbers(const oil_cannm& nm, const oil_cpu& cpu);

/// Numbers the CANNM objects from 0, at most 255.
void check_cannm(oil_cpu& cpu);

/// The check of a CANNM object: its row of the NM view (make_cannm_numbers).
void check_cannm_object(oil_cannm& nm, object_check_context& context);

/// can_nm_def.h needs exactly one CANNM object: "no %1% object" without,
/// "too many %1% objects" with more.
void check_one_cannm(const oil_cpu& cpu);

/// The body of can_nm_def.h (between the include guard lines) for `numbers`.
void compose_cannm_defines(const cannm_numbers& numbers, std::string& body);

/// The file-scope names of can_nm_def.h besides the objects' names: its
/// definitions and the target's types they use.
void list_can_nm_def_names(const module_views& views, std::vector<std::string>& names);

/// The body of can_nm_def.h from the NM view's one node.
void compose_can_nm_def(const module_views& views, std::string& body);

}  // namespace vorlane::osek::directnm_nm

#endif
