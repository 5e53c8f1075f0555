// Puzzle files for the benchmarks, written with the program's own record codecs.
#pragma once

#include <string>

#include "files/play_record.h"
#include "files/source_record.h"

namespace olvarine::bench {

inline constexpr char kAuthor[] = "Bench Author";

// A board of four rows of 30 columns, numbered so that every puzzle differs.
files::PlayRecord bench_board(int number);
files::SourceRecord bench_source_record(int number);

// A header and `puzzles` puzzles.
void write_play_file(const std::string& path, int puzzles);
void write_source_file(const std::string& path, int puzzles);

// A fresh folder under `parent`, removed with what it holds when this ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Puts the play board of the first puzzle of `play_file_base` (in the terminal's folder) on the
// screen: the maker screen, the main menu, Play, the file, the file's box, the puzzle.
class BenchTerminal;
bool open_play_board(BenchTerminal& terminal, const std::string& play_file_base);

}  // namespace olvarine::bench
