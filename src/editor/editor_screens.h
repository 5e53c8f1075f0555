// What the screens of puzzle file editing share: the framed screen they start from, and the entry
// steps as Add and Edit run them.
#pragma once

#include <string_view>

#include "files/source_file.h"
#include "screen/screen.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::editor {

inline constexpr std::string_view kEditorTitle = " O L V A R I N E  - Version 2.3 ";

// The framed screen down to row 24 with a plain blue inside; with the status line on row 25 when
// asked.
void draw_editor_screen(screen::Screen& screen, bool with_status_line);

// The puzzle entry steps on the program's source record buffer, as Add and Edit run them: true when
// the author saved the puzzle, false when the author left with Esc or Abandon.
files::EnterPuzzle entry_steps(program::Program& program);

}  // namespace olvarine::editor
