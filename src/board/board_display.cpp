/*
 * Draws a play record or a source record as characters and colours on a text screen. geometry_of
 * clamps the record's counts to the board's size and derives from them the lines of both grids,
 * the clue and the instructions; a cell's letter goes to the screen position stored in the cell
 * itself. The quotation grid has to be drawn before the letter grid, whose top line replaces its
 * bottom line. The grid drawings show letters in the plain cell colours and draw_cell adds
 * highlights, so draw_change keeps to the order of the move's list.
 */
#include "board/board_display.h"

#include <algorithm>
#include <string>

#include "files/board.h"
#include "layout/board_generation.h"
#include "program/framed_screen.h"
#include "screen/writers.h"

namespace olvarine::board {

using namespace screen::drawing;
namespace {

constexpr screen::Colours kCellColours = on(kBlack, kLightGrey);
constexpr screen::Colours kCursorColours = on(kYellow, kRed);

// Where the parts of a board of C columns and R rows go. A damaged record may hold any counts: only
// what the board has room for is used, so nothing is read outside it and every line fits the
// screen.
struct Geometry {
  int columns;  // used columns, 0..38
  int rows;     // used quotation rows (and letter rows), 0..4
  int x0;       // left border of the grids
  int y1;       // top line of the quotation grid
  int y2;       // top line of the letter grid, the line the two grids share
  int clue_row;
  int first_instruction_row;
};

Geometry geometry_of(int column_count, int row_count) {
  Geometry g{};
  // The clamped counts bound the loops over cells and grid lines, so a negative count draws no
  // cells.
  g.columns = std::clamp(column_count, 0, files::kBoardColumns);
  g.rows = std::clamp(row_count, 0, files::kBoardRows / 2);
  bool four_rows = row_count == 4;
  g.x0 = layout::grid_left_column(g.columns);
  g.y1 = four_rows ? 3 : 4;
  g.y2 = g.y1 + 2 * g.rows;
  g.clue_row = four_rows ? 2 : 3;
  g.first_instruction_row = four_rows ? 4 * 4 + 5 : 4 * 3 + 6;
  return g;
}

Geometry geometry_of(const files::PlayRecord& record) {
  return geometry_of(record.column_count, record.row_count);
}

void put_character(screen::Screen& screen, int x, int y, screen::Colours colours,
                   std::uint8_t character) {
  screen::write_at(screen, {x, y}, colours, std::string(1, static_cast<char>(character)));
}

// One line of a grid: the left end, then for each column a filler and a junction, the right end in
// place of the last junction.
std::string grid_line(int columns, char left, char filler, char junction, char right) {
  // Each column adds two characters, so 3 columns give 1 + 2 * 3 = 7, the seventh being the right
  // end.
  std::string line(1, left);
  for (int c = 1; c <= columns; ++c) {
    line += filler;
    line += c == columns ? right : junction;
  }
  // Without columns the loop never reaches its right end; the line is then just the two ends.
  if (columns == 0) line += right;
  return line;
}

// first_row is a board row: 1 for the quotation, 5 for the letter slots. The highlight flag is not
// read here. With key_letters the cell's shown letter is ignored, and a blank key letter becomes
// the gap block.
void draw_cells(screen::Screen& screen, const files::Board& board, const Geometry& g, int first_row,
                bool key_letters) {
  for (int r = first_row; r < first_row + g.rows; ++r) {
    for (int c = 1; c <= g.columns; ++c) {
      const files::BoardCell& cell = board.cell(c, r);
      std::uint8_t shown = cell.shown_letter;
      if (key_letters) shown = cell.key_letter == ' ' ? files::kGapBlock : cell.key_letter;
      put_character(screen, cell.screen_column, cell.screen_row, kCellColours, shown);
    }
  }
}

}  // namespace

void draw_grid(screen::Screen& screen, int column_count, int row_count, Grid grid) {
  Geometry g = geometry_of(column_count, row_count);
  bool quotation = grid == Grid::kQuotation;
  int y0 = quotation ? g.y1 : g.y2;
  auto line = [&](int y, std::string_view text) {
    screen::write_at(screen, {g.x0, y}, on(kBlack, kLightGrey), text);
  };
  // The letter grid's top line has its own ends and junctions because it lands on the line both
  // grids share.
  line(y0, quotation ? grid_line(g.columns, '\xC9', '\xCD', '\xD1', '\xBB')
                     : grid_line(g.columns, '\xCC', '\xCD', '\xD8', '\xB9'));
  for (int k = 1; k <= g.rows; ++k) {
    line(y0 + 2 * k - 1, grid_line(g.columns, '\xBA', ' ', '\xB3', '\xBA'));
    // Row k takes two lines, its cells and the line under them. Under the last row this line is
    // only provisional: it falls on y0 + 2 * g.rows, where the bottom line is written after the
    // loop.
    line(y0 + 2 * k, grid_line(g.columns, '\xC7', '\xC4', '\xC5', '\xB6'));
  }
  line(y0 + 2 * g.rows, grid_line(g.columns, '\xC8', '\xCD', '\xCF', '\xBC'));
}

void draw_quotation_grid_and_clue(screen::Screen& screen, const files::PlayRecord& record) {
  Geometry g = geometry_of(record);
  draw_grid(screen, record.column_count, record.row_count, Grid::kQuotation);
  std::string clue = record.description.str();
  // Centred on 80 columns counted from 1: a clue of 20 characters starts at column 30 and ends at
  // 49.
  screen::write_at(screen, {(80 - static_cast<int>(clue.size())) / 2, g.clue_row},
                   on(kYellow, kBlue), clue);
  draw_cells(screen, record.board, g, 1, false);
}

void draw_letter_grid(screen::Screen& screen, const files::PlayRecord& record) {
  screen::set_text_colours(screen, on(kBlack, kLightGrey));
  draw_grid(screen, record.column_count, record.row_count, Grid::kLetter);
  draw_cells(screen, record.board, geometry_of(record), 5, false);
}

std::array<std::string, 3> instruction_lines(const files::PlayRecord& record) {
  return {"Complete the Acrostic by choosing letters from the columns",
          "directly underneath. The letters which are left over will ",
          record.completion_line.str()};
}

void draw_instruction_lines(screen::Screen& screen, const files::PlayRecord& record) {
  int y = geometry_of(record).first_instruction_row;
  for (const std::string& line : instruction_lines(record)) {
    screen::write_at(screen, {12, y++}, on(kWhite, kBlue), line);
  }
}

// The check is against the whole board, not the record's used counts: it keeps the lookup inside
// the board, so a redraw may name any column or row.
void draw_cell(screen::Screen& screen, const files::PlayRecord& record, int column, int row) {
  if (column < 1 || column > files::kBoardColumns || row < 1 || row > files::kBoardRows) return;
  const files::BoardCell& cell = record.cell(column, row);
  bool highlighted = cell.highlight != 0;
  put_character(screen, cell.screen_column, cell.screen_row,
                highlighted ? kCursorColours : kCellColours, cell.shown_letter);
}

// Goes through draw_cell, so highlights are kept, unlike in draw_cells. Letter row k is board row
// k + 4: with 3 rows the order is 1, 5, 2, 6, 3, 7.
void redraw_column(screen::Screen& screen, const files::PlayRecord& record, int column) {
  Geometry g = geometry_of(record);
  for (int k = 1; k <= g.rows; ++k) {
    draw_cell(screen, record, column, k);
    draw_cell(screen, record, column, k + 4);
  }
}

void draw_key_line(screen::Screen& screen, bool practice) {
  // 25 characters from column 3 end at column 27, which is why "Train" starts at 28.
  screen::write_at(screen, {3, 25}, on(kWhite, kBlack), "   F1-Help  F2-Reset  F5-");
  // Three blanks come before "F1-Help", so it starts at 3 + 3 = 6. Set before the branch below, so
  // that both forms of the line record it; moving the text means changing this number too.
  screen.reader.key_line_column = 6;  // "F1-Help"
  screen.reader.key_line_row = 25;
  if (practice && screen.reader.on) {
    // Practice mode is shown by colour alone; a reader needs it in the text. The line's four
    // trailing blanks make room.
    screen::write_at(screen, {28, 25}, on(kYellow, kRed), "Train on");
    screen::write_at(screen, {36, 25}, on(kWhite, kBlack),
                     "  F6-Cheat  F7-Auto  F9-Save  F10/Esc-Quit");
    return;
  }
  screen::write_at(screen, {28, 25}, practice ? on(kYellow, kRed) : on(kWhite, kBlack), "Train");
  screen::write_at(screen, {33, 25}, on(kWhite, kBlack),
                   "  F6-Cheat  F7-Auto  F9-Save  F10/Esc-Quit    ");
}

void draw_whole_board(screen::Screen& screen, const files::PlayRecord& record,
                      std::string_view author_name) {
  // The frame comes first, as the grids, clue and instructions are written inside it.
  program::draw_play_screen_frame(screen, author_name);
  draw_quotation_grid_and_clue(screen, record);
  draw_letter_grid(screen, record);
  draw_instruction_lines(screen, record);
}

// A whole-board redraw leaves highlighted cells in plain colours, so a cell that should stay lit
// has to be listed after it.
void draw_change(screen::Screen& screen, const files::PlayRecord& record,
                 std::string_view author_name, const Change& change) {
  for (const Redraw& redraw : change.redraws) {
    switch (redraw.part) {
      case Redraw::Part::kCell: draw_cell(screen, record, redraw.column, redraw.row); break;
      case Redraw::Part::kColumn: redraw_column(screen, record, redraw.column); break;
      case Redraw::Part::kWholeBoard: draw_whole_board(screen, record, author_name); break;
    }
  }
}

void draw_solution(screen::Screen& screen, const files::SourceRecord& record) {
  // A source record has no overload of its own, so its counts are passed directly; the grid then
  // sits where play would show it.
  Geometry g = geometry_of(record.column_count, record.row_count);
  draw_grid(screen, record.column_count, record.row_count, Grid::kQuotation);
  std::string heading = record.description.str();
  screen::write_at(screen, {(80 - static_cast<int>(heading.size())) / 2, g.clue_row},
                   on(kYellow, kBlue), heading);
  draw_cells(screen, record.board, g, 1, true);
}

}  // namespace olvarine::board
