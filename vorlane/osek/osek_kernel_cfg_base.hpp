// The base of every module's C source generator: the file comment with the
// tool version, the fixed order of the source sections, the module's table
// writers, and the collection of one initial block per CPU object.
#ifndef VORLANE_OSEK_OSEK_KERNEL_CFG_BASE_HPP
#define VORLANE_OSEK_OSEK_KERNEL_CFG_BASE_HPP

#include <memory>
#include <ostream>
#include <string>

#include "vorlane/kernel_cfg.hpp"

namespace vorlane::osek {

class oil_data;
struct run_context;

/// A module source generator. write_body writes, in this order:
/// write_includes, write_prologue, write_declarations, write_tables
/// (the owning module's cfg_writers), write_epilogue.
class osek_kernel_cfg_base : public kernel_cfg {
public:
  /// The record type a module object makes for a source file.
  class initial_block : public kernel_cfg::initial_block {};

  /// A source generator of the module `module_name` writing `cfg_file`,
  /// whose header is `id_file`.
  osek_kernel_cfg_base(std::string module_name, std::string cfg_file, std::string id_file);
  ~osek_kernel_cfg_base() override;

  /// The sections in their fixed order.
  void write_body(std::ostream& out) override;
  /// The file comment: name, date, version, command line; under
  /// -withoutinfo only the name and the version.
  void write_header(std::ostream& out) override;
  /// The text of the module's extra generator, when it makes an enabled one.
  void write_trailer(std::ostream& out) override;
  /// The #include lines; nothing here.
  virtual void write_includes(std::ostream& out);
  /// Nothing here.
  virtual void write_prologue(std::ostream& out);
  /// Nothing here, and not called by write_body.
  virtual void write_optional(std::ostream& out);
  /// Nothing here.
  virtual void write_declarations(std::ostream& out);
  /// Runs the owning module's cfg_writers in order.
  virtual void write_tables(std::ostream& out);
  /// Nothing here.
  virtual void write_epilogue(std::ostream& out);

  /// Appends the initial block of every CPU object that makes one, grouped
  /// by the object's type name.
  void collect(const oil_data& data);

  /// The run the generator writes for: the one of the model it collected
  /// from (or the one set).
  const run_context& run() const;
  /// Sets the run (collect sets the model's run).
  void set_run(const run_context* run) { run_ = run; }

private:
  const run_context* run_ = nullptr;  ///< the run, not owned
};

}  // namespace vorlane::osek

#endif
