#include "editor/view_puzzle.h"

#include <cstdint>
#include <string>

#include "board/board_display.h"
#include "editor/bar_menus.h"
#include "editor/puzzle_choice.h"
#include "editor/puzzle_file_editing.h"
#include "files/record_conversion.h"
#include "files/source_file.h"
#include "files/source_record_check.h"
#include "program/framed_screen.h"
#include "program/messages.h"
#include "program/program.h"
#include "screen/drawing.h"
#include "screen/writers.h"

namespace olvarine::editor {
namespace {

constexpr screen::Point kMarkerAt{2, 23};
constexpr screen::Colours kMarkerColours = screen::on(screen::kYellow, screen::kRed);
constexpr screen::Colours kPatternColours = screen::on(screen::kBlue, screen::kBlack);

constexpr std::int16_t kEdit = 1;
constexpr std::int16_t kDelete = 2;

void show_marker(screen::Screen& screen, bool marked) {
  if (marked) {
    screen::write_at(screen, kMarkerAt, kMarkerColours, kDeletedMarker);
  } else {
    // The shade the play screen frame has there.
    screen::write_at(screen, kMarkerAt, kPatternColours,
                     std::string(kDeletedMarker.size(), screen::kPatternCharacter));
  }
}

// The puzzle solved, as the check screen shows it; a record that cannot be drawn gets a message
// over the framed screen instead.
void show_solved(program::Program& program) {
  const files::SourceRecord& record = program.source_record;
  if (!files::is_sound_source_record(record)) {
    program::show_message(program.screen, kDamagedPuzzleMessage);
    return;
  }
  files::copy_to_play_record(record, program.play_record);
  program::draw_play_screen_frame(program.screen, program.author_name);
  board::draw_solution(program.screen, record);
  board::draw_letter_grid(program.screen, program.play_record);
  board::draw_instruction_lines(program.screen, program.play_record);
}

}  // namespace

void view_puzzle(program::Program& program, files::EditingEndFlags& flags) {
  screen::Screen& screen = program.screen;
  draw_editor_screen(screen, false);
  const int puzzle = choose_puzzle(program);
  if (puzzle == 0) return;
  program.source_file.read_source_record(puzzle, program.source_record);
  show_solved(program);
  if (program.source_record.deleted_mark != 0) show_marker(screen, true);

  std::int16_t choice = kEdit;
  for (;;) {
    choice = screen::run_bar_menu(screen, kPuzzleMenu, choice);
    if (choice == kEdit) {
      // Abandoned: the stored puzzle is read back, unchanged, and the view ends.
      if (!files::edit_puzzle(program.source_file, puzzle, program.source_record,
                              entry_steps(program))) {
        return;
      }
      flags.changed = true;
    } else if (choice == kDelete) {
      const bool marked =
          files::mark_or_unmark_for_deletion(program.source_file, puzzle, program.source_record);
      show_marker(screen, marked);
      flags.purge_pending = marked;
      flags.changed = true;
    } else {
      return;
    }
  }
}

}  // namespace olvarine::editor
