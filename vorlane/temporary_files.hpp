// What a run must take away when a signal ends it: the temporary files it
// has written and not yet renamed over their targets, and an output
// directory it has made in this run.
//
// This is the one piece of process-wide state of the program, and it cannot
// be otherwise: a signal handler has no run context to reach. The list is a
// fixed table that the handler reads without allocating or locking; a name
// is noted and forgotten only while the signals are blocked (signals_blocked),
// so that creating or renaming a file and noting it happen as one step as far
// as the handler can tell.
#ifndef VORLANE_TEMPORARY_FILES_HPP
#define VORLANE_TEMPORARY_FILES_HPP

#include <signal.h>

namespace vorlane {

/// A scope object: while it lives, SIGINT, SIGTERM, SIGHUP and SIGPIPE
/// (those that are not ignored) remove every noted file and then every noted
/// directory that is empty, and end the process by the same signal with its
/// default action, so that the exit status shows the signal. Leaving the
/// scope restores the earlier handlers.
class signal_cleanup {
public:
  signal_cleanup();
  signal_cleanup(const signal_cleanup&) = delete;
  signal_cleanup& operator=(const signal_cleanup&) = delete;
  ~signal_cleanup();

private:
  struct sigaction previous_[4];  ///< the handlers before, one per signal
  bool installed_[4] = {};        ///< which of them this object replaced
};

/// A scope object that blocks those signals while it lives; one that arrives
/// meanwhile is handled when the scope ends.
class signals_blocked {
public:
  signals_blocked();
  signals_blocked(const signals_blocked&) = delete;
  signals_blocked& operator=(const signals_blocked&) = delete;
  ~signals_blocked();

private:
  sigset_t previous_;  ///< the signal mask before
};

/// Notes `path` for removal by a signal: a file, or with `directory` a
/// directory (removed only when empty). Call it with the signals blocked.
/// Answers the slot to forget it by, or -1 when the name is too long or the
/// table is full (then a signal leaves that one behind).
int note_for_signal(const char* path, bool directory);

/// Forgets the slot that note_for_signal answered (-1: nothing). Call it with
/// the signals blocked.
void forget_for_signal(int slot);

}  // namespace vorlane

#endif
