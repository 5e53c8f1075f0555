// Puzzle selection: the player picks a play file from the current directory, sees who made it and
// how many puzzles it holds, then plays its puzzles one after another, chosen by their
// descriptions.
#pragma once

#include <string>
#include <string_view>

#include "screen/screen.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::play {

inline constexpr std::string_view kSelectionTitle = " O L V A R I N E  - Version 2.3 ";
inline constexpr std::string_view kPlayFileWildcard = "*.OLP";
inline constexpr std::string_view kNoFilesMessage = " No Olvarine Files were found.";
inline constexpr std::string_view kNoPuzzlesMessage = " This Olvarine file holds no Acrostics. ";
inline constexpr std::string_view kUnreadableFileMessage =
    " This Olvarine file is damaged and cannot be opened. ";

// From the main menu: file list, file information, then the puzzle list and play until the player
// leaves the puzzle list (or the file list, or a file without puzzles); the play file is closed
// again.
void choose_and_play_puzzles(program::Program& program);

// The play file the player chooses, its whole name as stored, or "" when none was chosen; when no
// play file is there at all, a message box says so first.
std::string choose_play_file(screen::Screen& screen);

// The box that names the open play file's author and its number of puzzles.
void show_file_information(screen::Screen& screen, std::string_view author_name, int puzzle_count);

// The puzzles of the open play file, read afresh, in the "Olvarine" list: the number chosen, or 0.
// A file without puzzles shows a message box instead and gives 0.
int list_puzzles(program::Program& program);

}  // namespace olvarine::play
