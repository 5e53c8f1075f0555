#include "play/puzzle_selection.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "files/file_names.h"
#include "files/play_record.h"
#include "layout/string_operations.h"
#include "play/board_display.h"
#include "play/play_loop.h"
#include "program/backdrop.h"
#include "program/file_choice.h"
#include "program/framed_screen.h"
#include "program/messages.h"
#include "program/program.h"
#include "screen/keyboard.h"
#include "screen/list_chooser.h"
#include "screen/windows.h"
#include "screen/writers.h"

namespace olvarine::play {

using namespace screen::drawing;
namespace {

constexpr std::string_view kChooseFileHeading = "Choose an Olvarine file";
constexpr std::string_view kChoosePuzzleHeading = "Choose an Acrostic";
constexpr std::string_view kCreatedBy = "This Olvarine file was created by ";
constexpr int kInformationWidth = 40;

void draw_selection_screen(screen::Screen& screen) {
  program::draw_framed_screen(screen, kSelectionTitle, program::FrameBottom::kRow24,
                              program::Inside::kPattern);
}

// A play file too short to hold its header record cannot be opened for play.
bool holds_header_record(const std::string& stored_name) {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(stored_name, error);
  return !error && size >= files::kPlayRecordSize;
}

}  // namespace

std::string choose_play_file(screen::Screen& screen) {
  const std::string wildcard(kPlayFileWildcard);
  // A directory or a hidden file of a matching name holds no puzzles either.
  std::vector<std::string> names;
  if (files::file_exists(wildcard)) names = program::file_list_names(wildcard);
  if (names.empty()) {
    screen::message_box(screen, {25, 5}, on(kYellow, kRed), BoxStyle::kDouble, kNoFilesMessage);
    return "";
  }
  return program::choose_file_name(screen, names);
}

void show_file_information(screen::Screen& screen, std::string_view author_name, int puzzle_count) {
  screen::draw_filled_box(screen, {18, 8, 62, 14}, on(kBlack, kLightGrey), BoxStyle::kDouble);
  screen::write_at(screen, {20, 9}, on(kBlack, kLightGrey),
                   layout::centre_in_width(kCreatedBy, kInformationWidth, ' '));
  screen::write_at(screen, {20, 11}, on(kBlack, kLightGrey),
                   layout::centre_in_width(author_name, kInformationWidth, ' '));
  screen::write_at(screen, {26, 13}, on(kBlack, kLightGrey),
                   "and contains " + std::to_string(puzzle_count) + " Acrostic(s).");
}

int list_puzzles(program::Program& program) {
  std::vector<std::string> names = program.play_file.list_puzzles(program.play_record);
  if (names.empty()) {
    // An empty list would offer a puzzle that is not there.
    program::show_message(program.screen, kNoPuzzlesMessage);
    return 0;
  }
  std::vector<screen::ListEntry> entries;
  entries.reserve(names.size());
  for (std::string& name : names) entries.push_back({std::move(name)});
  return screen::choose_from_list(program.screen, entries, program::kPuzzleListTitle,
                                  program::kPuzzleListWidth);
}

void choose_and_play_puzzles(program::Program& program) {
  screen::Screen& screen = program.screen;
  draw_selection_screen(screen);
  program::draw_status_line(screen);
  screen::write_at(screen, {29, 3}, on(kYellow, kBlue), kChooseFileHeading);
  std::string name = choose_play_file(screen);
  if (name.empty()) return;
  if (!holds_header_record(name)) {
    program::show_message(screen, kUnreadableFileMessage);
    return;
  }

  // Opened by the name it is stored under, so a name with more than one "." is found too.
  program.play_file.open_for_play_named(name, program.author_name);
  draw_selection_screen(screen);
  program::draw_status_line(screen);
  show_file_information(screen, program.author_name, program.play_file.puzzle_count());
  screen::get_key(screen);

  for (;;) {
    screen::flush_keyboard(screen);
    draw_selection_screen(screen);
    screen::write_at(screen, {32, 3}, on(kYellow, kBlue), kChoosePuzzleHeading);
    int puzzle_number = list_puzzles(program);
    if (puzzle_number == 0) break;
    play_puzzle(program, puzzle_number);
  }
  program.play_file.close();
}

}  // namespace olvarine::play
