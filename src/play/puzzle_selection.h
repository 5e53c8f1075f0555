// Puzzle selection: the player picks a play file from the current directory, sees who made it and
// how many puzzles it holds, then plays its puzzles one after another, chosen by their
// descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::play {

inline constexpr std::string_view kPlayFileWildcard = "*.OLP";
inline constexpr std::string_view kNoFilesMessage = " No Olvarine Files were found.";
// Said of a file with more puzzles than the list has room for, before its list is shown.
std::string unlisted_puzzles_message(std::int64_t puzzles_held);
inline constexpr std::string_view kUnreadableFileMessage =
    " This Olvarine file is damaged and cannot be opened. ";

// From the main menu: file list, file information, then the puzzle list and play until the player
// leaves the puzzle list (or the file list, or a file without puzzles); the play file is closed
// again.
void choose_and_play_puzzles(program::Program& program);

// The same from the moment a file is chosen: the file stored under this name is opened, its
// information shown, and its puzzles offered until the player leaves the list.
void play_puzzles_of_file(program::Program& program, const std::string& stored_name);

// The play file the player chooses, its whole name as stored, or "" when none was chosen; when no
// play file is there at all, a message box says so first.
std::string choose_play_file(screen::Screen& screen);

// The puzzles of the open play file (the first 200), read afresh, in the "Olvarine" list: the
// number chosen, or 0 when the player left the list. Confirming an empty list reads no record and
// shows the list again.
int list_puzzles(program::Program& program);

}  // namespace olvarine::play
