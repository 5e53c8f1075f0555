// Playing one puzzle: the cursor over the board, letters carried up and down their own column, the
// function keys (help, reset, practice mode, cheat, Auto mode, save) and leaving.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/moves.h"
#include "files/play_file.h"
#include "files/play_record.h"
#include "play/spoken_line.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::play {

// F9 on a play file the player may read but not write (one installed for everyone, say) saves the
// position in the player's own folder for saved positions; the first time in a run, a box says
// where (the folder on its second line), and where that folder cannot take it, a box says so with
// the reason.
inline constexpr std::string_view kSavedInDataFolderMessage =
    " This Olvarine file is read-only, so the position is saved in ";
inline constexpr std::string_view kDataFolderRefusedMessage =
    " This Olvarine file is read-only, and the position cannot be saved in ";
// The same F9 where there is no such folder (no home is set): two lines of one sentence, the
// second padded to the first's width in the box.
inline constexpr std::string_view kCannotSaveMessage =
    " This Olvarine file is read-only: the position cannot be saved in it; ";
inline constexpr std::string_view kCannotSaveAdvice =
    " copy it to a folder of your own to save positions. ";
// F9 after the play file was rebuilt (or deleted) under the player and no longer holds this puzzle
// at its number.
inline constexpr std::string_view kChangedElsewhereMessage =
    " This Olvarine file was changed elsewhere: the position cannot be saved. ";
inline constexpr std::string_view kDamagedMessage =
    " This Acrostic is damaged and cannot be played. ";

// What one puzzle's play keeps: the puzzle with the player's position, the author's name its
// screen shows, the player's cursor, hand and practice mode, the puzzle's number in the play file,
// the last key read and, in the reader mode, the line being read to the player.
struct PlayState : board::Player {
  files::PlayRecord record;
  std::string author_name;
  int puzzle_number = 0;
  std::uint8_t last_key = 0;
  SpokenLine spoken;
};

// Loads puzzle n of the open play file and plays it until the player leaves; a record that cannot
// be played is refused with a message box. Returns the state as the player left it.
PlayState play_puzzle(program::Program& program, const std::string& author_name, int puzzle_number);
// Plays the record in the state the same way (refused when it cannot be played). F9 saves it as
// record state.puzzle_number of the play file when one is open.
void play_loaded_puzzle(program::Program& program, PlayState& state);

// The parts of the loop, for a record that files::is_playable accepts.
// Draws the whole board, empties the hand, turns practice mode off, puts the cursor on column 1,
// row 5.
void start_play(program::Program& program, PlayState& state);
// Acts on one key code: the key's move, then what it changed drawn again. Returns whether the key
// leaves the puzzle.
bool act_on_key(program::Program& program, PlayState& state, std::uint8_t key);
bool is_leave_key(std::uint8_t key);

}  // namespace olvarine::play
