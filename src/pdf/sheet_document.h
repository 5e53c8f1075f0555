// What the program hands the PDF module: sheets already laid out as text in UTF-8, in plain
// structures that cross the module's edge without any library of the program's. The module is
// loaded only when a PDF is asked for, so that cairo and the libraries under it cost the
// full-screen program nothing. Every text is UTF-8 without control characters: the program
// replaces them before it hands a text over.
#pragma once

#include <cstddef>

namespace olvarine::pdf {

struct SheetText {
  // The line over the title: what the puzzle is (its number and file) at the left, who made it at
  // the right ("" when the file names nobody).
  const char* heading;
  const char* byline;
  const char* title;
  // The grid: rows of `columns` cells, the quotation rows first, then the letter rows (as many,
  // or none on a solution, whose letters left over stand in the phrase row alone).
  int columns;
  int quotation_rows;
  int letter_rows;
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
  const char* title;   // the document's Title in its metadata
  const char* author;  // its Author; "" for none
  // 1, or 2 to put two sheets on a page wherever both fit there at their size.
  int sheets_per_page;
  const SheetText* sheets;
  int sheet_count;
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
