// How the files of a run reach the disk: all or nothing.
//
// Every file a run writes (the module files, the dependency file,
// implementation.oil) is first written into a new temporary file beside its
// target and then renamed over the target, so that a reader only ever sees
// a whole file, and a link at the target's name is replaced, never followed.
// A target whose bytes would not change is not touched at all (its time
// stamp stays, so a build system that checks time stamps rebuilds nothing).
//
// While the created-files guard is open, the files wait as temporary files
// until the guard commits them all together at the end of the run. A run that
// fails before (or that a signal ends, see temporary_files.hpp) removes its
// temporary files and an output directory it made, if that is empty, so the
// directory is left as the run found it; it never removes a file it did not
// write.
#ifndef VORLANE_CREATED_FILES_HPP
#define VORLANE_CREATED_FILES_HPP

#include <string>
#include <vector>

namespace vorlane {

/// Writes one output file of the run: `bytes` become the file `path`. With a
/// guard open they wait as a temporary file until the guard commits; without
/// one the file is replaced at once. Reports "cannot create file `%1%'" when
/// the file cannot be written: a directory at that name, a file there that is
/// not writable, a temporary file that cannot be made or written completely
/// beside it. Every module file of a run goes through here, so that how
/// output reaches the disk is decided in one place.
void write_output_file(const std::string& path, const std::string& bytes);

/// Replaces the file `path` with `bytes` at once, in the same way (a
/// temporary file renamed over it, nothing touched when the bytes are the
/// same); false when it cannot, and then `path` is as it was.
bool replace_file(const std::string& path, const std::string& bytes);

/// Makes sure that the output directory `dir` exists: makes it (one level)
/// when it is missing, and a directory made by another run meanwhile is just
/// as good. A directory made here while a guard is open is removed again,
/// when empty, if the run fails. Reports "cannot make directory `%1%'" when it
/// cannot be made, "%1% is not directory" when something else has the name.
void ensure_output_directory(const std::string& dir);

/// The checks ensure_output_directory makes of `dir`, making nothing: for a
/// run that reads a configuration and writes no files. Reports "%1% is not
/// directory" when something other than a directory has the name, and
/// "cannot make directory `%1%'" when it is missing and could not be made
/// (its parent is no directory this process may write into, or a link that
/// leads nowhere has the name).
void check_output_directory(const std::string& dir);

/// A scope object. Constructing it opens the guard; commit() renames every
/// file written meanwhile over its target, in the order written; leaving the
/// scope without commit() (a failure unwinding) removes those temporary files
/// and an output directory made meanwhile, if it is empty. Guards nest: the
/// innermost open one receives the files.
class created_files {
public:
  created_files();
  created_files(const created_files&) = delete;
  created_files& operator=(const created_files&) = delete;
  /// Removes the temporary files and the made directory unless commit() was called.
  ~created_files();

  /// Puts every waiting file in place and closes the guard; signals wait
  /// meanwhile, so that a signal never leaves half of them renamed. Reports
  /// "cannot create file `%1%'" when a file cannot be renamed over its
  /// target (the guard then stays open, and leaving it removes the rest).
  void commit();
  /// The output file names registered so far, in registration order.
  const std::vector<std::string>& names() const { return names_; }

  /// Registers an output file name with the open guard; no-op when none is open.
  static void add(const std::string& name);
  /// True while a guard is open.
  static bool is_open();

private:
  friend void write_output_file(const std::string& path, const std::string& bytes);
  friend void ensure_output_directory(const std::string& dir);

/// The checks ensure_output_directory makes of `dir`, making nothing: for a
/// run that reads a configuration and writes no files. Reports "%1% is not
/// directory" when something other than a directory has the name, and
/// "cannot make directory `%1%'" when it is missing and could not be made
/// (its parent is no directory this process may write into, or a link that
/// leads nowhere has the name).
void check_output_directory(const std::string& dir);

  /// A temporary file, or a made directory, and its slot in the signal table.
  struct pending {
    std::string name_;    ///< the temporary file or the directory
    std::string target_;  ///< the file it becomes (files only)
    int slot_ = -1;       ///< its slot for the signal handler, or -1
  };

  void remove_pending() noexcept;
  std::vector<std::string> names_;        ///< registered output paths
  std::vector<pending> files_;            ///< temporary files waiting for commit, in order written
  std::vector<pending> directories_;      ///< output directories made while open
  created_files* previous_;               ///< the guard open before this one
  bool open_ = true;                      ///< false after commit()
};

}  // namespace vorlane

#endif
