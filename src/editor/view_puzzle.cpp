/*
 * Shows one chosen puzzle solved, then lets the author edit it or switch its deletion mark until
 * another menu choice or an abandoned edit ends the view. The record in memory is replaced by the
 * result of each operation, so the next one starts from the current state. What happened is
 * reported through the caller's end flags, which the later save receives.
 */
#include "editor/view_puzzle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

// Item numbers of the puzzle menu; any other result leaves the view.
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
void show_solved(program::Program& program, std::string_view author_name,
                 const files::SourceRecord& record) {
  // Checked before the conversion and the drawing. The caller goes on to the menu either way, so a
  // damaged puzzle can still be marked for deletion.
  if (!files::is_sound_source_record(record)) {
    program::show_message(program.screen, kDamagedPuzzleMessage);
    return;
  }
  const files::PlayRecord play = files::play_record_of(record);
  program::draw_play_screen_frame(program.screen, author_name);
  board::draw_solution(program.screen, record);
  board::draw_letter_grid(program.screen, play);
  board::draw_instruction_lines(program.screen, play);
}

}  // namespace

void view_puzzle(program::Program& program, const std::string& author_name,
                 files::EditingEndFlags& flags) {
  screen::Screen& screen = program.screen;
  draw_editor_screen(screen, false);
  const int puzzle = choose_puzzle(program);
  // Zero stands both for leaving the list and for a file without puzzles; otherwise the value is
  // the number to read.
  if (puzzle == 0) return;
  files::SourceRecord record = program.source_file.read(puzzle);
  show_solved(program, author_name, record);
  if (record.deleted_mark != 0) show_marker(screen, true);

  std::int16_t choice = kEdit;
  for (;;) {
    choice = screen::run_bar_menu(screen, kPuzzleMenu, choice);
    if (choice == kEdit) {
      // Abandoned: the stored puzzle is read back, unchanged, and the view ends.
      std::optional<files::SourceRecord> edited =
          files::edit_puzzle(program.source_file, puzzle, entry_steps(program, author_name));
      if (!edited) return;
      // Kept so that a later Delete is given the edited puzzle and not the one read at the start.
      record = std::move(*edited);
      flags.changed = true;
    } else if (choice == kDelete) {
      record = files::mark_or_unmark_for_deletion(program.source_file, puzzle, record);
      // The returned record decides what is shown: a mark of 1 draws the marker, and anything else
      // restores the shade.
      const bool marked = record.deleted_mark == 1;
      show_marker(screen, marked);
      flags.purge_pending = marked;
      flags.changed = true;
    } else {
      return;
    }
  }
}

}  // namespace olvarine::editor
