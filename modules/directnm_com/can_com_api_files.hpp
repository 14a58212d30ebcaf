// The files of the "can_api" module: can_com_api.h (the union that gives
// bit-field access to the data of every IPDU, the declarations of the send
// and receive buffers and one access macro per message field) and
// can_com_api.c (the two buffers).
#ifndef MODULES_DIRECTNM_COM_CAN_COM_API_FILES_HPP
#define MODULES_DIRECTNM_COM_CAN_COM_API_FILES_HPP

#include <ostream>
#include <string>

#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"

namespace vorlane::osek::directnm_com {

/// The generator of can_com_api.h (module "can_api").
class osek_can_com_api_def : public osek_kernel_id_base {
public:
  /// The generator writing `id_file`.
  explicit osek_can_com_api_def(const std::string& id_file);
};

/// The generator of can_com_api.c (module "can_api").
class osek_can_com_api_cfg : public osek_kernel_cfg_base {
public:
  /// The generator writing `cfg_file`, whose header is `id_file`.
  osek_can_com_api_cfg(const std::string& cfg_file, const std::string& id_file);
  /// The includes of can_cmn.h, can_com_def.h and can_com_api.h.
  void write_includes(std::ostream& out) override;
  /// Nothing.
  virtual void finish();
};

/// The body of can_com_api.h: the union APIDataType with the structure of
/// every IPDU record in order, the buffer declarations and the access
/// macros of every IPDU record in order.
void write_api_union(osek_kernel_id_base& generator, std::ostream& out);
/// The body of can_com_api.c: the definitions of the two buffers, the same
/// for every input.
void write_api_buffers(osek_kernel_cfg_base& generator, std::ostream& out);

}  // namespace vorlane::osek::directnm_com

#endif
