// Puzzle file editing, what the main menu's "Create Olvarine" runs: the author names or chooses a
// source file, enters the author's name, then adds and views puzzles from the file menu; on Quit
// the marked puzzles are purged and the play file is written anew.
#pragma once

#include <string>
#include <string_view>

#include "files/source_file.h"
#include "screen/screen.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::editor {

inline constexpr std::string_view kNoPuzzlesEntered = " No Acrostics have been entered. ";
inline constexpr std::string_view kSavingMessage = "Creating the Olvarine file ...  Please wait.";
inline constexpr std::string_view kFileFullMessage =
    " This Olvarine file is full: it holds 200 Acrostics. ";
inline constexpr std::string_view kUnusableFileMessage =
    " This Olvarine file is damaged and cannot be opened. ";
inline constexpr std::string_view kReadOnlyFileMessage = " This Olvarine file cannot be changed. ";
inline constexpr std::string_view kBeingEditedMessage =
    " This Olvarine file is being edited elsewhere. ";
inline constexpr std::string_view kChangedElsewhereMessage =
    " This Olvarine file was changed elsewhere: the changes cannot be saved. ";

// The whole Create path; returns to the main menu, which redraws its own screen. A file another
// editor holds is refused at its name; when the file's name comes to stand for another file while
// it is edited (replaced by another program), nothing more is written and the path ends with a
// message.
void edit_puzzle_file(program::Program& program);

// Why a named source file cannot be edited, or "" when it can: a missing file can (it is created),
// an existing one must be an ordinary file that holds its header record and may be written to.
std::string_view source_file_refusal(const std::string& name);

// What the screens of puzzle file editing share. The framed screen down to row 24 with a plain blue
// inside, with the status line on row 25 when asked.
void draw_editor_screen(screen::Screen& screen, bool with_status_line);
// The puzzle entry steps on a draft, as Add and Edit run them: the puzzle when the author saved it,
// none when the author left with Esc or Abandon.
files::EnterPuzzle entry_steps(program::Program& program, const std::string& author_name);

}  // namespace olvarine::editor
