/*
 * Runs programs for the benchmarks in two ways, on a pseudo-terminal with an emulated screen or as
 * plain commands timed to their exit, and turns the figures into table rows. On the
 * pseudo-terminal, output passes through pump into the emulator, and the waiting methods test the
 * emulated screen between reads, so the screen moves on only while something pumps. Keys go the
 * other way: the emulator encodes them and its callback writes them to the program. Paired runs
 * collect both sides' times, and the printers reduce them to medians.
 */
#include "bench_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace olvarine::bench {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr std::uint32_t kPattern = 0x2593;  // the dark shade both screens are filled with

// Inherited terminal and locale settings are dropped before the fixed ones are added, so that
// results don't depend on the caller's shell. LINES and COLUMNS must go because curses can take
// them over the pseudo-terminal's real size.
std::vector<std::string> bench_environment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text = *entry;
    std::string name = text.substr(0, text.find('='));
    if (name == "TERM" || name == "LINES" || name == "COLUMNS" || name.rfind("LC_", 0) == 0 ||
        name == "LANG") {
      continue;
    }
    environment.push_back(text);
  }
  environment.push_back("TERM=xterm-256color");
  environment.push_back("LC_ALL=C.UTF-8");
  return environment;
}

// The pointers lead into the caller's strings, which must outlive the result and stay unchanged.
// The null at the end is what the exec and spawn calls stop at, and it makes the result one longer
// than the strings.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// The branches give one to four bytes. The pattern character 0x2593 takes the third: 0x2 goes into
// E2, 0x16 into 96 and 0x13 into 93.
void append_utf8(std::string& text, std::uint32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool row_is_pattern(const BenchTerminal& terminal, int row) {
  // The last column of the last row is left out: curses may draw it last, in a roundabout way.
  for (int column = 1; column < kColumns; ++column) {
    if (terminal.character(column, row) != kPattern) return false;
  }
  return true;
}

}  // namespace

Micros now_micros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

Paths paths_from_arguments(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM BASELINE [WORK-FOLDER]\n", argv[0]);
    std::exit(2);
  }
  // Paths are made absolute because BenchTerminal changes folder before it starts the program,
  // where a relative path would lead elsewhere. realpath allocates its result, hence the free.
  auto absolute = [](const char* path) {
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) {
      std::fprintf(stderr, "no such file or folder: %s\n", path);
      std::exit(2);
    }
    std::string text = resolved;
    std::free(resolved);
    return text;
  };
  return Paths{absolute(argv[1]), absolute(argv[2]), absolute(argc > 3 ? argv[3] : ".")};
}

BenchTerminal::BenchTerminal(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& working_directory) {
  terminal_ = vterm_new(kRows, kColumns);
  vterm_set_utf8(terminal_, 1);
  // The callback carries the emulator's replies to the program's queries as well as the keys, so
  // it can also run in the middle of pump.
  vterm_output_set_callback(terminal_, &BenchTerminal::write_to_program, this);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  // The strings and pointer arrays are built before the fork, which leaves the child only the
  // change of folder and the exec, and keeps this work out of the measured start.
  std::vector<std::string> argument_strings = {program};
  argument_strings.insert(argument_strings.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = bench_environment();
  std::vector<char*> argv = pointers(argument_strings);
  std::vector<char*> envp = pointers(environment);
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  started_ = now_micros();
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (child_ == 0) {
    // The child leaves by _exit, not exit, so that it doesn't flush output buffers copied from the
    // parent. Code 126 means the folder could not be entered, 127 that the program could not be
    // started.
    if (chdir(working_directory.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // pump reads until nothing is left, so the read must fail then instead of blocking.
  // Close-on-exec keeps programs started later from holding this terminal open.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
}

BenchTerminal::~BenchTerminal() {
  if (child_ > 0) {
    kill(child_, SIGTERM);
    // Read on while it gives the terminal back, so that it never blocks on a full terminal.
    for (int i = 0; i < 200; ++i) {
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        break;
      }
      pump(10);
    }
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }
  if (master_ >= 0) close(master_);
  vterm_free(terminal_);
}

void BenchTerminal::write_to_program(const char* bytes, std::size_t length, void* user) {
  auto* self = static_cast<BenchTerminal*>(user);
  while (length > 0) {
    ssize_t n = write(self->master_, bytes, length);
    // The descriptor doesn't block, so a full terminal gives EAGAIN and the same bytes are tried
    // again. A partial write moves on by what was taken; other errors drop the rest.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Takes all the output that is ready, not just one buffer, and counts it before the emulator sees
// it. When the program has closed its side, poll returns at once but the read fails, so the result
// is false without waiting out the timeout.
bool BenchTerminal::pump(int timeout_ms) {
  pollfd program{master_, POLLIN, 0};
  if (poll(&program, 1, timeout_ms) <= 0) return false;
  bool any = false;
  char buffer[16384];
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      bytes_ += static_cast<std::uint64_t>(n);
      vterm_input_write(terminal_, buffer, static_cast<std::size_t>(n));
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return any;
}

Micros BenchTerminal::wait_until(const std::function<bool()>& condition, int timeout_ms) {
  Micros deadline = now_micros() + Micros{timeout_ms} * 1000;
  for (;;) {
    if (condition()) return now_micros();
    Micros left = deadline - now_micros();
    if (left <= 0) return -1;
    // The added millisecond rounds up: with 400 microseconds left, the division gives 0 and poll
    // would return at once, over and over. A false result may mean silence or an ended program, so
    // waitpid tells them apart, and child_ becomes -1 to stop the destructor from signalling it.
    if (!pump(static_cast<int>(left / 1000) + 1)) {
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        return condition() ? now_micros() : -1;
      }
    }
  }
}

bool BenchTerminal::wait_for_text(int row, const std::string& text, int timeout_ms) {
  return wait_until([&] { return row_text(row).find(text) != std::string::npos; }, timeout_ms) >= 0;
}

// Each row is searched by itself, so text that runs on from one row to the next is not found.
bool BenchTerminal::wait_for_text_anywhere(const std::string& text, int timeout_ms) {
  auto shown = [&] {
    for (int row = 1; row <= kRows; ++row) {
      if (row_text(row).find(text) != std::string::npos) return true;
    }
    return false;
  };
  return wait_until(shown, timeout_ms) >= 0;
}

void BenchTerminal::settle(int quiet_ms, int timeout_ms) {
  Micros deadline = now_micros() + Micros{timeout_ms} * 1000;
  // The deadline is tested only between reads, so the last wait may pass it by up to quiet_ms.
  while (now_micros() < deadline && pump(quiet_ms)) {
  }
}

std::uint32_t BenchTerminal::character(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell.chars[0];
}

std::string BenchTerminal::row_text(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    std::uint32_t c = character(column, row);
    // The emulator marks the second cell of a wide character with -1; skipping it adds the
    // character once. Cells never written hold 0 and become blanks, which keeps later text in its
    // column.
    if (c == static_cast<std::uint32_t>(-1)) continue;
    append_utf8(text, c == 0 ? ' ' : c);
  }
  return text;
}

// Each byte is sent as one character, so the text must be ASCII. The cast keeps a high byte from
// becoming a negative number.
void BenchTerminal::send_text(const std::string& text) {
  for (char c : text) {
    vterm_keyboard_unichar(terminal_, static_cast<unsigned char>(c), VTERM_MOD_NONE);
  }
}

void BenchTerminal::send_key(VTermKey key) { vterm_keyboard_key(terminal_, key, VTERM_MOD_NONE); }

// The emulator changes first, so that the redraw set off by the new window size meets a screen of
// that size. The row and text searches still cover 80 columns and 25 rows.
void BenchTerminal::resize(int columns, int rows) {
  vterm_set_size(terminal_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

// Call this before the process is reaped; files that can't be read leave their figures at 0.
ProcessFigures process_figures(pid_t pid) {
  ProcessFigures figures;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    std::int64_t value = 0;
    fields >> name >> value;
    if (name == "VmHWM:") figures.peak_resident_kib = value;
    if (name == "voluntary_ctxt_switches:") figures.voluntary_switches = value;
    if (name == "nonvoluntary_ctxt_switches:") figures.involuntary_switches = value;
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may itself hold blanks or parentheses, so fields are counted from the
  // last one. Field 3 becomes values[0], which puts fields 14 and 15 at 11 and 12.
  std::size_t after_name = text.rfind(')');
  if (after_name != std::string::npos) {
    std::istringstream fields(text.substr(after_name + 2));
    std::vector<std::string> values;
    for (std::string value; fields >> value;) values.push_back(value);
    // After the name: state is field 3, utime field 14 and stime field 15 of the whole line.
    if (values.size() > 12) figures.cpu_ticks = std::stoll(values[11]) + std::stoll(values[12]);
  }
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  schedstat >> figures.cpu_ns;
  return figures;
}

// Sorts its own copy, so the caller's runs keep their order. For 4, 1, 3, 2 the middle is 2 and
// the result (2 + 3) / 2 = 2.5; an empty list gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The command needs at least the program's name. Unlike BenchTerminal, it passes on the caller's
// environment unchanged. The clock stops as soon as the child is reaped, before the clean-up and
// the check of its exit.
double run_to_exit_ms(const std::vector<std::string>& command, int most_exit_code,
                      const std::string& out, const std::string& errors) {
  std::vector<std::string> arguments = command;
  std::vector<char*> argv = pointers(arguments);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!errors.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  Micros start = now_micros();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  double ms = static_cast<double>(now_micros() - start) / 1000.0;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > most_exit_code) {
    // The closing null counts in argv.size(), so a size above 2 means there is a first argument to
    // name.
    std::fprintf(stderr, "%s %s failed\n", argv[0], argv.size() > 2 ? argv[1] : "");
    std::exit(1);
  }
  return ms;
}

PairedFigures run_in_turn(const std::vector<std::string>& ours,
                          const std::vector<std::string>& yardstick, int runs, int most_exit_code) {
  constexpr int kWarmUps = 3;
  PairedFigures figures;
  for (int i = 0; i < kWarmUps + runs; ++i) {
    // Alternating the commands spreads slow changes in the machine's load over both. With 21 runs
    // each command starts 24 times, and the first three pairs are not recorded.
    double ours_ms = run_to_exit_ms(ours, most_exit_code);
    double yardstick_ms = run_to_exit_ms(yardstick, most_exit_code);
    if (i >= kWarmUps) figures.add(ours_ms, yardstick_ms);
  }
  return figures;
}

bool shows_maker_screen(const BenchTerminal& terminal) {
  return terminal.character(8, 4) == 0x2554 && terminal.character(1, 1) == kPattern &&
         row_is_pattern(terminal, kRows);
}

bool shows_baseline_screen(const BenchTerminal& terminal) {
  return row_is_pattern(terminal, 1) && row_is_pattern(terminal, kRows);
}

void print_row(const std::string& figure, const std::string& measured, const std::string& baseline,
               const std::string& ratio, const std::string& goal, bool within_goal) {
  std::printf("| %s | %s | %s | %s | %s | %s |\n", figure.c_str(), measured.c_str(),
              baseline.c_str(), ratio.c_str(), goal.c_str(), within_goal ? "yes" : "NO");
  // Flushing shows each row as soon as it is measured, even when the output goes to a file or
  // pipe.
  std::fflush(stdout);
}

// The ratio is the median of each pair's ratio, not the ratio of the medians: 2, 4, 9 against 1,
// 4, 3 gives 2, where the medians alone give 1.33. The verdict uses the unrounded median, so
// 100.004 against 100 prints as 100.00 ms and NO.
void print_time_row(const std::string& figure, const PairedFigures& figures, double most_ms) {
  double measured = median(figures.ours);
  char ours[32], base[32], ratio[32], goal[32];
  std::snprintf(ours, sizeof ours, "%.2f ms", measured);
  std::snprintf(base, sizeof base, "%.2f ms", median(figures.baseline));
  std::snprintf(ratio, sizeof ratio, "%.2fx", median(figures.ratios));
  std::snprintf(goal, sizeof goal, "at most %.0f ms", most_ms);
  print_row(figure, ours, base, ratio, goal, measured <= most_ms);
}

void print_figure_row(const std::string& figure, const std::string& measured,
                      const std::string& baseline, const std::string& ratio) {
  std::printf("| %s | %s | %s | %s | - | - |\n", figure.c_str(), measured.c_str(), baseline.c_str(),
              ratio.c_str());
  std::fflush(stdout);
}

// unit_format must hold exactly one conversion for a double, since it formats both medians.
void print_ratio_row(const std::string& figure, const PairedFigures& figures,
                     const char* unit_format, double most_ratio) {
  double ratio = median(figures.ratios);
  char measured[64], base[64], ratio_text[64], goal[64];
  std::snprintf(measured, sizeof measured, unit_format, median(figures.ours));
  std::snprintf(base, sizeof base, unit_format, median(figures.baseline));
  std::snprintf(ratio_text, sizeof ratio_text, "%.2fx", ratio);
  std::snprintf(goal, sizeof goal, "at most %.1fx", most_ratio);
  print_row(figure, measured, base, ratio_text, goal, ratio <= most_ratio);
}

}  // namespace olvarine::bench
