// The module contract: the base of every module factory, with the builders,
// checkers and reference parameters a module contributes to the OIL model,
// its file names and generators, and its selection by the command line.
#ifndef VORLANE_OSEK_OSEK_SUB_FACTORY_HPP
#define VORLANE_OSEK_OSEK_SUB_FACTORY_HPP

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "vorlane/factory.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_element.hpp"

namespace vorlane {
class cfg_base;
}  // namespace vorlane

namespace vorlane::osek {

class oil_data;
class osek_dravel_factory;
class osek_kernel_id_base;
class osek_kernel_cfg_base;

/// A check over the objects [first, last) of the CPU, run once all objects
/// are built.
using checker_function = void (*)(element_iterator first, element_iterator last);

/// The fixed run order of the module checkers; every checker a module
/// contributes carries one of these ranks, and the checkers run in
/// ascending rank whatever order the modules were registered in.
enum class checker_rank {
  candrv = 10,          ///< CAN driver: numbers CANDRV objects
  cancommon = 20,       ///< CAN common: numbers CANCOMMON objects
  cannm = 30,           ///< CAN NM: numbers CANNM objects
  cancom = 40,          ///< CAN COM: numbers CANCOM objects
  ipdu = 50,            ///< COM API: IPDU consistency and numbering
  message = 60,         ///< COM API: numbers MESSAGE objects
  networkmessage = 70,  ///< COM API: numbers NETWORKMESSAGE objects
};

/// One contributed checker with its place in the run order.
struct ranked_checker {
  checker_rank rank;          ///< place in the run order
  checker_function function;  ///< the check
};
using checker_list = std::vector<ranked_checker>;

/// A section writer of a source file.
using cfg_writer = void (*)(osek_kernel_cfg_base& generator, std::ostream& out);
using cfg_writer_list = std::vector<cfg_writer>;
/// A section writer of a header file.
using id_writer = void (*)(osek_kernel_id_base& generator, std::ostream& out);
using id_writer_list = std::vector<id_writer>;

/// Makes a new reference parameter of one module class.
using ref_param_creator = std::shared_ptr<oil_cpu::ref_param> (*)();

/// The creator of reference parameters of class R.
template <class R>
std::shared_ptr<oil_cpu::ref_param> make_ref_param() {
  return std::make_shared<R>();
}

/// One reference type of a module: its keyword and its parameter class.
struct reference_type_entry {
  const char* keyword_;       ///< the reference type keyword ("CANDRV_TYPE")
  ref_param_creator create_;  ///< makes its reference parameter
};

/// What one module factory contributes to the OIL model, declared in the
/// module's registration file; the defaults of osek_sub_factory read it.
struct module_contribution {
  builder_list spec_builders_;                         ///< object-type spec builders
  builder_list attr_def_builders_;                     ///< additional attribute-definition builders
  builder_list ref_def_builders_;                      ///< reference-definition builders
  builder_list object_builders_;                       ///< CPU object builders
  std::vector<reference_type_entry> reference_types_;  ///< reference types with their parameter classes
  checker_list checkers_;                              ///< checkers with their ranks
  std::vector<const char*> selecting_options_;         ///< options that select the module (is_selected)
};

/// Base of every module factory. Every operation has a default: the model
/// contributions come from the module's contribution table; a module
/// without files leaves the file and generator operations alone.
class osek_sub_factory : public factory {
public:
  /// A module factory made by `main` with the contributions `contribution`
  /// (which must outlive the factory; none by default). It shares the main
  /// factory's command line and version.
  explicit osek_sub_factory(const std::shared_ptr<osek_dravel_factory>& main,
                            const module_contribution& contribution = no_contribution());
  ~osek_sub_factory() override;

  /// The module's header file name, as an output path; empty here.
  virtual std::string id_file_name();
  /// The module's source file name, as an output path; empty here.
  virtual std::string cfg_file_name();
  /// The module's header generator writing `id_file`; empty here.
  virtual std::shared_ptr<osek_kernel_id_base> create_def(const std::string& id_file);
  /// The module's source generator writing `cfg_file`; empty here.
  virtual std::shared_ptr<osek_kernel_cfg_base> create_table_cfg(const std::string& cfg_file,
                                                                 const std::string& id_file);
  /// The section writers of the module's source file; empty here.
  virtual std::shared_ptr<const cfg_writer_list> cfg_writers();
  /// The section writers of the module's header file; empty here.
  virtual std::shared_ptr<const id_writer_list> id_writers();
  /// The module's object-type spec builders (from the contribution).
  virtual const builder_list& spec_builders();
  /// Additional attribute-definition builders (from the contribution).
  virtual const builder_list& attr_def_builders();
  /// The module's reference-definition builders (from the contribution).
  virtual const builder_list& ref_def_builders();
  /// The module's CPU object builders (from the contribution).
  virtual const builder_list& object_builders();
  /// A new reference parameter of the module's class for the reference type
  /// keyword (exact comparison; from the contribution), or nothing for a
  /// keyword of another module.
  virtual std::shared_ptr<oil_cpu::ref_param> create_ref_param(const std::string& type_name);
  /// The module's checkers with their ranks (from the contribution).
  virtual const checker_list& checkers();
  /// A generator whose text is appended to the module's source; empty here.
  virtual std::shared_ptr<cfg_base> create_extra_cfg(osek_kernel_cfg_base& generator);
  /// Whether one of the contribution's selecting options is on the command
  /// line; `value` receives the option's value text.
  virtual bool is_selected(std::string& value);
  /// Writes the module's files from the model; `value` is what is_selected
  /// yielded. Writes nothing here.
  virtual void generate(const std::shared_ptr<oil_data>& data, const std::string& value);

  /// The value of `option_name` when it is present with a non-empty value,
  /// otherwise `default_name`, passed through output_path.
  std::string module_file_name(const std::string& option_name, const std::string& default_name) const;
  /// create_def (id_file_name ()).
  std::shared_ptr<osek_kernel_id_base> make_def();
  /// create_table_cfg (cfg_file_name (), id_file_name ()).
  std::shared_ptr<osek_kernel_cfg_base> make_table_cfg();

  /// Whether the first of `names` that is on the command line exists; its
  /// value text goes to `value`. The common body of is_selected.
  bool selected_by(const std::vector<const char*>& names, std::string& value) const;

  /// The main factory that made this module factory (empty once it is gone).
  std::shared_ptr<osek_dravel_factory> main() const { return main_.lock(); }
  /// The module's contribution table.
  const module_contribution& contribution() const { return *contribution_; }

  /// The empty contribution.
  static const module_contribution& no_contribution();

private:
  /// The main factory. It owns its module factories, so the way back is a
  /// weak handle: a dropped main factory releases its modules too.
  std::weak_ptr<osek_dravel_factory> main_;
  const module_contribution* contribution_;  ///< the module's table, not owned
};

}  // namespace vorlane::osek

#endif
