// The file comment of module files, the look-up of a generator's module and
// the header-then-source generation step.
#include "vorlane/osek/osek_output.hpp"

#include <boost/format.hpp>

#include "vorlane/osek/oil_data.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/osek_kernel_cfg_base.hpp"
#include "vorlane/osek/osek_kernel_id_base.hpp"
#include "vorlane/osek/osek_sub_factory.hpp"
#include "vorlane/osek/run_context.hpp"

namespace vorlane::osek {

// Ties module generators to the run they write for. Collecting hands a generator its run; from
// that run come the options and command line for the opening comment, and the module, found by
// name, whose writers fill a header's body.
const char* const tool_version = "DRAVEL Version 2.11";

std::string module_file_comment(const run_context& run, const std::string& name, bool header) {
  if (run.options().has_option("-withoutinfo")) {
    const char* form = header ? "/*\n * %1%\n * %2%\n */\n" : "/*\n *  %1%\n *  %2%\n */\n";
    return (boost::format(form) % name % tool_version).str();
  }
  // The format has no newline after %2%, so the date text must end its own line for the next
  // asterisk to start a new one.
  return (boost::format("/*\n *  %1%\n *  %2% *  %3%\n *  %4%\n */\n") % name % local_time_text() % tool_version %
          run.factory().command_line())
      .str();
}

std::shared_ptr<osek_sub_factory> module_named(const run_context& run, const std::string& module_name) {
  const auto& modules = run.factory().modules();
  const auto found = modules.find(module_name);
  return found == modules.end() ? nullptr : found->second;
}

void generate_module_files(osek_sub_factory& module, const oil_data& data) {
  // Collecting comes before create_file because it sets the run, without which run() fails its
  // invariant. A null header does not stop the source.
  if (const std::shared_ptr<osek_kernel_id_base> header = module.make_def()) {
    header->collect(data);
    header->create_file();
  }
  if (const std::shared_ptr<osek_kernel_cfg_base> source = module.make_table_cfg()) {
    source->collect(data);
    source->create_file();
  }
}

}  // namespace vorlane::osek
