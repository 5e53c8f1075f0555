// Board generation: the quotation rows of the board from the layout rows, the shuffled letter rows
// with the phrase in the word gaps, and the phrase cells, all in the source record in place.
#pragma once

#include "layout/start_index_generator.h"
#include "platform/screen_size.h"

namespace olvarine::files {
struct SourceRecord;
}  // namespace olvarine::files

namespace olvarine::layout {

using platform::kScreenColumns;
inline constexpr int kPhraseScreenRow = 13;

// Screen positions of the board cells. x0, the left grid line, is (80 - 2 * column count) div 2;
// neighbouring cells stand two columns and two rows apart.
int grid_left_column(int column_count);
int cell_screen_column(int column_count, int column);
int quotation_screen_row(int row_count, int row);
int letter_screen_row(int row_count, int letter_row);
int phrase_cell_screen_column(int phrase_length, int index);

// Whether the record's row count (3 or 4) and column count (0..38) describe a board that fits the
// record's cells. Generation leaves any other record untouched and returns false.
bool has_board_shape(const files::SourceRecord& record);

// Quotation row r, column c: the screen position, layout row r's character c as key letter, and as
// shown letter the gap block for a space, else an empty blank.
bool fill_quotation_cells(files::SourceRecord& record);

// Stacks each column's quotation letters into its letter rows in the order of a permutation table
// entry, consecutive columns taking consecutive entries from a random start. Then removes the
// phrase's spaces (storing the result) and puts its letters into the word gaps, column by column,
// top to bottom. Gaps beyond the phrase's last letter keep a space.
bool fill_letter_rows(files::SourceRecord& record, StartIndexGenerator& generator);

// One cell per phrase letter, centred on screen row 13; the phrase length becomes the phrase's.
void build_phrase_cells(files::SourceRecord& record);

}  // namespace olvarine::layout
