// Processor time and wake-ups of the program while it waits for a key, one second on each screen
// a player meets (the maker screen, the main menu, the file list, the file's box, the puzzle list,
// the play board, the play help, the instructions menu and a page, the other-programs screen, and
// the editor's file name, author's name, file menu and quotation entry), against the minimal curses
// program waiting as long.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_puzzles.h"
#include "bench_terminal.h"

namespace olvarine::bench {
namespace {

// One second for each wait, which lets run() pass describe() the number of screens as the number
// of seconds.
constexpr int kWaitMs = 1000;

// What waiting cost: the difference between two readings for one screen, or the sum of such
// differences over several.
struct Waiting {
  std::int64_t cpu_ns = 0;
  std::int64_t wake_ups = 0;
};

// Subtracts two readings of the process's running totals, so start-up and earlier screens do not
// count. The caller must have the wanted screen up already.
Waiting while_waiting(BenchTerminal& terminal) {
  // Lets work left over from the last key finish before the first reading, or it would be charged
  // to the waiting.
  terminal.settle(200);
  ProcessFigures before = process_figures(terminal.pid());
  terminal.settle(kWaitMs, kWaitMs);  // reads anything it sends, which would be a fault too
  ProcessFigures after = process_figures(terminal.pid());
  // Both kinds of context switch count as wake-ups.
  return {after.cpu_ns - before.cpu_ns,
          (after.voluntary_switches + after.involuntary_switches) -
              (before.voluntary_switches + before.involuntary_switches)};
}

// Whole microseconds, rounded down: 1999 ns prints as 1 us and 999 ns as 0 us, so a small cost
// shows only in the exact figures.
std::string describe(const Waiting& waiting, int seconds) {
  char text[96];
  std::snprintf(text, sizeof text, "%lld us, %lld wake-ups in %d s",
                static_cast<long long>(waiting.cpu_ns / 1000),
                static_cast<long long>(waiting.wake_ups), seconds);
  return text;
}

int run(const Paths& paths) {
  ScratchFolder folder(paths.work);
  write_play_file(folder.path() + "/quotes.OLP", 3);
  BenchTerminal terminal(paths.program, {"/nl"}, folder.path());
  Waiting ours;
  int screens = 0;
  // The wait for the screen is the first argument, so it has ended before the measuring begins. A
  // screen that never came ends the whole run, since the keys after it would go to the wrong
  // place.
  auto add = [&](bool reached, const char* screen) {
    if (!reached) {
      std::fprintf(stderr, "never reached %s\n", screen);
      std::exit(1);
    }
    Waiting waiting = while_waiting(terminal);
    // Names the screen that was not idle, which the summed row at the end cannot tell.
    if (waiting.cpu_ns != 0 || waiting.wake_ups != 0) {
      std::fprintf(stderr, "%s: %s\n", screen, describe(waiting, 1).c_str());
    }
    ours.cpu_ns += waiting.cpu_ns;
    ours.wake_ups += waiting.wake_ups;
    ++screens;
  };
  add(terminal.wait_until([&] { return shows_maker_screen(terminal); }) >= 0, "the maker screen");
  terminal.send_text(" ");
  add(terminal.wait_for_text_anywhere("O L V A R I N E"), "the main menu");
  terminal.send_text("1");
  add(terminal.wait_for_text_anywhere("quotes"), "the file list");
  terminal.send_key(VTERM_KEY_ENTER);
  add(terminal.wait_for_text_anywhere("This Olvarine file was created by"), "the file's box");
  terminal.send_text(" ");
  add(terminal.wait_for_text(3, "Choose an Acrostic"), "the puzzle list");
  terminal.send_key(VTERM_KEY_ENTER);
  add(terminal.wait_for_text(25, "F9-Save"), "the play board");
  terminal.send_key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)));
  add(terminal.wait_for_text_anywhere("Use the Arrow keys or Mouse"), "the play help");
  terminal.send_text(" ");  // closes the help
  terminal.settle(100);
  terminal.send_key(VTERM_KEY_ESCAPE);  // leaves the puzzle
  // Screens met again on the way back are awaited but not added, so each counts once.
  if (!terminal.wait_for_text(3, "Choose an Acrostic")) return 1;
  terminal.settle(100);
  terminal.send_key(VTERM_KEY_ESCAPE);  // leaves the puzzle list
  if (!terminal.wait_for_text_anywhere("Play Olvarine")) return 1;
  terminal.settle(100);
  terminal.send_text("3");
  add(terminal.wait_for_text_anywhere("Return to Main Menu"), "the instructions menu");
  terminal.send_text("1");
  add(terminal.wait_for_text_anywhere("In OLVARINE, a Quotation"), "an instruction page");
  terminal.send_text(" ");
  if (!terminal.wait_for_text_anywhere("Return to Main Menu")) return 1;
  terminal.settle(100);
  // The same key twice, to two menus: this 4 leaves the instructions menu, the next one opens the
  // other-programs screen from the main menu.
  terminal.send_text("4");
  if (!terminal.wait_for_text_anywhere("Play Olvarine")) return 1;
  terminal.settle(100);
  terminal.send_text("4");
  add(terminal.wait_for_text_anywhere("EVALUATION  PROGRAMS"), "the other-programs screen");
  terminal.send_text(" ");
  if (!terminal.wait_for_text_anywhere("Play Olvarine")) return 1;
  terminal.settle(100);
  terminal.send_text("2");
  add(terminal.wait_for_text(13, "or press <ENTER> to Return"), "the editor's file name");
  terminal.send_text("quotes");
  terminal.send_key(VTERM_KEY_ENTER);
  add(terminal.wait_for_text(10, "Enter or edit the Author's name."), "the author's name");
  terminal.send_text("Ann Author");
  // F10 accepts the field here, where the file name took Enter.
  terminal.send_key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(10)));
  add(terminal.wait_for_text(25, "Press <ENTER> to add an Acrostic."), "the file menu");
  terminal.send_key(VTERM_KEY_ENTER);
  add(terminal.wait_for_text_anywhere(" ENTER THE QUOTATION "), "the quotation entry");

  BenchTerminal minimal(paths.baseline, {}, folder.path());
  if (minimal.wait_until([&] { return shows_baseline_screen(minimal); }) < 0) return 1;
  Waiting baseline;
  // The minimal program has one screen, so it is measured there once for each of ours: 14 screens
  // against 14 waits.
  for (int i = 0; i < screens; ++i) {
    Waiting waiting = while_waiting(minimal);
    baseline.cpu_ns += waiting.cpu_ns;
    baseline.wake_ups += waiting.wake_ups;
  }
  // Exact zeros: a single wake-up on one screen is enough to make this false.
  bool idle = ours.cpu_ns == 0 && ours.wake_ups == 0;
  // A baseline of zero is kept out of the division. Otherwise the ratio is a whole number rounded
  // down: 5000 ns against 2000 ns gives 2x.
  std::string ratio = baseline.cpu_ns == 0 ? (ours.cpu_ns == 0 ? "0 = 0" : "more than 0")
                                           : std::to_string(ours.cpu_ns / baseline.cpu_ns) + "x";
  print_row("CPU while waiting, " + std::to_string(screens) + " screens", describe(ours, screens),
            describe(baseline, screens), ratio, "0", idle);
  // The idle result goes into the printed row, not the exit code.
  return 0;
}

}  // namespace
}  // namespace olvarine::bench

int main(int argc, char** argv) {
  return olvarine::bench::run(olvarine::bench::paths_from_arguments(argc, argv));
}
