// Drawing a puzzle from the play-record buffer: the framed play screen, the quotation and letter
// grids, the instruction lines, single cells and columns after a move and the key line; for the
// author, the solution. Play and the editor both draw boards through these. Drawing never changes
// the record, and it only writes cells: it waits for no key. Every drawing stays within the screen
// whatever the record holds.
#pragma once

#include <string_view>

#include "board/moves.h"
#include "files/play_record.h"
#include "files/source_record.h"
#include "screen/screen.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::board {

// The first two lines under the board; the completion line follows them.
inline constexpr std::string_view kInstructionLine1 =
    "Complete the Acrostic by choosing letters from the columns";
inline constexpr std::string_view kInstructionLine2 =
    "directly underneath. The letters which are left over will ";

enum class Grid { kQuotation = 1, kLetter = 2 };

// The lines of the quotation grid or the letter grid of a board of that size.
void draw_grid(screen::Screen& screen, int column_count, int row_count, Grid grid);
// Quotation grid, the clue above it and the quotation cells' shown letters (highlights not shown).
void draw_quotation_grid_and_clue(screen::Screen& screen, const files::PlayRecord& record);
// Letter grid and the letter cells' shown letters (highlights not shown).
void draw_letter_grid(screen::Screen& screen, const files::PlayRecord& record);
// The three lines under the board, the last one the record's completion line.
void draw_instruction_lines(screen::Screen& screen, const files::PlayRecord& record);

// One cell at its own screen position, highlighted when its flag is set.
void draw_cell(screen::Screen& screen, const files::PlayRecord& record, int column, int row);
// Every used cell of the column, quotation row k and then letter row k, for k = 1..R.
void redraw_column(screen::Screen& screen, const files::PlayRecord& record, int column);

// The function-key row over the bottom line of the frame; "Train" stands out in practice mode.
void draw_key_line(screen::Screen& screen, bool practice);

// Frame, quotation grid and clue, letter grid and instruction lines.
void draw_whole_board(screen::Screen& screen, const files::PlayRecord& record,
                      std::string_view author_name);

// Draws again what a move changed, in the order the move lists it.
void draw_change(screen::Screen& screen, const files::PlayRecord& record,
                 std::string_view author_name, const Change& change);

// For the author: the quotation grid with every quotation cell's key letter (the gap block where it
// is a blank) and the description centred above it.
void draw_solution(screen::Screen& screen, const files::SourceRecord& record);

}  // namespace olvarine::board
