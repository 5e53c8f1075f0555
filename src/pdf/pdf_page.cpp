/*
 * Draws one sheet on a cairo context from top to bottom: title, double grid, text lines, phrase
 * row. The height of each part follows from the one above: the grid returns its bottom edge and
 * the text lines their last baseline, and the next part starts a fixed gap below. The helpers
 * share the context's state, so a font size must be set before text is measured or shown, and it
 * stays set for what follows.
 */
#include "pdf/pdf_page.h"

#include <algorithm>
#include <string>

namespace olvarine::pdf {
namespace {

// Sizes in points.
constexpr double kMargin = 54.0;
constexpr double kTitleSize = 16.0;
constexpr double kTextSize = 11.0;
constexpr double kLargestCell = 26.0;
constexpr double kLetterShare = 0.6;  // of the cell, for the letters' size
constexpr double kThinLine = 0.6;
constexpr double kThickLine = 2.0;

double text_width(cairo_t* context, const char* text) {
  cairo_text_extents_t extents{};
  cairo_text_extents(context, text, &extents);
  return extents.x_advance;
}

// The letter with its advance centred on x and its capitals' middle on y: in a fixed-width font
// every letter of a column then starts at the same place.
void centred_letter(cairo_t* context, const char* text, double x, double y) {
  // Cairo's y grows downwards and the bearing of "H" is negative, so subtracting half of it puts
  // the baseline below y: a bearing of -10 gives y + 5. Measuring "H" for every letter keeps a row
  // on one baseline, whatever each glyph's own height.
  cairo_text_extents_t capital{};
  cairo_text_extents(context, "H", &capital);
  cairo_move_to(context, x - text_width(context, text) / 2, y - capital.y_bearing / 2);
  cairo_show_text(context, text);
}

void line(cairo_t* context, double x1, double y1, double x2, double y2, double width) {
  cairo_set_line_width(context, width);
  cairo_move_to(context, x1, y1);
  cairo_line_to(context, x2, y2);
  cairo_stroke(context);
}

// Returns the grid's bottom.
double draw_grids(cairo_t* context, const SheetPage& sheet, double width, double top) {
  int columns = std::max(sheet.columns, 0);
  // Two grids of equal height are drawn as one, so `cells` and `filled` must each hold 2 * rows *
  // columns entries, row after row.
  int rows = 2 * std::max(sheet.rows, 0);
  // On a page 595 wide, 487 is usable: 18 columns keep the full 26, while 20 shrink to 24.35. The
  // lower bound of 1 avoids dividing by zero.
  double cell = std::min(kLargestCell, (width - 2 * kMargin) / std::max(columns, 1));
  double left = (width - columns * cell) / 2;
  double right = left + columns * cell;
  double bottom = top + rows * cell;
  cairo_set_font_size(context, cell * kLetterShare);
  for (int k = 0; k < rows; ++k) {
    for (int c = 0; c < columns; ++c) {
      std::size_t at = static_cast<std::size_t>(k * columns + c);
      double x = left + c * cell;
      double y = top + k * cell;
      if (sheet.filled[at] != 0) {
        cairo_rectangle(context, x, y, cell, cell);
        cairo_fill(context);
      } else if (sheet.cells[at][0] != '\0') {
        centred_letter(context, sheet.cells[at], x + cell / 2, y + cell / 2);
      }
    }
  }
  for (int k = 1; k < rows; ++k) {
    // The thick line falls where the upper grid ends: with 10 rows in each grid, `rows` is 20 and
    // k = 10 matches.
    line(context, left, top + k * cell, right, top + k * cell,
         2 * k == rows ? kThickLine : kThinLine);
  }
  for (int c = 1; c < columns; ++c) {
    line(context, left + c * cell, top, left + c * cell, bottom, kThinLine);
  }
  cairo_set_line_width(context, kThickLine);
  cairo_rectangle(context, left, top, right - left, bottom - top);
  cairo_stroke(context);
  return bottom;
}

// The lines under the board, as one block centred on the page. Returns the last line's baseline.
double draw_lines(cairo_t* context, const SheetPage& sheet, double width, double top) {
  cairo_set_font_size(context, kTextSize);
  double widest = 0;
  for (const char* text : sheet.lines) widest = std::max(widest, text_width(context, text));
  double x = (width - widest) / 2;
  double baseline = top;
  for (const char* text : sheet.lines) {
    // Advancing before drawing makes the returned value the baseline of the last line drawn, not
    // of the next free one.
    baseline += kTextSize * 1.4;
    cairo_move_to(context, x, baseline);
    cairo_show_text(context, text);
  }
  return baseline;
}

// One short line per entry, the entry's letter over it where there is one.
void draw_phrase_row(cairo_t* context, const SheetPage& sheet, double width, double top) {
  // The fullest line sets the step for all of them, so a shorter last line keeps the same letter
  // size.
  int longest = std::min(sheet.phrase_entries, kPhraseEntriesPerLine);
  double step = std::min(kLargestCell, (width - 2 * kMargin) / std::max(longest, 1));
  cairo_set_font_size(context, step * kLetterShare);
  double y = top;
  for (int first = 0; first < sheet.phrase_entries; first += kPhraseEntriesPerLine) {
    // With 50 entries and 38 to a line, the counts are 38 and 12, each line centred by its own
    // count.
    int count = std::min(kPhraseEntriesPerLine, sheet.phrase_entries - first);
    double left = (width - count * step) / 2;
    for (int i = 0; i < count; ++i) {
      double x = left + i * step;
      // Leaving 15% of the step free at both ends keeps neighbouring strokes apart.
      line(context, x + step * 0.15, y + step, x + step * 0.85, y + step, kThinLine * 1.5);
      const char* entry = sheet.phrase[first + i];
      if (entry[0] != '\0') centred_letter(context, entry, x + step / 2, y + step / 2);
    }
    y += step * 1.6;
  }
}

}  // namespace

void draw_pdf_page(cairo_t* context, const SheetPage& sheet, double width) {
  cairo_set_source_rgb(context, 0, 0, 0);
  cairo_set_font_size(context, kTitleSize);
  cairo_move_to(context, (width - text_width(context, sheet.title)) / 2, kMargin + kTitleSize);
  cairo_show_text(context, sheet.title);
  double bottom = draw_grids(context, sheet, width, kMargin + kTitleSize * 3);
  double baseline = draw_lines(context, sheet, width, bottom + kTextSize * 2);
  draw_phrase_row(context, sheet, width, baseline + kTextSize * 2);
}

}  // namespace olvarine::pdf
