/*
 * Runs one editing session on a source file: a name is asked for and checked, the file is opened,
 * the author is named, and a menu loop adds or views puzzles until it is left, after which the
 * save sequence runs. The open file lives in the program and is shared by these steps. One set of
 * end flags is created per session, passed by reference through adding and viewing, and handed to
 * the save at the end. A file changed from outside surfaces as an exception, caught at the
 * outermost level, where leftover windows are closed and editing is ended.
 */
#include "editor/puzzle_file_editing.h"

#include <optional>
#include <string>
#include <utility>

#include "board/file_information.h"
#include "editor/author_step.h"
#include "editor/bar_menus.h"
#include "editor/file_name_window.h"
#include "editor/puzzle_entry.h"
#include "editor/view_puzzle.h"
#include "files/file_names.h"
#include "files/opening_and_saving.h"
#include "files/record_file.h"
#include "files/source_file.h"
#include "program/backdrop.h"
#include "program/framed_screen.h"
#include "program/messages.h"
#include "program/program.h"
#include "program/version.h"
#include "screen/drawing.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"

namespace olvarine::editor {
namespace {

// Item numbers of the file menu; any result other than these two ends the menu loop.
constexpr std::int16_t kAdd = 1;
constexpr std::int16_t kView = 2;

constexpr screen::Point kNoPuzzlesAt{23, 22};
// The notice has 33 characters and ends at column 55, so 35 blanks from column 23 clear it, up to
// column 57.
constexpr int kNoPuzzlesBlanks = 35;
constexpr std::int32_t kNoPuzzlesTimeout = 2000;
constexpr screen::Colours kNoticeColours = screen::on(screen::kYellow, screen::kRed);
constexpr screen::Colours kBlueOnBlue = screen::on(screen::kBlue, screen::kBlue);
constexpr screen::Rect kSavingWindow{16, 10, 64, 12};
// The saving message has 44 characters, so from column 18 it ends at column 61.
constexpr screen::Point kSavingAt{18, 11};

// The count is the caller's running total and grows only when a puzzle was added, so the next
// information display is right without counting again. An abandoned entry touches neither count
// nor flags.
void add_puzzle(program::Program& program, const std::string& author_name, int& puzzle_count,
                files::EditingEndFlags& flags) {
  switch (files::add_puzzle(program.source_file, entry_steps(program, author_name))) {
    case files::AddResult::kAdded:
      ++puzzle_count;
      flags.changed = true;
      break;
    case files::AddResult::kFileFull:
      program::show_message(program.screen, kFileFullMessage);
      break;
    case files::AddResult::kAbandoned: break;
  }
}

void show_no_puzzles_message(screen::Screen& screen) {
  screen::write_at(screen, kNoPuzzlesAt, kNoticeColours, kNoPuzzlesEntered);
  screen::wait_for_key_with_timeout(screen, kNoPuzzlesTimeout);
  screen::write_at(screen, kNoPuzzlesAt, kBlueOnBlue, std::string(kNoPuzzlesBlanks, ' '));
}

void run_file_menu(program::Program& program, const std::string& author_name,
                   files::EditingEndFlags& flags) {
  screen::Screen& screen = program.screen;
  int puzzle_count = program.source_file.puzzle_count();
  // The last choice is handed back to the menu on each pass; the first pass starts with Add.
  std::int16_t choice = kAdd;
  for (;;) {
    draw_editor_screen(screen, false);
    board::show_file_information(screen, author_name, puzzle_count);
    choice = screen::run_bar_menu(screen, kFileMenu, choice);
    if (choice == kAdd) {
      add_puzzle(program, author_name, puzzle_count, flags);
    } else if (choice == kView) {
      if (puzzle_count < 1) {
        show_no_puzzles_message(screen);
      } else {
        view_puzzle(program, author_name, flags);
      }
    } else {
      return;
    }
  }
}

void save_with_window(program::Program& program, const std::string& name,
                      files::EditingEndFlags& flags) {
  screen::Screen& screen = program.screen;
  screen::set_text_colours(screen, screen::on(screen::kYellow, screen::kBlue));
  draw_editor_screen(screen, true);
  screen::open_window(screen, kSavingWindow, kNoticeColours, screen::BoxStyle::kDouble);
  screen::write_at(screen, kSavingAt, kNoticeColours, kSavingMessage);
  screen.present();  // the window stands while the files are written
  files::save_sequence(program.source_file, name, flags);
  // Not reached when saving throws: the window is then still open, and edit_puzzle_file closes it.
  screen::close_window(screen);
}

void edit_open_file(program::Program& program, const std::string& name) {
  const std::optional<std::string> author_name = author_step(program);
  if (!author_name) {
    // Without an author's name the session stops before the menu and the save sequence, so editing
    // has to be ended here.
    program.source_file.end_editing();
    return;
  }
  files::EditingEndFlags flags;  // both set: the purge runs and the play file is written anew
  run_file_menu(program, *author_name, flags);
  save_with_window(program, name, flags);
}

}  // namespace

void draw_editor_screen(screen::Screen& screen, bool with_status_line) {
  program::draw_framed_screen(screen, program::kProgramTitle, program::FrameBottom::kRow24,
                              program::Inside::kPlain);
  if (with_status_line) program::draw_status_line(screen);
}

// The returned callable holds references, so program and author_name must outlive it; callers here
// use it within a single call.
files::EnterPuzzle entry_steps(program::Program& program, const std::string& author_name) {
  return [&program, &author_name](files::SourceRecord draft) -> std::optional<files::SourceRecord> {
    EnteredPuzzle entered = enter_puzzle(program, author_name, std::move(draft));
    // An abandoned draft may be half filled in, so it is dropped and the caller gets no puzzle at
    // all.
    if (entered.outcome != EntryOutcome::kSaved) return std::nullopt;
    return std::move(entered.draft);
  };
}

std::string_view source_file_refusal(const std::string& name) {
  switch (files::record_file_status(files::resolve_name(name), files::kSourceRecordSize)) {
    case files::RecordFileStatus::kUnusable: return kUnusableFileMessage;
    case files::RecordFileStatus::kReadOnly: return kReadOnlyFileMessage;
    case files::RecordFileStatus::kMissing:
    case files::RecordFileStatus::kUsable: return "";
  }
  return "";
}

void edit_puzzle_file(program::Program& program) {
  screen::Screen& screen = program.screen;
  screen::set_text_colours(screen, screen::on(screen::kYellow, screen::kBlue));
  draw_editor_screen(screen, true);
  const std::string name = ask_for_file_name(screen);
  if (name.empty()) return;
  if (std::string_view refusal = source_file_refusal(name); !refusal.empty()) {
    program::show_message(screen, refusal);
    return;
  }
  if (files::open_source_file(program.source_file, name) == files::OpenResult::kBeingEdited) {
    program::show_message(screen, kBeingEditedMessage);
    return;
  }
  // Counted before the session so that the handler closes just the windows opened since: if saving
  // throws with its window open, the count is one higher and one window is closed.
  const std::size_t windows_open = screen.windows.size();
  try {
    edit_open_file(program, name);
  } catch (const files::FileChangedElsewhere&) {
    while (screen.windows.size() > windows_open) screen::close_window(screen);
    program.source_file.end_editing();
    program::show_message(screen, kChangedElsewhereMessage);
  }
}

}  // namespace olvarine::editor
