// The puzzles of a file as the check sees them, whichever kind of file holds them: a quotation
// list, a source file (.ols) or a play file (.olp, in any case). Each becomes its quotation, the
// fit of that quotation, the layout and the letters of the board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/quotation_list.h"
#include "cli/readings.h"
#include "files/play_record.h"
#include "files/source_record.h"
#include "layout/quotation_fitting.h"

namespace olvarine::cli {

struct PuzzleToCheck {
  int number = 0;
  int line = 0;           // its line in a quotation list; 0 in a record file
  std::string quotation;  // the cleaned text, upper case
  layout::FitResult fit;
  bool laid_out = false;  // rows, columns and space cells hold a layout
  int row_count = 0;
  int column_count = 0;
  int space_cells = 0;
  std::optional<int> phrase_letters;  // nothing when the puzzle has no phrase
  ReadingsBoard board;  // the quotation's own letters alone when no board was generated
};

// What reading a file gave: the puzzles, or the errors (each naming its line) that stop the check.
struct PuzzleFile {
  std::string author;
  std::vector<PuzzleToCheck> puzzles;
  std::vector<std::string> errors;  // "FILE:LINE: what" or "FILE: what"
};

PuzzleFile read_puzzle_file(const std::string& path);

// A listed puzzle made as the editor makes it, on a record the caller gives (cleared first).
PuzzleToCheck puzzle_from_list(const ListedPuzzle& listed, int number, files::SourceRecord& record);
PuzzleToCheck puzzle_from_source_record(const files::SourceRecord& record, int number);
PuzzleToCheck puzzle_from_play_record(const files::PlayRecord& record, int number);

}  // namespace olvarine::cli
