// A drop quote laid out as a crossword for other solvers: the quotation rows to fill in, the
// letter rows under them as locked cells that show their letters, a blank row, then the cells the
// letters left over are typed into. Both file formats (ipuz and JPZ) are written from this.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olvarine::files {
struct PlayRecord;
}  // namespace olvarine::files

namespace olvarine::formats {

// What a cell of the crossword is: no part of the board, a block between words, a cell the
// solver fills in, or a cell that shows its letter and cannot be changed.
enum class CrosswordCellKind { kNone, kBlock, kOpen, kGiven };

struct CrosswordCell {
  CrosswordCellKind kind = CrosswordCellKind::kNone;
  std::string letter;  // the solution (open) or the letter shown (given), in UTF-8
  int number = 0;      // the number of the entry that starts here, 0 for none
  bool bank = false;   // a given cell of the letter rows, drawn apart from the quotation
};

// An entry: its number, its clue and its cells in reading order, as (column, row) from 1.
struct CrosswordEntry {
  int number = 0;
  std::string clue;
  std::vector<std::pair<int, int>> cells;
};

struct CrosswordGrid {
  int width = 0;
  int height = 0;
  std::vector<std::vector<CrosswordCell>> rows;  // rows[y - 1][x - 1]
  std::string title;                             // the description
  std::string author;
  std::string intro;
  std::vector<CrosswordEntry> entries;  // the quotation, then the letters left over
};

// How the clue of the letters left over begins; the completion line follows it.
inline constexpr std::string_view kLeftOverClue = "The letters which are left over will ";

// What a solver is told of the puzzle.
inline constexpr std::string_view kDropQuoteIntro =
    "A drop quote: under the quotation stand its letters, each below its own column, shuffled and "
    "locked. Fill each white cell of the quotation with a letter from the locked cells of its "
    "column; each letter is used once. The letters which are left over, read column by column "
    "from the top, spell the phrase: type it into the last row.";

// The crossword of a playable record at its start position (the letter rows' key letters: never
// a player's saved position), with the author's name as the file's header holds it (code page
// 437).
CrosswordGrid crossword_of(const files::PlayRecord& record, std::string_view author);

// The phrase a record keeps: the key letters of its phrase cells, as many as the letters left over.
std::string phrase_of(const files::PlayRecord& record);

}  // namespace olvarine::formats
