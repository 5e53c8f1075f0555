#include "shell/start_up.h"

#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "shell/main_menu.h"
#include "shell/title_screens.h"

namespace olvarine::shell {

using program::Program;

using namespace screen::drawing;
namespace {

constexpr int kMakerScreenWait = 10000;
constexpr int kClosingScreenWait = 30000;
constexpr int kSharedHorizontalSensitivity = 3;

// The one switch: exactly "/nl", in lower case and alone, skips the title banner.
bool banner_skipped(const Program& program) {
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
  screen::set_text_colours(screen, on(kLightGrey, kBlack));
  screen::show_cursor(screen);
  screen::clear_text_window(screen);
  screen.present();
}

}  // namespace

int run_program(Program& program) {
  start_up(program);
  run_main_menu(program);
  shut_down(program);
  return 0;
}

}  // namespace olvarine::shell
