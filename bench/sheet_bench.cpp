// A sheet of one puzzle, from the program's start to its exit: as text on the standard output and
// as a PDF. The yardstick is the same program answering --version, timed the same way in turn: the
// cost of starting it (its libraries, its check of its own file) with no sheet made.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_puzzles.h"
#include "bench_terminal.h"

extern char** environ;

namespace olvarine::bench {
namespace {

constexpr int kWarmUps = 3;
constexpr int kRuns = 21;

// Runs the command with its standard output thrown away; the time from the start to the exit, in
// ms.
double run_ms(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  Micros start = now_micros();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  double ms = static_cast<double>(now_micros() - start) / 1000.0;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s %s failed\n", argv[0], argv[1]);
    std::exit(1);
  }
  return ms;
}

void measure(const std::string& figure, const std::vector<std::string>& sheet,
             const std::vector<std::string>& yardstick, double most_ms) {
  PairedFigures figures;
  for (int i = 0; i < kWarmUps + kRuns; ++i) {
    double ours = run_ms(sheet);
    double base = run_ms(yardstick);
    if (i >= kWarmUps) figures.add(ours, base);
  }
  double measured = median(figures.ours);
  char ours[32], base[32], ratio[32], goal[32];
  std::snprintf(ours, sizeof ours, "%.2f ms", measured);
  std::snprintf(base, sizeof base, "%.2f ms", median(figures.baseline));
  std::snprintf(ratio, sizeof ratio, "%.2fx", median(figures.ratios));
  std::snprintf(goal, sizeof goal, "at most %.0f ms", most_ms);
  print_row(figure, ours, base, ratio, goal, measured <= most_ms);
}

int run(const Paths& paths) {
  ScratchFolder folder(paths.work);
  std::string play_file = folder.path() + "/quotes.OLP";
  write_play_file(play_file, 1);
  std::vector<std::string> version = {paths.program, "--version"};
  measure("text sheet of one puzzle, start to exit, against --version",
          {paths.program, "--sheet", play_file, "1"}, version, 50);
  measure("PDF sheet of one puzzle, start to exit, against --version",
          {paths.program, "--sheet", play_file, "1", "--pdf", folder.path() + "/quotes.pdf"},
          version, 150);
  return 0;
}

}  // namespace
}  // namespace olvarine::bench

// Usage: olvarine_sheet_bench PROGRAM BASELINE WORK-FOLDER
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: olvarine_sheet_bench PROGRAM BASELINE WORK-FOLDER\n", stderr);
    return 2;
  }
  return olvarine::bench::run(olvarine::bench::paths_from_arguments(argc, argv));
}
