// One run of dravel-check: reads the configuration as dravel does, without
// writing any file, goes on after each error it can go on after, and writes
// every diagnostic in the format asked for.
#ifndef COMMANDS_DRAVEL_CHECK_CHECK_RUN_HPP
#define COMMANDS_DRAVEL_CHECK_CHECK_RUN_HPP

#include <ostream>

namespace vorlane::check {

/// Runs dravel-check over argv; text diagnostics go to `err`, JSON and
/// SARIF and the version to `out`, the usage text to standard output. 0
/// without errors (also after -h and --version), 1 with errors.
int run_check(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace vorlane::check

#endif
