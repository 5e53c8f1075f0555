/*
 * Draws the frame the editor's screens share and wraps puzzle entry in a callback.
 */
#include "editor/editor_screens.h"

#include <cstdint>

#include "editor/puzzle_entry.h"
#include "program/backdrop.h"
#include "program/framed_screen.h"
#include "program/program.h"
#include "screen/key_codes.h"

namespace olvarine::editor {

void draw_editor_screen(screen::Screen& screen, bool with_status_line) {
  program::draw_framed_screen(screen, kEditorTitle, program::FrameBottom::kRow24,
                              program::Inside::kPlain);
  if (with_status_line) program::draw_status_line(screen);
}

// The callback holds program by reference, so program must outlive it.
files::EnterPuzzle entry_steps(program::Program& program) {
  // The steps work on program.source_record, the buffer the file operations pass.
  return [&program](files::SourceRecord&) {
    // Starts as a key other than Esc, so the answer is true unless enter_puzzle sets Esc.
    std::uint8_t exit_key = screen::kSpace;
    enter_puzzle(program, exit_key);
    return exit_key != screen::kEsc;
  };
}

}  // namespace olvarine::editor
