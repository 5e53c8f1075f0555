// --export of every shipped puzzle into a folder, one ipuz file each and then one JPZ file each,
// from the program's start to its exit, against cat writing the same bytes (the files it wrote)
// into one file, timed in turn. The export writes each file beside its name, puts it on the disk
// and renames it into place, which cat does not: the ratio shows what that and the making of the
// files cost.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_terminal.h"

extern char** environ;

namespace olvarine::bench {
namespace {

constexpr int kWarmUps = 2;
constexpr int kRuns = 11;

// Runs the command with its standard output going to `out`; the time from the start to the exit,
// in ms.
double run_ms(const std::vector<std::string>& command, const std::string& out) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(1);
  }
  return ms;
}

void measure(const Paths& paths, const std::string& play_file, const std::string& format,
             double most_ms) {
  std::string folder = paths.work + "/export-" + format;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::vector<std::string> export_all = {paths.program, "--export", play_file, "all",
                                         folder,        "--format", format};
  run_ms(export_all, "/dev/null");
  std::vector<std::string> cat = {"cat"};
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    cat.push_back(entry.path().string());
  }
  std::string cat_out = paths.work + "/export-" + format + ".cat";
  PairedFigures figures;
  for (int i = 0; i < kWarmUps + kRuns; ++i) {
    double ours = run_ms(export_all, "/dev/null");
    double base = run_ms(cat, cat_out);
    if (i >= kWarmUps) figures.add(ours, base);
  }
  double measured = median(figures.ours);
  char ours[32], base[32], ratio[32], goal[32];
  std::snprintf(ours, sizeof ours, "%.2f ms", measured);
  std::snprintf(base, sizeof base, "%.2f ms", median(figures.baseline));
  std::snprintf(ratio, sizeof ratio, "%.2fx", median(figures.ratios));
  std::snprintf(goal, sizeof goal, "at most %.0f ms", most_ms);
  print_row("--export of the " + std::to_string(cat.size() - 1) + " shipped puzzles as " + format +
                ", start to exit, against cat of the same bytes",
            ours, base, ratio, goal, measured <= most_ms);
}

}  // namespace
}  // namespace olvarine::bench

// Usage: olvarine_export_bench PROGRAM BASELINE WORK-FOLDER PLAY-FILE
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: olvarine_export_bench PROGRAM BASELINE WORK-FOLDER PLAY-FILE\n", stderr);
    return 2;
  }
  olvarine::bench::Paths paths = olvarine::bench::paths_from_arguments(4, argv);
  olvarine::bench::measure(paths, argv[4], "ipuz", 500);
  olvarine::bench::measure(paths, argv[4], "jpz", 500);
  return 0;
}
