// olvarine --sheet FILE N [--solution] [--pdf OUT.pdf [--paper a4|letter] [--per-page 2]]: puzzle
// N (or all of them) of a play file or a source file as a sheet to print, in UTF-8 text on the
// standard output or as a PDF. Exit code 0, or 2 with one line on the standard error naming what
// is wrong.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/mode_options.h"

namespace olvarine::cli {

inline constexpr char kSheetUsage[] =
    "--sheet FILE N [--solution] [--pdf OUT.pdf] [--paper a4|letter] [--per-page 2] (N a puzzle "
    "number or all)";

// The parameters after --sheet.
int run_sheet_mode(const std::vector<std::string>& arguments);
// The same, writing to these files and drawing PDFs with the module at that path.
int run_sheet_mode(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* errors,
                   const std::string& pdf_module);

}  // namespace olvarine::cli
