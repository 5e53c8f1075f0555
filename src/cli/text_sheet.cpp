/*
 * Renders sheets as text by drawing each board on an off-screen console and reading its rows back.
 * text_sheet_lines builds one sheet, cutting the blank rows above and below the board and adding
 * the phrase row; write_text_sheets sends the sheets to the stream. Output errors are not
 * returned, so the caller must check the stream afterwards.
 */
#include "cli/text_sheet.h"

#include <algorithm>
#include <optional>

#include "board/board_display.h"
#include "layout/board_generation.h"
#include "platform/code_page.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "strings/string_operations.h"

namespace olvarine::cli {
namespace {

// A screen that is never shown: the board is drawn into its cells and read back as text, so that
// the sheet shows exactly what the play screen shows.
class PaperConsole : public platform::Console {
 public:
  void present(const platform::ScreenCells&, const platform::Cursor&) override {}
  std::optional<platform::Input> next_input(platform::Millis) override { return std::nullopt; }
  platform::Millis now() const override { return 0; }
  void sleep(platform::Millis) override {}
  void beep() override {}
  bool has_colour() const override { return false; }
  bool has_mouse() const override { return false; }
};

// NUL bytes become blanks first, so that those at the end of a row are trimmed too. Trimming comes
// before the conversion, while each character is still one byte.
std::string trimmed_utf8(std::string cp437) {
  std::replace(cp437.begin(), cp437.end(), '\0', ' ');
  return platform::cp437_to_utf8(strings::trim_right(cp437, ' '));
}

// The phrase row as the phrase cells lie on the screen: two columns apart, centred.
std::string phrase_text_line(const std::string& entries) {
  int length = static_cast<int>(entries.size());
  std::string line(platform::kScreenColumns, ' ');
  for (int i = 1; i <= length; ++i) {
    char entry = entries[static_cast<std::size_t>(i - 1)];
    // Entries and columns count from 1 but string positions from 0: column 41 is line[40].
    int column = layout::phrase_cell_screen_column(length, i);
    line[static_cast<std::size_t>(column - 1)] = entry == ' ' ? kPhraseBlank : entry;
  }
  return trimmed_utf8(line);
}

}  // namespace

std::vector<std::string> text_sheet_lines(const Sheet& sheet) {
  PaperConsole console;
  screen::Screen paper(console);
  board::draw_quotation_grid_and_clue(paper, sheet.board);
  board::draw_letter_grid(paper, sheet.board);
  board::draw_instruction_lines(paper, sheet.board);
  std::vector<std::string> lines;
  for (int y = 1; y <= platform::kScreenRows; ++y) lines.push_back(trimmed_utf8(paper.row_text(y)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  auto first_drawn = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return !line.empty(); });
  // Only the rows above the first drawn one go; blank rows within the board stay. If nothing was
  // drawn, the list is already empty and this erases nothing.
  lines.erase(lines.begin(), first_drawn);
  if (!sheet.phrase_row.empty()) lines.emplace_back();
  for (const std::string& entries : phrase_lines(sheet.phrase_row)) {
    lines.push_back(phrase_text_line(entries));
  }
  return lines;
}

void write_text_sheets(const std::vector<Sheet>& sheets, std::FILE* out) {
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // Put before each sheet but the first, so three sheets get two form feeds and no empty page
    // follows the last.
    if (i > 0) std::fputc(kFormFeed, out);
    for (const std::string& line : text_sheet_lines(sheets[i])) {
      std::fwrite(line.data(), 1, line.size(), out);
      std::fputc('\n', out);
    }
  }
}

}  // namespace olvarine::cli
