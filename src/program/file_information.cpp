#include "program/file_information.h"

#include <string>

#include "screen/drawing.h"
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
  screen::write_at(screen, {20, 9}, kBoxColours,
                   strings::centre_in_width(kCreatedBy, kInformationWidth, ' '));
  screen::write_at(screen, {20, 11}, kBoxColours,
                   strings::centre_in_width(author_name, kInformationWidth, ' '));
  screen::write_at(screen, {26, 13}, kBoxColours,
                   "and contains " + std::to_string(puzzle_count) + " Acrostic(s).");
}

}  // namespace olvarine::program
