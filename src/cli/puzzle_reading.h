// The puzzles of a file as the check sees them, whichever kind of file holds them: a quotation
// list, a source file (.ols) or a play file (.olp, in any case). Each becomes its quotation, the
// fit of that quotation, the layout and the letters of the board.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/source_record.h"
#include "formats/list_file.h"
#include "formats/quotation_list.h"
#include "layout/quotation_fitting.h"
#include "layout/start_index_generator.h"
#include "readings/readings.h"

namespace olvarine::files {
struct PlayRecord;
}  // namespace olvarine::files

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
  readings::ReadingsBoard board;  // the quotation's own letters alone when no board was generated
};

// What --check and --build say of a quotation list without its author.
inline constexpr std::string_view kNoAuthor = "no 'author:' before the first puzzle";

// What reading a puzzle file for the check found, beside the puzzles and the errors handed on.
struct PuzzleFileReading {
  bool unreadable = false;    // the file, or its form, has an error: the check cannot pass
  bool lacks_author = false;  // a quotation list without "author:", which --build refuses
};

// Reads a quotation list, a source file or a play file puzzle by puzzle, handing each one that
// can be checked to `puzzle_read` as soon as it is read and every error to `error_found`.
PuzzleFileReading read_puzzle_file(const std::string& path,
                                   const std::function<void(const PuzzleToCheck&)>& puzzle_read,
                                   const formats::ErrorFound& error_found);

// A listed puzzle made as the editor makes it.
PuzzleToCheck puzzle_from_list(const formats::ListedPuzzle& listed, int number);

// A listed puzzle laid out once for both the check and the files: as the check sees it, and the
// record the editor keeps of it.
struct MadePuzzle {
  PuzzleToCheck puzzle;
  std::optional<files::SourceRecord> record;  // nothing when the puzzle cannot be made
};

// The same, its start indices drawn from the generator as the editor draws them for the file; a
// blank description or completion line is left blank in the record.
MadePuzzle puzzle_from_list(const formats::ListedPuzzle& listed, int number,
                            layout::StartIndexGenerator& generator);
PuzzleToCheck puzzle_from_source_record(const files::SourceRecord& record, int number);
PuzzleToCheck puzzle_from_play_record(const files::PlayRecord& record, int number);

}  // namespace olvarine::cli
