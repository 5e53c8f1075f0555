// Start-up: from the start of `olvarine /nl` to the maker screen drawn whole, against the minimal
// curses program to its screen drawn whole, on the same pseudo-terminal and emulator, in turn.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_terminal.h"

namespace olvarine::bench {
namespace {

constexpr int kWarmUps = 3;
constexpr int kRuns = 31;

double start_up_ms(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder, bool (*drawn)(const BenchTerminal&)) {
  BenchTerminal terminal(program, arguments, folder);
  Micros at = terminal.wait_until([&] { return drawn(terminal); });
  if (at < 0) {
    std::fprintf(stderr, "%s never drew its screen:\n", program.c_str());
    for (int row = 1; row <= 25; ++row)
      std::fprintf(stderr, "%s\n", terminal.row_text(row).c_str());
    std::exit(1);
  }
  return static_cast<double>(at - terminal.started()) / 1000.0;
}

int run(const Paths& paths) {
  PairedFigures figures;
  for (int i = 0; i < kWarmUps + kRuns; ++i) {
    double a = start_up_ms(paths.program, {"/nl"}, paths.work, shows_maker_screen);
    double b = start_up_ms(paths.baseline, {}, paths.work, shows_baseline_screen);
    if (i < kWarmUps) continue;
    figures.add(a, b);
  }
  print_ratio_row("start with /nl to the maker screen", figures, "%.2f ms", 1.2);
  return 0;
}

}  // namespace
}  // namespace olvarine::bench

int main(int argc, char** argv) {
  return olvarine::bench::run(olvarine::bench::paths_from_arguments(argc, argv));
}
