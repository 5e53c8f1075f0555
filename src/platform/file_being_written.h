// The temporary file that the program is writing at this moment, if any, so that a signal that
// ends the program can remove it. Only files written beside the one they will replace are noted:
// such a file is never the only copy of anything, so removing it loses nothing.
#pragma once

#include <string>
#include <vector>

namespace olvarine::platform {

// Notes the file that is being written (a name too long to keep is not noted); an empty name
// clears the note.
void note_file_being_written(const std::string& name);

// Removes the noted file and clears the note. Safe to call from a signal handler.
void remove_file_being_written();

// Every signal whose default action ends the program, the real-time ones included, but SIGPIPE
// and SIGXFSZ, which the full-screen program ignores so that a write fails and is reported.
std::vector<int> exit_signals();

// Gives the handler to each of exit_signals() that still has its default action (an ignored
// signal stays ignored, and a handler someone else installed, a sanitizer's, stays theirs); each
// blocks the others while it runs.
void handle_exit_signals(void (*handler)(int));

// For a handler, once its own work is done: ends the program as the signal would have ended it,
// so that the parent sees the signal. Safe to call from a signal handler.
void end_as_signal_would(int signal_number);

// For the modes that never start the terminal: each of exit_signals() that still has its default
// action first removes the noted file, then ends the program as the signal would have.
void remove_file_being_written_on_exit_signals();

}  // namespace olvarine::platform
