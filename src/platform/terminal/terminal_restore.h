// Giving the terminal back as it was, on every way out of the program: a normal end, an error, a
// signal that ends the program, or an exception that nobody caught.
#pragma once

#include <cstddef>
#include <string>

namespace olvarine::platform {

// Writes bytes straight to the terminal (standard output), all of them unless the terminal has
// gone. Safe to call from the signal handlers; every byte the program sends past curses goes
// through it.
void write_to_terminal(const char* bytes, std::size_t length);

// Installs the handler for SIGWINCH (before curses starts, so that curses leaves it to us): each
// change of the terminal's size makes resize_signal_pipe() readable until drain_resize_signal().
void install_resize_handler();
int resize_signal_pipe();
void drain_resize_signal();

// Installs the handlers for every signal whose default action ends the program (HUP, INT, QUIT,
// TERM, USR1, ALRM and the rest, the real-time ones too) and the terminate handler: each removes
// the temporary file being written, if any, restores the terminal and ends the program by the same
// signal (status 128 + N). SIGXFSZ and SIGPIPE are ignored instead, so that the write that met
// them fails and is reported. Call it before curses starts, so that curses keeps its hands off.
void install_exit_handlers();

// Arms the restore: `undo_sequence` is written to the terminal before curses ends (what the program
// turned on behind curses' back: motion tracking, a cursor shape), `show_cursor` after it (the
// terminal's own sequence for a visible cursor; empty for the common one).
void arm_terminal_restore(const std::string& undo_sequence, const std::string& show_cursor = "");

// Wraps curses' own SIGTSTP handler (call it after curses has started): before the program stops,
// `undo` goes out as above; when it goes on, `redo_sequence` turns back on what it undid.
void wrap_suspend_handler(const std::string& redo_sequence);

// Whether the program was stopped and resumed since the last call (the terminal's cursor shape
// is then the user's again).
bool take_resumed();

// Restores the terminal once; later calls, and calls while nothing is armed, do nothing. Safe to
// call from the signal handlers.
void restore_terminal();

}  // namespace olvarine::platform
