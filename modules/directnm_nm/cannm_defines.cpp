// The NM header can_nm_def.h.
#include "modules/directnm_nm/cannm_defines.hpp"

#include "modules/directnm_nm/cannm_record.hpp"
#include "modules/directnm_nm/oil_cannm.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_nm {

osek_can_nm_def::osek_can_nm_def(const std::string& id_file) : osek_kernel_id_base("can_nm", id_file) {}

void write_cannm_defines(osek_kernel_id_base& generator, std::ostream& out) {
  // The list may be absent as well as empty; both count as having no CANNM object.
  const kernel_id::id_list* ids = generator.ids_of("CANNM");
  if (ids == nullptr || ids->empty()) error("no %1% object", "CANNM");
  if (ids->size() > 1) error("too many %1% objects", "CANNM");
  // The list holds base class records, so the cast recovers the one with the numbers. The body is
  // written only after these checks, so a failed one leaves the output untouched.
  const auto* record = dynamic_cast<const oil_cannm::idb*>(ids->front().get());
  VORLANE_INVARIANT(record != 0);
  write_cannm_body(out, record->numbers_);
}

}  // namespace vorlane::osek::directnm_nm
