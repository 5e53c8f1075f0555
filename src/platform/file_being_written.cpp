#include "platform/file_being_written.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace olvarine::platform {
namespace {

// One noted file, read by a signal handler: its name is complete whenever `armed` is set, because
// `armed` is cleared before the bytes change and set only after they are written. `taken` says
// which notes are in use; only the program itself, never a handler, reads or changes it.
struct Note {
  std::atomic<bool> armed{false};
  bool taken = false;
  char name[4096];
};
static_assert(std::atomic<bool>::is_always_lock_free, "a handler must read the flag safely");

// More than the program ever writes at once: a puzzle file and its play file.
constexpr int kMostNotes = 8;
// Initialized when the program is loaded, as zeros: set up at start, each note would bring in a
// page of memory that nothing may ever use.
constinit Note notes[kMostNotes]{};

constexpr int kExitSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                SIGXCPU, SIGPROF, SIGVTALRM, SIGIO,   SIGPWR,  SIGSYS};
constexpr int kWriteFailureSignals[] = {SIGXFSZ, SIGPIPE};

extern "C" void on_exit_signal_without_terminal(int signal_number) {
  int saved_errno = errno;
  remove_files_being_written();
  end_as_signal_would(signal_number);
  errno = saved_errno;
}

sigset_t exit_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : exit_signals()) sigaddset(&set, signal_number);
  return set;
}

}  // namespace

int note_file_being_written(const std::string& name) {
  if (name.empty() || name.size() >= sizeof notes[0].name) return kNoNote;
  for (int n = 0; n < kMostNotes; ++n) {
    Note& note = notes[n];
    if (note.taken) continue;
    note.taken = true;
    std::memcpy(note.name, name.c_str(), name.size() + 1);
    note.armed.store(true);
    return n;
  }
  return kNoNote;
}

void forget_file_being_written(int note) {
  if (note < 0 || note >= kMostNotes) return;
  notes[note].armed.store(false);
  notes[note].taken = false;
}

void remove_files_being_written() {
  for (Note& note : notes) {
    if (note.armed.exchange(false)) ::unlink(note.name);
  }
}

std::vector<int> exit_signals() {
  std::vector<int> signals(std::begin(kExitSignals), std::end(kExitSignals));
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

void ignore_write_failure_signals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int signal_number : kWriteFailureSignals) sigaction(signal_number, &ignore, nullptr);
}

void handle_exit_signals(void (*handler)(int)) {
  const std::vector<int> signals = exit_signals();
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = exit_signal_set();
  // One call for each signal, which gives the handler and tells what was there before; where that
  // was not the default, it is put back. The signals wait meanwhile, so none meets the handler
  // where it does not belong (one that arrives for an ignored signal is dropped when it is put
  // back, as it would have been).
  sigset_t before;
  sigprocmask(SIG_BLOCK, &action.sa_mask, &before);
  for (int signal_number : signals) {
    struct sigaction current {};
    sigaction(signal_number, &action, &current);
    if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO) != 0) {
      sigaction(signal_number, &current, nullptr);
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void end_as_signal_would(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

void remove_files_being_written_on_exit_signals() {
  handle_exit_signals(on_exit_signal_without_terminal);
}

ExitSignalsHeld::ExitSignalsHeld() {
  sigset_t held = exit_signal_set();
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

ExitSignalsHeld::~ExitSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace olvarine::platform
