#include "pdf/sheet_drawing.h"

#include <algorithm>
#include <string>

namespace olvarine::pdf {
namespace {

// Sizes in points.
constexpr double kHeadingSize = 9.0;
constexpr double kHeadingGap = 18.0;  // at the least between the heading's two parts
constexpr double kTitleSize = 16.0;
constexpr double kTextSize = 12.0;
constexpr double kLineSpacing = 1.4;        // of the text size, from one baseline to the next
constexpr double kLargestCell = 28.35;      // 10 mm: wide enough to write a letter in by hand
constexpr double kLetterShare = 0.6;        // of the cell, for the letters' size
constexpr double kPhraseLineSpacing = 1.6;  // of the phrase step, when the row takes two lines
constexpr double kHairLine = 0.4;
constexpr double kThinLine = 0.6;
constexpr double kThickLine = 2.0;
constexpr double kHeadingGrey = 0.35;

double text_width(cairo_t* context, const char* text) {
  cairo_text_extents_t extents{};
  cairo_text_extents(context, text, &extents);
  return extents.x_advance;
}

// The letter with its advance centred on x and its capitals' middle on y: in a fixed-width font
// every letter of a column then starts at the same place.
void centred_letter(cairo_t* context, const char* text, double x, double y) {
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

int phrase_line_count(const SheetText& sheet) {
  return (std::max(sheet.phrase_entries, 0) + kPhraseEntriesPerLine - 1) / kPhraseEntriesPerLine;
}

// The number and file at the left, the maker at the right, in grey over a hair line; a smaller
// size where the two would not fit side by side at the usual one.
void draw_heading(cairo_t* context, const SheetText& sheet, const SheetLayout& layout,
                  double page_width) {
  double usable = page_width - 2 * kPageMargin;
  cairo_set_font_size(context, kHeadingSize);
  double needed = text_width(context, sheet.heading) + text_width(context, sheet.byline) +
                  (sheet.byline[0] != '\0' ? kHeadingGap : 0);
  if (needed > usable) cairo_set_font_size(context, kHeadingSize * usable / needed);
  cairo_set_source_rgb(context, kHeadingGrey, kHeadingGrey, kHeadingGrey);
  cairo_move_to(context, kPageMargin, layout.heading_baseline);
  cairo_show_text(context, sheet.heading);
  cairo_move_to(context, page_width - kPageMargin - text_width(context, sheet.byline),
                layout.heading_baseline);
  cairo_show_text(context, sheet.byline);
  double rule = layout.heading_baseline + kHeadingSize * 0.6;
  line(context, kPageMargin, rule, page_width - kPageMargin, rule, kHairLine);
  cairo_set_source_rgb(context, 0, 0, 0);
}

void draw_grids(cairo_t* context, const SheetText& sheet, const SheetLayout& layout) {
  int columns = std::max(sheet.columns, 0);
  int quotation_rows = std::max(sheet.quotation_rows, 0);
  int rows = quotation_rows + std::max(sheet.letter_rows, 0);
  double cell = layout.cell;
  double left = layout.grid_left;
  double top = layout.grid_top;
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
    line(context, left, top + k * cell, right, top + k * cell,
         k == quotation_rows ? kThickLine : kThinLine);
  }
  for (int c = 1; c < columns; ++c) {
    line(context, left + c * cell, top, left + c * cell, bottom, kThinLine);
  }
  cairo_set_line_width(context, kThickLine);
  cairo_rectangle(context, left, top, right - left, bottom - top);
  cairo_stroke(context);
}

// The lines under the board, as one block centred on the page.
void draw_lines(cairo_t* context, const SheetText& sheet, const SheetLayout& layout,
                double page_width) {
  cairo_set_font_size(context, kTextSize);
  double widest = 0;
  for (const char* text : sheet.lines) widest = std::max(widest, text_width(context, text));
  double x = (page_width - widest) / 2;
  double baseline = layout.first_line_baseline;
  for (const char* text : sheet.lines) {
    cairo_move_to(context, x, baseline);
    cairo_show_text(context, text);
    baseline += kTextSize * kLineSpacing;
  }
}

// One short line per entry, the entry's letter over it where there is one.
void draw_phrase_row(cairo_t* context, const SheetText& sheet, const SheetLayout& layout,
                     double page_width) {
  double step = layout.phrase_step;
  cairo_set_font_size(context, step * kLetterShare);
  double y = layout.phrase_top;
  for (int first = 0; first < sheet.phrase_entries; first += kPhraseEntriesPerLine) {
    int count = std::min(kPhraseEntriesPerLine, sheet.phrase_entries - first);
    double left = (page_width - count * step) / 2;
    for (int i = 0; i < count; ++i) {
      double x = left + i * step;
      line(context, x + step * 0.15, y + step, x + step * 0.85, y + step, kThinLine * 1.5);
      const char* entry = sheet.phrase[first + i];
      if (entry[0] != '\0') centred_letter(context, entry, x + step / 2, y + step / 2);
    }
    y += step * kPhraseLineSpacing;
  }
}

}  // namespace

SheetLayout lay_out_sheet(const SheetText& sheet, double page_width, double top) {
  double usable = page_width - 2 * kPageMargin;
  int columns = std::max(sheet.columns, 1);
  SheetLayout layout{};
  layout.heading_baseline = top + kHeadingSize;
  layout.title_baseline = layout.heading_baseline + kHeadingSize * 0.6 + kTitleSize * 1.4;
  layout.cell = std::min(kLargestCell, usable / columns);
  layout.grid_left = (page_width - std::max(sheet.columns, 0) * layout.cell) / 2;
  layout.grid_top = layout.title_baseline + kTitleSize * 0.75;
  int rows = std::max(sheet.quotation_rows, 0) + std::max(sheet.letter_rows, 0);
  double grid_bottom = layout.grid_top + rows * layout.cell;
  layout.first_line_baseline = grid_bottom + kTextSize * 1.9;
  double last_baseline = layout.first_line_baseline + 2 * kTextSize * kLineSpacing;
  int longest = std::min(std::max(sheet.phrase_entries, 1), kPhraseEntriesPerLine);
  layout.phrase_step = std::min(kLargestCell, usable / longest);
  layout.phrase_top = last_baseline + kTextSize;
  int phrase_lines = phrase_line_count(sheet);
  layout.bottom = phrase_lines == 0
                      ? last_baseline + kTextSize * 0.4
                      : layout.phrase_top +
                            (phrase_lines - 1) * layout.phrase_step * kPhraseLineSpacing +
                            layout.phrase_step + kThinLine;
  return layout;
}

void draw_sheet(cairo_t* context, const SheetText& sheet, const SheetLayout& layout,
                double page_width) {
  cairo_set_source_rgb(context, 0, 0, 0);
  draw_heading(context, sheet, layout, page_width);
  cairo_set_font_size(context, kTitleSize);
  cairo_move_to(context, (page_width - text_width(context, sheet.title)) / 2,
                layout.title_baseline);
  cairo_show_text(context, sheet.title);
  draw_grids(context, sheet, layout);
  draw_lines(context, sheet, layout, page_width);
  draw_phrase_row(context, sheet, layout, page_width);
}

}  // namespace olvarine::pdf
