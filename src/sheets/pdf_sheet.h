// Sheets as a PDF, one a page or two where both fit, each headed by the puzzle's number, its file
// and its maker, drawn by the PDF module (cairo, in a monospace font that
// fontconfig finds), which is loaded only now: the full-screen program never loads cairo.
#pragma once

#include <string>
#include <vector>

#include "sheets/paper.h"
#include "sheets/sheet.h"

namespace olvarine::sheets {

// Where the PDF module lies: beside the program (a build folder), or where it is installed under
// the program's prefix.
std::string pdf_module_path();

struct PdfPages {
  Paper paper = Paper::kA4;
  // 1, or 2 for two sheets on a page wherever both fit there at their size.
  int sheets_per_page = 1;
};

// Writes the PDF of the sheets, all from that file, beside `path` and renames it into place, so
// that a failure leaves no partial file behind (and any older file of that name whole). Throws
// SheetError naming the file, or the module when it cannot be loaded.
void write_pdf_sheets(const std::vector<Sheet>& sheets, const SheetOrigin& origin,
                      const PdfPages& pages, const std::string& path,
                      const std::string& module_path);

}  // namespace olvarine::sheets
