// The two module factories of the CAN COM module: "can_com" writes
// can_com_def.h and can_com_table.c, "can_api" writes can_com_api.h and
// can_com_api.c. What each contributes to the model is its table in
// cancom_registration.cpp.
#ifndef MODULES_DIRECTNM_COM_CANCOM_FACTORIES_HPP
#define MODULES_DIRECTNM_COM_CANCOM_FACTORIES_HPP

#include <memory>
#include <string>

#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_com {

/// The "can_com" module factory: CANCOM, can_com_def.h and can_com_table.c.
class osek_can_com_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_com_factory(const std::shared_ptr<osek_dravel_factory>& main);

  /// "can_com_def.h" in the output directory.
  std::string id_file_name() override;
  /// "can_com_table.c" in the output directory.
  std::string cfg_file_name() override;
  /// An osek_can_com_def writing `id_file`.
  std::shared_ptr<osek_kernel_id_base> create_def(const std::string& id_file) override;
  /// An osek_can_com_table_cfg writing `cfg_file`.
  std::shared_ptr<osek_kernel_cfg_base> create_table_cfg(const std::string& cfg_file,
                                                         const std::string& id_file) override;
  /// A writer that writes nothing, write_cancom_tables, a writer that writes nothing.
  std::shared_ptr<const cfg_writer_list> cfg_writers() override;
  /// write_cancom_defines.
  std::shared_ptr<const id_writer_list> id_writers() override;
  /// can_com_def.h, then can_com_table.c.
  void generate(const std::shared_ptr<oil_data>& data, const std::string& value) override;
};

/// The "can_api" module factory: MESSAGE, IPDU, NETWORKMESSAGE,
/// can_com_api.h and can_com_api.c.
class osek_can_com_api_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_com_api_factory(const std::shared_ptr<osek_dravel_factory>& main);

  /// "can_com_api.h" in the output directory.
  std::string id_file_name() override;
  /// "can_com_api.c" in the output directory.
  std::string cfg_file_name() override;
  /// An osek_can_com_api_def writing `id_file`.
  std::shared_ptr<osek_kernel_id_base> create_def(const std::string& id_file) override;
  /// An osek_can_com_api_cfg writing `cfg_file`.
  std::shared_ptr<osek_kernel_cfg_base> create_table_cfg(const std::string& cfg_file,
                                                         const std::string& id_file) override;
  /// write_api_buffers.
  std::shared_ptr<const cfg_writer_list> cfg_writers() override;
  /// A writer that writes nothing, write_api_union, a writer that writes nothing.
  std::shared_ptr<const id_writer_list> id_writers() override;
  /// can_com_api.h, then can_com_api.c.
  void generate(const std::shared_ptr<oil_data>& data, const std::string& value) override;
};

}  // namespace vorlane::osek::directnm_com

#endif
