// One sheet drawn on a cairo page: the clue centred at the top, the quotation grid over the letter
// grid (thick lines round both and between them, thin ones between the cells, the gaps filled),
// the lines under the board, and the phrase row, one short line per letter to write.
#pragma once

#include <cairo.h>

#include "pdf/sheet_document.h"

namespace olvarine::pdf {

// Draws on the context's page with its font face, which must be fixed-width.
void draw_pdf_page(cairo_t* context, const SheetPage& sheet, double width);

}  // namespace olvarine::pdf
