// The CAN driver module in the OIL model: the CANDRV object with its spec,
// reference definition and reference parameter, the module factory, the
// builders and the checker.
#ifndef MODULES_DIRECTNM_CANDRV_OIL_CANDRV_HPP
#define MODULES_DIRECTNM_CANDRV_OIL_CANDRV_HPP

#include <memory>
#include <string>

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"

namespace vorlane::osek::directnm_candrv {

/// A CANDRV object: the settings of the CAN controller driver.
class oil_candrv : public oil_cpu::object {
public:
  /// The IMPLEMENTATION declaration of CANDRV.
  class spec : public oil_implementation::spec {};

  /// A reference definition of type CANDRV_TYPE.
  class def : public oil_implementation::ref_def {
  public:
    /// "CANDRV_TYPE".
    std::string type_name() const override;
  };

  /// A reference parameter of type CANDRV_TYPE.
  class ref : public oil_cpu::ref_param {
  public:
    /// True when "-directnm_canmw" or "-directnm_candrv" is given.
    bool must_resolve() const override;
  };
};

/// The module factory of the CAN driver ("candrv").
class osek_candrv_factory : public osek_sub_factory {
public:
  /// The module factory for `main`.
  explicit osek_candrv_factory(const std::shared_ptr<osek_dravel_factory>& main);

  /// "can_drv_def.h" in the output directory.
  std::string id_file_name() override;
  /// "can_drv_table.c" in the output directory.
  std::string cfg_file_name() override;
  /// No generator yet.
  std::shared_ptr<osek_kernel_id_base> create_def(const std::string& id_file) override;
  /// No generator yet.
  std::shared_ptr<osek_kernel_cfg_base> create_table_cfg(const std::string& cfg_file,
                                                         const std::string& id_file) override;
  /// No writer yet.
  std::shared_ptr<const cfg_writer_list> cfg_writers() override;
  /// No writer yet.
  std::shared_ptr<const id_writer_list> id_writers() override;
  /// build_candrv_spec.
  const builder_list& spec_builders() override;
  /// None.
  const builder_list& attr_def_builders() override;
  /// build_candrv_def.
  const builder_list& ref_def_builders() override;
  /// build_candrv_object.
  const builder_list& object_builders() override;
  /// An oil_candrv::ref for exactly "CANDRV_TYPE".
  std::shared_ptr<oil_cpu::ref_param> create_ref_param(const std::string& type_name) override;
  /// check_candrv_rcvcanid.
  const checker_list& checkers() override;
  /// None.
  std::shared_ptr<cfg_base> create_extra_cfg(osek_kernel_cfg_base& generator) override;
  /// True when "-directnm_canmw" or "-directnm_candrv" is given.
  bool is_selected(std::string& value) override;
  /// The driver files are not written yet.
  void generate(const std::shared_ptr<oil_data>& data, const std::string& value) override;
};

/// An oil_candrv::spec for the keyword CANDRV.
std::unique_ptr<oil_element> build_candrv_spec(const syntax::tree_array& array);
/// An oil_candrv::def for the keyword CANDRV_TYPE.
std::unique_ptr<oil_element> build_candrv_def(const syntax::tree_array& array);
/// An oil_candrv for the keyword CANDRV.
std::unique_ptr<oil_element> build_candrv_object(const syntax::tree_array& array);

/// Numbers the CANDRV objects of [first, last) from 0, at most 255.
void check_candrv_rcvcanid(element_iterator first, element_iterator last);

}  // namespace vorlane::osek::directnm_candrv

#endif
