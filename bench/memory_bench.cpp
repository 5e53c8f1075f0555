// Peak resident memory of the program with a puzzle on the play board, against the minimal curses
// program with its screen drawn.
#include <cstdio>
#include <cstdlib>

#include "bench_puzzles.h"
#include "bench_terminal.h"

namespace olvarine::bench {
namespace {

constexpr int kRuns = 7;

int run(const Paths& paths) {
  ScratchFolder folder(paths.work);
  write_play_file(folder.path() + "/quotes.OLP", 20);
  PairedFigures figures;
  // Each pass starts both programs afresh and pairs their figures, so a ratio compares two
  // processes measured moments apart.
  for (int i = 0; i < kRuns; ++i) {
    BenchTerminal program(paths.program, {"/nl"}, folder.path());
    if (!open_play_board(program, "quotes")) {
      std::fprintf(stderr, "the play board never came:\n");
      // Rows count from 1; the dump shows what stood on the screen instead of the board.
      for (int row = 1; row <= 25; ++row)
        std::fprintf(stderr, "%s\n", program.row_text(row).c_str());
      return 1;
    }
    // Read by pid while the program is still running with the board open; being a peak, it also
    // covers start-up and loading the puzzle.
    double a = static_cast<double>(process_figures(program.pid()).peak_resident_kib);
    BenchTerminal minimal(paths.baseline, {}, folder.path());
    // A negative wait means the yardstick's screen never came, and the benchmark ends without a
    // row.
    if (minimal.wait_until([&] { return shows_baseline_screen(minimal); }) < 0) return 1;
    minimal.settle(100);
    double b = static_cast<double>(process_figures(minimal.pid()).peak_resident_kib);
    figures.add(a, b);
  }
  print_ratio_row("peak resident memory at the play board", figures, "%.0f KiB", 1.2);
  return 0;
}

}  // namespace
}  // namespace olvarine::bench

int main(int argc, char** argv) {
  return olvarine::bench::run(olvarine::bench::paths_from_arguments(argc, argv));
}
