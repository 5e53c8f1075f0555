// Runs a program on a pseudo-terminal with a real terminal emulator (libvterm) on the other side:
// keys and mouse go in through the emulator's encoders, and the screen, colours and cursor come
// back as the emulator shows them. Every wait is bounded.
#pragma once

#include <sys/types.h>
#include <vterm.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace olvarine::testing {

using Millis = std::int64_t;
inline constexpr Millis kDefaultWait = 10000;

struct ProgramRun {
  std::string program;                 // the executable
  std::vector<std::string> arguments;  // after the program's name
  int columns = 80;
  int rows = 25;
  std::string working_directory;  // empty: the test's own
  // Added to the environment, or replacing what is there. TERM is xterm-256color and the locale
  // C.UTF-8 unless given here.
  std::vector<std::pair<std::string, std::string>> environment;
  // When given and the tests run as root, the program runs as this user (and its group), so that
  // file permissions bind it as they bind a player.
  std::optional<uid_t> user;
};

struct ExitStatus {
  bool exited = false;  // ended by exit (code) rather than by a signal
  int code = -1;
  int signal = 0;
};

struct CellColours {
  int foreground = -1;  // palette index, -1 for the terminal's default
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

struct CursorState {
  int column = 1;  // from 1
  int row = 1;
  bool visible = true;
  int shape = VTERM_PROP_CURSORSHAPE_BLOCK;
};

class TerminalHarness {
 public:
  // Starts the program; throws, saying why, when it cannot be started (no such file, a working
  // directory that cannot be entered, a user it cannot become).
  explicit TerminalHarness(const ProgramRun& run);
  ~TerminalHarness();  // ends the program if it still runs
  TerminalHarness(const TerminalHarness&) = delete;
  TerminalHarness& operator=(const TerminalHarness&) = delete;

  // --- what the terminal shows (columns and rows from 1)
  std::string row_text(int row) const;  // UTF-8, every column (blanks as spaces)
  std::vector<std::string> screen_text() const;
  std::string screen_dump() const;  // the rows joined with newlines, for failure messages
  std::string character(int column, int row) const;
  CellColours colours(int column, int row) const;
  CursorState cursor() const;
  bool alternate_screen() const { return alternate_screen_; }
  int mouse_mode() const { return mouse_mode_; }  // VTERM_PROP_MOUSE_...
  int bell_count() const { return bells_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // --- waits: true when the condition came true within the time
  bool wait_until(const std::function<bool()>& condition, Millis timeout = kDefaultWait);
  bool wait_for_row_text(int row, std::string_view text, Millis timeout = kDefaultWait);
  bool wait_for_text(std::string_view text, Millis timeout = kDefaultWait);
  // The program's end, or nothing if it still runs when the time is up.
  std::optional<ExitStatus> wait_for_exit(Millis timeout = kDefaultWait);
  // Waits until the program has written nothing for `quiet` ms, so that a screen it is drawing is
  // whole (text that a wait found may be the first part of a screen still coming).
  bool settle(Millis quiet = 200, Millis timeout = kDefaultWait);
  // Reads what the program writes for up to `duration` ms (returns early when it has ended).
  void pump(Millis duration);

  // --- input
  void send_key(VTermKey key, VTermModifier modifier = VTERM_MOD_NONE);
  void send_function_key(int number, VTermModifier modifier = VTERM_MOD_NONE);  // F1 is 1
  void send_character(std::uint32_t character, VTermModifier modifier = VTERM_MOD_NONE);
  void send_text(std::string_view text);    // ASCII characters, one key each
  void send_bytes(std::string_view bytes);  // straight to the program, for forms no encoder makes
  void mouse_move(int column, int row);
  void mouse_button(int button, bool pressed);  // 1 left, 2 middle, 3 right, 4/5 wheel
  void resize(int columns, int rows);
  void send_signal(int signal_number);
  bool running();
  pid_t pid() const { return child_; }

 private:
  static void write_to_program(const char* bytes, std::size_t length, void* user);
  static int on_property(VTermProp property, VTermValue* value, void* user);
  static int on_bell(void* user);
  void start(const ProgramRun& run);
  bool reap(bool wait);

  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t child_ = -1;
  std::optional<ExitStatus> exit_status_;
  bool output_closed_ = false;
  std::int64_t last_output_ = 0;  // when the program last wrote, steady ms
  int columns_;
  int rows_;
  bool cursor_visible_ = true;
  int cursor_shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
  bool alternate_screen_ = false;
  int mouse_mode_ = VTERM_PROP_MOUSE_NONE;
  int bells_ = 0;
};

// A run with standard input and output on /dev/null and the error output caught; throws as the
// harness does when the program cannot be started.
struct ProgramOutcome {
  ExitStatus status;
  std::string error_output;
};
ProgramOutcome run_without_terminal(const ProgramRun& run);

}  // namespace olvarine::testing
