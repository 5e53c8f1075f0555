#include "play/puzzle_selection.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "files/file_names.h"
#include "files/play_record.h"
#include "layout/string_operations.h"
#include "play/board_display.h"
#include "play/file_choice.h"
#include "play/play_loop.h"
#include "screen/keyboard.h"
#include "screen/list_chooser.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "shell/backdrop.h"
#include "shell/program.h"

namespace olvarine::play {
namespace {

constexpr std::string_view kChooseFileHeading = "Choose an Olvarine file";
constexpr std::string_view kChoosePuzzleHeading = "Choose an Acrostic";
constexpr std::string_view kCreatedBy = "This Olvarine file was created by ";
constexpr std::string_view kPuzzleListTitle = "Olvarine";
constexpr int kPuzzleListWidth = 50;
constexpr int kInformationWidth = 40;

void draw_selection_screen(screen::Screen& screen) {
  draw_framed_screen(screen, kSelectionTitle, 1, 2);
}

// A message box in yellow on red with a double frame, centred across the screen on row 5.
void show_message(screen::Screen& screen, std::string_view message) {
  int width = static_cast<int>(message.size()) + 2;
  screen::message_box(screen, (screen::kColumns - width) / 2 + 1, 5, 14, 4, 2, message);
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
  if (files::file_exists(wildcard)) names = file_list_names(wildcard);
  if (names.empty()) {
    screen::message_box(screen, 25, 5, 14, 4, 2, kNoFilesMessage);
    return "";
  }
  return choose_file_name(screen, names);
}

void show_file_information(screen::Screen& screen, std::string_view author_name, int puzzle_count) {
  screen::draw_filled_box(screen, 18, 8, 62, 14, 0, 7, 2);
  screen::write_at(screen, 20, 9, 0, 7,
                   layout::centre_in_width(kCreatedBy, kInformationWidth, ' '));
  screen::write_at(screen, 20, 11, 0, 7,
                   layout::centre_in_width(author_name, kInformationWidth, ' '));
  screen::write_at(screen, 26, 13, 0, 7,
                   "and contains " + std::to_string(puzzle_count) + " Acrostic(s).");
}

int list_puzzles(shell::Program& program) {
  std::vector<std::string> names = program.play_file.list_puzzles(program.play_record);
  if (names.empty()) {
    // An empty list would offer a puzzle that is not there.
    show_message(program.screen, kNoPuzzlesMessage);
    return 0;
  }
  std::vector<screen::ListEntry> entries;
  entries.reserve(names.size());
  for (std::string& name : names) entries.push_back({std::move(name)});
  return screen::choose_from_list(program.screen, entries, kPuzzleListTitle, kPuzzleListWidth);
}

void choose_and_play_puzzles(shell::Program& program) {
  screen::Screen& screen = program.screen;
  draw_selection_screen(screen);
  shell::draw_status_line(screen);
  screen::write_at(screen, 29, 3, 14, 1, kChooseFileHeading);
  std::string name = choose_play_file(screen);
  if (name.empty()) return;
  if (!holds_header_record(name)) {
    show_message(screen, kUnreadableFileMessage);
    return;
  }

  // Opened by the name it is stored under, so a name with more than one "." is found too.
  program.play_file.open_for_play_named(name, program.author_name);
  draw_selection_screen(screen);
  shell::draw_status_line(screen);
  show_file_information(screen, program.author_name, program.play_file.puzzle_count());
  screen::get_key(screen);

  for (;;) {
    screen::flush_keyboard(screen);
    draw_selection_screen(screen);
    screen::write_at(screen, 32, 3, 14, 1, kChoosePuzzleHeading);
    int puzzle_number = list_puzzles(program);
    if (puzzle_number == 0) break;
    play_puzzle(program, puzzle_number);
  }
  program.play_file.close();
}

}  // namespace olvarine::play
