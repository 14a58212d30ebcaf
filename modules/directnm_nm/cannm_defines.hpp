// The NM header can_nm_def.h: its generator and the writer of its body.
#ifndef MODULES_DIRECTNM_NM_CANNM_DEFINES_HPP
#define MODULES_DIRECTNM_NM_CANNM_DEFINES_HPP

#include <ostream>
#include <string>

#include "vorlane/osek/osek_kernel_id_base.hpp"

namespace vorlane::osek::directnm_nm {

/// The generator of can_nm_def.h, owned by the module "can_nm".
class osek_can_nm_def : public osek_kernel_id_base {
public:
  /// A generator writing `id_file`.
  explicit osek_can_nm_def(const std::string& id_file);
};

/// The body of can_nm_def.h from the record of the CANNM object. Reports
/// "no %1% object" when no CANNM record was collected and "too many %1%
/// objects" when more than one was (the header holds the settings of one
/// node).
void write_cannm_defines(osek_kernel_id_base& generator, std::ostream& out);

}  // namespace vorlane::osek::directnm_nm

#endif
