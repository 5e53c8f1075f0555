// A play file named on the command line: the full-screen program starts on its puzzles. It is
// looked at here, before the terminal is touched, so that a name that leads nowhere costs the user
// one line on the error output rather than a screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace olvarine::cli {

// The parameter that names a play file: the first, or the second after "/nl", when its name ends in
// ".olp" in any case; nothing when there is none and the program starts as it always has.
std::optional<std::string> named_play_file(const std::vector<std::string>& parameters);

// Why the parameters cannot start the full-screen program, in one line, or nothing when they can:
// a word that begins with "--" and is none of the program's switches, or one that names a folder
// or a file that is no play file, with what to do with it instead. A named play file is left to
// check_play_file, and any other word (the title screens' "/nl" among them) is passed over.
std::optional<std::string> refused_parameter(const std::vector<std::string>& parameters);

// What the look at a named play file found: the file's name as stored (its last part found without
// regard to case, as every puzzle file is), or the one line that says why it cannot be played.
struct PlayFileCheck {
  std::string name;
  std::string problem;  // empty when the file can be played

  bool playable() const { return problem.empty(); }
};

// A play file can be played when it is a regular file (or a link to one) that can be read and
// holds whole records of 2502 bytes, at least the header. It is opened without waiting, so that a
// FIFO or a device of that name is refused at once.
PlayFileCheck check_play_file(const std::string& name);

}  // namespace olvarine::cli
