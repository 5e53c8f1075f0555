// --export of every shipped puzzle into a folder, one ipuz file each and then one JPZ file each,
// from the program's start to its exit, against cat writing the same bytes (the files it wrote)
// into one file, timed in turn. The export writes each file beside its name, puts it on the disk
// and renames it into place, which cat does not: the ratio shows what that and the making of the
// files cost.

#include <filesystem>
#include <string>
#include <vector>

#include "bench_terminal.h"

namespace olvarine::bench {
namespace {

constexpr int kWarmUps = 2;
constexpr int kRuns = 11;

void measure(const Paths& paths, const std::string& play_file, const std::string& format,
             double most_ms) {
  std::string folder = paths.work + "/export-" + format;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::vector<std::string> export_all = {paths.program, "--export", play_file, "all",
                                         folder,        "--format", format};
  run_to_exit_ms(export_all);
  std::vector<std::string> cat = {"cat"};
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    cat.push_back(entry.path().string());
  }
  std::string cat_out = paths.work + "/export-" + format + ".cat";
  PairedFigures figures;
  for (int i = 0; i < kWarmUps + kRuns; ++i) {
    double ours = run_to_exit_ms(export_all);
    double base = run_to_exit_ms(cat, 0, cat_out);
    if (i >= kWarmUps) figures.add(ours, base);
  }
  print_time_row("--export of the " + std::to_string(cat.size() - 1) + " shipped puzzles as " +
                     format + ", start to exit, against cat of the same bytes",
                 figures, most_ms);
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
