#include "play/play_loop.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "board/board_display.h"
#include "board/board_speech.h"
#include "board/moves.h"
#include "files/play_record.h"
#include "files/play_record_check.h"
#include "files/saved_positions.h"
#include "platform/run_time_error.h"
#include "play/auto_mode.h"
#include "play/spoken_line.h"
#include "program/messages.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"

namespace olvarine::play {

using namespace screen::drawing;
namespace {

constexpr int kHelpTimeout = 20000;
// The most characters a line of a message box shows, its two blanks aside.
constexpr std::size_t kLongestLineShown = 76;
constexpr std::array<std::string_view, 9> kHelpLines = {
    "Use the Arrow keys or Mouse to move the Hilite.",
    "Use the Space Bar, <ENTER> key or Mouse Left Button",
    "    to pick up and put down the letters.",
    "F2 clears the Acrostic to let you start again.",
    "F5 is Practice Mode. This can be toggled on and off.",
    "F6 fills in one letter for you.",
    "F7 fills in words until you press a key.",
    "F9 saves the current position to let you continue later.",
    "F10, Esc or Mouse Right Button exits without saving.",
};

// The reader mode's keys, below the others in its help window.
constexpr std::array<std::string_view, 3> kReaderHelpLines = {
    "F3 says the spoken line again in full.",
    "F4 reads the row, F8 the letters left in every column.",
    "A long reading comes in parts: press the key again.",
};
constexpr std::string_view kReaderHelpSentence =
    "Help: F3 the line in full, F4 the row, F8 the columns. Any key to go on.";

// The help window over the board, until a key or mouse button or 20 s have passed (in the reader
// mode until a key, as a braille reader reads at their own pace); closing it gives back the board
// as it was.
void show_help_window(screen::Screen& screen) {
  const int extra_lines = screen.reader.on ? static_cast<int>(kReaderHelpLines.size()) : 0;
  screen::open_window(screen, {10, 6, 70, 16 + extra_lines}, on(kBlack, kCyan),
                      BoxStyle::kBlankShadowed);
  int y = 7;
  for (std::string_view line : kHelpLines) {
    screen::write_at(screen, {11, y++}, on(kBlack, kCyan), line);
  }
  if (screen.reader.on) {
    for (std::string_view line : kReaderHelpLines) {
      screen::write_at(screen, {11, y++}, on(kBlack, kCyan), line);
    }
    screen.focus_on(11, 7);
    screen.say(std::string(kReaderHelpSentence));
    screen::get_key(screen);
  } else {
    screen::wait_for_key_with_timeout(screen, kHelpTimeout);
  }
  screen::close_window(screen);
}

// The way a cursor key (or the mouse) moves the cursor; none for any other key.
std::optional<board::Direction> direction_of(std::uint8_t key) {
  switch (key) {
    case screen::kUp:
    case screen::kMouseUp: return board::Direction::kUp;
    case screen::kDown:
    case screen::kMouseDown: return board::Direction::kDown;
    case screen::kLeft:
    case screen::kMouseLeft: return board::Direction::kLeft;
    case screen::kRight:
    case screen::kMouseRight: return board::Direction::kRight;
    default: return std::nullopt;
  }
}

// Draws what the move changed; a refused move beeps.
void show(program::Program& program, const PlayState& state, const board::Change& change) {
  board::draw_change(program.screen, state.record, state.author_name, change);
  if (change.refused) screen::beep(program.screen);
}

void auto_mode(program::Program& program, PlayState& state) {
  run_auto_mode(program, state.record, state.author_name);
  screen::flush_keyboard(program.screen);
  show(program, state, board::end_auto_mode(state.record, state));
}

// A folder as the player knows it, for a line of a message box with room for `room` characters:
// the home as "~", a character the screen cannot show as "?", and a folder too long by its end.
std::string folder_for_box(const std::string& folder, std::size_t room) {
  std::string shown = folder;
  const char* home = std::getenv("HOME");
  const std::string home_folder = home != nullptr ? std::string(home) + "/" : "";
  if (home_folder.size() > 2 && shown.rfind(home_folder, 0) == 0) {
    shown = "~/" + shown.substr(home_folder.size());
  }
  for (char& c : shown) {
    if (c < 32 || c > 126) c = '?';
  }
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return shown;
}

// F9 on a play file that cannot be written: the position goes to the player's own folder.
SaveOutcome save_in_data_folder(program::Program& program, const files::PlayRecord& position) {
  const std::string folder = files::saved_positions_folder();
  if (folder.empty()) {
    program::show_message(program.screen, {kCannotSaveMessage, kCannotSaveAdvice});
    return SaveOutcome::kNoOwnFolder;
  }
  try {
    files::save_position_in(folder, position);
  } catch (const platform::RunTimeError& error) {
    const std::string reason = std::string(": ") + std::strerror(error.error_number()) + ".";
    const std::string line =
        " " + folder_for_box(error.file_name(), kLongestLineShown - reason.size()) + reason + " ";
    program::show_message(program.screen, {kDataFolderRefusedMessage, line});
    return SaveOutcome::kOwnFolderRefused;
  }
  if (program.told_where_positions_are_saved) return SaveOutcome::kSavedInOwnFolder;
  program.told_where_positions_are_saved = true;
  program::show_message(program.screen, {kSavedInDataFolderMessage,
                                         " " + folder_for_box(folder, kLongestLineShown) + " "});
  return SaveOutcome::kSavedInOwnFolder;
}

SaveOutcome save_position(program::Program& program, PlayState& state) {
  files::clear_highlight_flags(state.record);
  // A record played without a file (nothing was loaded from one) has nowhere to go.
  if (!program.play_file.is_open()) return SaveOutcome::kNoFile;
  files::PlayRecord saved = board::position_to_save(state.record, state);
  switch (program.play_file.save_position(state.puzzle_number, saved)) {
    case files::PlayFile::SaveResult::kSaved: break;
    case files::PlayFile::SaveResult::kReadOnly: return save_in_data_folder(program, saved);
    case files::PlayFile::SaveResult::kChangedElsewhere:
      program::show_message(program.screen, kChangedElsewhereMessage);
      return SaveOutcome::kChangedElsewhere;
  }
  return SaveOutcome::kSaved;
}

// What a key did, for the reader mode to say.
struct KeyDone {
  board::Change change;
  SaveOutcome saved = SaveOutcome::kSaved;
};

// The key's move, then what it changed drawn again.
KeyDone take_key(program::Program& program, PlayState& state, std::uint8_t key) {
  files::PlayRecord& record = state.record;
  KeyDone done;
  if (std::optional<board::Direction> direction = direction_of(key)) {
    done.change = board::move_cursor(record, state, *direction);
    show(program, state, done.change);
    return done;
  }
  switch (key) {
    case screen::kSpace:
    case screen::kEnter:
    case screen::kLeftButton:
      done.change = board::pick_up_or_put_down(record, state);
      show(program, state, done.change);
      break;
    case screen::kF1: show_help_window(program.screen); break;
    case screen::kF2:
      done.change = board::reset(record, state);
      show(program, state, done.change);
      break;
    case screen::kF5: state.practice = !state.practice; break;
    case screen::kF6:
      done.change = board::cheat(record);
      show(program, state, done.change);
      break;
    case screen::kF7: auto_mode(program, state); break;
    case screen::kF9: done.saved = save_position(program, state); break;
    default: break;
  }
  return done;
}

// The reader mode's sentence after a key, from the board and the hand before it and after it.
std::string sentence_after(std::uint8_t key, const files::PlayRecord& record_before,
                           const board::Player& before, const PlayState& state,
                           const KeyDone& done) {
  const files::PlayRecord& record = state.record;
  if (direction_of(key)) return board::cursor_move_sentence(before, record, state);
  switch (key) {
    case screen::kSpace:
    case screen::kEnter:
    case screen::kLeftButton:
      return board::hand_move_sentence(record_before, before, record, state, done.change);
    case screen::kF2: return "Start position again. " + board::cursor_line(record, state);
    case screen::kF5: return state.practice ? "Train on." : "Train off.";
    case screen::kF6: return board::cheat_sentence(record_before, record, state, done.change);
    case screen::kF7: return board::auto_mode_end_sentence(record, state);
    case screen::kF9: return save_sentence(done.saved);
    default: return board::cursor_line(record, state);
  }
}

// What a reading key reads.
std::string reading_of(const PlayState& state, std::uint8_t key) {
  if (key == screen::kF4) return board::row_reading(state.record, state);
  if (key == screen::kF8) return board::columns_reading(state.record);
  return board::full_line(state.record, state);
}

// In the reader mode: the focus on the cursor cell, and the sentence said, its first part or, for
// the key of the reading in progress, its next part.
void tell(program::Program& program, PlayState& state, std::uint8_t key,
          const std::string& sentence) {
  const files::BoardCell& cell = state.record.cell(state.cursor_column, state.cursor_row);
  program.screen.focus_on(cell.screen_column, cell.screen_row);
  program.screen.say(is_reading_key(key) ? state.spoken.next_or_start(key, sentence)
                                         : state.spoken.start(screen::kF3, sentence));
}

void run_loop(program::Program& program, PlayState& state) {
  start_play(program, state);
  do {
    screen::set_cursor_by_letter(program.screen, 'O');
    board::draw_key_line(program.screen, state.practice);
    state.last_key = screen::get_key(program.screen);
  } while (!act_on_key(program, state, state.last_key));
}

}  // namespace

bool is_leave_key(std::uint8_t key) {
  return key == screen::kEsc || key == screen::kF10 || key == screen::kRightButton;
}

void start_play(program::Program& program, PlayState& state) {
  show(program, state, board::start_play(state.record, state));
  state.spoken = SpokenLine{};
  if (program.screen.reader.on) {
    tell(program, state, 0, board::start_sentence(state.record, state));
  }
}

bool act_on_key(program::Program& program, PlayState& state, std::uint8_t key) {
  if (!program.screen.reader.on) {
    take_key(program, state, key);
    return is_leave_key(key);
  }
  if (is_reading_key(key)) {
    tell(program, state, key, reading_of(state, key));
    return false;
  }
  const files::PlayRecord record_before = state.record;
  const board::Player before = state;
  const KeyDone done = take_key(program, state, key);
  if (is_leave_key(key)) return true;
  tell(program, state, key, sentence_after(key, record_before, before, state, done));
  return false;
}

void play_loaded_puzzle(program::Program& program, PlayState& state) {
  if (!files::is_playable(state.record)) {
    screen::message_box(program.screen, {20, 5}, on(kYellow, kRed), BoxStyle::kDouble,
                        kDamagedMessage);
    return;
  }
  run_loop(program, state);
}

PlayState play_puzzle(program::Program& program, const std::string& author_name,
                      int puzzle_number) {
  PlayState state;
  state.record = program.play_file.load(puzzle_number);
  state.author_name = author_name;
  state.puzzle_number = puzzle_number;
  // A file that cannot keep positions has them kept in the player's own folder.
  if (!program.play_file.writable() && files::is_playable(state.record)) {
    const std::string folder = files::saved_positions_folder();
    if (!folder.empty()) {
      if (std::optional<files::PlayRecord> saved = files::saved_position(folder, state.record)) {
        state.record = *saved;
      }
    }
  }
  play_loaded_puzzle(program, state);
  return state;
}

}  // namespace olvarine::play
