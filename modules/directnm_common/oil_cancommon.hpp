// The CAN common module in the OIL model: the CANCOMMON object with its spec,
// reference definition and reference parameter, the module factory, the
// builders and the checker.
#ifndef MODULES_DIRECTNM_COMMON_OIL_CANCOMMON_HPP
#define MODULES_DIRECTNM_COMMON_OIL_CANCOMMON_HPP

#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_common {

/// A CANCOMMON object: the settings shared by the CAN modules.
class oil_cancommon : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of CANCOMMON.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANCOMMON_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANCOMMON_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type CANCOMMON_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when any of "-directnm_canmw", "-directnm_cancom",
    /// "-directnm_cannm", "-directnm_candrv" is given.
    bool must_resolve() const override;
  };
};

/// The module factory of the CAN common settings ("can_common").
class osek_can_common_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_can_common_factory(const std::shared_ptr<osek_dravel_factory>& main);

  /// None (empty).
  std::string id_file_name() override;
  /// None (empty).
  std::string cfg_file_name() override;
  /// None.
  std::shared_ptr<osek_kernel_id_base> create_def(const std::string& id_file) override;
  /// None.
  std::shared_ptr<osek_kernel_cfg_base> create_table_cfg(const std::string& cfg_file,
                                                         const std::string& id_file) override;
  /// None.
  std::shared_ptr<const cfg_writer_list> cfg_writers() override;
  /// None.
  std::shared_ptr<const id_writer_list> id_writers() override;
  /// build_cancommon_spec.
  const builder_list& spec_builders() override;
  /// None.
  const builder_list& attr_def_builders() override;
  /// build_cancommon_def.
  const builder_list& ref_def_builders() override;
  /// build_cancommon_object.
  const builder_list& object_builders() override;
  /// An oil_cancommon::ref for exactly "CANCOMMON_TYPE".
  std::shared_ptr<oil_cpu::ref_param> create_ref_param(const std::string& type_name) override;
  /// check_cancommon.
  const checker_list& checkers() override;
  /// None.
  std::shared_ptr<cfg_base> create_extra_cfg(osek_kernel_cfg_base& generator) override;
  /// True when any of "-directnm_canmw", "-directnm_cancom",
  /// "-directnm_cannm", "-directnm_candrv" is given.
  bool is_selected(std::string& value) override;
  /// Writes nothing: the module has no file.
  void generate(const std::shared_ptr<oil_data>& data, const std::string& value) override;
};

/// An oil_cancommon::spec for the keyword CANCOMMON.
std::unique_ptr<oil_element> build_cancommon_spec(const syntax::tree_array& array);
/// An oil_cancommon::def for the keyword CANCOMMON_TYPE.
std::unique_ptr<oil_element> build_cancommon_def(const syntax::tree_array& array);
/// An oil_cancommon for the keyword CANCOMMON.
std::unique_ptr<oil_element> build_cancommon_object(const syntax::tree_array& array);

/// Numbers the CANCOMMON objects of [first, last) from 0, at most 255.
void check_cancommon(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_common

#endif
