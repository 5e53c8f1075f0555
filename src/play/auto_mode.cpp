#include "play/auto_mode.h"

#include <string_view>
#include <vector>

#include "board/auto_moves.h"
#include "board/board_display.h"
#include "board/board_speech.h"
#include "board/moves.h"
#include "files/play_record.h"
#include "program/program.h"
#include "screen/keyboard.h"
#include "screen/writers.h"

namespace olvarine::play {

using namespace screen::drawing;
namespace {

constexpr std::string_view kAutoModeBar = "Press any key to exit Auto mode";

void draw_auto_mode_bar(screen::Screen& screen) {
  screen::draw_filled_box(screen, {1, 25, 80, 25}, on(kBlack, kCyan), BoxStyle::kBlank);
  screen::write_at(screen, {24, 25}, on(kBlack, kCyan), kAutoModeBar);
}

}  // namespace

void run_auto_mode(program::Program& program, files::PlayRecord& record,
                   std::string_view author_name) {
  screen::Screen& screen = program.screen;
  // The board drawn afresh takes the focus with it; it stays on the cursor cell until the first
  // letter lights up.
  const screen::Screen::Reader before = screen.reader;
  board::draw_change(screen, record, author_name, board::start_auto_mode(record));
  draw_auto_mode_bar(screen);
  screen.focus_on(before.focus_column, before.focus_row);
  for (const board::WordEntry& word : board::auto_mode_order(board::build_word_list(record))) {
    if (screen::key_waiting(screen)) return;
    if (screen.reader.on) screen.say(board::auto_mode_word_sentence(record, word));
    for (const board::AutoStep& step : board::fill_word(word)) {
      board::draw_change(screen, record, author_name, board::take_auto_step(record, step));
      // The focus follows the letters of the word; between them it stays on the word's first.
      if (screen.reader.on) {
        const bool on_cell = step.move != board::AutoStep::Move::kPauseOnly;
        const files::BoardCell& cell =
            record.cell(on_cell ? step.column : word.start_column, on_cell ? step.row : word.row);
        screen.focus_on(cell.screen_column, cell.screen_row);
      }
      screen::pause(screen, step.pause);
    }
  }
}

}  // namespace olvarine::play
