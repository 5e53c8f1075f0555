// Positions saved for the puzzles of play files that the player cannot write (the installed set,
// one shared read-only): one file a puzzle in the player's own data folder, named by the hash of
// what makes the puzzle itself (its description, quotation letters, columns and rows), so that a
// puzzle finds its position again in a file that was renumbered or rebuilt since.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/play_record.h"

namespace olvarine::files {

inline constexpr std::string_view kSavedPositionExtension = ".position";

// The folder for saved positions, with its trailing "/": "olvarine/" in XDG_DATA_HOME where that
// is an absolute path, else in HOME's ".local/share/" (HOME absolute too); "" where neither gives
// one. Either value may be null (not set).
std::string saved_positions_folder(const char* data_home, const char* home);
// The same from the environment of the program.
std::string saved_positions_folder();

// The file in the folder that keeps the puzzle's position.
std::string saved_position_name(const std::string& folder, const PlayRecord& puzzle);

// The position saved in the folder for the puzzle, where the file is there and holds one whole play
// record that can be played and is the same puzzle; nothing for anything else (no file, one that
// is not a plain file, damaged or of another puzzle, unreadable).
std::optional<PlayRecord> saved_position(const std::string& folder, const PlayRecord& puzzle);

// Writes the position, its highlight flags cleared, as the puzzle's file in the folder, making the
// folder where it is missing (mode 700, and the folders above it). Throws platform::RunTimeError,
// naming the folder or the file, when it cannot; then no file of that name was changed.
void save_position_in(const std::string& folder, const PlayRecord& position);

}  // namespace olvarine::files
