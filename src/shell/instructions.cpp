/*
 * Shows the instructions menu and, for each page chosen from it, a window of fixed text that
 * closes after a key or a timeout. layout_of pairs each table of lines with its window and first
 * text row, and show_instruction_page writes the lines downwards from there. The order of the
 * menu's titles, the values of InstructionPage and kInstructionsReturn must agree, because the
 * number of the chosen item is cast straight to a page.
 */
#include "shell/instructions.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "program/backdrop.h"
#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "shell/shell_menu.h"

namespace olvarine::shell {

using namespace screen::drawing;
using program::Program;

namespace {

constexpr Colours kPageColours = on(kYellow, kBlue);
// Each page name is used both as a menu title and at the start of what is said when the page
// opens, so the two stay the same.
constexpr std::string_view kPlayPageName = "How to play Olvarine";
constexpr std::string_view kCreatePageName = "How to create Olvarine";
constexpr std::string_view kSharingPageName = "Sharing Olvarine";

// The lines of a page from its first text row on; an empty string leaves its row empty.
constexpr std::array<std::string_view, 15> kPlayLines = {
    "In OLVARINE, a Quotation is represented by spaces with separators",
    "between the words. The letters needed to re-construct the Quote",
    "are listed below the blanks and in the same column. Letters can",
    "only move upwards or downwards. They cannot move sideways.",
    "",
    "The purpose is to choose letters from the lower columns to fill",
    "the blanks above, until the Quotation has been re-constructed.",
    "Where a separator appears in a Quotation, there will be an extra",
    "letter in the lower column. When the Quotation is completed, the",
    "extra letters will spell out a word or phrase.",
    "",
    "To play, select Play Olvarine from the Main Menu, choose an",
    "Olvarine file, then choose an Acrostic from that file. Press",
    "F1 to find out how to move, pick up letters, etc and what the",
    "Train, Cheat and Auto Modes do.",
};

// These 22 lines take rows 3 to 24 of a window that spans rows 2 to 25, so another line would run
// into its bottom edge. The array size must follow the text: too small does not compile, and too
// large adds empty lines at the end.
constexpr std::array<std::string_view, 22> kCreateLines = {
    "Creating Olvarine is easy. Just find an interesting quotation between",
    "31 and 100 letters and spaces long. Only letters of the alphabet,",
    "spaces, apostrophe('), period(.), dash(-) and questionmark (?) can be",
    "used. Select Create Olvarine from the Main Menu, and type in or select",
    "a filename. Enter your name (as the creator of the Olvarine file) and",
    "press F10. Now choose ADD, type in your quotation and press F10.",
    "",
    "The Olvarine program will attempt to fit it into a grid, either three",
    "or four rows deep, depending on the length of the Quotation.  The",
    "minimum size is 31 and the maximum is 100 letters and spaces. You will",
    "get a message if the Quotation cannot be formatted. Not all Quotations",
    "will fit because of the way the lines split. Now type in a sentence to",
    "give the player a clue about the quote and press F10.",
    "",
    "Next you will be shown the formatted Quotation. Press a key and you will",
    "be shown how many letters will be left over because of the dividers. You",
    "will be asked for a word or phrase which uses that number of letters.",
    "These will be used in place of the separators. Press F10 then type in a",
    "description of the word or phrase you have just entered. Press F10 then",
    "Save the Acrostic.  And that's it! You can add as many Acrostics as you",
    "want to the file (up to 100) but we suggest you limit the file to 20 or",
    "30 or the file gets too big.",
};

// The text starts at column 4 and the window's right edge is column 78, which leaves 74 columns
// for a line. Nothing here wraps or cuts a longer one.
constexpr std::array<std::string_view, 18> kSharingLines = {
    "OLVARINE produces two files.  The first ends in .OLS and the second one",
    "has the same name but ends in .OLP.  The .OLS file is the source code so",
    "that you can change a Quotation later ( - but if you do, you will lose",
    "the word/phrase that uses up the separators and the description ). The",
    ".OLP file is the one that is used to play OLVARINE.  So if you want to",
    "share your creations with others, they only need the OLVARINE program and",
    "your .OLP files.",
    "",
    "You can share them more widely too: upload your .OLP files to your local",
    "bulletin boards, and to the puzzle and word-game libraries in the forums",
    "of your on-line service. Give each upload the keyword OLVARINE, so that",
    "other players can find it.",
    "",
    "Better still, upload them to the Brindlewick Board, (802) 555-0143, at",
    "2400 baud, 8 data bits, no parity and 1 stop bit. It has an area for",
    "OLVARINE and one for WICKSPELL, and you can download those of others.",
    "",
    "Have fun!  ",
};

// The name and the lines only refer to the constants above, which last as long as the program, so
// a layout can be returned and copied freely.
struct PageLayout {
  std::string_view name;  // as the instructions menu names the page
  Rect window;
  Point first_line;
  std::span<const std::string_view> lines;
};

// A window is given as left, top, right and bottom, and has to hold its page's lines: the play
// page's 15 start at row 7 and end at row 21, one above the bottom edge at 22. A page that gains
// lines needs a taller window here.
PageLayout layout_of(InstructionPage page) {
  switch (page) {
    case InstructionPage::kPlay: return {kPlayPageName, {6, 6, 74, 22}, {8, 7}, kPlayLines};
    case InstructionPage::kCreate: return {kCreatePageName, {2, 2, 78, 25}, {4, 3}, kCreateLines};
    // Leaves the switch for the return below it, so that every path through the function gives a
    // layout.
    case InstructionPage::kSharing: break;
  }
  return {kSharingPageName, {2, 4, 78, 23}, {4, 5}, kSharingLines};
}

}  // namespace

screen::MenuRecord instructions_menu_record(const screen::Screen& screen) {
  // The first title keeps its trailing blank.
  screen::MenuRecord menu =
      shell_menu_record(screen, "O L V A R I N E ",
                        {kPlayPageName, kCreatePageName, kSharingPageName, "Return to Main Menu"});
  // The title is spaced out letter by letter and does not say which menu this is; this name does.
  menu.reader_name = "Instructions";
  return menu;
}

void show_instruction_page(screen::Screen& screen, InstructionPage page) {
  const PageLayout layout = layout_of(page);
  screen::open_window(screen, layout.window, kPageColours, BoxStyle::kDoubleShadowed);
  screen::hide_cursor(screen);
  // Each line moves this point down one row, an empty one too, which keeps the paragraphs apart.
  Point at = layout.first_line;
  for (std::string_view line : layout.lines) {
    screen::write_at(screen, at, kPageColours, line);
    ++at.y;
  }
  screen::show_cursor(screen);
  // Set after the text is written, because the announcement that follows tells the listener that
  // the lines start from the cursor.
  screen.focus_on(layout.first_line.x, layout.first_line.y);
  // The number of lines comes from the table, 15 for the play page with its empty lines included,
  // so it follows any change to the text.
  screen.say(screen::sentence_of(
      {std::string(layout.name) + ": " +
           screen::counted(static_cast<int>(layout.lines.size()), "line") + " from the cursor",
       "Press a key"}));
  screen::wait_for_key_with_timeout(screen, kInstructionPageWait);
  screen::close_window(screen);
}

void show_instructions(Program& program) {
  screen::Screen& screen = program.screen;
  run_shell_menu(screen, instructions_menu_record(screen), [&](int item) {
    // Only 1 to 3 reach the cast, where 2 becomes kCreate. Item 4, the return, and anything
    // outside the range answer false and show no page.
    if (item < 1 || item >= kInstructionsReturn) return false;
    show_instruction_page(screen, static_cast<InstructionPage>(item));
    return true;
  });
}

}  // namespace olvarine::shell
