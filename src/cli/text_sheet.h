// Sheets as UTF-8 text for a terminal or a printer's spooler: each sheet is the board as the play
// screen draws it (the clue, the two grids, the lines under them) and the phrase row, on a page of
// at most 80 columns and 60 lines; pages are separated by a form feed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/sheet.h"

namespace olvarine::cli {

inline constexpr int kTextPageLines = 60;
inline constexpr char kFormFeed = '\f';
// An empty place of the phrase row, where the player writes a letter.
inline constexpr char kPhraseBlank = '_';

// The lines of one sheet, in UTF-8, trailing blanks removed.
std::vector<std::string> text_sheet_lines(const Sheet& sheet);

// Every sheet, each on a page of its own.
void write_text_sheets(const std::vector<Sheet>& sheets, std::FILE* out);

}  // namespace olvarine::cli
