// The temporary files that the program is writing at this moment, so that a signal that ends the
// program can remove them. Only files written beside the ones they will replace are noted: such a
// file is never the only copy of anything, so removing it loses nothing. Several may be noted at
// once (a puzzle file and its play file are written side by side); the notes live in fixed storage
// that a signal handler can read.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace olvarine::platform {

// Notes a file that is being written and returns the note, or kNoNote when the name is too long
// to keep or every note is taken (the file is then simply not removed by a signal).
inline constexpr int kNoNote = -1;
int note_file_being_written(const std::string& name);

// Forgets a note (kNoNote is none); the file stays.
void forget_file_being_written(int note);

// Removes every noted file, once: the notes then remove nothing more (and are still to be
// forgotten). Safe to call from a signal handler.
void remove_files_being_written();

// Every signal whose default action ends the program, the real-time ones included, but SIGPIPE
// and SIGXFSZ, which the program ignores so that a write fails and is reported.
std::vector<int> exit_signals();

// Ignores SIGPIPE and SIGXFSZ: a write past a file-size limit or into a pipe nobody reads then
// fails with EFBIG or EPIPE, and is reported like any other failed write.
void ignore_write_failure_signals();

// Gives the handler to each of exit_signals() that still has its default action (an ignored
// signal stays ignored, and a handler someone else installed, a sanitizer's, stays theirs); each
// blocks the others while it runs.
void handle_exit_signals(void (*handler)(int));

// For a handler, once its own work is done: ends the program as the signal would have ended it,
// so that the parent sees the signal. Safe to call from a signal handler.
void end_as_signal_would(int signal_number);

// For the modes that never start the terminal: each of exit_signals() that still has its default
// action first removes the noted files, then ends the program as the signal would have.
void remove_files_being_written_on_exit_signals();

// Holds back every one of exit_signals() for as long as it lives, for a step that must be done
// whole or not at all; a signal that came meanwhile is taken when it ends. Nests.
class ExitSignalsHeld {
 public:
  ExitSignalsHeld();
  ~ExitSignalsHeld();
  ExitSignalsHeld(const ExitSignalsHeld&) = delete;
  ExitSignalsHeld& operator=(const ExitSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace olvarine::platform
