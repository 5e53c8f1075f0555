// A sheet of one puzzle, from the program's start to its exit: as text on the standard output and
// as a PDF. The yardstick is the same program answering --version, timed the same way in turn: the
// cost of starting it (its libraries, its check of its own file) with no sheet made.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_puzzles.h"
#include "bench_terminal.h"

namespace olvarine::bench {
namespace {

constexpr int kRuns = 21;

int run(const Paths& paths) {
  ScratchFolder folder(paths.work);
  std::string play_file = folder.path() + "/quotes.OLP";
  write_play_file(play_file, 1);
  std::vector<std::string> version = {paths.program, "--version"};
  print_time_row("text sheet of one puzzle, start to exit, against --version",
                 run_in_turn({paths.program, "--sheet", play_file, "1"}, version, kRuns), 50);
  print_time_row("PDF sheet of one puzzle, start to exit, against --version",
                 run_in_turn({paths.program, "--sheet", play_file, "1", "--pdf",
                              folder.path() + "/quotes.pdf"},
                             version, kRuns),
                 150);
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
