/*
 * Judges a terminal by its terminfo entry, for whether the cursor can be placed, and by name,
 * after STY and TMUX, for GNU screen.
 */
#include "platform/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace olvarine::platform {

std::string terminal_type_fault() {
  const char* term = std::getenv("TERM");
  std::string name = term != nullptr && *term != '\0' ? term : "(none)";
  int error = 0;
  // With an error pointer given, setupterm returns on failure instead of ending the program.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    return "cannot use the terminal type " + name;
  }
  char* cursor_placing = tigetstr("cup");
  bool places_cursor = cursor_placing != nullptr && cursor_placing != reinterpret_cast<char*>(-1) &&
                       *cursor_placing != '\0';
  // Frees the entry cursor_placing points into, so the test comes first.
  del_curterm(cur_term);
  if (!places_cursor) {
    return "the terminal type " + name + " cannot place the cursor (no cursor addressing)";
  }
  return "";
}

bool runs_in_gnu_screen(const char* term, const char* sty, const char* tmux) {
  // With both STY and TMUX set, STY wins.
  if (sty != nullptr && *sty != '\0') return true;
  if (tmux != nullptr && *tmux != '\0') return false;
  std::string_view type = term != nullptr ? term : "";
  return type == "screen" || type.starts_with("screen-") || type.starts_with("screen.");
}

}  // namespace olvarine::platform
