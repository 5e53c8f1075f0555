#include "cli/build_mode.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "cli/check_mode.h"
#include "cli/error_report.h"
#include "cli/puzzle_reading.h"
#include "editor/file_name_window.h"
#include "files/file_names.h"
#include "files/opening_and_saving.h"
#include "files/play_file.h"
#include "files/play_record.h"
#include "files/puzzle_limits.h"
#include "files/record_conversion.h"
#include "files/source_record.h"
#include "layout/entry_steps.h"
#include "platform/file_being_written.h"
#include "platform/replacement_file.h"
#include "platform/run_time_error.h"
#include "readings/readings.h"
#include "readings/word_list.h"
#include "strings/string_operations.h"

namespace olvarine::cli {
namespace {

constexpr char kBuildUsage[] = "usage: olvarine --build FILE NAME";

// Every reason why the list cannot be built, each naming its line; the puzzles beyond those kept
// (a file holds no more) are only counted.
std::vector<std::string> refusals_of(const std::string& path, const formats::QuotationList& list,
                                     const std::vector<MadePuzzle>& puzzles, int puzzle_count) {
  std::vector<std::string> refusals;
  if (strings::is_blank(list.author)) refusals.push_back(path + ": " + std::string(kNoAuthor));
  if (puzzle_count > files::kMaxPuzzles) {
    refusals.push_back(path + ": " + std::to_string(puzzle_count) +
                       " puzzles, a file holds at most " + std::to_string(files::kMaxPuzzles));
  }
  int number = 0;
  for (const MadePuzzle& made : puzzles) {
    const formats::ListedPuzzle& listed = list.puzzles[static_cast<std::size_t>(number)];
    ++number;
    std::vector<std::string> reasons = build_refusals(made.puzzle);
    if (listed.texts.description.empty()) reasons.push_back("no description");
    if (listed.texts.completion_line.empty()) reasons.push_back("no completion line");
    for (const std::string& reason : reasons) {
      refusals.push_back(path + ":" + std::to_string(listed.line) + ": puzzle " +
                         std::to_string(number) + ": " + reason);
    }
  }
  return refusals;
}

// The word list the check would use without --words, when there is one; a list that is there
// but cannot be read is said so (`error`), and the build goes on without it.
struct DefaultWordList {
  std::optional<readings::WordList> words;
  std::string error;
};

DefaultWordList default_word_list() {
  DefaultWordList list;
  if (access(readings::kDefaultWordList, F_OK) != 0) return list;
  list.words = readings::WordList::load(readings::kDefaultWordList, list.error);
  if (!list.words) list.error += "; warning: the readings are not checked";
  return list;
}

// The boards' readings are searched on this many threads at most, the program's own among them:
// each board's search is on its own, and the slowest take many times the others.
constexpr unsigned kMostSearchThreads = 4;

// The boards' readings, searched side by side on threads of their own as the boards are laid
// out: each thread takes the next board not yet taken, waiting for it to be made if need be, so
// that the search of the first boards overlaps the laying out of the last ones.
class ReadingsSearch {
 public:
  ReadingsSearch(const PuzzlesBeingMade& puzzles, std::size_t count,
                 const readings::WordList& words)
      : puzzles_(puzzles), words_(words), found_(count) {
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, kMostSearchThreads);
    for (unsigned t = 0; t < threads && t < count; ++t) threads_.emplace_back([this] { search(); });
  }
  ReadingsSearch(const ReadingsSearch&) = delete;
  ReadingsSearch& operator=(const ReadingsSearch&) = delete;

  // Once every board is made or none more will be: the readings of each board, in the puzzles'
  // order (nothing for a board that was not laid out).
  const std::vector<std::optional<readings::Readings>>& results() {
    for (WorkerThread& thread : threads_) thread.wait();
    return found_;
  }

 private:
  void search() {
    for (std::size_t i = next_++; const MadePuzzle* made = puzzles_.wait_for(i); i = next_++) {
      if (made->puzzle.laid_out) found_[i] = readings::find_readings(made->puzzle.board, words_);
    }
  }

  const PuzzlesBeingMade& puzzles_;
  const readings::WordList& words_;
  std::atomic<std::size_t> next_{0};
  std::vector<std::optional<readings::Readings>> found_;
  std::deque<WorkerThread> threads_;  // last: they end before what they use goes
};

// A warning for each puzzle that --check fails for another reading with the same leftover
// letters: the build does not refuse it, since only the author can tell whether it matters. The
// warnings are said in the puzzles' order.
void warn_of_readings(const std::string& path, const std::vector<MadePuzzle>& puzzles,
                      const std::vector<std::optional<readings::Readings>>& found,
                      ErrorReport& errors) {
  for (std::size_t i = 0; i < puzzles.size() && i < found.size(); ++i) {
    if (!found[i] || readings::has_one_meaning(*found[i])) continue;
    const PuzzleToCheck& puzzle = puzzles[i].puzzle;
    errors.add(path + ":" + std::to_string(puzzle.line) + ": puzzle " +
               std::to_string(puzzle.number) +
               ": warning: " + readings::describe_readings(*found[i]));
  }
}

// NAME with the extension of its last component replaced by ".ols", as the editor names it.
std::string source_name_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::size_t component = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.find('.', component);
  return name.substr(0, dot) + files::kSourceFileExtension;
}

// Whether Create's file name window takes the files' own name (NAME after its last '/') as it is:
// every character one the window echoes and one its line takes next.
bool create_takes(std::string_view own_name) {
  std::string typed;
  for (char c : own_name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126 || !editor::line_takes(typed, c)) return false;
    typed += c;
  }
  return true;
}

// The folder NAME lies in, when it names one that does not exist or is no folder ("" when NAME
// names none or a folder that exists).
std::string missing_folder_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return "";
  std::string folder = slash == 0 ? "/" : name.substr(0, slash);
  return files::is_folder(folder) ? "" : folder;
}

constexpr const char* kPlayFileOverSource = "write the play file over its source file through";

std::string exists_already(const std::string& source_name) {
  return source_name + " exists already: choose another NAME or remove it";
}

// Why NAME cannot name the files to make, and the exit code that says it.
struct NameRefusal {
  std::string line;
  int exit_code = kExitUnreadable;
};

std::optional<NameRefusal> refusal_of_name(const std::string& name) {
  std::size_t component = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
  if (component == name.size() || name[component] == '.') {
    return NameRefusal{name + ": NAME must end in the name of the files, such as quotes"};
  }
  // Taken for a misplaced option (--build list --help), not for the name of files to make.
  if (name[component] == '-') {
    return NameRefusal{name + ": NAME must not start with '-', as an option does"};
  }
  if (!create_takes(std::string_view(name).substr(component))) {
    return NameRefusal{name + ": the files' own name takes at most " +
                       std::to_string(editor::kBaseNameCapacity) + " characters before a '.' (" +
                       std::to_string(editor::kFileNameCapacity) +
                       " in all), each a letter, a digit, a space or other printable ASCII, as "
                       "Create takes it"};
  }
  if (std::string folder = missing_folder_of(name); !folder.empty()) {
    return NameRefusal{folder + ": there is no such folder"};
  }
  if (std::string source_name = source_name_of(name); files::name_exists(source_name)) {
    return NameRefusal{exists_already(source_name), kExitSomeFail};
  }
  return std::nullopt;
}

}  // namespace

PuzzlesBeingMade::PuzzlesBeingMade(std::size_t count) {
  puzzles_.reserve(count);
  first_ = puzzles_.data();
}

void PuzzlesBeingMade::add(MadePuzzle made) {
  if (puzzles_.size() == puzzles_.capacity()) throw std::length_error("more puzzles than room");
  puzzles_.push_back(std::move(made));
  made_.fetch_add(1, std::memory_order_release);
  made_.notify_all();
}

void PuzzlesBeingMade::stop() {
  made_.fetch_or(kStopped, std::memory_order_release);
  made_.notify_all();
}

const MadePuzzle* PuzzlesBeingMade::wait_for(std::size_t i) const {
  for (;;) {
    const std::uint64_t made = made_.load(std::memory_order_acquire);
    if ((made & ~kStopped) > i) return first_ + i;
    if ((made & kStopped) != 0) return nullptr;
    made_.wait(made, std::memory_order_acquire);
  }
}

void make_puzzles(const formats::QuotationList& list, layout::StartIndexGenerator& generator,
                  PuzzlesBeingMade& made) {
  try {
    int number = 0;
    for (const formats::ListedPuzzle& listed : list.puzzles) {
      made.add(puzzle_from_list(listed, ++number, generator));
    }
  } catch (...) {
    made.stop();
    throw;
  }
  made.stop();
}

std::vector<MadePuzzle> make_puzzles(const formats::QuotationList& list,
                                     layout::StartIndexGenerator& generator) {
  std::vector<MadePuzzle> puzzles;
  puzzles.reserve(list.puzzles.size());
  for (const formats::ListedPuzzle& listed : list.puzzles) {
    puzzles.push_back(puzzle_from_list(listed, static_cast<int>(puzzles.size()) + 1, generator));
  }
  return puzzles;
}

WrittenFiles write_puzzle_files(const formats::QuotationList& list, const std::string& source_name,
                                layout::StartIndexGenerator& generator,
                                platform::WriteFault* write_fault) {
  return write_puzzle_files(list.author, make_puzzles(list, generator), source_name, write_fault);
}

namespace {

// The files' names; the puzzles they hold are counted as they are written.
WrittenFiles names_of_files(const std::string& source_name) {
  WrittenFiles written{
      source_name,
      files::resolve_links(files::strip_extension(source_name) + files::kPlayFileExtension), 0};
  // A play file name that links back to the source file would have the play records put in place
  // of the puzzles.
  if (files::same_place(written.play_name, written.source_name)) {
    throw platform::RunTimeError(
        EINVAL, kPlayFileOverSource,
        files::resolve_name(files::strip_extension(source_name) + files::kPlayFileExtension));
  }
  return written;
}

// How many puzzles --build writes before it starts them on their way to the disk: some 140 KB of
// each file, few enough starts that the writing keeps up with the puzzles.
constexpr int kPuzzlesAFlush = 50;

// The header of both files: zero but for the author's name.
files::SourceRecord header_of(const std::string& author) {
  files::SourceRecord header;
  header.description.assign(author);
  return header;
}

}  // namespace

WorkerThread::WorkerThread(std::function<void()> work) {
  // The thread starts with the exit signals held, and keeps them so.
  platform::ExitSignalsHeld held;
  thread_ = std::thread([this, work = std::move(work)] {
    try {
      work();
    } catch (...) {
      failure_ = std::current_exception();
    }
  });
}

WorkerThread::~WorkerThread() {
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::wait() {
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

PuzzleFiles::PuzzleFiles(const std::string& source_name)
    : written_(names_of_files(source_name)),
      source_(written_.source_name),
      play_(written_.play_name) {}

PuzzleFiles::~PuzzleFiles() {
  given_up_ = true;
  writer_.reset();
}

void PuzzleFiles::write_record(const files::SourceRecord& record) {
  const files::SourceRecordBytes bytes = files::encode_source_record(record);
  source_.write(bytes);
  // Made from the record as the file holds it, each from zero, as the editor's rebuild makes it.
  play_.write(files::encode_play_record(files::play_record_of(files::decode_source_record(bytes))));
}

void PuzzleFiles::flush() {
  // Both files go to the disk at once; each is then waited for.
  source_.start_flush();
  play_.start_flush();
  source_.finish();
  play_.finish();
}

void PuzzleFiles::write(const std::string& author, const std::vector<MadePuzzle>& puzzles,
                        platform::WriteFault* write_fault) {
  source_.inject_write_fault(write_fault);
  play_.inject_write_fault(write_fault);
  write_record(header_of(author));
  // A puzzle that could not be made is one the author abandoned: the editor keeps none of it.
  for (const MadePuzzle& made : puzzles) {
    if (!made.record) continue;
    write_record(*made.record);
    ++written_.puzzles;
  }
  flush();
}

void PuzzleFiles::start_writing(const std::string& author, const PuzzlesBeingMade& puzzles,
                                platform::WriteFault* write_fault) {
  writer_.emplace([this, author, &puzzles, write_fault] {
    source_.inject_write_fault(write_fault);
    play_.inject_write_fault(write_fault);
    write_record(header_of(author));
    for (std::size_t i = 0; const MadePuzzle* made = puzzles.wait_for(i); ++i) {
      if (given_up_) return;
      if (!made->record) continue;
      write_record(*made->record);
      // What is written goes on to the disk while the next puzzles are laid out, so that the
      // flush at the end waits for little more than the last of it.
      if (++written_.puzzles % kPuzzlesAFlush == 0) {
        source_.start_flush();
        play_.start_flush();
      }
    }
    if (!given_up_) flush();
  });
}

WrittenFiles PuzzleFiles::put_in_place() {
  if (writer_) writer_->wait();
  platform::put_both_in_place(source_, play_);
  return written_;
}

WrittenFiles write_puzzle_files(const std::string& author, const std::vector<MadePuzzle>& puzzles,
                                const std::string& source_name, platform::WriteFault* write_fault) {
  PuzzleFiles files(source_name);
  files.write(author, puzzles, write_fault);
  return files.put_in_place();
}

int run_build(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2 || arguments[0].empty() || arguments[1].empty()) {
    report_error(kBuildUsage);
    return kExitUnreadable;
  }
  const std::string& path = arguments[0];
  ErrorReport errors;
  formats::ListReading reading;
  // Read as a stream: only as many puzzles are kept as a file can hold; the rest are counted.
  formats::ListFileReading list = formats::read_list_file(
      path,
      [&](const formats::ListedPuzzle& puzzle, int) {
        if (reading.list.puzzles.size() < static_cast<std::size_t>(files::kMaxPuzzles)) {
          reading.list.puzzles.push_back(puzzle);
        }
      },
      [&](const std::string& line) { errors.add(line); });
  reading.list.author = list.author;
  if (!list.whole) {
    errors.finish(path);
    return kExitUnreadable;
  }
  // Each puzzle is laid out once, for the refusals, the warnings and the files alike, on a thread
  // of its own. Meanwhile the word list is read here (where a list cut short while it is mapped is
  // read again), then the readings are searched as the boards come, and the files are written as
  // the puzzles come, unless the list or NAME is refused already; they are put in place, and a
  // failure said, only after the warnings.
  const std::optional<NameRefusal> name_refusal = refusal_of_name(arguments[1]);
  const std::string source_name = name_refusal ? "" : source_name_of(arguments[1]);
  layout::StartIndexGenerator generator;
  PuzzlesBeingMade being_made(reading.list.puzzles.size());
  std::optional<PuzzleFiles> files;
  std::optional<platform::RunTimeError> write_failure;
  DefaultWordList word_list;
  std::vector<std::string> refusals;
  {
    WorkerThread making([&] { make_puzzles(reading.list, generator, being_made); });
    if (!name_refusal && !strings::is_blank(list.author) &&
        list.puzzle_count <= files::kMaxPuzzles) {
      try {
        files.emplace(source_name);
        files->start_writing(reading.list.author, being_made);
      } catch (const platform::RunTimeError& failure) {
        write_failure = failure;
      }
    }
    word_list = default_word_list();
    std::optional<ReadingsSearch> search;
    if (word_list.words) search.emplace(being_made, reading.list.puzzles.size(), *word_list.words);
    making.wait();
    const std::vector<MadePuzzle>& puzzles = being_made.all();
    refusals = refusals_of(path, reading.list, puzzles, list.puzzle_count);
    for (const std::string& refusal : refusals) errors.add(refusal);
    if (!refusals.empty()) files.reset();  // the writing stops, and the files go
    if (!word_list.error.empty()) errors.add(word_list.error);
    if (search) warn_of_readings(path, puzzles, search->results(), errors);
  }
  errors.finish(path);
  if (!refusals.empty()) return kExitSomeFail;
  if (name_refusal) {
    report_error(name_refusal->line);
    return name_refusal->exit_code;
  }
  try {
    if (write_failure) throw *write_failure;
    WrittenFiles written = files->put_in_place();
    std::printf("wrote %s and %s: %d puzzle%s\n", written.source_name.c_str(),
                written.play_name.c_str(), written.puzzles, written.puzzles == 1 ? "" : "s");
    std::fflush(stdout);
  } catch (const platform::RunTimeError& failure) {
    // Another run made the file between the look above and the rename: it keeps its files.
    if (failure.error_number() == EEXIST && failure.file_name() == source_name) {
      report_error(exists_already(source_name));
      return kExitSomeFail;
    }
    if (failure.what_failed() == kPlayFileOverSource) {
      report_error(failure.file_name() + " links to " + source_name +
                   ": the play file would be written over the puzzles; remove the link or choose "
                   "another NAME");
      return kExitSomeFail;
    }
    report_error(failure.file_name() + ": cannot " + failure.what_failed() + ": " +
                 std::strerror(failure.error_number()));
    return kExitUnreadable;
  }
  return kExitAllPass;
}

}  // namespace olvarine::cli
