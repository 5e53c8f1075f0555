// A puzzle on paper: what one sheet shows, taken from a play record. A sheet never shows a saved
// position: it shows the puzzle as it starts, or solved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/play_record.h"

namespace olvarine::sheets {

enum class SheetKind { kPuzzle, kSolution };

struct Sheet {
  int number = 0;  // the puzzle's number in its file
  SheetKind kind = SheetKind::kPuzzle;
  // The board as the sheet shows it: the start position, or the quotation complete with the
  // letters it took gone from the letter rows.
  files::PlayRecord board;
  // One entry per gap of the quotation, in reading order: a blank to write the phrase into, or on a
  // solution the letters left over, read column by column, top to bottom.
  std::string phrase_row;
};

// The file the sheets come from, as each page of a PDF names it.
struct SheetOrigin {
  std::string file_name;  // the file's own name, without its folder, as the file system spells it
  std::string author;     // the name in the file's header, in code page 437; may be empty
  int puzzle_count = 0;   // in the file
};

// The sheet of a record that files::is_playable accepts.
Sheet make_sheet(const files::PlayRecord& record, SheetKind kind);

// The record solved as Auto mode solves it: every quotation cell shows its key letter, taken from
// the first letter-row slot of its column that shows it.
files::PlayRecord solved_position(const files::PlayRecord& record);

// The letters left in the letter rows, column by column, top to bottom.
std::string letters_left_over(const files::PlayRecord& record);

// The quotation cells whose key letter is a blank.
int gap_count(const files::PlayRecord& record);

// The phrase row cut into lines of at most pdf::kPhraseEntriesPerLine entries, so that a line
// fits the page; the PDF module cuts it alike.
std::vector<std::string> phrase_lines(const std::string& phrase_row);

}  // namespace olvarine::sheets
