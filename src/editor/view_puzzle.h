// Viewing one puzzle of the open source file, solved, with the puzzle menu: edit it, mark it for
// deletion or clear the mark, or go back to the file menu.
#pragma once

#include <string>
#include <string_view>

#include "files/opening_and_saving.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::editor {

inline constexpr std::string_view kDeletedMarker = "DEL";
inline constexpr std::string_view kDamagedPuzzleMessage =
    " This Acrostic is damaged and cannot be shown. ";

// Asks for a puzzle from the list; shows it solved, with "DEL" when it is marked, and runs the
// puzzle menu on it until Quit, or until an edit is abandoned. Every change is written to the
// source file at once and noted in the flags. A damaged record is not drawn: a message says so,
// and the menu still lets the author enter it anew or mark it.
void view_puzzle(program::Program& program, const std::string& author_name,
                 files::EditingEndFlags& flags);

}  // namespace olvarine::editor
