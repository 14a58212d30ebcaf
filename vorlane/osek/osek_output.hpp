// What the module generators take from the run: the file comment of module
// files, the owning module factory of a generator, and the generation of a
// module's header and source.
#ifndef VORLANE_OSEK_OSEK_OUTPUT_HPP
#define VORLANE_OSEK_OSEK_OUTPUT_HPP

#include <memory>
#include <string>

namespace vorlane::osek {

class oil_data;
class osek_sub_factory;
struct run_context;

/// The tool version shown in every generated file.
extern const char* const tool_version;

/// The comment that opens a module file named `name` (a base file name):
/// with -withoutinfo the name and the version ("  " after each "*" in a
/// source, " " in a header), otherwise name, date, version and command line.
/// The options and the command-line text come from the run `run`.
std::string module_file_comment(const run_context& run, const std::string& name, bool header);

/// The module factory registered as `module_name` in the run `run`, or
/// nothing.
std::shared_ptr<osek_sub_factory> module_named(const run_context& run, const std::string& module_name);

/// The usual generate step of a module: its header (make_def, collect,
/// create_file), then its source (make_table_cfg, collect, create_file);
/// a generator the module does not make is skipped.
void generate_module_files(osek_sub_factory& module, const oil_data& data);

}  // namespace vorlane::osek

#endif
