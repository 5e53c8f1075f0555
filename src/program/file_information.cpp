/*
 * Paints a box at fixed screen positions, then gives the same facts to the reader in shorter
 * words. Nothing here takes the box away again, so that is left to the caller.
 */
#include "program/file_information.h"

#include <string>

#include "screen/drawing.h"
#include "screen/speech.h"
#include "screen/writers.h"
#include "strings/string_operations.h"

namespace olvarine::program {

using namespace screen::drawing;
namespace {

constexpr std::string_view kCreatedBy = "This Olvarine file was created by ";
constexpr int kInformationWidth = 40;
constexpr screen::Colours kBoxColours = on(kBlack, kLightGrey);

}  // namespace

void show_file_information(screen::Screen& screen, std::string_view author_name,
                           std::int64_t puzzle_count) {
  screen::draw_filled_box(screen, {18, 8, 62, 14}, kBoxColours, BoxStyle::kDouble);
  // Kept in a variable because its leading blanks are needed again to place the focus.
  const std::string created_by = strings::centre_in_width(kCreatedBy, kInformationWidth, ' ');
  screen::write_at(screen, {20, 9}, kBoxColours, created_by);
  screen::write_at(screen, {20, 11}, kBoxColours,
                   strings::centre_in_width(author_name, kInformationWidth, ' '));
  // Starts at a fixed column instead of being centred: a count of 12 makes 28 characters, columns
  // 26 to 53.
  screen::write_at(screen, {26, 13}, kBoxColours,
                   "and contains " + std::to_string(puzzle_count) + " Acrostic(s).");
  // Skips the padding to reach the first word: three leading blanks put the focus on column 23.
  screen.focus_on(20 + static_cast<int>(created_by.find_first_not_of(' ')), 9);
  // Shorter than the box's words, so that a long name and "Press a key" still fit the line.
  screen.say(screen::sentence_of({"Olvarine file by " + std::string(author_name),
                                  screen::counted(static_cast<int>(puzzle_count), "Acrostic")}));
}

}  // namespace olvarine::program
