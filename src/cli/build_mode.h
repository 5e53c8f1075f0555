// olvarine --build FILE NAME: a quotation list made into NAME.ols and NAME.OLP as the editor
// would have written them had the author typed the same texts: the same fitting, the same boards
// (the start indices drawn in the same order), the author's name in the header, the same bytes.
// Nothing is put in place unless every puzzle can be made, and then both files appear whole or
// neither does. The files are written beside their names while the puzzles are laid out and
// their readings checked, on threads of their own.
#pragma once

#include <atomic>
#include <cstdint>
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

// Puzzles laid out one by one on one thread and taken on another as they come.
class PuzzlesBeingMade {
 public:
  // Room for `count` puzzles, which stays where it is.
  explicit PuzzlesBeingMade(std::size_t count);
  PuzzlesBeingMade(const PuzzlesBeingMade&) = delete;
  PuzzlesBeingMade& operator=(const PuzzlesBeingMade&) = delete;

  // On the thread that makes them, one after the other; then stop(), made all or not.
  void add(MadePuzzle made);
  void stop();
  // On another thread: puzzle i (from 0) once it is made, or nullptr once none more will come.
  const MadePuzzle* wait_for(std::size_t i) const;
  // Once the thread that makes them has ended.
  const std::vector<MadePuzzle>& all() const { return puzzles_; }

 private:
  static constexpr std::uint64_t kStopped = std::uint64_t{1} << 63;
  std::vector<MadePuzzle> puzzles_;
  const MadePuzzle* first_;
  std::atomic<std::uint64_t> made_{0};  // how many, and kStopped
};

// Each puzzle of the list laid out once, in order, its start indices drawn from the generator: as
// the check sees it and as the files hold it.
std::vector<MadePuzzle> make_puzzles(const formats::QuotationList& list,
                                     layout::StartIndexGenerator& generator);
// The same into `made`, with room for them all, stopped at the end, or when one fails.
void make_puzzles(const formats::QuotationList& list, layout::StartIndexGenerator& generator,
                  PuzzlesBeingMade& made);

// Both files of a build, created beside their names: written and flushed by write(), or by
// start_writing() on a thread of its own while the program goes on; put in place together by
// put_in_place(), and taken away again when that is never reached. Each throws as
// write_puzzle_files() does (start_writing()'s failure comes out of put_in_place()).
class PuzzleFiles {
 public:
  explicit PuzzleFiles(const std::string& source_name);
  // Stops the writing and waits for it first.
  ~PuzzleFiles();
  PuzzleFiles(const PuzzleFiles&) = delete;
  PuzzleFiles& operator=(const PuzzleFiles&) = delete;

  // The header with the author's name, then the record of each puzzle that has one, until both
  // files are on the disk.
  void write(const std::string& author, const std::vector<MadePuzzle>& puzzles,
             platform::WriteFault* write_fault = nullptr);
  // The same on a thread that no exit signal reaches (they come to the program's own), each
  // puzzle as soon as it is made; the puzzles must stay until put_in_place().
  void start_writing(const std::string& author, const PuzzlesBeingMade& puzzles,
                     platform::WriteFault* write_fault = nullptr);
  // Waits for the writing, then renames both into place and flushes the folder.
  WrittenFiles put_in_place();

 private:
  void write_record(const files::SourceRecord& record);
  void flush();

  WrittenFiles written_;
  platform::ReplacementFile source_;
  platform::ReplacementFile play_;
  std::atomic<bool> given_up_{false};  // the writing stops at the next record
  std::optional<WorkerThread> writer_;
};

// The same writing of puzzles made already: the author's name in the header, then the record of
// each puzzle that has one.
WrittenFiles write_puzzle_files(const std::string& author, const std::vector<MadePuzzle>& puzzles,
                                const std::string& source_name,
                                platform::WriteFault* write_fault = nullptr);

}  // namespace olvarine::cli
