// The rebuild of a 200-puzzle play file from its source file, timed as a whole process, against
// copying the play file's bytes with cp and then sync, timed the same way, in turn.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_puzzles.h"
#include "bench_terminal.h"

extern char** environ;

namespace olvarine::bench {
namespace {

constexpr int kPuzzles = 200;
constexpr int kWarmUps = 2;
constexpr int kRuns = 15;

// Runs the commands one after another; the time from the first start to the last exit, in ms.
double run_ms(const std::vector<std::vector<std::string>>& commands) {
  Micros start = now_micros();
  for (const std::vector<std::string>& command : commands) {
    std::vector<char*> argv;
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      std::fprintf(stderr, "cannot start %s\n", argv[0]);
      std::exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s failed\n", argv[0]);
      std::exit(1);
    }
  }
  return static_cast<double>(now_micros() - start) / 1000.0;
}

int run(const Paths& paths, const std::string& rebuild_tool) {
  ScratchFolder folder(paths.work);
  write_source_file(folder.path() + "/quotes.ols", kPuzzles);
  std::string play_file = folder.path() + "/quotes.OLP";
  std::string copy = folder.path() + "/copy.OLP";
  run_ms({{rebuild_tool, folder.path(), "quotes.ols"}});
  std::uintmax_t size = std::filesystem::file_size(play_file);
  if (size != static_cast<std::uintmax_t>(kPuzzles + 1) * files::kPlayRecordSize) {
    std::fprintf(stderr, "the rebuilt play file has %ju bytes\n", size);
    return 1;
  }
  PairedFigures figures;
  for (int i = 0; i < kWarmUps + kRuns; ++i) {
    std::filesystem::remove(copy);
    double a = run_ms({{rebuild_tool, folder.path(), "quotes.ols"}});
    double b = run_ms({{"cp", play_file, copy}, {"sync"}});
    if (i < kWarmUps) continue;
    figures.add(a, b);
  }
  char name[96];
  std::snprintf(name, sizeof name, "rebuild of a %d-puzzle play file (%ju KiB), against cp + sync",
                kPuzzles, size / 1024);
  print_ratio_row(name, figures, "%.2f ms", 1.5);
  return 0;
}

}  // namespace
}  // namespace olvarine::bench

// Usage: olvarine_rebuild_bench PROGRAM BASELINE WORK-FOLDER REBUILD-TOOL
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: olvarine_rebuild_bench PROGRAM BASELINE WORK-FOLDER REBUILD-TOOL\n", stderr);
    return 2;
  }
  return olvarine::bench::run(olvarine::bench::paths_from_arguments(argc, argv), argv[4]);
}
