// Bytes the program sends the terminal for one cursor move on the play board, against a full
// repaint of the same screen (the repaint after the terminal was made wider and then given its
// size back), counted on the pseudo-terminal.
#include <cstdio>

#include "bench_puzzles.h"
#include "bench_terminal.h"

namespace olvarine::bench {
namespace {

constexpr int kRuns = 5;
constexpr int kMostBytes = 64;

std::uint64_t bytes_for(BenchTerminal& terminal, const std::function<void()>& action) {
  terminal.settle(200);
  std::uint64_t before = terminal.bytes_received();
  action();
  terminal.settle(200);
  return terminal.bytes_received() - before;
}

int run(const Paths& paths) {
  ScratchFolder folder(paths.work);
  write_play_file(folder.path() + "/quotes.OLP", 3);
  std::vector<double> moves, repaints, ratios;
  for (int i = 0; i < kRuns; ++i) {
    BenchTerminal terminal(paths.program, {"/nl"}, folder.path());
    if (!open_play_board(terminal, "quotes")) {
      std::fprintf(stderr, "the play board never came\n");
      return 1;
    }
    VTermKey key = i % 2 == 0 ? VTERM_KEY_RIGHT : VTERM_KEY_DOWN;
    double move = static_cast<double>(bytes_for(terminal, [&] { terminal.send_key(key); }));
    bytes_for(terminal, [&] { terminal.resize(81, 25); });
    double repaint = static_cast<double>(bytes_for(terminal, [&] { terminal.resize(80, 25); }));
    if (!terminal.wait_for_text(25, "F9-Save", 1000)) {
      std::fprintf(stderr, "the play board did not come back whole\n");
      return 1;
    }
    moves.push_back(move);
    repaints.push_back(repaint);
    ratios.push_back(move / repaint);
  }
  double move = median(moves);
  double ratio = median(ratios);
  char measured[64], base[64], figure[64];
  std::snprintf(measured, sizeof measured, "%.0f B", move);
  std::snprintf(base, sizeof base, "%.0f B", median(repaints));
  std::snprintf(figure, sizeof figure, "%.2f%%", 100 * ratio);
  print_row("bytes for one cursor move in play, against a full repaint", measured, base, figure,
            "at most 1% and 64 B", ratio <= 0.01 && move <= kMostBytes);
  return 0;
}

}  // namespace
}  // namespace olvarine::bench

int main(int argc, char** argv) {
  return olvarine::bench::run(olvarine::bench::paths_from_arguments(argc, argv));
}
