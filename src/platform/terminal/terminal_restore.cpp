#include "platform/terminal/terminal_restore.h"

#include <curses.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/file_being_written.h"

namespace olvarine::platform {
namespace {

// What makes the cursor visible again however curses left it (a signal can land inside its own
// change of the cursor), where the terminal has no entry of its own for it.
constexpr char kShowCursor[] = "\033[?25h";

// State that the signal handlers read: set before the handlers can need it, and only bytes and an
// atomic flag, so that reading it from a handler is safe.
std::atomic<bool> armed{false};
char undo_bytes[256];
std::size_t undo_length = 0;
char show_cursor_bytes[64];
std::size_t show_cursor_length = 0;
char redo_bytes[256];
std::size_t redo_length = 0;
struct sigaction curses_suspend_action {};
std::atomic<bool> resumed{false};
std::terminate_handler previous_terminate = nullptr;

// The read and write ends of the pipe that a change of the terminal's size writes a byte into.
int resize_pipe[2] = {-1, -1};

extern "C" void on_resize_signal(int) {
  int saved_errno = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(resize_pipe[1], &byte, 1);  // a full pipe is enough
  errno = saved_errno;
}

extern "C" void on_exit_signal(int signal_number) {
  int saved_errno = errno;
  remove_files_being_written();
  restore_terminal();
  end_as_signal_would(signal_number);
  errno = saved_errno;
}

extern "C" void on_suspend(int signal_number) {
  int saved_errno = errno;
  bool active = armed.load();
  if (active) write_to_terminal(undo_bytes, undo_length);
  // Curses stops the program here and redraws the screen when it goes on.
  if (curses_suspend_action.sa_handler != SIG_DFL && curses_suspend_action.sa_handler != SIG_IGN) {
    curses_suspend_action.sa_handler(signal_number);
  }
  if (active && armed.load()) write_to_terminal(redo_bytes, redo_length);
  resumed.store(true);
  errno = saved_errno;
}

[[noreturn]] void on_terminate() {
  remove_files_being_written();
  restore_terminal();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

}  // namespace

void write_to_terminal(const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone: nothing more to send
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void install_resize_handler() {
  if (resize_pipe[0] >= 0) return;
  if (::pipe2(resize_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    resize_pipe[0] = resize_pipe[1] = -1;
    return;  // without it the screen is not repainted on a resize, which is all that is lost
  }
  struct sigaction action {};
  action.sa_handler = on_resize_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

int resize_signal_pipe() { return resize_pipe[0]; }

void drain_resize_signal() {
  char bytes[64];
  while (resize_pipe[0] >= 0 && ::read(resize_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void install_exit_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  handle_exit_signals(on_exit_signal);
  // A failed write is then reported like any other, the terminal given back first.
  ignore_write_failure_signals();
  previous_terminate = std::set_terminate(on_terminate);
  std::atexit(restore_terminal);
}

void arm_terminal_restore(const std::string& undo_sequence, const std::string& show_cursor) {
  undo_length = std::min(undo_sequence.size(), sizeof undo_bytes);
  std::memcpy(undo_bytes, undo_sequence.data(), undo_length);
  const std::string& shown = show_cursor.empty() ? std::string(kShowCursor) : show_cursor;
  show_cursor_length = std::min(shown.size(), sizeof show_cursor_bytes);
  std::memcpy(show_cursor_bytes, shown.data(), show_cursor_length);
  armed.store(true);
}

void wrap_suspend_handler(const std::string& redo_sequence) {
  redo_length = std::min(redo_sequence.size(), sizeof redo_bytes);
  std::memcpy(redo_bytes, redo_sequence.data(), redo_length);
  struct sigaction current {};
  sigaction(SIGTSTP, nullptr, &current);
  // Only curses' handler is wrapped; where there is none, stopping needs no help from us.
  if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN ||
      current.sa_handler == on_suspend || (current.sa_flags & SA_SIGINFO) != 0) {
    return;
  }
  curses_suspend_action = current;
  struct sigaction action = current;
  action.sa_handler = on_suspend;
  sigaction(SIGTSTP, &action, nullptr);
}

bool take_resumed() { return resumed.exchange(false); }

void restore_terminal() {
  if (!armed.exchange(false)) return;
  write_to_terminal(undo_bytes, undo_length);
  endwin();
  // Last, whatever curses believes of the cursor.
  write_to_terminal(show_cursor_bytes, show_cursor_length);
}

}  // namespace olvarine::platform
