// The base of every module's C header generator: the file comment with the
// tool version, the module's define writers as body, and the collection of
// one id record (with its initial block) per CPU object.
#ifndef VORLANE_OSEK_OSEK_KERNEL_ID_BASE_HPP
#define VORLANE_OSEK_OSEK_KERNEL_ID_BASE_HPP

#include <memory>
#include <ostream>
#include <string>

#include "vorlane/kernel_cfg.hpp"
#include "vorlane/kernel_id.hpp"

namespace vorlane::osek {

class oil_data;
struct run_context;

/// A module header generator; its body is the owning module's id_writers.
class osek_kernel_id_base : public kernel_id {
public:
  /// The record type a module object makes for a header file.
  class id_number : public kernel_id::id_number {
  public:
    /// The initial block of the same object, made when the record was
    /// collected (empty before).
    const std::shared_ptr<kernel_cfg::initial_block>& block() const { return block_; }
    /// Sets the initial block.
    void set_block(std::shared_ptr<kernel_cfg::initial_block> block) { block_ = std::move(block); }

  private:
    std::shared_ptr<kernel_cfg::initial_block> block_;  ///< the same object's initial block
  };

  /// A header generator of the module `module_name` writing `id_file`.
  osek_kernel_id_base(std::string module_name, std::string id_file);
  ~osek_kernel_id_base() override;

  /// Runs the owning module's id_writers in order.
  void write_body(std::ostream& out) override;
  /// The file comment: name, date, version, command line; under
  /// -withoutinfo only the name and the version (one space after "*").
  void write_header(std::ostream& out) override;

  /// Appends the id record of every CPU object that makes one, grouped by
  /// the object's type name; each record gets a block of its own object.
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
