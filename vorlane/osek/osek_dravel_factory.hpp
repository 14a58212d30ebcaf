// The main factory: creates the OIL lexer separator, parser, data root and
// attribute parameters, owns the module factories, and merges their
// builders and checkers into the lists the model is built with. Also the
// process-wide accessor of the main factory.
#ifndef VORLANE_OSEK_OSEK_DRAVEL_FACTORY_HPP
#define VORLANE_OSEK_OSEK_DRAVEL_FACTORY_HPP

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorlane/factory.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_element.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"
#include "vorlane/parser.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane::osek {

class oil_data;

/// The main factory of a run.
class osek_dravel_factory : public factory {
public:
  /// The main factory for the command line, the OIL version text found
  /// ahead of parsing, and the lines of the -template= file.
  osek_dravel_factory(std::shared_ptr<option_array> options, std::string version,
                      std::vector<std::string> template_lines);
  ~osek_dravel_factory() override;

  /// Empty: the core writes no kernel header.
  std::shared_ptr<kernel_id> create_kernel_id(const std::string& id_file) override;
  /// Empty: the core writes no kernel source.
  std::shared_ptr<kernel_cfg> create_kernel_cfg(const std::string& cfg_file, const std::string& id_file) override;

  /// A new OIL lexer separator.
  virtual std::shared_ptr<syntax::separator> create_separator();
  /// A new OIL parser.
  virtual std::shared_ptr<vorlane::parser> create_parser();
  /// A new, empty data root.
  virtual std::shared_ptr<oil_data> create_data();
  /// The core's spec builders: none.
  virtual builder_list core_spec_builders() const;
  /// The core's attribute-definition builders: BOOLEAN, ENUM, FLOAT, INT32,
  /// UINT32, INT64, UINT64, STRING, SYMBOLNAME, DATATYPE.
  virtual builder_list core_attr_def_builders() const;
  /// The core's reference-definition builders: none.
  virtual builder_list core_ref_def_builders() const;
  /// The core's object builders: none.
  virtual builder_list core_object_builders() const;
  /// The core's checkers: none.
  virtual checker_list core_checkers() const;

  /// Gives the reference definition `definition` its rule: the first
  /// module's reference class for its type (modules in name order), placed
  /// below the definition. A type without a reference class is an internal
  /// fault.
  void create_reference_rule(const oil_implementation::ref_def& definition);

  /// Rebuilds the merged lists from the core's entries, the entries of the
  /// modules already registered (in name order) and then the new module's,
  /// and enters the module factory under `name`. An empty handle is ignored.
  void register_module(const std::string& name, std::shared_ptr<osek_sub_factory> module);
  /// The module factories by name, in ascending byte order.
  const std::map<std::string, std::shared_ptr<osek_sub_factory>>& modules() const { return modules_; }

  /// The merged spec builders.
  const builder_list& spec_builders() const { return spec_builders_; }
  /// The merged attribute-definition builders.
  const builder_list& attr_def_builders() const { return attr_def_builders_; }
  /// The merged reference-definition builders.
  const builder_list& ref_def_builders() const { return ref_def_builders_; }
  /// The merged object builders.
  const builder_list& object_builders() const { return object_builders_; }
  /// The merged checker set in run order (ascending rank; a function
  /// contributed twice is held once).
  const checker_list& checkers() const { return checkers_; }
  /// Runs every checker of the set once, in run order, over [first, last).
  void run_checkers(element_iterator first, element_iterator last) const;

  /// Sets the command-line description shown in generated file headers.
  void set_command_line(const std::string& text) { command_line_ = text; }
  /// The command-line description.
  const std::string& command_line() const { return command_line_; }
  /// The lines of the -template= file, unchanged.
  const std::vector<std::string>& template_lines() const { return template_lines_; }

private:
  std::map<std::string, std::shared_ptr<osek_sub_factory>> modules_;  ///< module factories by name
  std::vector<std::string> template_lines_;                           ///< lines of the template file
  std::string command_line_;                                          ///< program name and arguments
  builder_list spec_builders_;      ///< merged spec builders
  builder_list attr_def_builders_;  ///< merged attribute-definition builders
  builder_list ref_def_builders_;   ///< merged reference-definition builders
  builder_list object_builders_;    ///< merged object builders
  checker_list checkers_;           ///< merged checkers in run order
};

/// Adds `checker` to the ordered set `set`: after every entry of lower or
/// equal rank; nothing when the function is already held.
void add_checker(checker_list& set, const ranked_checker& checker);

/// The process-wide main factory; a default one (empty options, version
/// "\"2.5\"") is created on first use when none was installed. The driver
/// installs its factory here; the model, the checkers and the modules take
/// theirs from the run context (run_of) instead.
std::shared_ptr<osek_dravel_factory> main_factory();
/// Installs `f` as the process-wide main factory (an empty handle makes the
/// next main_factory() create a default one again).
void set_main_factory(std::shared_ptr<osek_dravel_factory> f);

}  // namespace vorlane::osek

#endif
