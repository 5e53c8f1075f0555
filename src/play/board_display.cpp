/*
 * Draws the puzzle board and its surroundings on an 80 by 25 text screen. geometry_of turns a
 * record's column and row counts into the lines the parts stand on, while each cell is written at
 * the screen position stored in the board. The order of drawing matters: the frame clears the
 * screen, so it comes first, and the letter grid goes over the quotation grid's bottom line. After
 * that, redraw_column and draw_cell repaint cells with their highlight, which the full drawing
 * leaves out.
 */
#include "play/board_display.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/board.h"
#include "layout/board_generation.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "shell/program.h"

namespace olvarine::play {
namespace {

constexpr char kPatternCharacter = '\xB2';  // 178, the medium shade
constexpr int kHelpTimeout = 20000;
constexpr std::string_view kAuthorLineStart = " This ACROSTIC was created by ";
constexpr std::string_view kInstructionLine1 =
    "Complete the Acrostic by choosing letters from the columns";
constexpr std::string_view kInstructionLine2 =
    "directly underneath. The letters which are left over will ";
constexpr std::array<std::string_view, 9> kHelpLines = {
    "Use the Arrow keys or Mouse to move the Hilite.",
    "Use the Space Bar, <ENTER> key or Mouse Left Button",
    "    to pick up and put down the letters.",
    "F2 clears the Acrostic to let you start again.",
    "F5 is Practice Mode. This can be toggled on and off.",
    "F6 fills in one letter for you.",
    "F7 fills in words until you press a key.",
    "F9 saves the current position to let you continue later.",
    "F10, Esc or Mouse Right Button exits without saving.",
};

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

void put_character(screen::Screen& screen, int x, int y, int foreground, int background,
                   std::uint8_t character) {
  screen::write_at(screen, x, y, foreground, background,
                   std::string(1, static_cast<char>(character)));
}

// One line of a grid: the left end, then for each column a filler and a junction, the right end in
// place of the last junction.
std::string grid_line(int columns, char left, char filler, char junction, char right) {
  // C columns give 2C + 1 characters, so 38 columns make a line of 77.
  std::string line(1, left);
  for (int c = 1; c <= columns; ++c) {
    line += filler;
    line += c == columns ? right : junction;
  }
  // Without columns the loop adds no right end, so it is added here.
  if (columns == 0) line += right;
  return line;
}

// first_row is 1 for the quotation half and 5 for the letter half, which begins there even when
// fewer than four rows are used. The colours are fixed, so a highlighted cell comes out plain
// until draw_cell paints it.
void draw_cells(screen::Screen& screen, const files::Board& board, const Geometry& g, int first_row,
                bool key_letters) {
  for (int r = first_row; r < first_row + g.rows; ++r) {
    for (int c = 1; c <= g.columns; ++c) {
      const files::BoardCell& cell = board.cell(c, r);
      std::uint8_t shown = cell.shown_letter;
      // A blank key letter is drawn as the gap block, not as an empty cell.
      if (key_letters) shown = cell.key_letter == ' ' ? files::kGapBlock : cell.key_letter;
      put_character(screen, cell.screen_column, cell.screen_row, 0, 7, shown);
    }
  }
}

}  // namespace

// A short_flag of 1 ends the frame on row 24 and keeps row 25 outside it; other values use all 25
// rows. Only a pattern_flag of 2 fills the inside.
void draw_framed_screen(screen::Screen& screen, std::string_view title, int short_flag,
                        int pattern_flag) {
  int bottom = short_flag == 1 ? 24 : 25;
  screen::set_text_window(screen, 1, 1, 80, 25);
  screen::set_text_colours(screen, 14, 0);
  screen::clear_text_window(screen);
  screen::open_titled_panel(screen, 1, 1, 80, bottom, title, screen::attribute_of(14, 1),
                            screen::attribute_of(15, 1), screen::kDoubleFrameSet);
  if (pattern_flag == 2) screen::fill_area(screen, 2, 2, 79, bottom - 1, 1, 0, kPatternCharacter);
  screen::set_text_window(screen, 1, 1, 80, 25);
}

void draw_play_screen_frame(screen::Screen& screen, std::string_view author_name) {
  std::string title(kAuthorLineStart);
  title += author_name;
  title += ' ';
  draw_framed_screen(screen, title, 2, 2);
}

// Any grid_type but kQuotationGrid draws the letter grid, whose top line lands on the quotation
// grid's bottom line, so the quotation grid must be drawn first.
void draw_grid(screen::Screen& screen, int column_count, int row_count, int grid_type) {
  Geometry g = geometry_of(column_count, row_count);
  bool quotation = grid_type == kQuotationGrid;
  int y0 = quotation ? g.y1 : g.y2;
  auto line = [&](int y, std::string_view text) { screen::write_at(screen, g.x0, y, 0, 7, text); };
  line(y0, quotation ? grid_line(g.columns, '\xC9', '\xCD', '\xD1', '\xBB')
                     : grid_line(g.columns, '\xCC', '\xCD', '\xD8', '\xB9'));
  for (int k = 1; k <= g.rows; ++k) {
    line(y0 + 2 * k - 1, grid_line(g.columns, '\xBA', ' ', '\xB3', '\xBA'));
    line(y0 + 2 * k, grid_line(g.columns, '\xC7', '\xC4', '\xC5', '\xB6'));
  }
  // The loop has already put a separator on this line, under the last row; the bottom line
  // replaces it.
  line(y0 + 2 * g.rows, grid_line(g.columns, '\xC8', '\xCD', '\xCF', '\xBC'));
}

void draw_quotation_grid_and_clue(screen::Screen& screen, const files::PlayRecord& record) {
  Geometry g = geometry_of(record);
  draw_grid(screen, record.column_count, record.row_count, kQuotationGrid);
  std::string clue = record.description.str();
  // Centred: a clue of 20 characters starts at column (80 - 20) / 2 = 30.
  screen::write_at(screen, (80 - static_cast<int>(clue.size())) / 2, g.clue_row, 14, 1, clue);
  draw_cells(screen, record.board, g, 1, false);
}

void draw_letter_grid(screen::Screen& screen, const files::PlayRecord& record) {
  screen::set_text_colours(screen, 0, 7);
  draw_grid(screen, record.column_count, record.row_count, kLetterGrid);
  draw_cells(screen, record.board, geometry_of(record), 5, false);
}

void draw_instruction_lines(screen::Screen& screen, const files::PlayRecord& record) {
  int y = geometry_of(record).first_instruction_row;
  screen::write_at(screen, 12, y, 15, 1, kInstructionLine1);
  screen::write_at(screen, 12, y + 1, 15, 1, kInstructionLine2);
  screen::write_at(screen, 12, y + 2, 15, 1, record.completion_line.str());
}

void draw_cell(screen::Screen& screen, const files::PlayRecord& record, int column, int row) {
  if (column < 1 || column > files::kBoardColumns || row < 1 || row > files::kBoardRows) return;
  const files::BoardCell& cell = record.cell(column, row);
  bool highlighted = cell.highlight != 0;
  put_character(screen, cell.screen_column, cell.screen_row, highlighted ? 14 : 0,
                highlighted ? 4 : 7, cell.shown_letter);
}

// Rows k and k + 4 are the two halves of one column: with three rows in use, 1 to 3 and 5 to 7 are
// repainted.
void redraw_column(screen::Screen& screen, const files::PlayRecord& record, int column) {
  Geometry g = geometry_of(record);
  for (int k = 1; k <= g.rows; ++k) {
    draw_cell(screen, record, column, k);
    draw_cell(screen, record, column, k + 4);
  }
}

// Writes over the bottom border that draw_play_screen_frame puts on row 25, so it must follow the
// frame. The three pieces meet without a gap: columns 3 to 27, 28 to 32 for the word that lights
// up in practice mode, and 33 to 78.
void draw_key_line(screen::Screen& screen, bool practice) {
  screen::write_at(screen, 3, 25, 15, 0, "   F1-Help  F2-Reset  F5-");
  screen::write_at(screen, 28, 25, practice ? 14 : 15, practice ? 4 : 0, "Train");
  screen::write_at(screen, 33, 25, 15, 0, "  F6-Cheat  F7-Auto  F9-Save  F10/Esc-Quit    ");
}

void show_help_window(screen::Screen& screen) {
  // Nine lines from row 7 end on row 15, just above the window's bottom row 16; a tenth needs a
  // taller window.
  screen::open_window(screen, 10, 6, 70, 16, 0, 3, 5);
  for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
    screen::write_at(screen, 11, 7 + static_cast<int>(i), 0, 3, kHelpLines[i]);
  }
  screen::wait_for_key_with_timeout(screen, kHelpTimeout);
  screen::close_window(screen);
}

void draw_whole_board(screen::Screen& screen, const files::PlayRecord& record,
                      std::string_view author_name) {
  draw_play_screen_frame(screen, author_name);
  draw_quotation_grid_and_clue(screen, record);
  draw_letter_grid(screen, record);
  draw_instruction_lines(screen, record);
}

void draw_whole_board(shell::Program& program) {
  draw_whole_board(program.screen, program.play_record, program.author_name);
}

// Draws over the current screen without clearing it, and shows the key letters in the quotation
// grid, not the player's.
void draw_solution(screen::Screen& screen, const files::SourceRecord& record) {
  Geometry g = geometry_of(record.column_count, record.row_count);
  draw_grid(screen, record.column_count, record.row_count, kQuotationGrid);
  std::string heading = record.description.str();
  screen::write_at(screen, (80 - static_cast<int>(heading.size())) / 2, g.clue_row, 14, 1, heading);
  draw_cells(screen, record.board, g, 1, true);
}

}  // namespace olvarine::play
