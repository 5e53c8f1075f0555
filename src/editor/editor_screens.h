// What the screens of puzzle file editing share: the framed screen they start from and the
// message box that refuses a file or a puzzle.
#pragma once

#include <string_view>

#include "screen/screen.h"

namespace olvarine::editor {

inline constexpr std::string_view kEditorTitle = " O L V A R I N E  - Version 2.3 ";

// The framed screen down to row 24 with a plain blue inside; with the status line on row 25 when
// asked.
void draw_editor_screen(screen::Screen& screen, bool with_status_line);

// A message box in yellow on red with a double frame, centred across the screen on row 5, until a
// key is pressed.
void show_editor_message(screen::Screen& screen, std::string_view message);

}  // namespace olvarine::editor
