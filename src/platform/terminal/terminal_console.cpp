#include "platform/terminal/terminal_console.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/key_codes.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/terminal_type.h"

namespace olvarine::platform {
namespace {

// Button reports, any-motion tracking, and reports in the SGR form (which has no limit on the
// terminal's size and survives a UTF-8 input stream).
constexpr char kMouseTrackingOn[] = "\033[?1000h\033[?1003h\033[?1006h";
constexpr char kMouseTrackingOff[] = "\033[?1006l\033[?1003l\033[?1000l";

constexpr std::uint8_t kCtrlC = 3;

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

std::string terminal_too_small_text(int rows) {
  return "Olvarine needs a terminal of at least 80 x " + std::to_string(rows);
}

std::string terminal_too_small_hint(int rows) {
  return "make the terminal at least 80 x " + std::to_string(rows) + ", or press Esc to quit";
}

TerminalConsole::TerminalConsole() {
  install_exit_handlers();
  install_resize_handler();
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  unicode_glyphs_.fill(kGlyphUnknown);
  if (std::string fault = terminal_type_fault(); !fault.empty()) throw TerminalError(fault);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    throw TerminalError(std::string("cannot use the terminal type ") + (term ? term : "(none)"));
  }
  curses_screen_ = screen;
  // Raw: Ctrl-C, Ctrl-backslash, Ctrl-Z, Ctrl-S and Ctrl-Q are keys like any other. The console
  // reads the terminal's bytes itself, so curses never waits on input or peeks at it while drawing.
  raw();
  noecho();
  nonl();
  typeahead(-1);
  keypad(stdscr, TRUE);  // the terminal sends its keys in the forms its terminfo entry lists
  set_up_colours();
  decoder_ = std::make_unique<InputDecoder>(key_sequence_table(string_capability), unicode_);
  set_up_mouse();
  set_up_cursor_shapes();
  std::string undo = string_capability("Se");
  if (undo.empty()) undo = cursor_shape_sequence(string_capability("Ss"), 0);  // the user's shape
  if (mouse_) undo = kMouseTrackingOff + undo;
  arm_terminal_restore(undo, string_capability("cnorm"));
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
  defined_pairs_.assign(static_cast<std::size_t>(colours_.first_pair + pair_count(colours_)),
                        false);
  // The terminal around the screen is light grey on black, like the screen's own blank cells.
  int around = cell_look(0x07, colours_).pair;
  define_pair(around);
  wbkgdset(stdscr, ' ' | COLOR_PAIR(around));
}

// A pair gets its colours when a cell first shows it: a screen shows few of them, and curses takes
// a while over each one.
void TerminalConsole::define_pair(int pair) {
  auto at = static_cast<std::size_t>(pair);
  if (pair < 1 || at >= defined_pairs_.size() || defined_pairs_[at]) return;
  PairColours colours = pair_colours(pair, colours_);
  init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
            static_cast<short>(colours.background));
  defined_pairs_[at] = true;
}

// Curses tells whether the terminal can report the mouse at all; the reports themselves the decoder
// reads, because curses merges reports that arrive together (a press and a release become a
// click, a click before a movement is lost).
void TerminalConsole::set_up_mouse() {
  mmask_t wanted = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                   BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION;
  mouse_ = mousemask(wanted, nullptr) != 0;
  mousemask(0, nullptr);
  // Under GNU screen every mouse mode makes a lone Esc wait for the next key; Esc matters more.
  if (runs_in_gnu_screen(std::getenv("TERM"), std::getenv("STY"), std::getenv("TMUX"))) {
    mouse_ = false;
  }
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
  write_to_terminal(bytes.data(), bytes.size());
}

// --- output

void TerminalConsole::take_new_terminal_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resize_term(size.ws_row, size.ws_col);
  clearok(curscr, TRUE);
  take_terminal_size();
}

void TerminalConsole::take_terminal_size() {
  too_small_ = COLS < kScreenColumns || LINES < rows_needed_;
  origin_column_ = too_small_ ? 0 : (COLS - kScreenColumns) / 2;
  origin_line_ = too_small_ ? 0 : (LINES - rows_needed_) / 2;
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
  for (const std::string& text :
       {terminal_too_small_text(rows_needed_), size, terminal_too_small_hint(rows_needed_)}) {
    int column = std::max(0, (COLS - static_cast<int>(text.size())) / 2);
    mvwaddnstr(stdscr, std::max(0, line++), column, text.c_str(), COLS);
  }
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
}

// The last cell drawn on a Unicode terminal and its curses character: a screen is mostly runs of
// one cell (a background, a frame's side), and each cell of a run is drawn with the character
// made for the first.
struct TerminalConsole::DrawnCell {
  bool valid = false;
  Cell cell;
  cchar_t character;
};

void TerminalConsole::draw_cell(int index, const Cell& cell, DrawnCell& previous) {
  int line = origin_line_ + index / kScreenColumns;
  int column = origin_column_ + index % kScreenColumns;
  if (unicode_ && previous.valid && previous.cell == cell) {
    mvwadd_wch(stdscr, line, column, &previous.character);
    return;
  }
  CellLook look = cell_look(cell.attribute, colours_);
  define_pair(look.pair);
  attr_t attributes = video_attributes(look);
  std::uint8_t code = look.hidden ? ' ' : cell.character;
  if (unicode_) {
    wchar_t text[2] = {unicode_glyph(code), L'\0'};
    setcchar(&previous.character, text, attributes, static_cast<short>(look.pair), nullptr);
    previous.valid = true;
    previous.cell = cell;
    mvwadd_wch(stdscr, line, column, &previous.character);
    return;
  }
  Glyph glyph = glyph_for(code, false);
  chtype character = glyph.kind == Glyph::Kind::kLineDrawing ? NCURSES_ACS(glyph.value)
                                                             : static_cast<chtype>(glyph.value);
  mvwaddch(stdscr, line, column, character | attributes | COLOR_PAIR(look.pair));
}

// Worked out once for each character, not for each cell drawn.
wchar_t TerminalConsole::unicode_glyph(std::uint8_t code) {
  wchar_t& glyph = unicode_glyphs_[code];
  if (glyph == kGlyphUnknown) {
    glyph = static_cast<wchar_t>(glyph_for(code, true).value);
    if (wcwidth(glyph) != 1) glyph = L'?';  // a character the terminal would not fit in one cell
  }
  return glyph;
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

// The reader's line in the screen's blank colours, the rest of its 80 columns cleared: a reader
// speaks the row as it changes, so it holds the sentence alone.
void TerminalConsole::draw_reader_line() {
  std::string line = reader_line_;
  line.resize(kScreenColumns, ' ');
  int pair = cell_look(0x07, colours_).pair;
  wattrset(stdscr, pair > 0 ? static_cast<int>(COLOR_PAIR(pair)) : A_NORMAL);
  mvwaddnstr(stdscr, origin_line_ + kScreenRows, origin_column_, line.c_str(), kScreenColumns);
  wattrset(stdscr, A_NORMAL);
}

void TerminalConsole::use_reader_line() {
  reader_line_used_ = true;
  rows_needed_ = kScreenRows + 1;
  take_terminal_size();
}

void TerminalConsole::draw(const ScreenCells& cells, const Cursor& cursor) {
  DrawnCell previous;
  for (int index = 0; index < kScreenColumns * kScreenRows; ++index) {
    if (repaint_all_ || !(cells[index] == shown_[index])) draw_cell(index, cells[index], previous);
  }
  repaint_all_ = false;
  if (reader_line_used_) draw_reader_line();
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

std::optional<Input> TerminalConsole::take_decoded() {
  while (std::optional<DecodedInput> decoded = decoder_->next(now())) {
    const auto* key = std::get_if<KeyPress>(&*decoded);
    if (too_small_) {
      // Keys typed at a screen the user cannot see are dropped; the message offers Esc to quit.
      if (key != nullptr && (key->character == kEsc || key->character == kCtrlC)) {
        throw QuitFromTooSmallTerminal();
      }
      continue;
    }
    if (key != nullptr) return *key;
    const auto& report = std::get<MouseReport>(*decoded);
    return MouseEvent{report.action, report.column - origin_column_, report.row - origin_line_};
  }
  return std::nullopt;
}

std::optional<Input> TerminalConsole::next_input(Millis wait) {
  Millis deadline = wait == kWaitForever ? 0 : now() + std::max<Millis>(wait, 0);
  for (;;) {
    if (std::optional<Input> input = take_decoded()) return input;
    Millis left = wait == kWaitForever ? -1 : std::max<Millis>(deadline - now(), 0);
    // A sequence begun must be settled in its time even when the caller would wait longer.
    if (std::optional<Millis> settle = decoder_->settle_time()) {
      Millis until_settled = std::max<Millis>(*settle - now(), 0);
      left = left < 0 ? until_settled : std::min(left, until_settled);
    }
    bool read_any = read_bytes(left);
    // Once the caller's time is up, what is complete is given; a sequence still within its wait
    // stays for the next call.
    if (!read_any && wait != kWaitForever && now() >= deadline) return take_decoded();
  }
}

void TerminalConsole::sleep(Millis duration) {
  Millis deadline = now() + duration;
  // Bytes that arrive meanwhile are decoded with their own times and wait in the decoder, unless
  // the terminal is too small to show the screen: then they are dropped at once, and Esc quits.
  for (Millis left = duration; left > 0; left = deadline - now()) {
    if (too_small_) {
      if (std::optional<Millis> settle = decoder_->settle_time()) {
        left = std::min(left, std::max<Millis>(*settle - now(), 0) + 1);
      }
    }
    read_bytes(left);
    if (too_small_) take_decoded();
  }
}

bool TerminalConsole::read_bytes(Millis timeout) {
  pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {resize_signal_pipe(), POLLIN, 0}};
  int ready =
      poll(sources, 2, timeout < 0 ? -1 : static_cast<int>(std::min<Millis>(timeout, 1 << 30)));
  if (ready < 0) return false;  // a signal came: the caller looks again
  if ((sources[1].revents & POLLIN) != 0) {
    drain_resize_signal();
    take_new_terminal_size();
  }
  if ((sources[0].revents & POLLIN) != 0) {
    char bytes[256];
    ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      decoder_->feed(std::string_view(bytes, static_cast<std::size_t>(count)), now());
      return true;
    }
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw TerminalError("the terminal has gone away");
    }
  } else if ((sources[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    throw TerminalError("the terminal has gone away");
  }
  return false;
}

}  // namespace olvarine::platform
