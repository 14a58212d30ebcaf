// What a signal that ends a run takes away: the noted temporary files and
// output directory.
#include "vorlane/temporary_files.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorlane {

namespace {

/// The signals after which a run cleans up.
constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int signal_count = sizeof handled_signals / sizeof handled_signals[0];

/// What a slot of the table holds.
enum slot_state : int { free_slot = 0, file_slot = 1, directory_slot = 2 };

/// One noted name.
struct noted_name {
  volatile sig_atomic_t state_;  ///< a slot_state
  char path_[4096];              ///< the name, NUL-terminated
};

/// The table the handler reads (a run notes at most its seven module files,
/// the dependency file, implementation.oil and the output directory).
noted_name noted[32];

/// The set of the handled signals.
sigset_t handled_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : handled_signals) sigaddset(&set, s);
  return set;
}

/// Removes what is noted, then ends the process by `sig` with its default
/// action. Only async-signal-safe calls.
extern "C" void remove_noted_and_end(int sig) {
  for (noted_name& n : noted) {
    if (n.state_ == file_slot) ::unlink(n.path_);
  }
  for (noted_name& n : noted) {
    if (n.state_ == directory_slot) ::rmdir(n.path_);
    n.state_ = free_slot;
  }
  struct sigaction default_action;
  std::memset(&default_action, 0, sizeof default_action);
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(sig, &default_action, nullptr);
  ::raise(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);  // the signal is delivered here
}

}  // namespace

signal_cleanup::signal_cleanup() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = remove_noted_and_end;
  action.sa_mask = handled_set();
  for (int i = 0; i < signal_count; ++i) {
    if (::sigaction(handled_signals[i], nullptr, &previous_[i]) != 0) continue;
    // A signal that the caller ignores (nohup, a background job) stays ignored.
    if (!(previous_[i].sa_flags & SA_SIGINFO) && previous_[i].sa_handler == SIG_IGN) continue;
    installed_[i] = ::sigaction(handled_signals[i], &action, nullptr) == 0;
  }
}

signal_cleanup::~signal_cleanup() {
  for (int i = 0; i < signal_count; ++i) {
    if (installed_[i]) ::sigaction(handled_signals[i], &previous_[i], nullptr);
  }
}

signals_blocked::signals_blocked() {
  const sigset_t set = handled_set();
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

signals_blocked::~signals_blocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

int note_for_signal(const char* path, bool directory) {
  const std::size_t length = std::strlen(path);
  if (length >= sizeof noted[0].path_) return -1;
  for (int i = 0; i < static_cast<int>(sizeof noted / sizeof noted[0]); ++i) {
    if (noted[i].state_ != free_slot) continue;
    std::memcpy(noted[i].path_, path, length + 1);
    noted[i].state_ = directory ? directory_slot : file_slot;
    return i;
  }
  return -1;
}

void forget_for_signal(int slot) {
  if (slot >= 0 && slot < static_cast<int>(sizeof noted / sizeof noted[0])) noted[slot].state_ = free_slot;
}

}  // namespace vorlane
