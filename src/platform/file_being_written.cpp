#include "platform/file_being_written.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace olvarine::platform {
namespace {

// Read by a signal handler: the name is complete whenever the flag is set, because the flag is
// cleared before the bytes change and set only after they are written.
char noted_name[4096];
std::atomic<bool> noted{false};

constexpr int kExitSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                SIGXCPU, SIGPROF, SIGVTALRM, SIGIO,   SIGPWR,  SIGSYS};

extern "C" void on_exit_signal_without_terminal(int signal_number) {
  int saved_errno = errno;
  remove_file_being_written();
  end_as_signal_would(signal_number);
  errno = saved_errno;
}

}  // namespace

void note_file_being_written(const std::string& name) {
  noted.store(false);
  if (name.empty() || name.size() >= sizeof noted_name) return;
  std::memcpy(noted_name, name.c_str(), name.size() + 1);
  noted.store(true);
}

void remove_file_being_written() {
  if (noted.exchange(false)) ::unlink(noted_name);
}

std::vector<int> exit_signals() {
  std::vector<int> signals(std::begin(kExitSignals), std::end(kExitSignals));
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

void handle_exit_signals(void (*handler)(int)) {
  const std::vector<int> signals = exit_signals();
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signal_number : signals) sigaddset(&action.sa_mask, signal_number);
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

void remove_file_being_written_on_exit_signals() {
  handle_exit_signals(on_exit_signal_without_terminal);
}

}  // namespace olvarine::platform
