#include "platform/printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/code_page.h"
#include "platform/run_time_error.h"

extern char** environ;

namespace olvarine::platform {
namespace {

constexpr char kSpoolerName[] = "lp";
constexpr char kDefaultDestinationLine[] = "system default destination:";
// How long the spooler may take to say whether it has a default destination.
constexpr int kSpoolerQuestionLimit = 5000;  // ms
constexpr std::size_t kSpoolerAnswerLimit = 4096;

// Writes every byte. A reader that has gone (a pipe, the spooler) gives EPIPE rather than the
// signal that would end the program with the terminal still in its hands. Returns 0 or errno.
int write_all(int descriptor, std::string_view bytes) {
  sigset_t pipe_signal;
  sigset_t previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipe_signal, &previous);
  int error = 0;
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (error == EPIPE && !sigismember(&previous, SIGPIPE)) {
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) == SIGPIPE) {
    }
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return error;
}

// --- running a spooler command: no shell, fixed arguments, in a session of its own (so that it
// can neither read from nor write to the program's terminal), with the signals at their defaults.

struct Child {
  pid_t pid = -1;
  int error = 0;  // errno when it could not be started
};

// Starts `arguments` found on PATH, with standard input from `input`, standard output to `output`
// and the error output to `errors` (-1: /dev/null).
Child start_child(std::vector<std::string> arguments, char** environment, int input, int output,
                  int errors = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (errors >= 0) {
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all_signals;
  sigset_t no_signals;
  sigfillset(&all_signals);
  sigemptyset(&no_signals);
  posix_spawnattr_setsigdefault(&attributes, &all_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Child child;
  child.error = posix_spawnp(&child.pid, argv[0], &actions, &attributes, argv.data(), environment);
  if (child.error != 0) child.pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// The child's exit code, or nothing when a signal ended it.
std::optional<int> wait_for_child(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

// This program's environment with messages in the C locale, so that the spooler's answer can be
// read whatever language the user has chosen.
std::vector<std::string> environment_in_c_locale() {
  std::vector<std::string> environment = {"LC_ALL=C"};
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "LC_ALL=", 7) != 0) environment.emplace_back(*entry);
  }
  return environment;
}

// Reads what the child writes until it closes its output, the limit of bytes is reached or the
// time is up; returns nothing when the time ran out.
std::optional<std::string> read_answer(int descriptor, int time_limit) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(time_limit);
  std::string answer;
  char buffer[512];
  while (answer.size() < kSpoolerAnswerLimit) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{descriptor, POLLIN, 0};
    int polled = ::poll(&readable, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return std::nullopt;
    ssize_t n = ::read(descriptor, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  return answer;
}

// The first line of what was written to the file, without its line end.
std::string first_line_of(int descriptor) {
  char buffer[512];
  ssize_t length = ::pread(descriptor, buffer, sizeof buffer, 0);
  if (length <= 0) return {};
  std::string_view text(buffer, static_cast<std::size_t>(length));
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  return std::string(text);
}

// Whether the answer of `lpstat -d` names a destination.
bool names_default_destination(std::string_view answer) {
  std::string_view line = answer.substr(0, answer.find('\n'));
  if (line.rfind(kDefaultDestinationLine, 0) != 0) return false;
  line.remove_prefix(std::strlen(kDefaultDestinationLine));
  return line.find_first_not_of(" \t\r") != std::string_view::npos;
}

}  // namespace

// --- no printer

PrintOutcome NoPrinter::print(std::string_view) {
  throw RunTimeError(ENODEV, "print on", "no printer");
}

// --- a device or file

PortPrinter::PortPrinter(std::string device_name, Missing missing)
    : device_name_(std::move(device_name)), missing_(missing) {}

PortPrinter::~PortPrinter() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool PortPrinter::open() {
  if (descriptor_ >= 0) return true;
  // Without waiting: a pipe with nobody reading is not a ready printer, and a port whose printer
  // is off-line still opens, so that its status can say so.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  if (missing_ == Missing::kCreate) flags |= O_CREAT;
  do {
    descriptor_ = ::open(device_name_.c_str(), flags, 0666);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) {
    open_error_ = errno;
    return false;
  }
  ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
  return true;
}

void PortPrinter::close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

bool PortPrinter::ready() {
  if (!open()) return false;
  int raw_status = 0;
  bool is_ready = false;
  if (::ioctl(descriptor_, LPGETSTATUS, &raw_status) == 0) {
    is_ready = printer_status_ready(pc_printer_status(raw_status));
  } else {
    is_ready = errno == ENOTTY || errno == EINVAL;  // not a printer port: nothing to ask
  }
  if (!is_ready) close();  // a port that is not printing is left to others
  return is_ready;
}

PrintOutcome PortPrinter::print(std::string_view document) {
  if (!open()) throw RunTimeError(open_error_, "write to", device_name_);
  int error = write_all(descriptor_, document);
  // A file system may report a failed write only when the file is closed.
  int descriptor = std::exchange(descriptor_, -1);
  if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) throw RunTimeError(error, "write to", device_name_);
  return {};
}

// --- the spooler

bool SpoolerPrinter::ready() {
  int answer_pipe[2];
  if (::pipe2(answer_pipe, O_CLOEXEC) != 0) return false;
  std::vector<std::string> environment = environment_in_c_locale();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  Child lpstat = start_child({"lpstat", "-d"}, envp.data(), -1, answer_pipe[1]);
  ::close(answer_pipe[1]);
  if (lpstat.pid < 0) {
    ::close(answer_pipe[0]);
    return false;
  }
  std::optional<std::string> answer = read_answer(answer_pipe[0], kSpoolerQuestionLimit);
  ::close(answer_pipe[0]);
  if (!answer) ::kill(lpstat.pid, SIGKILL);  // a spooler that does not answer is not ready
  std::optional<int> exit_code = wait_for_child(lpstat.pid);
  return answer && exit_code == 0 && names_default_destination(*answer);
}

PrintOutcome SpoolerPrinter::print(std::string_view document) {
  int document_pipe[2];
  if (::pipe2(document_pipe, O_CLOEXEC) != 0) throw RunTimeError(errno, "print with", kSpoolerName);
  // The error output goes into a file in memory, which never fills up as a pipe would while the
  // document is still being written.
  int errors = ::memfd_create("lp errors", MFD_CLOEXEC);
  Child lp = start_child({kSpoolerName, "-s"}, environ, document_pipe[0], -1, errors);
  ::close(document_pipe[0]);
  if (lp.pid < 0) {
    ::close(document_pipe[1]);
    if (errors >= 0) ::close(errors);
    // A spooler that went away since the ready test is a printer that is not ready.
    if (lp.error == ENOENT || lp.error == EACCES) return {PrintOutcome::Kind::kNotReady, {}};
    throw RunTimeError(lp.error, "print with", kSpoolerName);
  }
  int error = write_all(document_pipe[1], spooler_text(document));
  ::close(document_pipe[1]);
  std::optional<int> exit_code = wait_for_child(lp.pid);
  std::string reason = errors >= 0 ? first_line_of(errors) : std::string();
  if (errors >= 0) ::close(errors);
  if (exit_code != 0) return {PrintOutcome::Kind::kRefused, reason};
  if (error != 0) throw RunTimeError(error, "print with", kSpoolerName);
  return {};
}

std::string spooler_text(std::string_view document) {
  constexpr std::string_view kFormFeedAndLineEnd = "\f\r\n";
  if (document.ends_with(kFormFeedAndLineEnd)) document.remove_suffix(2);
  std::string text;
  text.reserve(document.size() + document.size() / 8);
  for (char byte : document) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < 128) {
      text.push_back(byte);  // ASCII, and the line ends and the form feed, are UTF-8 as they are
    } else {
      append_utf8(text, cp437_to_unicode(code));
    }
  }
  return text;
}

// --- several printers

FirstReadyPrinter::FirstReadyPrinter(std::vector<std::unique_ptr<Printer>> printers)
    : printers_(std::move(printers)) {}

bool FirstReadyPrinter::ready() {
  chosen_ = nullptr;
  for (const std::unique_ptr<Printer>& printer : printers_) {
    if (printer->ready()) {
      chosen_ = printer.get();
      return true;
    }
  }
  return false;
}

PrintOutcome FirstReadyPrinter::print(std::string_view document) {
  if (chosen_ == nullptr && !ready()) throw RunTimeError(ENODEV, "print on", "no printer");
  return chosen_->print(document);
}

std::unique_ptr<Printer> printer_of_this_system(const char* printer_variable) {
  if (printer_variable != nullptr && *printer_variable != '\0') {
    return std::make_unique<PortPrinter>(printer_variable, PortPrinter::Missing::kCreate);
  }
  std::vector<std::unique_ptr<Printer>> printers;
  printers.push_back(std::make_unique<PortPrinter>(kFirstParallelPort));
  printers.push_back(std::make_unique<SpoolerPrinter>());
  return std::make_unique<FirstReadyPrinter>(std::move(printers));
}

}  // namespace olvarine::platform
