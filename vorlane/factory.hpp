// The base of every factory: the parsed command line and the OIL version it
// was created for, the operations that create the generic generators, and
// the output path rule with its -n directory.
#ifndef VORLANE_FACTORY_HPP
#define VORLANE_FACTORY_HPP

#include <memory>
#include <string>

#include "vorlane/cmdline.hpp"

namespace vorlane {

class kernel_id;
class kernel_cfg;

/// Base of the main factory and of every module factory.
class factory {
public:
  /// A factory for the given command line (a null handle stands for an
  /// empty one) and OIL version text.
  factory(std::shared_ptr<option_array> options, std::string version);
  virtual ~factory();
  factory(const factory&) = delete;
  factory& operator=(const factory&) = delete;

  /// A header generator for `id_file`; no factory of this system makes one.
  virtual std::shared_ptr<kernel_id> create_kernel_id(const std::string& id_file);
  /// A source generator for `cfg_file`; no factory of this system makes one.
  virtual std::shared_ptr<kernel_cfg> create_kernel_cfg(const std::string& cfg_file, const std::string& id_file);
  /// The output file name placed in the -n directory. A name that is empty,
  /// absolute ("/..." or "\...") or drive-qualified ("C:...") is returned
  /// unchanged, as is every name when -n has no value. Otherwise the
  /// directory is created when missing (one level) and the result is the
  /// directory, a path separator and the name. Reports "cannot make
  /// directory `%1%'" and "%1% is not directory".
  virtual std::string output_path(const std::string& file) const;

  /// The parsed command line.
  const option_array& options() const { return *options_; }
  /// The shared handle of the parsed command line.
  std::shared_ptr<option_array> options_handle() const { return options_; }
  /// The OIL version text (2.5 for the usual input; empty when none was found).
  const std::string& version() const { return version_; }

private:
  std::shared_ptr<option_array> options_;  ///< the factory's copy of the command line
  std::string version_;                    ///< the OIL version text
};

}  // namespace vorlane

#endif
