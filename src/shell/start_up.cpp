/*
 * Runs the program from its first screen to its last on the one screen held by Program. The folder
 * of a given play file is entered before anything is drawn, so a failure there throws before
 * start-up begins. Then come the opening screens, that file's puzzles if there is one, the main
 * menu until Quit, and the closing screen.
 */
#include "shell/start_up.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "files/file_names.h"
#include "play/puzzle_selection.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "shell/main_menu.h"
#include "shell/title_screens.h"

namespace olvarine::shell {

using program::Program;

using namespace screen::drawing;
namespace {

// Both waits are in milliseconds, 10 s and 30 s at most; a key ends them sooner.
constexpr int kMakerScreenWait = 10000;
constexpr int kClosingScreenWait = 30000;
constexpr int kSharedHorizontalSensitivity = 3;

// The one switch: exactly "/nl", in lower case and alone, skips the title banner.
bool banner_skipped(const Program& program) {
  // Only the first argument is looked at, and the empty test must come before front(), which needs
  // an element.
  return !program.arguments.empty() && program.arguments.front() == "/nl";
}

void start_up(Program& program) {
  screen::Screen& screen = program.screen;
  screen.horizontal_sensitivity = kSharedHorizontalSensitivity;
  screen::set_text_background(screen, kBlack);
  screen::clear_text_window(screen);
  screen::hide_cursor(screen);
  show_maker_screen(screen, MakerScreen::kAtStart);
  screen::wait_for_key_with_timeout(screen, kMakerScreenWait);
  if (!banner_skipped(program)) {
    play_title_banner(screen);
    screen::show_cursor(screen);
  }
}

void shut_down(Program& program) {
  screen::Screen& screen = program.screen;
  screen::hide_cursor(screen);
  show_maker_screen(screen, MakerScreen::kAtEnd);
  screen::wait_for_key_with_timeout(screen, kClosingScreenWait);
  // The colours are set before the window is cleared, so that the clearing uses light grey on
  // black.
  screen::set_text_colours(screen, on(kLightGrey, kBlack));
  screen::show_cursor(screen);
  screen::clear_text_window(screen);
  screen.present();
}

// Makes the play file's folder the current one, so that Play and Create later work beside it, and
// returns the file's name within it.
std::string enter_folder_of(const std::string& play_file) {
  const std::string folder = files::directory_of(play_file);
  if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot enter the folder " + folder);
  }
  // Once the folder is current, a relative path would be followed twice: "games/a.olp" would be
  // sought as games/games/a.olp. Hence only the last part is handed on.
  return files::last_component(play_file);
}

}  // namespace

int run_program(Program& program, const std::string& play_file) {
  const std::string file_name = play_file.empty() ? "" : enter_folder_of(play_file);
  start_up(program);
  if (!file_name.empty()) play::play_puzzles_of_file(program, file_name);
  run_main_menu(program);
  shut_down(program);
  return 0;
}

}  // namespace olvarine::shell
