// Sheets as a PDF, one page each, drawn by the PDF module (cairo, in a monospace font that
// fontconfig finds), which is loaded only now: the full-screen program never loads cairo.
#pragma once

#include <string>
#include <vector>

#include "cli/paper.h"
#include "cli/sheet.h"

namespace olvarine::cli {

// Where the PDF module lies: beside the program (a build folder), or where it is installed under
// the program's prefix.
std::string pdf_module_path();

// Writes the PDF beside `path` and renames it into place, so that a failure leaves no partial
// file behind (and any older file of that name whole). Throws SheetError naming the file, or the
// module when it cannot be loaded.
void write_pdf_sheets(const std::vector<Sheet>& sheets, Paper paper, const std::string& path,
                      const std::string& module_path);

}  // namespace olvarine::cli
