// What the benchmarks share: a program run on a pseudo-terminal with a terminal emulator
// (libvterm) on the other side, the bytes it sends counted; the process's own accounting read from
// /proc; medians; and the one line of the results table each benchmark prints.
#pragma once

#include <sys/types.h>
#include <vterm.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace olvarine::bench {

using Micros = std::int64_t;
Micros now_micros();  // monotonic

// The built programs the benchmarks run, and where they keep their files.
struct Paths {
  std::string program;   // the built olvarine
  std::string baseline;  // the minimal curses program
  std::string work;      // a scratch folder
};
Paths paths_from_arguments(int argc, char** argv);  // PROGRAM BASELINE [WORK]

class BenchTerminal {
 public:
  // Starts the program on an 80 x 25 pseudo-terminal, TERM xterm-256color in the C.UTF-8 locale.
  BenchTerminal(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& working_directory);
  ~BenchTerminal();  // ends the program
  BenchTerminal(const BenchTerminal&) = delete;
  BenchTerminal& operator=(const BenchTerminal&) = delete;

  Micros started() const { return started_; }  // just before the fork
  pid_t pid() const { return child_; }

  // Reads what the program sends until the condition holds; the time it came true, or -1 after
  // `timeout_ms`.
  Micros wait_until(const std::function<bool()>& condition, int timeout_ms = 10000);
  bool wait_for_text(int row, const std::string& text, int timeout_ms = 10000);
  bool wait_for_text_anywhere(const std::string& text, int timeout_ms = 10000);
  // Reads until the program has sent nothing for `quiet_ms`.
  void settle(int quiet_ms = 300, int timeout_ms = 10000);

  std::uint32_t character(int column, int row) const;  // from 1
  std::string row_text(int row) const;                 // UTF-8
  std::uint64_t bytes_received() const { return bytes_; }

  void send_text(const std::string& text);
  void send_key(VTermKey key);
  void resize(int columns, int rows);

 private:
  bool pump(int timeout_ms);  // one read; false when nothing came in time or the program ended
  static void write_to_program(const char* bytes, std::size_t length, void* user);

  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t child_ = -1;
  Micros started_ = 0;
  std::uint64_t bytes_ = 0;
};

// The process's own accounting.
struct ProcessFigures {
  std::int64_t peak_resident_kib = 0;  // VmHWM
  std::int64_t cpu_ticks = 0;          // user + system, in clock ticks
  std::int64_t cpu_ns = 0;             // time on a processor, from the scheduler
  std::int64_t voluntary_switches = 0;
  std::int64_t involuntary_switches = 0;
};
ProcessFigures process_figures(pid_t pid);

double median(std::vector<double> values);

// Runs the command to its end with its standard output thrown away (or written to the file `out`),
// and its error output where it goes (or written to the file `errors`): the time from the start to
// the exit, in ms (a bare name is looked for on the PATH). An exit code above `most_exit_code`, or
// a signal, ends the benchmark.
double run_to_exit_ms(const std::vector<std::string>& command, int most_exit_code = 0,
                      const std::string& out = "/dev/null", const std::string& errors = "");

// The maker screen is whole: the pattern along the bottom row and the logo panel's frame.
bool shows_maker_screen(const BenchTerminal& terminal);
// The minimal curses program's screen is whole: the same pattern on the top and bottom rows.
bool shows_baseline_screen(const BenchTerminal& terminal);

// Figures of the program and its baseline measured side by side, run after run.
struct PairedFigures {
  std::vector<double> ours, baseline, ratios;
  void add(double ours_figure, double baseline_figure) {
    ours.push_back(ours_figure);
    baseline.push_back(baseline_figure);
    ratios.push_back(ours_figure / baseline_figure);
  }
};

// The row of a figure whose goal is a ratio to its baseline: the medians of both, printed with
// `unit_format` (for example "%.2f ms"), and the median of the ratios against `most_ratio`.
void print_ratio_row(const std::string& figure, const PairedFigures& figures,
                     const char* unit_format, double most_ratio);

// The two commands run in turn, `runs` times each after a few runs to warm up, each timed from its
// start to its exit as run_to_exit_ms does.
PairedFigures run_in_turn(const std::vector<std::string>& ours,
                          const std::vector<std::string>& yardstick, int runs,
                          int most_exit_code = 0);

// The row of a figure whose goal is a time: the medians of both in ms, the median of the ratios,
// and the verdict of the median against `most_ms`.
void print_time_row(const std::string& figure, const PairedFigures& figures, double most_ms);

// One row of the results table, with the verdict against the goal.
void print_row(const std::string& figure, const std::string& measured, const std::string& baseline,
               const std::string& ratio, const std::string& goal, bool within_goal);
// A row of the table for a figure that is shown beside its yardstick but has no goal.
void print_figure_row(const std::string& figure, const std::string& measured,
                      const std::string& baseline, const std::string& ratio);

}  // namespace olvarine::bench
