// The box that tells who made a puzzle file and how many puzzles it holds, over the selection
// screen in play and over the file menu's screen in the editor.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace olvarine::program {

// Draws the box, with the reader's focus on its first line and the box said; it waits for
// nothing, so each caller goes on in its own way.
void show_file_information(screen::Screen& screen, std::string_view author_name,
                           std::int64_t puzzle_count);

}  // namespace olvarine::program
