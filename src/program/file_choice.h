// Choosing one of the puzzle files in the directory from a list of their base names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"

namespace olvarine::program {

// The two lists that most paths offer: the puzzle files by base name, and the puzzles of a file by
// their descriptions. The file list is at least kFileListWidth wide, and wider for longer names.
inline constexpr std::string_view kFileListTitle = "Files";
inline constexpr int kFileListWidth = 10;
inline constexpr std::string_view kPuzzleListTitle = "Olvarine";
inline constexpr int kPuzzleListWidth = 50;

// The file list has room for this many names; further matches are not offered.
inline constexpr std::size_t kMaxFileListEntries = 200;

// The ordinary files matching the wildcard, as stored on disk, in directory order: the first 200.
std::vector<std::string> file_list_names(const std::string& wildcard);

// Offers the files listed with file_list_names by base name in the "Files" list, as wide as the
// longest; returns the chosen file's whole name as stored, or "" when the user leaves the list or
// no ordinary file matched (no empty list is shown).
std::string choose_file_name(screen::Screen& screen, const std::vector<std::string>& names);

}  // namespace olvarine::program
