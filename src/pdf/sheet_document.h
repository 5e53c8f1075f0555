// What the program hands the PDF module: sheets already laid out as text in UTF-8, in plain
// structures that cross the module's edge without any library of the program's. The module is
// loaded only when a PDF is asked for, so that cairo and the libraries under it cost the
// full-screen program nothing.
#pragma once

#include <cstddef>

namespace olvarine::pdf {

struct SheetPage {
  const char* title;
  // The grid: 2 * rows rows of `columns` cells, the quotation rows first, then the letter rows.
  int columns;
  int rows;
  const char* const* cells;     // each cell's text, row after row; "" for an empty cell
  const unsigned char* filled;  // 1 where the cell is a gap, drawn filled
  const char* lines[3];         // the lines under the board
  // The row of the phrase: each entry "" to write a letter into, or the letter.
  int phrase_entries;
  const char* const* phrase;
};

// Takes the bytes of the PDF as they come; false stops the drawing.
using WriteBytes = bool (*)(void* closure, const unsigned char* data, std::size_t length);

struct SheetDocument {
  double width;  // of a page, in points
  double height;
  const SheetPage* pages;
  int page_count;
  WriteBytes write;
  void* closure;
};

// The phrase row is cut into lines of at most this many entries.
inline constexpr int kPhraseEntriesPerLine = 38;

// The module's one entry: draws every page. Returns 0, or copies a one-line reason into `error`
// and returns 1 (2 when `write` refused the bytes).
using DrawSheets = int (*)(const SheetDocument* document, char* error, std::size_t error_size);
inline constexpr char kDrawSheetsName[] = "olvarine_draw_sheets";
inline constexpr int kDrawn = 0;
inline constexpr int kDrawingFailed = 1;
inline constexpr int kWriteFailed = 2;

}  // namespace olvarine::pdf

extern "C" int olvarine_draw_sheets(const olvarine::pdf::SheetDocument* document, char* error,
                                    std::size_t error_size);
