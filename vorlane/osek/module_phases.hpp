// The phases of a run once its model is built, written in one place: the
// checks, the views and the module files. Which error a run reports first
// follows from the order of these steps alone.
//
// 1. check_model: every module's checks, the modules in the check order of
//    the module list and each module's in its own order; then the check of
//    every reference.
// 2. make_module_files: for each module that the options select, in the
//    write order of the module list:
//    a. the module's check before its files (the CAN driver allows one
//       CANDRV object);
//    b. for each of its files, in order:
//       - the file is placed in the output directory (which is made when
//         missing, or reported);
//       - before the first file of the run only: every object's check of
//         its type, in CPU order, which adds the object's row to its
//         module's view; then every selected module finishes its view;
//       - the file's own check of the model;
//       - the file is composed from the views and written.
//    c. once every file is made: the closing checks of each module that the
//       options select, in the write order (what the files say must
//       compile: the COM module's generated names are distinct, and every
//       value it writes has its text). Nothing is put in place before they
//       pass (the files wait beside their targets, created_files.hpp).
// The order keeps the first error of every run as it has always been: the
// output directory before the objects' checks, the objects' checks before
// any file, a file's own checks right before it, and a file that cannot be
// written before the checks of the files after it. The closing checks come
// after all of these, so they refuse only configurations that pass every
// other check and whose files would not compile. A run that writes no
// files (a companion command reading the configuration) goes through the
// same steps with an output that only places them, so it reports what
// dravel reports.
#ifndef VORLANE_OSEK_MODULE_PHASES_HPP
#define VORLANE_OSEK_MODULE_PHASES_HPP

#include <string>
#include <vector>

#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"

namespace vorlane::osek {

struct run_context;

/// What a run does with its module files.
class module_files {
public:
  virtual ~module_files();
  /// The path of the file named `name` for the run's options (in the -n
  /// directory, which may be made here); called before the file's checks.
  virtual std::string place(const option_array& options, const std::string& name) = 0;
  /// Writes `bytes` as the file at `path`.
  virtual void write(const std::string& path, const std::string& bytes) = 0;
  /// Whether write() is given the files' texts: false for a run that
  /// places its files (with their checks) but composes and writes none.
  virtual bool composes() const { return true; }
};

/// Step 1: the modules' checks, then the references.
void check_model(oil_cpu& cpu, const run_context& run);

/// Step 2: the module files, with their checks, the views and the closing
/// checks. Without `files` nothing is placed or written; the views are made
/// and the closing checks run all the same (when any selected module has a
/// file).
void make_module_files(oil_cpu& cpu, const run_context& run, module_views& views, module_files* files);

/// Every object's check of its type, in CPU order (step 2b).
void check_objects(oil_cpu& cpu, const run_context& run, module_views& views);

/// An identifier at file scope of a module file.
struct file_scope_name {
  std::string name_;               ///< the identifier
  const char* file_name_ = nullptr;  ///< the file that declares, defines or uses it
};

/// The file-scope names of the files of every module that the options
/// select, in the write order: for each file its include guard (a header),
/// then what its name lister adds. A name may come more than once.
std::vector<file_scope_name> file_scope_names(const run_context& run, const module_views& views);

/// The whole text of the module file `output`: its comment, its body (a
/// header's between its include guard lines) and the extra end of line
/// every generated file ends with.
std::string module_file_text(const run_context& run, const module_output& output, const module_views& views);

}  // namespace vorlane::osek

#endif
