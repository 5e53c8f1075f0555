// What the screens of puzzle file editing share: the framed screen they start from.
#pragma once

#include <string_view>

#include "screen/screen.h"

namespace olvarine::editor {

inline constexpr std::string_view kEditorTitle = " O L V A R I N E  - Version 2.3 ";

// The framed screen down to row 24 with a plain blue inside; with the status line on row 25 when
// asked.
void draw_editor_screen(screen::Screen& screen, bool with_status_line);

}  // namespace olvarine::editor
