/*
 * Draws one puzzle sheet on a cairo context, from the top of the page down: title, the two grids
 * as one block, the instruction lines, then the phrase entries. Each part is given the height
 * where it starts, and the grids and the instruction lines return where they ended, which places
 * the next part. Font size and line width are state of the shared context, so each part sets its
 * own size before it measures or shows text. The font face is the one the context already has.
 */
#include "cli/pdf_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_display.h"
#include "files/board.h"
#include "platform/code_page.h"

namespace olvarine::cli {
namespace {

// Sizes in points.
constexpr double kMargin = 54.0;
constexpr double kTitleSize = 16.0;
constexpr double kTextSize = 11.0;
constexpr double kLargestCell = 26.0;
constexpr double kLetterShare = 0.6;  // of the cell, for the letters' size
constexpr double kThinLine = 0.6;
constexpr double kThickLine = 2.0;

struct Page {
  cairo_t* context;
  PaperSize paper;
};

// Board characters are code page 437 bytes, while cairo's text calls take UTF-8.
std::string utf8_of(std::uint8_t character) {
  return platform::cp437_to_utf8(std::string(1, static_cast<char>(character)));
}

double text_width(cairo_t* context, const std::string& text) {
  // The advance, not the inked width: spaces at either end count, as they do when the text is
  // shown.
  cairo_text_extents_t extents{};
  cairo_text_extents(context, text.c_str(), &extents);
  return extents.x_advance;
}

// The letter with its advance centred on x and its capitals' middle on y: in a fixed-width font
// every letter of a column then starts at the same place.
void centred_letter(cairo_t* context, std::uint8_t character, double x, double y) {
  // The bearing of "H" is negative, as capitals rise above the baseline: at -8 the baseline goes
  // to y + 4 and the capital fills y - 4 to y + 4. Measuring "H" for every character keeps a row
  // on one baseline.
  cairo_text_extents_t capital{};
  cairo_text_extents(context, "H", &capital);
  std::string text = utf8_of(character);
  cairo_move_to(context, x - text_width(context, text) / 2, y - capital.y_bearing / 2);
  cairo_show_text(context, text.c_str());
}

void line(cairo_t* context, double x1, double y1, double x2, double y2, double width) {
  cairo_set_line_width(context, width);
  cairo_move_to(context, x1, y1);
  cairo_line_to(context, x2, y2);
  cairo_stroke(context);
}

// Returns the grid's bottom.
double draw_grids(const Page& page, const files::PlayRecord& board, double top) {
  cairo_t* context = page.context;
  int columns = files::used_columns(board);
  int rows = files::used_quotation_rows(board);
  // The cell shrinks only when the columns would pass the margins: on paper 595 points wide, 30
  // columns get 487 / 30, about 16.2, while 15 would get 32.5 and are held to 26. The lower bound
  // of 1 keeps a board without columns from dividing by zero.
  double cell = std::min(kLargestCell, (page.paper.width - 2 * kMargin) / std::max(columns, 1));
  double left = (page.paper.width - columns * cell) / 2;
  double right = left + columns * cell;
  double bottom = top + 2 * rows * cell;
  cairo_set_font_size(context, cell * kLetterShare);
  for (int k = 0; k < 2 * rows; ++k) {
    // Skips the board rows not in use: with 3 rows, k = 0 to 2 reads board rows 1 to 3, and k = 3
    // goes straight to kFirstLetterRow.
    int board_row = k < rows ? k + 1 : k - rows + files::kFirstLetterRow;
    for (int c = 1; c <= columns; ++c) {
      std::uint8_t shown = board.cell(c, board_row).shown_letter;
      double x = left + (c - 1) * cell;
      double y = top + k * cell;
      // Only the quotation half has filled gaps; below it the same code would be drawn as a
      // character.
      if (k < rows && shown == files::kGapBlock) {
        cairo_rectangle(context, x, y, cell, cell);
        cairo_fill(context);
      } else if (shown != ' ' && shown != 0) {
        centred_letter(context, shown, x + cell / 2, y + cell / 2);
      }
    }
  }
  // Inner lines only, the frame comes last; the line at k == rows parts the quotation from the
  // letters and is thick.
  for (int k = 1; k < 2 * rows; ++k) {
    line(context, left, top + k * cell, right, top + k * cell, k == rows ? kThickLine : kThinLine);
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
double draw_instruction_lines(const Page& page, const files::PlayRecord& board, double top) {
  cairo_t* context = page.context;
  cairo_set_font_size(context, kTextSize);
  const std::string lines[] = {std::string(board::kInstructionLine1),
                               std::string(board::kInstructionLine2),
                               platform::cp437_to_utf8(board.completion_line.str())};
  // The widest line sets one left edge for all three, so they stay aligned with each other.
  double widest = 0;
  for (const std::string& text : lines) widest = std::max(widest, text_width(context, text));
  double x = (page.paper.width - widest) / 2;
  double baseline = top;
  for (const std::string& text : lines) {
    // Moved down before drawing, so top is the block's upper edge: three steps of 15.4 points put
    // the last baseline 46.2 below it.
    baseline += kTextSize * 1.4;
    cairo_move_to(context, x, baseline);
    cairo_show_text(context, text.c_str());
  }
  return baseline;
}

// One short line per entry, the entry's letter over it where there is one.
void draw_phrase_row(const Page& page, const std::string& phrase_row, double top) {
  cairo_t* context = page.context;
  std::vector<std::string> lines = phrase_lines(phrase_row);
  // The first line sets the step for all of them, so this counts on phrase_lines putting no longer
  // line after it. With no lines, 1 avoids both front() on an empty vector and a division by zero.
  std::size_t longest = lines.empty() ? 1 : lines.front().size();
  double step =
      std::min(kLargestCell, (page.paper.width - 2 * kMargin) / static_cast<double>(longest));
  double y = top;
  cairo_set_font_size(context, step * kLetterShare);
  for (const std::string& entries : lines) {
    double left = (page.paper.width - static_cast<double>(entries.size()) * step) / 2;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      double x = left + static_cast<double>(i) * step;
      // The dash leaves 15% of the step free at each end, so neighbouring entries show as separate
      // dashes.
      line(context, x + step * 0.15, y + step, x + step * 0.85, y + step, kThinLine * 1.5);
      auto entry = static_cast<std::uint8_t>(entries[i]);
      if (entry != ' ') centred_letter(context, entry, x + step / 2, y + step / 2);
    }
    y += step * 1.6;
  }
}

}  // namespace

// The title's baseline lies at 54 + 16 = 70 points and the grids start at 54 + 48 = 102. Black is
// set once here and serves every later part.
void draw_pdf_page(cairo_t* context, const Sheet& sheet, PaperSize paper) {
  Page page{context, paper};
  cairo_set_source_rgb(context, 0, 0, 0);
  cairo_set_font_size(context, kTitleSize);
  std::string title = platform::cp437_to_utf8(sheet.board.description.str());
  cairo_move_to(context, (paper.width - text_width(context, title)) / 2, kMargin + kTitleSize);
  cairo_show_text(context, title.c_str());
  double bottom = draw_grids(page, sheet.board, kMargin + kTitleSize * 3);
  double baseline = draw_instruction_lines(page, sheet.board, bottom + kTextSize * 2);
  draw_phrase_row(page, sheet.phrase_row, baseline + kTextSize * 2);
}

}  // namespace olvarine::cli
