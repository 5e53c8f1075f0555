/*
 * Builds the crossword from a play record: the quotation rows on top, the letter rows under them,
 * then a blank row and the left-over phrase if there is one. The add functions append rows to the
 * shared grid, so their order fixes the layout, and the width must be set before the first of them
 * runs. Two entries collect the coordinates of their cells along the way. The height and the cell
 * numbers are filled in last, when all rows exist. Text and letters are converted from code page
 * 437 to UTF-8.
 */
#include "formats/crossword_grid.h"

#include <cstdint>

#include "files/play_record.h"
#include "platform/code_page.h"
#include "strings/string_operations.h"

namespace olvarine::formats {
namespace {

// Only plain capitals count; any other character on the board is treated as punctuation and shown
// to the solver.
bool is_letter(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }

// A key letter that is part of the board: neither a gap nor an unused cell.
bool holds_letter(std::uint8_t c) { return c != ' ' && c != 0; }

std::string letter_in_utf8(std::uint8_t c) {
  return platform::cp437_to_utf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
}

std::string utf8_text(std::string_view cp437) {
  return platform::cp437_to_utf8(strings::trim_right(std::string(cp437), ' '));
}

// The quotation rows: letters to fill in, gaps as blocks, punctuation shown.
void add_quotation_rows(const files::PlayRecord& record, CrosswordGrid& grid,
                        CrosswordEntry& quotation) {
  const int rows = files::used_quotation_rows(record);
  for (int r = 1; r <= rows; ++r) {
    std::vector<CrosswordCell>& row = grid.rows.emplace_back(static_cast<std::size_t>(grid.width));
    for (int c = 1; c <= grid.width; ++c) {
      std::uint8_t key = record.cell(c, r).key_letter;
      CrosswordCell& cell = row[static_cast<std::size_t>(c - 1)];
      if (!holds_letter(key)) {
        cell.kind = CrosswordCellKind::kBlock;
        continue;
      }
      cell.kind = is_letter(key) ? CrosswordCellKind::kOpen : CrosswordCellKind::kGiven;
      cell.letter = letter_in_utf8(key);
      // Shown punctuation belongs to the entry too, so I'M adds three cells, while gaps add none.
      // Column and row serve directly as grid coordinates because these are the first rows of the
      // grid.
      quotation.cells.emplace_back(c, r);
    }
  }
}

// The letter rows as the author made them, locked; a slot without a letter is no cell.
void add_letter_rows(const files::PlayRecord& record, CrosswordGrid& grid) {
  const int rows = files::used_quotation_rows(record);
  // There are as many letter rows as quotation rows: with 3 in use, this reads kFirstLetterRow to
  // kFirstLetterRow + 2.
  for (int r = files::kFirstLetterRow; r < files::kFirstLetterRow + rows; ++r) {
    std::vector<CrosswordCell>& row = grid.rows.emplace_back(static_cast<std::size_t>(grid.width));
    for (int c = 1; c <= grid.width; ++c) {
      std::uint8_t key = record.cell(c, r).key_letter;
      if (!holds_letter(key)) continue;
      CrosswordCell& cell = row[static_cast<std::size_t>(c - 1)];
      cell.kind = CrosswordCellKind::kGiven;
      cell.bank = true;
      cell.letter = letter_in_utf8(key);
    }
  }
}

// A blank row, then the phrase in rows of the board's width.
void add_phrase_rows(const std::string& phrase, CrosswordGrid& grid, CrosswordEntry& left_over) {
  // Without a phrase no blank row is added and the entry stays without cells, so crossword_of
  // leaves it out.
  if (phrase.empty()) return;
  grid.rows.emplace_back(static_cast<std::size_t>(grid.width));
  const auto width = static_cast<std::size_t>(grid.width);
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    // With a width of 10, the letter at i = 10 starts a second row and the one at i = 13 lands at
    // x = 4. The width is not 0 here, because phrase_of finds no phrase when no column is in use.
    if (i % width == 0) grid.rows.emplace_back(width);
    CrosswordCell& cell = grid.rows.back()[i % width];
    cell.kind = CrosswordCellKind::kOpen;
    cell.letter = letter_in_utf8(static_cast<std::uint8_t>(phrase[i]));
    left_over.cells.emplace_back(static_cast<int>(i % width) + 1,
                                 static_cast<int>(grid.rows.size()));
  }
}

}  // namespace

// The phrase is as long as the surplus of the letter rows over the quotation rows, punctuation
// counted in both: 40 filled letter cells against 34 filled quotation cells leave the first 6
// phrase cells. A surplus of zero or less gives an empty phrase, and one above kPhraseCells is cut
// to it. Empty cells within that stretch are skipped, so the result can be shorter.
std::string phrase_of(const files::PlayRecord& record) {
  const int rows = files::used_quotation_rows(record);
  int left_over = 0;
  for (int c = 1; c <= files::used_columns(record); ++c) {
    for (int r = 1; r <= rows; ++r) {
      if (holds_letter(record.cell(c, r + files::kFirstLetterRow - 1).key_letter)) ++left_over;
      if (holds_letter(record.cell(c, r).key_letter)) --left_over;
    }
  }
  std::string phrase;
  for (int i = 0; i < left_over && i < files::kPhraseCells; ++i) {
    std::uint8_t key = record.phrase_cells[static_cast<std::size_t>(i)].key_letter;
    if (holds_letter(key)) phrase += static_cast<char>(key);
  }
  return phrase;
}

CrosswordGrid crossword_of(const files::PlayRecord& record, std::string_view author) {
  CrosswordGrid grid;
  grid.width = files::used_columns(record);
  grid.title = utf8_text(record.description.str());
  grid.author = utf8_text(author);
  grid.intro = std::string(kDropQuoteIntro);
  // The quotation's clue is the title, so the title must be set before this line.
  CrosswordEntry quotation{1, grid.title, {}};
  CrosswordEntry left_over{
      2, std::string(kLeftOverClue) + utf8_text(record.completion_line.str()), {}};
  add_quotation_rows(record, grid, quotation);
  add_letter_rows(record, grid);
  add_phrase_rows(phrase_of(record), grid, left_over);
  grid.height = static_cast<int>(grid.rows.size());
  for (CrosswordEntry* entry : {&quotation, &left_over}) {
    // An entry without cells has no front() to read, so it gets neither a number nor a place in
    // the list.
    if (entry->cells.empty()) continue;
    auto [x, y] = entry->cells.front();
    grid.rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)].number =
        entry->number;
    // The entry is moved into the grid, so its cells must be read before this point.
    grid.entries.push_back(std::move(*entry));
  }
  return grid;
}

}  // namespace olvarine::formats
