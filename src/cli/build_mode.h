// olvarine --build FILE NAME: a quotation list made into NAME.ols and NAME.OLP as the editor
// would have written them had the author typed the same texts: the same fitting, the same boards
// (the start indices drawn in the same order), the author's name in the header, the same bytes.
// Nothing is written unless every puzzle can be made, and then both files appear whole or
// neither does.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/puzzle_reading.h"
#include "formats/quotation_list.h"
#include "layout/start_index_generator.h"
#include "platform/replacement_file.h"

namespace olvarine::cli {

int run_build(const std::vector<std::string>& arguments);

// The files written (the play file's name as the editor finds it beside the source file: without
// regard to case, a link followed) and the puzzles they hold.
struct WrittenFiles {
  std::string source_name;
  std::string play_name;
  int puzzles = 0;
};

// Writes the files for a list whose puzzles have all been checked, drawing the start indices from
// the generator: both are written beside their names and put in place together, the source file
// only where no file of its name exists. A failing file operation throws platform::RunTimeError
// naming the file, with EEXIST and the source file's name where that file is there already;
// nothing is left behind. The source file's name ends in ".ols". The fault, which tests set,
// counts down the writes of both files.
WrittenFiles write_puzzle_files(const formats::QuotationList& list, const std::string& source_name,
                                layout::StartIndexGenerator& generator,
                                platform::WriteFault* write_fault = nullptr);

// Work on a thread of its own that no exit signal reaches: they come to the program's own thread,
// whose handler ends the program. A failure of the work is thrown by wait().
class WorkerThread {
 public:
  explicit WorkerThread(std::function<void()> work);
  // Waits for the work first.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Until the work is done; then throws what it threw, once.
  void wait();

 private:
  std::exception_ptr failure_;
  std::thread thread_;
};

// Both files of a build, created beside their names: written and flushed by write(), or by
// start_writing() on a thread of its own while the program goes on; put in place together by
// put_in_place(), and taken away again when that is never reached. Each throws as
// write_puzzle_files() does (start_writing()'s failure comes out of put_in_place()).
class PuzzleFiles {
 public:
  PuzzleFiles(const std::vector<MadePuzzle>& puzzles, const std::string& source_name);
  // Waits for the writing first.
  ~PuzzleFiles();
  PuzzleFiles(const PuzzleFiles&) = delete;
  PuzzleFiles& operator=(const PuzzleFiles&) = delete;

  // The header with the author's name, then each puzzle's record, until both files are on the
  // disk.
  void write(const std::string& author, const std::vector<MadePuzzle>& puzzles,
             platform::WriteFault* write_fault = nullptr);
  // The same on a thread that no exit signal reaches (they come to the program's own), with the
  // puzzles as they are when it ends: they must stay until put_in_place(). Meanwhile the program
  // creates no file, since the flush sets and puts back the process's umask.
  void start_writing(const std::string& author, const std::vector<MadePuzzle>& puzzles,
                     platform::WriteFault* write_fault = nullptr);
  // Waits for the writing, then renames both into place and flushes the folder.
  WrittenFiles put_in_place();

 private:
  WrittenFiles written_;
  platform::ReplacementFile source_;
  platform::ReplacementFile play_;
  std::optional<WorkerThread> writer_;
};

// Each puzzle of the list laid out once, in order, its start indices drawn from the generator: as
// the check sees it and as the files hold it.
std::vector<MadePuzzle> make_puzzles(const formats::QuotationList& list,
                                     layout::StartIndexGenerator& generator);

// The same writing of puzzles made already: the author's name in the header, then the record of
// each puzzle that has one.
WrittenFiles write_puzzle_files(const std::string& author, const std::vector<MadePuzzle>& puzzles,
                                const std::string& source_name,
                                platform::WriteFault* write_fault = nullptr);

}  // namespace olvarine::cli
