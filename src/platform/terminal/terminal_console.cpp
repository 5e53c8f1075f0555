#include "platform/terminal/terminal_console.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/terminal/key_decoding.h"
#include "platform/terminal/terminal_restore.h"

namespace olvarine::platform {
namespace {

// Button reports, any-motion tracking, and reports in the SGR form (which has no limit on the
// terminal's size and survives a UTF-8 input stream).
constexpr char kMouseTrackingOn[] = "\033[?1000h\033[?1003h\033[?1006h";
constexpr char kMouseTrackingOff[] = "\033[?1006l\033[?1003l\033[?1000l";
constexpr int kEscape = 27;
// How long the rest of an escape sequence may take to arrive once it has begun.
constexpr int kSequenceByteWait = 25;
constexpr std::size_t kLongestSequence = 32;

// A string capability of the terminal, or an empty string where it has none.
std::string string_capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// DECSCUSR through the terminal's Ss capability: 2 is a steady block, 4 a steady underline.
std::string cursor_shape_sequence(const std::string& set_shape, int shape) {
  if (set_shape.empty()) return {};
  char* sequence = tiparm(set_shape.c_str(), shape);
  return sequence == nullptr ? std::string() : std::string(sequence);
}

attr_t video_attributes(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  return attributes;
}

}  // namespace

TerminalConsole::TerminalConsole() {
  install_exit_handlers();
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw TerminalError(std::string("cannot use the terminal type ") + (term ? term : "(none)"));
  }
  curses_screen_ = screen;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(25);
  set_up_colours();
  set_up_keys();
  set_up_mouse();
  set_up_cursor_shapes();
  std::string undo = string_capability("Se");
  if (undo.empty()) undo = cursor_shape_sequence(string_capability("Ss"), 0);  // the user's shape
  if (mouse_) undo = kMouseTrackingOff + undo;
  arm_terminal_restore(undo);
  wrap_suspend_handler(mouse_ ? kMouseTrackingOn : "");
  take_terminal_size();
}

TerminalConsole::~TerminalConsole() {
  restore_terminal();
  if (curses_screen_ != nullptr) delscreen(static_cast<SCREEN*>(curses_screen_));
}

void TerminalConsole::set_up_colours() {
  if (has_colors()) start_color();
  colours_ = colour_setup(has_colors(), COLORS, COLOR_PAIRS);
  if (colours_.depth == ColourDepth::kNone) return;
  if (colours_.first_pair == 0) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int pair = std::max(colours_.first_pair, 1);
       pair < colours_.first_pair + pair_count(colours_); ++pair) {
    PairColours colours = pair_colours(pair, colours_);
    init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
              static_cast<short>(colours.background));
  }
  // The terminal around the screen is light grey on black, like the screen's own blank cells.
  wbkgdset(stdscr, ' ' | COLOR_PAIR(cell_look(0x07, colours_).pair));
}

void TerminalConsole::set_up_keys() {
  // Keys that terminfo knows by extended names only get codes of ours.
  for (const ExtendedKeyName& key : extended_key_names()) {
    std::string sequence = string_capability(key.name);
    if (sequence.empty()) continue;
    if (key_defined(sequence.c_str()) > 0) define_key(sequence.c_str(), 0);
    define_key(sequence.c_str(), key.code);
  }
  // Forms that terminals send without their terminfo entry listing them.
  for (const KeySequence& key : extra_key_sequences()) {
    if (key_defined(key.sequence.c_str()) == 0) define_key(key.sequence.c_str(), key.code);
  }
}

// Curses tells whether the terminal can report the mouse at all; the reports themselves the console
// reads on its own, because curses merges reports that arrive together (a press and a release
// become a click, a click before a movement is lost).
void TerminalConsole::set_up_mouse() {
  mmask_t wanted = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                   BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION;
  mouse_ = mousemask(wanted, nullptr) != 0;
  mousemask(0, nullptr);
  keyok(KEY_MOUSE, FALSE);
  std::string report_start = string_capability("kmous");
  if (!report_start.empty()) define_key(report_start.c_str(), 0);
}

void TerminalConsole::set_up_cursor_shapes() {
  std::string set_shape = string_capability("Ss");
  block_cursor_sequence_ = cursor_shape_sequence(set_shape, 2);
  underline_cursor_sequence_ = cursor_shape_sequence(set_shape, 4);
}

Millis TerminalConsole::now() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TerminalConsole::beep() { ::beep(); }

void TerminalConsole::write_raw(const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(STDOUT_FILENO, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

// --- output

void TerminalConsole::take_terminal_size() {
  too_small_ = COLS < kScreenColumns || LINES < kScreenRows;
  origin_column_ = too_small_ ? 0 : (COLS - kScreenColumns) / 2;
  origin_line_ = too_small_ ? 0 : (LINES - kScreenRows) / 2;
  werase(stdscr);
  repaint_all_ = true;
  shown_cursor_visibility_ = -1;
  if (too_small_) {
    show_size_needed();
  } else if (anything_shown_) {
    draw(shown_, shown_cursor_);
  }
}

void TerminalConsole::show_size_needed() {
  std::string size = "(this one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
  int line = LINES / 2 - 1;
  for (const std::string& text : {std::string(kTerminalTooSmallText), size}) {
    int column = std::max(0, (COLS - static_cast<int>(text.size())) / 2);
    mvwaddnstr(stdscr, std::max(0, line++), column, text.c_str(), COLS);
  }
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalConsole::draw_cell(int index, const Cell& cell) {
  int line = origin_line_ + index / kScreenColumns;
  int column = origin_column_ + index % kScreenColumns;
  CellLook look = cell_look(cell.attribute, colours_);
  attr_t attributes = video_attributes(look);
  Glyph glyph = glyph_for(look.hidden ? ' ' : cell.character, unicode_);
  if (glyph.kind == Glyph::Kind::kUnicode) {
    wchar_t text[2] = {static_cast<wchar_t>(glyph.value), L'\0'};
    if (wcwidth(text[0]) != 1)
      text[0] = L'?';  // a character the terminal would not fit in one cell
    cchar_t character;
    setcchar(&character, text, attributes, static_cast<short>(look.pair), nullptr);
    mvwadd_wch(stdscr, line, column, &character);
    return;
  }
  chtype character = glyph.kind == Glyph::Kind::kLineDrawing ? NCURSES_ACS(glyph.value)
                                                             : static_cast<chtype>(glyph.value);
  mvwaddch(stdscr, line, column, character | attributes | COLOR_PAIR(look.pair));
}

void TerminalConsole::show_cursor(const Cursor& cursor) {
  bool visible = cursor_visible(cursor);
  int column = std::clamp(cursor.column, 1, kScreenColumns);
  int row = std::clamp(cursor.row, 1, kScreenRows);
  wmove(stdscr, origin_line_ + row - 1, origin_column_ + column - 1);
  if (shown_cursor_visibility_ != static_cast<int>(visible)) {
    curs_set(visible ? 1 : 0);
    shown_cursor_visibility_ = visible;
  }
}

void TerminalConsole::draw(const ScreenCells& cells, const Cursor& cursor) {
  for (int index = 0; index < kScreenColumns * kScreenRows; ++index) {
    if (repaint_all_ || !(cells[index] == shown_[index])) draw_cell(index, cells[index]);
  }
  repaint_all_ = false;
  show_cursor(cursor);
  wnoutrefresh(stdscr);
  doupdate();
  // What curses does not know about goes out after its own output is flushed.
  if (mouse_ && !mouse_tracking_on_) {
    write_raw(kMouseTrackingOn);
    mouse_tracking_on_ = true;
  }
  if (take_resumed()) shown_cursor_shape_ = -1;
  int shape = cursor_is_block(cursor) ? 1 : 0;
  if (cursor_visible(cursor) && shape != shown_cursor_shape_) {
    write_raw(shape == 1 ? block_cursor_sequence_ : underline_cursor_sequence_);
    shown_cursor_shape_ = shape;
  }
}

void TerminalConsole::present(const ScreenCells& cells, const Cursor& cursor) {
  if (!too_small_) draw(cells, cursor);
  shown_ = cells;
  shown_cursor_ = cursor;
  anything_shown_ = true;
}

// --- input

std::optional<Input> TerminalConsole::next_input(Millis wait) {
  Millis deadline = wait == kWaitForever ? 0 : now() + std::max<Millis>(wait, 0);
  while (pending_.empty()) {
    Millis left = wait == kWaitForever ? -1 : std::max<Millis>(deadline - now(), 0);
    read_input(left);
    if (pending_.empty() && wait != kWaitForever && now() >= deadline) return std::nullopt;
  }
  Input input = pending_.front();
  pending_.pop_front();
  return input;
}

void TerminalConsole::sleep(Millis duration) {
  Millis deadline = now() + duration;
  for (Millis left = duration; left > 0; left = deadline - now()) read_input(left);
}

void TerminalConsole::check_terminal_present() {
  pollfd terminal{STDIN_FILENO, POLLIN, 0};
  if (poll(&terminal, 1, 0) > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    throw TerminalError("the terminal has gone away");
  }
}

void TerminalConsole::read_input(Millis timeout) {
  wtimeout(stdscr, timeout < 0 ? -1 : static_cast<int>(std::min<Millis>(timeout, 1 << 30)));
  wint_t character = 0;
  int result = wget_wch(stdscr, &character);
  if (result == ERR) {
    if (timeout != 0) check_terminal_present();
    return;
  }
  if (result == KEY_CODE_YES) {
    take_function_key(static_cast<int>(character), false);
  } else if (character == kEscape) {
    read_after_escape();
  } else {
    queue_key(static_cast<int>(character), false, false);
  }
}

void TerminalConsole::take_function_key(int code, bool after_escape) {
  if (after_escape) queue_key(kEscape, false, false);
  if (code == KEY_RESIZE) {
    take_terminal_size();
  } else {
    queue_key(code, true, false);
  }
}

// Esc followed at once by another key is that key with Alt; Esc alone, or before another Esc, is
// Esc. Escape sequences that no key matched are read to their end and dropped, except mouse
// reports.
void TerminalConsole::read_after_escape() {
  wtimeout(stdscr, 0);
  wint_t next = 0;
  int result = wget_wch(stdscr, &next);
  if (result == ERR) {
    queue_key(kEscape, false, false);
  } else if (result == KEY_CODE_YES) {
    int code = static_cast<int>(next);
    if (code != KEY_RESIZE && decode_key({code, true, true})) {
      queue_key(code, true, true);
    } else {
      take_function_key(code, true);
    }
  } else if (next == static_cast<wint_t>(kEscape)) {
    queue_key(kEscape, false, false);
    unget_wch(static_cast<wchar_t>(kEscape));
  } else if (next == '[') {
    read_control_sequence();
  } else if (next == 'O' && read_sequence_character()) {
    // An SS3 sequence that no key matched: dropped.
  } else if (decode_key({static_cast<int>(next), false, true})) {
    queue_key(static_cast<int>(next), false, true);
  } else {
    queue_key(kEscape, false, false);
    queue_key(static_cast<int>(next), false, false);
  }
}

std::optional<wint_t> TerminalConsole::read_sequence_character() {
  wtimeout(stdscr, kSequenceByteWait);
  wint_t character = 0;
  int result = wget_wch(stdscr, &character);
  if (result == ERR) return std::nullopt;
  if (result == KEY_CODE_YES) {
    take_function_key(static_cast<int>(character), false);
    return std::nullopt;
  }
  return character;
}

// The rest of ESC [ up to its final character: parameters and intermediates 0x20..0x3F, then one
// character 0x40..0x7E.
void TerminalConsole::read_control_sequence() {
  std::string body;
  while (body.size() < kLongestSequence) {
    std::optional<wint_t> character = read_sequence_character();
    if (!character || *character > 0x7E || *character < 0x20) return;  // broken off: dropped
    if (*character >= 0x40) {
      take_control_sequence(body, static_cast<char>(*character));
      return;
    }
    body += static_cast<char>(*character);
  }
}

void TerminalConsole::take_control_sequence(const std::string& body, char final) {
  std::optional<MouseReport> report;
  if (!body.empty() && body[0] == '<') {
    report = decode_sgr_mouse_report(std::string_view(body).substr(1), final);
  } else if (body.empty() && final == 'M') {
    // The older form: three characters, each 32 more than the button code, column and row.
    int values[3];
    for (int& value : values) {
      std::optional<wint_t> character = read_sequence_character();
      if (!character || *character < 32) return;
      value = static_cast<int>(*character) - 32;
    }
    if ((values[0] & (3 | 32 | 64)) == 3) {  // a release, without saying of which button
      queue_mouse({MouseAction::kLeftUp, values[1], values[2]});
      queue_mouse({MouseAction::kRightUp, values[1], values[2]});
      return;
    }
    report = decode_mouse_report(values[0], values[1], values[2], false);
  }
  if (report) queue_mouse(*report);
}

void TerminalConsole::queue_mouse(const MouseReport& report) {
  if (too_small_) return;
  pending_.push_back(
      MouseEvent{report.action, report.column - origin_column_, report.row - origin_line_});
}

void TerminalConsole::queue_key(int value, bool function_key, bool alt) {
  if (too_small_) return;  // keys typed at a screen the user cannot see are dropped
  if (std::optional<KeyPress> key = decode_key({value, function_key, alt}))
    pending_.push_back(*key);
}

}  // namespace olvarine::platform
