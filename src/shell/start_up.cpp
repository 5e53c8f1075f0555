#include "shell/start_up.h"

#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "shell/backdrop.h"

namespace olvarine::shell {

int run_program(Program& program) {
  screen::Screen& screen = program.screen;
  screen.horizontal_sensitivity = 3;
  screen::set_text_background(screen, 0);
  screen::clear_text_window(screen);
  screen::hide_cursor(screen);
  draw_menu_backdrop(screen);
  screen::wait_for_key_with_timeout(screen, 10000);
  screen::set_text_colours(screen, 7, 0);
  screen::show_cursor(screen);
  screen::clear_text_window(screen);
  screen.present();
  return 0;
}

}  // namespace olvarine::shell
