/*
 * Fills a framed screen with a page of text, waits for one key and, on Y, prints the request form.
 * The printer is asked whether it is ready before the form is sent, and the outcome of the job is
 * looked at afterwards, so trouble at either point ends in a message box. The reason a spooler
 * gives is first turned into one plain line that fits the box.
 */
#include "shell/other_programs.h"

#include <array>
#include <cstdint>

#include "program/framed_screen.h"
#include "program/messages.h"
#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "shell/request_form.h"
#include "strings/string_operations.h"

namespace olvarine::shell {

using namespace screen::drawing;
using program::Program;

namespace {

constexpr std::string_view kTitle = " EVALUATION  PROGRAMS ";
constexpr int kTextColumn = 3;
constexpr Colours kTextColours = on(kYellow, kBlue);

struct TextLine {
  int row;
  std::string_view text;
};

// Rows 6, 15 and 20 have no entry, which leaves an empty line between the paragraphs. From column
// 3, the longest texts, 77 characters, end in column 79.
constexpr std::array<TextLine, 19> kLines = {{
    {2, "WICKSPELL - a spelling game for ages 7 to 12. A word flashes on the screen,"},
    {3, "vanishes, and must be typed back from memory. The word lists grow harder"},
    {4, "as the player improves, and parents and teachers can add lists of their"},
    {5, "own for the week's spelling test."},
    {7, "TALLYWICK - arithmetic drills that feel like a race. Sums, differences,"},
    {8, "products and quotients come down the screen in columns, and each correct"},
    {9, "answer clears one before it lands. Choose the operations and the size of"},
    {10, "the numbers, from single digits for beginners to long division for the"},
    {11, "upper grades. A progress chart keeps the scores of up to forty players,"},
    {12, "so a whole class can share one copy, and a printed certificate rewards"},
    {13, "each new level. Teachers can set a time limit, or turn it off for those"},
    {14, "who work best at their own pace."},
    {16, "MAPWICK - a geography quiz played on outline maps of the continents. Find"},
    {17, "countries, capitals, rivers and mountain ranges against the clock, or"},
    {18, "explore at leisure with a page of facts for every country. Three levels"},
    {19, "of play, and a two-player mode for friendly contests."},
    {21, "Evaluation copies of all three, the free word game WORDWICK and more puzzles"},
    {22, "for OLVARINE are waiting on the Brindlewick Board, (802) 555-0143, 2400 baud,"},
    {23, "8 data bits, no parity, 1 stop bit; or press Y to print out the Request form."},
}};

// The widest text a message box across the screen holds, its two blanks included.
constexpr std::size_t kWidestMessage = 78;

void show_not_ready(screen::Screen& screen) {
  screen::message_box(screen, {25, 12}, on(kYellow, kRed), BoxStyle::kDouble, kPrinterNotReady);
}

}  // namespace

std::string spooler_refusal_message(std::string_view reason) {
  std::string shown;
  for (char c : reason) {
    // Where char is signed, a byte such as 0xC3 would be negative and fail the comparison with
    // 0xC0, hence the cast.
    const auto byte = static_cast<unsigned char>(c);
    // Without this case a tab would be dropped like the other control characters, and the words on
    // either side of it would run together.
    if (byte == '\t') {
      shown += ' ';
    } else if (byte >= 0xC0) {
      shown += '?';  // the first byte of a UTF-8 character; the bytes after it are dropped
    } else if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    }
  }
  // is_blank is also true of an empty text, so a reason that is missing, all spaces or all control
  // characters gets the stock sentence.
  if (strings::is_blank(shown)) return std::string(kSpoolerRefused);
  // At most 76 characters of the reason are kept, which with the two blanks makes 78; a shorter
  // reason stays whole.
  return " " + shown.substr(0, kWidestMessage - 2) + " ";
}

void show_other_programs(Program& program) {
  screen::Screen& screen = program.screen;
  program::draw_framed_screen(screen, kTitle, program::FrameBottom::kRow25,
                              program::Inside::kPlain);
  screen::set_cursor_by_letter(screen, 'O');
  for (const TextLine& line : kLines) {
    screen::write_at(screen, {kTextColumn, line.row}, kTextColours, line.text);
  }
  screen.focus_on(kTextColumn, kLines.front().row);
  screen.say(screen::sentence_of(
      {kTitle, "The text starts at the cursor", "Y prints the Request form, another key returns"}));
  std::uint8_t key = screen::get_key(screen);
  if (key == 'Y' || key == 'y') {
    if (!program.printer->ready()) {
      show_not_ready(screen);
    } else {
      // The printer can stop being ready between the question above and this job, so kNotReady is
      // handled here as well, with the same message.
      const platform::PrintOutcome outcome = print_request_form(*program.printer);
      if (outcome.kind == platform::PrintOutcome::Kind::kNotReady) show_not_ready(screen);
      if (outcome.kind == platform::PrintOutcome::Kind::kRefused) {
        program::show_message(screen, spooler_refusal_message(outcome.reason));
      }
    }
  }
  screen::set_cursor_by_letter(screen, 'N');
}

}  // namespace olvarine::shell
