// One sheet drawn on a cairo page: the heading line (the puzzle's number and file at the left, its
// maker at the right, a rule under them), the clue centred under it, the quotation grid over the
// letter grid (thick lines round both and between them, thin ones between the cells, the gaps
// filled), the lines under the board, and the phrase row, one short line per letter to write.
#pragma once

#include <cairo.h>

#include "pdf/sheet_document.h"

namespace olvarine::pdf {

// The page's margin on every side, in points (about 15 mm).
inline constexpr double kPageMargin = 42.5;

// Where the parts of one sheet stand, in points from the page's top left corner.
struct SheetLayout {
  double heading_baseline;
  double title_baseline;
  double cell;  // the side of a grid cell: the widest the page allows, up to about 10 mm
  double grid_left;
  double grid_top;
  double first_line_baseline;  // of the lines under the board
  double phrase_top;
  double phrase_step;  // from one entry of the phrase row to the next
  double bottom;       // under the sheet's last mark
};

// The sheet laid out across a page of that width, its heading's top at `top`. Needs no font: the
// sizes are fixed, and only widths depend on the font.
SheetLayout lay_out_sheet(const SheetText& sheet, double page_width, double top);

// Draws the sheet as laid out, with the context's font face, which must be fixed-width.
void draw_sheet(cairo_t* context, const SheetText& sheet, const SheetLayout& layout,
                double page_width);

}  // namespace olvarine::pdf
