// The file comment of module files.
#include "vorlane/osek/osek_output.hpp"

#include <boost/format.hpp>

#include "vorlane/generated_file.hpp"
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
  // The command line may hold any text: it is written so that the comment
  // stays one comment (comment_text).
  return (boost::format("/*\n *  %1%\n *  %2% *  %3%\n *  %4%\n */\n") % name % local_time_text() % tool_version %
          comment_text(run.command_line_))
      .str();
}

}  // namespace vorlane::osek
