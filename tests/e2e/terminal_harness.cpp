/*
 * Starts a program under a pseudo-terminal and feeds its output to a libvterm emulator, or runs it
 * with no terminal and collects its error output. Both ways build the arguments and environment
 * before forking and learn through a close-on-exec pipe whether the exec worked. No thread reads
 * in the background: the emulated screen moves on only inside pump, which the waits call
 * repeatedly and a blocked write calls too. Keys and mouse events pass through libvterm, whose
 * output callback writes the encoded bytes to the pseudo-terminal. The exit status is collected
 * once and kept, since a child can be waited for only once.
 */
#include "e2e/terminal_harness.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/code_page.h"

extern char** environ;

namespace olvarine::testing {
namespace {

// A steady clock, so that a change of the system time can neither stretch nor cut short a
// deadline.
Millis now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The environment of the test with the run's settings on top; the size comes from the terminal
// alone, never from LINES or COLUMNS.
std::vector<std::string> program_environment(const ProgramRun& run) {
  std::vector<std::pair<std::string, std::string>> settings = {{"TERM", "xterm-256color"},
                                                               {"LC_ALL", "C.UTF-8"}};
  // The run's settings follow the defaults, so a later entry of the same name wins below. With
  // TERM=linux in the run, the list holds TERM twice and only TERM=linux is left in the result.
  for (const auto& setting : run.environment) settings.push_back(setting);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text = *entry;
    std::string name = text.substr(0, text.find('='));
    // The emulator is the terminal: no multiplexer (screen, tmux) the tests may run in stands
    // between it and the program.
    bool replaced = name == "LINES" || name == "COLUMNS" || name == "STY" || name == "TMUX";
    for (const auto& setting : settings) replaced = replaced || setting.first == name;
    if (!replaced) environment.push_back(text);
  }
  for (const auto& [name, value] : settings) {
    // Drops what an earlier setting of this name added. The "=" in the prefix keeps TERM from also
    // matching a longer name such as TERMINFO.
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
    environment.push_back(name + "=" + value);
  }
  return environment;
}

// Makes the null-terminated array execve expects. The pointers lead into the strings themselves,
// so the vector passed in must outlive the result and stay unchanged.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// What a child that could not become the program tells its parent, through a pipe that closes
// unwritten when the program starts.
enum class StartStep : int { kWorkingDirectory, kUser, kExec };
// Small enough for a pipe to take in one piece, so the parent reads either a whole record or none.
struct StartFailure {
  StartStep step;
  int error;
};

// A pipe whose writing end the program's exec closes.
std::array<int, 2> start_report_pipe() {
  std::array<int, 2> ends{};
  // Close-on-exec is the success signal: a working exec closes the child's writing end, and the
  // parent's read then returns 0.
  if (pipe2(ends.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
  }
  return ends;
}

// In the child: becomes the program of the run, or reports the step that failed and exits. Only
// async-signal-safe calls, as the child of a process that may hold threads.
[[noreturn]] void fail_to_start(int report, StartStep step) {
  // Takes errno before the write, which could overwrite it.
  StartFailure failure{step, errno};
  ssize_t written = write(report, &failure, sizeof failure);
  (void)written;
  // Leaves without running the exit handlers or flushing the stdio buffers that the fork copied
  // from the test.
  _exit(127);
}

[[noreturn]] void become_program(const ProgramRun& run, char** argv, char** envp, int report) {
  // Entering the directory comes before the change of user, so it happens with the test's own
  // rights. A relative program path is then resolved from the new directory.
  if (!run.working_directory.empty() && chdir(run.working_directory.c_str()) != 0) {
    fail_to_start(report, StartStep::kWorkingDirectory);
  }
  // A user is applied only when the test has root's rights; otherwise the program keeps the test's
  // user and this is no failure.
  if (run.user && geteuid() == 0) {
    passwd* entry = getpwuid(*run.user);
    // A user without a passwd entry gets a group of the same number: uid 1234 runs with gid 1234.
    gid_t group = entry != nullptr ? entry->pw_gid : static_cast<gid_t>(*run.user);
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(*run.user) != 0) {
      fail_to_start(report, StartStep::kUser);
    }
  }
  execve(argv[0], argv, envp);
  fail_to_start(report, StartStep::kExec);
}

// In the parent: waits for the program to start, and throws, saying why, when it could not.
// `reap` collects the child that gave up.
void check_start(const ProgramRun& run, int report, const std::function<void()>& reap) {
  StartFailure failure{};
  ssize_t got;
  // Blocks until the child has either reported or reached its exec. The parent must have closed
  // its own copy of the writing end first, or the end of the pipe would never show.
  do {
    got = read(report, &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  close(report);
  if (got != static_cast<ssize_t>(sizeof failure)) return;  // the exec closed the pipe
  // Collects the child before throwing, so that no zombie stays behind.
  reap();
  std::string step;
  switch (failure.step) {
    case StartStep::kWorkingDirectory: step = "cannot enter " + run.working_directory; break;
    case StartStep::kUser: step = "cannot become user " + std::to_string(*run.user); break;
    case StartStep::kExec: step = "cannot execute it"; break;
  }
  throw std::runtime_error("cannot start " + run.program + ": " + step + ": " +
                           std::strerror(failure.error));
}

}  // namespace

TerminalHarness::TerminalHarness(const ProgramRun& run) : columns_(run.columns), rows_(run.rows) {
  terminal_ = vterm_new(rows_, columns_);
  vterm_set_utf8(terminal_, 1);
  // Everything the emulator wants to send, encoded keys and mouse events as well as replies to the
  // program's queries, arrives in this callback.
  vterm_output_set_callback(terminal_, &TerminalHarness::write_to_program, this);
  screen_ = vterm_obtain_screen(terminal_);
  // Static because libvterm keeps the pointer to this table and does not copy it; it must live as
  // long as any emulator using it.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks properties_and_bell{};
    properties_and_bell.settermprop = &TerminalHarness::on_property;
    properties_and_bell.bell = &TerminalHarness::on_bell;
    return properties_and_bell;
  }();
  // Set before the reset, so that the properties the reset announces already reach on_property.
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  // A constructor that throws gets no destructor call, so the terminal and the emulator are
  // released here.
  try {
    start(run);
  } catch (...) {
    if (master_ >= 0) close(master_);
    vterm_free(terminal_);
    throw;
  }
}

TerminalHarness::~TerminalHarness() {
  // Trying to collect the child first means that one already waited for is not signalled, as its
  // pid may by then belong to another process.
  if (child_ > 0 && !reap(false)) {
    kill(child_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
  vterm_free(terminal_);
}

void TerminalHarness::start(const ProgramRun& run) {
  std::vector<std::string> arguments = {run.program};
  arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
  std::vector<std::string> environment = program_environment(run);
  // Built before the fork, so that the child does not have to allocate memory for them.
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  std::array<int, 2> report = start_report_pipe();
  // Passing the size here lets the program find it right from its first look at the terminal.
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) {
    // Saved because the two close calls may change errno.
    int error = errno;
    close(report[0]);
    close(report[1]);
    throw std::runtime_error(std::string("forkpty: ") + std::strerror(error));
  }
  if (child_ == 0) {
    close(report[0]);
    become_program(run, argv.data(), envp.data(), report[1]);
  }
  // Needed before check_start, whose read ends only when no writing end is open.
  close(report[1]);
  check_start(run, report[0], [this] {
    waitpid(child_, nullptr, 0);
    child_ = -1;
  });
  // Lets pump read until nothing is left and lets write_to_program notice a full terminal instead
  // of blocking on it.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
}

// Collects the child if it has ended and tells whether its status is known. Without `wait` it
// returns at once, and false means that no status could be had yet.
bool TerminalHarness::reap(bool wait) {
  if (exit_status_) return true;
  int status = 0;
  if (waitpid(child_, &status, wait ? 0 : WNOHANG) != child_) return false;
  ExitStatus exit;
  exit.exited = WIFEXITED(status);
  // A program killed by SIGKILL gives exited false, code -1 and signal 9; one that returned 3
  // gives exited true, code 3 and signal 0.
  exit.code = exit.exited ? WEXITSTATUS(status) : -1;
  exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  exit_status_ = exit;
  return true;
}

bool TerminalHarness::running() { return !reap(false); }

// Returns as soon as a batch of output has been taken in, not after the full duration, so callers
// loop and test their condition in between.
void TerminalHarness::pump(Millis duration) {
  Millis deadline = now() + duration;
  for (;;) {
    Millis left = std::max<Millis>(deadline - now(), 0);
    // With the output closed there is nothing left to poll, so this looks for the child's end in
    // steps of at most 10 ms.
    if (output_closed_) {
      if (reap(false) || left == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<Millis>(left, 10)));
      continue;
    }
    pollfd program{master_, POLLIN, 0};
    if (poll(&program, 1, static_cast<int>(left)) <= 0) return;
    bool any = false;
    char buffer[4096];
    // Reads until the terminal is empty, so a screen written in several pieces is taken in as far
    // as it has arrived.
    for (;;) {
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        vterm_input_write(terminal_, buffer, static_cast<std::size_t>(n));
        any = true;
        last_output_ = now();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // On Linux the read fails with EIO, not 0, once the program's side is closed, so errors
      // other than EAGAIN count as the end too.
      if (n == 0 || (n < 0 && errno != EAGAIN)) output_closed_ = true;  // the program has gone
      break;
    }
    if (any) return;
  }
}

bool TerminalHarness::wait_until(const std::function<bool()>& condition, Millis timeout) {
  Millis deadline = now() + timeout;
  for (;;) {
    // Tested before the clock, so even a timeout of 0 checks the condition once.
    if (condition()) return true;
    Millis left = deadline - now();
    if (left <= 0) return false;
    if (output_closed_ && reap(false)) return condition();  // nothing more can change
    // Slices of at most 100 ms, so that a condition that depends on time, as in settle, is tested
    // again even when no output comes.
    pump(std::min<Millis>(left, 100));
  }
}

bool TerminalHarness::wait_for_row_text(int row, std::string_view text, Millis timeout) {
  return wait_until([&] { return row_text(row).find(text) != std::string::npos; }, timeout);
}

bool TerminalHarness::wait_for_text(std::string_view text, Millis timeout) {
  return wait_until(
      [&] {
        for (int row = 1; row <= rows_; ++row) {
          if (row_text(row).find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout);
}

bool TerminalHarness::settle(Millis quiet, Millis timeout) {
  // Quiet is counted from this call and not from older output. With `quiet` at 200, output 150 ms
  // into the wait moves the earliest success to 350 ms.
  last_output_ = now();
  return wait_until([&] { return now() - last_output_ >= quiet; }, timeout);
}

std::optional<ExitStatus> TerminalHarness::wait_for_exit(Millis timeout) {
  Millis deadline = now() + timeout;
  while (!reap(false)) {
    Millis left = deadline - now();
    if (left <= 0) return std::nullopt;
    // Keeps reading while it waits, because a program blocked on a full terminal could never get
    // to its exit.
    pump(std::min<Millis>(left, 50));
  }
  pump(0);  // what the program wrote last
  return exit_status_;
}

std::string TerminalHarness::row_text(int row) const {
  std::string text;
  if (row < 1 || row > rows_) return text;
  // Goes by cells while the result is bytes: wide and non-ASCII characters make an offset in the
  // text differ from the column.
  for (int column = 0; column < columns_; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
    if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // the right half of a wide one
    if (cell.chars[0] == 0) {
      text += ' ';
      continue;
    }
    // A cell holds a base character and any combining marks, ended by 0 unless the cell is full.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
      platform::append_utf8(text, cell.chars[i]);
    }
  }
  return text;
}

std::vector<std::string> TerminalHarness::screen_text() const {
  std::vector<std::string> lines;
  for (int row = 1; row <= rows_; ++row) lines.push_back(row_text(row));
  return lines;
}

std::string TerminalHarness::screen_dump() const {
  std::string dump;
  for (const std::string& line : screen_text()) dump += line + "\n";
  return dump;
}

// Gives the cell's first code point only, without combining marks. Column 26, row 10 becomes
// libvterm's row 9, column 25.
std::string TerminalHarness::character(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  std::string text;
  platform::append_utf8(text, cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]));
  return text;
}

CellColours TerminalHarness::colours(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  auto index = [](const VTermColor& colour, bool is_default) {
    // Asked first, because a default colour also carries an indexed or direct value that would
    // otherwise be returned.
    if (is_default) return -1;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return static_cast<int>(colour.indexed.idx);
    return -2;  // a direct colour: not what the program sends
  };
  CellColours colours;
  colours.foreground = index(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  colours.background = index(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  colours.bold = cell.attrs.bold;
  colours.blink = cell.attrs.blink;
  colours.reverse = cell.attrs.reverse;
  return colours;
}

CursorState TerminalHarness::cursor() const {
  VTermPos position{};
  // The position is read live from the emulator, while visibility and shape are what on_property
  // last recorded.
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return {position.col + 1, position.row + 1, cursor_visible_, cursor_shape_};
}

void TerminalHarness::send_key(VTermKey key, VTermModifier modifier) {
  vterm_keyboard_key(terminal_, key, modifier);
}

void TerminalHarness::send_function_key(int number, VTermModifier modifier) {
  vterm_keyboard_key(terminal_, static_cast<VTermKey>(VTERM_KEY_FUNCTION(number)), modifier);
}

void TerminalHarness::send_character(std::uint32_t character, VTermModifier modifier) {
  vterm_keyboard_unichar(terminal_, character, modifier);
}

void TerminalHarness::send_text(std::string_view text) {
  // The cast keeps a byte above 127 from turning into a huge code point through sign extension.
  for (char c : text) send_character(static_cast<unsigned char>(c));
}

void TerminalHarness::send_bytes(std::string_view bytes) {
  // Skips the emulator's encoders but shares the retry loop for a full terminal.
  write_to_program(bytes.data(), bytes.size(), this);
}

void TerminalHarness::mouse_move(int column, int row) {
  // libvterm takes the row first and counts from 0. It sends a report only if the program has
  // switched on mouse tracking.
  vterm_mouse_move(terminal_, row - 1, column - 1, VTERM_MOD_NONE);
}

void TerminalHarness::mouse_button(int button, bool pressed) {
  vterm_mouse_button(terminal_, button, pressed, VTERM_MOD_NONE);
}

void TerminalHarness::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  // The emulator changes size before the program is told, so the redraw lands on a screen that
  // already fits.
  vterm_set_size(terminal_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel tells the program with SIGWINCH
}

void TerminalHarness::send_signal(int signal_number) {
  if (!reap(false)) kill(child_, signal_number);
}

void TerminalHarness::write_to_program(const char* bytes, std::size_t length, void* user) {
  auto* harness = static_cast<TerminalHarness*>(user);
  // Bounds the whole write, retries included, by the default wait; bytes still unsent by then are
  // dropped.
  Millis deadline = now() + kDefaultWait;
  while (length > 0 && now() < deadline) {
    ssize_t written = write(harness->master_, bytes, length);
    if (written > 0) {
      // The terminal may accept only part of the bytes; the rest goes out in the next round.
      bytes += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      harness->pump(10);  // the program reads only while we read what it writes
    } else if (written < 0 && errno != EINTR) {
      return;
    }
  }
}

int TerminalHarness::on_property(VTermProp property, VTermValue* value, void* user) {
  auto* harness = static_cast<TerminalHarness*>(user);
  switch (property) {
    case VTERM_PROP_CURSORVISIBLE: harness->cursor_visible_ = value->boolean != 0; break;
    case VTERM_PROP_CURSORSHAPE: harness->cursor_shape_ = value->number; break;
    case VTERM_PROP_ALTSCREEN: harness->alternate_screen_ = value->boolean != 0; break;
    case VTERM_PROP_MOUSE: harness->mouse_mode_ = value->number; break;
    default: break;
  }
  // A result of 1 tells libvterm that the property was handled.
  return 1;
}

int TerminalHarness::on_bell(void* user) {
  ++static_cast<TerminalHarness*>(user)->bells_;
  return 1;
}

// --- without a terminal

ProgramOutcome run_without_terminal(const ProgramRun& run) {
  int error_pipe[2];
  if (pipe(error_pipe) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> arguments = {run.program};
  arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
  std::vector<std::string> environment = program_environment(run);
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  std::array<int, 2> report = start_report_pipe();
  pid_t child = fork();
  if (child == 0) {
    int null_device = open("/dev/null", O_RDWR);
    // Descriptors made by dup2 stay open across the exec, so these three become the program's
    // standard streams.
    dup2(null_device, STDIN_FILENO);
    dup2(null_device, STDOUT_FILENO);
    dup2(error_pipe[1], STDERR_FILENO);
    close(error_pipe[0]);
    close(report[0]);
    become_program(run, argv.data(), envp.data(), report[1]);
  }
  // The loop below ends only when every writing end is closed, the parent's own included.
  close(error_pipe[1]);
  close(report[1]);
  try {
    check_start(run, report[0], [child] { waitpid(child, nullptr, 0); });
  } catch (...) {
    close(error_pipe[0]);
    throw;
  }
  ProgramOutcome outcome;
  char buffer[512];
  // Reads to the end before waiting for the child: a program with more error output than the pipe
  // holds would block, and a wait placed first would never return.
  for (ssize_t n; (n = read(error_pipe[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    outcome.error_output.append(buffer, static_cast<std::size_t>(n));
  }
  close(error_pipe[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child) {
    outcome.status.exited = WIFEXITED(status);
    outcome.status.code = outcome.status.exited ? WEXITSTATUS(status) : -1;
    outcome.status.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return outcome;
}

}  // namespace olvarine::testing
