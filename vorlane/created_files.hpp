// The created-files guard: while open, every output file of the run
// registers its name; a run that fails while the guard is open leaves none
// of those files behind.
#ifndef VORLANE_CREATED_FILES_HPP
#define VORLANE_CREATED_FILES_HPP

#include <string>
#include <vector>

namespace vorlane {

/// Writes one generated file of the run: `bytes` become the file `path`.
/// Reports "cannot create file `%1%'" when the file cannot be created or
/// written completely. Every module file of a run goes through here, so that
/// how output reaches the disk is decided in one place.
void write_output_file(const std::string& path, const std::string& bytes);

/// A scope object. Constructing it opens the guard; close() keeps the
/// registered files; leaving the scope without close() (a failure unwinding)
/// deletes them in registration order, silently skipping names whose file
/// does not exist or cannot be deleted. Guards nest: the innermost open one
/// receives the names.
class created_files {
public:
  created_files();
  created_files(const created_files&) = delete;
  created_files& operator=(const created_files&) = delete;
  /// Deletes the registered files unless close() was called.
  ~created_files();

  /// Closes the guard normally: the files stay.
  void close();
  /// The names registered so far, in registration order.
  const std::vector<std::string>& names() const { return names_; }

  /// Registers an output file name with the open guard; no-op when none is open.
  static void add(const std::string& name);
  /// True while a guard is open.
  static bool is_open();

private:
  void remove_files() noexcept;
  std::vector<std::string> names_;   ///< registered output paths
  created_files* previous_;          ///< the guard open before this one
  bool open_ = true;                 ///< false after close()
};

}  // namespace vorlane

#endif
