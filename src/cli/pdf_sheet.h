// Sheets as a PDF drawn with cairo, one page each: the clue as the title, the two grids drawn as
// lines with the letters centred in their cells and the gaps filled, the lines under the board and
// the phrase row, in a monospace font that fontconfig finds.
#pragma once

#include <string>
#include <vector>

#include "cli/paper.h"
#include "cli/sheet.h"

namespace olvarine::cli {

// Writes the PDF beside `path` and renames it into place, so that a failure leaves no partial
// file behind (and any older file of that name whole). Throws SheetError naming the file.
void write_pdf_sheets(const std::vector<Sheet>& sheets, Paper paper, const std::string& path);

}  // namespace olvarine::cli
