/*
 * Takes the player from choosing a play file to playing its puzzles. The chosen name passes to
 * play_puzzles_of_file, which checks the file, opens it, shows its information and then alternates
 * between the puzzle list and play until the list returns 0. The open file is shared through
 * program.play_file: the list, the loading of a puzzle and F9 all use it, so it is closed only
 * after the loop.
 */
#include "play/puzzle_selection.h"

#include <cstdint>
#include <vector>

#include "files/file_names.h"
#include "files/play_record.h"
#include "files/puzzle_limits.h"
#include "files/record_file.h"
#include "play/play_loop.h"
#include "program/backdrop.h"
#include "program/file_choice.h"
#include "program/file_information.h"
#include "program/framed_screen.h"
#include "program/messages.h"
#include "program/program.h"
#include "program/version.h"
#include "screen/keyboard.h"
#include "screen/list_chooser.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"

namespace olvarine::play {

using namespace screen::drawing;
namespace {

// Both headings are centred by hand: these 23 characters start at column 29 and end at 51, so a
// new wording needs a new column where it is written.
constexpr std::string_view kChooseFileHeading = "Choose an Olvarine file";
constexpr std::string_view kChoosePuzzleHeading = "Choose an Acrostic";

void draw_selection_screen(screen::Screen& screen) {
  program::draw_framed_screen(screen, program::kProgramTitle, program::FrameBottom::kRow24,
                              program::Inside::kPattern);
}

// A play file too short to hold its header record cannot be opened for play.
bool holds_header_record(const std::string& stored_name) {
  const files::RecordFileStatus status =
      files::record_file_status(stored_name, files::kPlayRecordSize);
  // Read-only is enough, as playing needs no writing; play_puzzle then looks in the player's own
  // folder for a saved position.
  return status == files::RecordFileStatus::kReadOnly || status == files::RecordFileStatus::kUsable;
}

}  // namespace

// Returns an empty string after the message box when there is nothing to choose from, and the
// caller then opens nothing.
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

std::string unlisted_puzzles_message(std::int64_t puzzles_held) {
  return " Only the first " + std::to_string(files::kMaxPuzzles) + " of the " +
         std::to_string(puzzles_held) + " Acrostics in this file can be listed. ";
}

// The position in the list, counted from 1, is used directly as the puzzle's number, so the
// entries must keep the order of the names; 0 means the player left.
int list_puzzles(program::Program& program) {
  std::vector<std::string> names = program.play_file.list_puzzles();
  std::vector<screen::ListEntry> entries;
  entries.reserve(names.size());
  for (std::string& name : names) entries.push_back({std::move(name)});
  for (;;) {
    int chosen = screen::choose_from_list(program.screen, entries, program::kPuzzleListTitle,
                                          program::kPuzzleListWidth);
    // Enter on an empty list names no puzzle: the list stays until the player leaves it.
    if (chosen <= static_cast<int>(entries.size())) return chosen;
  }
}

void choose_and_play_puzzles(program::Program& program) {
  screen::Screen& screen = program.screen;
  draw_selection_screen(screen);
  program::draw_status_line(screen);
  screen::write_at(screen, {29, 3}, on(kYellow, kBlue), kChooseFileHeading);
  std::string name = choose_play_file(screen);
  if (!name.empty()) play_puzzles_of_file(program, name);
}

void play_puzzles_of_file(program::Program& program, const std::string& name) {
  screen::Screen& screen = program.screen;
  if (!holds_header_record(name)) {
    program::show_message(screen, kUnreadableFileMessage);
    return;
  }

  // Opened by the name it is stored under, so a name with more than one "." is found too.
  const std::string author_name = program.play_file.open_for_play_named(name);
  draw_selection_screen(screen);
  program::draw_status_line(screen);
  const std::int64_t puzzles_held = program.play_file.puzzles_held();
  program::show_file_information(screen, author_name, puzzles_held);
  screen.say(screen::sentence_of({screen.reader.sentence, "Press a key"}));
  screen::get_key(screen);
  // Exactly kMaxPuzzles still fit the list, so the box appears only above that.
  if (puzzles_held > files::kMaxPuzzles)
    program::show_message(screen, unlisted_puzzles_message(puzzles_held));

  for (;;) {
    // Keys typed ahead during play or at the message would otherwise act on the list.
    screen::flush_keyboard(screen);
    // Drawn afresh each round, as the puzzle just played has covered it.
    draw_selection_screen(screen);
    screen::write_at(screen, {32, 3}, on(kYellow, kBlue), kChoosePuzzleHeading);
    int puzzle_number = list_puzzles(program);
    if (puzzle_number == 0) break;
    play_puzzle(program, author_name, puzzle_number);
  }
  program.play_file.close();
}

}  // namespace olvarine::play
