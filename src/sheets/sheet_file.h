// Reading the puzzles a sheet is made of from a play file (.OLP) or a source file (.ols), with
// every record checked before it is used: the file may come from anyone.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "sheets/sheet.h"

namespace olvarine::sheets {

// What makes a sheet impossible, said in one line that names the file (or the option) at fault.
class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PuzzleFileKind { kPlay, kSource };

// The kind of file by its extension, in any case; throws SheetError for any other name.
PuzzleFileKind puzzle_file_kind(const std::string& file_name);

// "all", or a puzzle number given in decimal digits; 0 stands for all.
int parse_puzzle_choice(const std::string& file_name, const std::string& text);

// The puzzles chosen from a file, and what the sheets say of the file.
struct SheetPuzzles {
  SheetOrigin origin;
  int first_number = 1;                    // the number of the first record
  std::vector<files::PlayRecord> records;  // the puzzles in their order in the file
};

// The puzzles chosen (0: every one) from the file, as play records; a source file's puzzles as the
// play file would hold them. Throws SheetError when the file cannot be read, holds no such puzzle,
// or a chosen puzzle is damaged.
SheetPuzzles read_sheet_puzzles(const std::string& file_name, int choice);

}  // namespace olvarine::sheets
