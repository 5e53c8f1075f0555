// F9 on a play file from anywhere, the way a player gets there: the file, put in a folder of its
// own, is looked at as main() looks at a play file named on the command line, opened for play, its
// puzzles listed and one of them loaded; a puzzle that can be played is played with a few keys of
// the input, F9 among them, and saved with F9 at the end, after another program may have rebuilt
// or removed the file. After each F9, a file that still holds the puzzle at its number differs
// only in that puzzle's record, which is now the position on the board (no highlight, a carried
// letter back in its slot) and loads as such; a file that no longer holds it is left as the other
// program left it, and the player is told it changed elsewhere. Nothing else in the folder
// changes, and nothing reaches the standard output or the error stream that a terminal would take
// as a control. Any failure aborts.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli/play_file_argument.h"
#include "files/play_record.h"
#include "files/play_record_check.h"
#include "files/puzzle_limits.h"
#include "platform/run_time_error.h"
#include "platform/scripted_console.h"
#include "play/play_loop.h"
#include "position_save_input.h"
#include "program/program.h"
#include "watched_run.h"

namespace {

using namespace olvarine;
using namespace olvarine::fuzzing;
using namespace olvarine::fuzzing::position_save;

constexpr char kStep[] = "F9";
constexpr std::size_t kRecord = files::kPlayRecordSize;

std::string bytes_of(const files::PlayRecord& record) {
  files::PlayRecordBytes bytes = files::encode_play_record(record);
  return std::string(bytes.begin(), bytes.end());
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// Another program's rebuild: the new file written beside the name and renamed over it.
void rebuild(const std::string& name, const std::string& bytes) {
  write_file(name + ".new", bytes);
  if (std::rename((name + ".new").c_str(), name.c_str()) != 0) fail(kStep, "cannot rebuild");
}

// Does to the file what another program does just before the last F9; whether the file then
// still holds the puzzle at its number.
bool change_elsewhere(Elsewhere what, const std::string& name, int number) {
  std::string bytes = work_folder_contents().at(name);
  const std::size_t at = static_cast<std::size_t>(number) * kRecord;
  switch (what) {
    case Elsewhere::kNothing: return true;
    case Elsewhere::kDeleted: std::remove(name.c_str()); return false;
    case Elsewhere::kCutShort: rebuild(name, bytes.substr(0, at)); return false;
    case Elsewhere::kOtherPuzzle: {
      files::PlayRecordBytes record;
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kRecord, record.begin());
      files::PlayRecord other = files::decode_play_record(record);
      other.cell(1, 1).key_letter ^= 1;
      rebuild(name, bytes.replace(at, kRecord, bytes_of(other)));
      return false;
    }
    case Elsewhere::kReplacedByCopy: rebuild(name, bytes); return true;
    case Elsewhere::kPuzzleAdded: rebuild(name, bytes + bytes.substr(at, kRecord)); return true;
  }
  return true;
}

bool screen_shows(const platform::ScreenCells& cells, std::string_view text) {
  for (const std::string& line : platform::screen_lines(cells)) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

struct Session {
  platform::ScriptedConsole& console;
  program::Program& program;
  play::PlayState& state;
  std::string name;  // the file's name as stored
};

// F9, and what it must have done to the folder.
void save(Session& session, Elsewhere elsewhere) {
  const int number = session.state.puzzle_number;
  // The board as it stands, no cell highlighted, a letter in the hand back in its slot.
  files::PlayRecord expected = session.state.record;
  files::clear_highlight_flags(expected);
  if (session.state.holding()) {
    expected.cell(session.state.cursor_column, session.state.hand_row).shown_letter =
        session.state.hand_letter;
  }
  const bool still_held = change_elsewhere(elsewhere, session.name, number);
  const FolderContents left = work_folder_contents();  // as the other program left it
  // A key pressed once the message shows closes it.
  if (!still_held) session.console.after(10).input(platform::KeyPress{' ', 0});
  try {
    play::act_on_key(session.program, session.state, screen::kF9);
  } catch (const platform::ScriptExhausted&) {
    fail(kStep, "a message box for a file that still holds the puzzle");
  }
  const FolderContents after = work_folder_contents();
  if (!still_held) {
    require(after == left, kStep, "wrote into a file that no longer holds the puzzle");
    require(session.console.pending_inputs() == 0 &&
                screen_shows(session.console.screens_at_input().back(),
                             "This Olvarine file was changed elsewhere"),
            kStep, "did not say that the file changed elsewhere");
    return;
  }
  FolderContents wanted = left;
  wanted.at(session.name)
      .replace(static_cast<std::size_t>(number) * kRecord, kRecord, bytes_of(expected));
  require(after == wanted, kStep, "the file is not the one with the position saved");
  const files::PlayRecord saved = session.program.play_file.load(number);
  require(saved == expected && files::is_playable(saved), kStep,
          "the saved position does not load as saved");
}

// The keys, then the last F9 unless they left the puzzle.
void play_and_save(Session& session, const std::uint8_t* data) {
  play::start_play(session.program, session.state);
  const std::size_t keys = data[2] % (kMostKeys + 1);
  for (std::size_t i = 0; i < keys; ++i) {
    const std::uint8_t key = kKeys[data[3 + i] % kKeys.size()];
    if (key == screen::kF9) {
      save(session, Elsewhere::kNothing);
    } else if (play::act_on_key(session.program, session.state, key)) {
      return;
    }
  }
  save(session, static_cast<Elsewhere>((data[1] & 7) % kElsewhereKinds));
}

void play_session(const std::uint8_t* data, const std::string& name, std::size_t size) {
  const FolderContents before = work_folder_contents();
  cli::PlayFileCheck check = cli::check_play_file("F.OLP");
  if (!check.playable()) {
    std::fprintf(stderr, "olvarine: %s\n", check.problem.c_str());  // as main() reports it
    require(size < kRecord || size % kRecord != 0, kStep, "a file of whole records refused");
    require(files_added(before, work_folder_contents(), kStep).empty(), kStep, "files added");
    return;
  }
  require(check.name == name, kStep, "found " + check.name);
  platform::ScriptedConsole console;
  program::Program program(console, {});
  const std::string author_name = program.play_file.open_for_play_named(check.name);
  const std::vector<std::string> listed = program.play_file.list_puzzles();
  require(
      static_cast<std::int64_t>(listed.size()) ==
          std::min<std::int64_t>(static_cast<std::int64_t>(size / kRecord) - 1, files::kMaxPuzzles),
      kStep, "listed " + std::to_string(listed.size()) + " puzzles");
  require(work_folder_contents() == before, kStep, "opening and listing changed the folder");
  if (listed.empty()) return;
  play::PlayState state;
  state.author_name = author_name;
  state.puzzle_number = static_cast<int>(data[0] % listed.size()) + 1;
  state.record = program.play_file.load(state.puzzle_number);
  // A record read and written back is byte-identical: F9 writes the whole record.
  require(
      bytes_of(state.record) ==
          before.at(name).substr(static_cast<std::size_t>(state.puzzle_number) * kRecord, kRecord),
      kStep, "a record that does not encode as it was read");
  if (!files::is_playable(state.record)) return;
  Session session{console, program, state, name};
  play_and_save(session, data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  set_up_watched_runs(argc, argv, "position-save-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kFileStart) return 0;
  clear_work_folder();
  const std::string name = (data[1] & kStoredInLowerCase) != 0 ? "f.olp" : "F.OLP";
  const std::size_t file_size = size - kFileStart;
  write_file(name, std::string(reinterpret_cast<const char*>(data) + kFileStart, file_size));
  Streams streams;
  {
    CapturedStreams capture;
    try {
      play_session(data, name, file_size);
    } catch (const platform::RunTimeError& error) {
      fail(kStep, "a file operation failed: " + platform::run_time_error_report(error));
    }
    streams = capture.take();
  }
  require_visible(streams, kStep);
  return 0;
}
