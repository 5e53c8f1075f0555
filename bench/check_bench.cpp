// olvarine --check on real quotations. In process: loading the word list, and checking one
// puzzle (fitting, the board, and the search for other readings) over up to 500 quotations of
// Debian's fortunes, each given a phrase of the right length, beside reading the word list's file
// into memory and one pass over every word of the list. As whole processes, from the start to the
// exit: the check of one board beside grep counting the list's lines, the same check beside the
// same with a list of ten words (what loading the list costs), 200 of the fortunes beside the
// same with ten words, the slowest board found so far beside the same with ten words, and
// --build of the 200 fortunes beside cp of the files it writes and sync.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench_puzzles.h"
#include "bench_terminal.h"
#include "cli/puzzle_reading.h"
#include "formats/quotation_list.h"
#include "readings/readings.h"
#include "readings/word_list.h"

namespace olvarine::bench {
namespace {

constexpr char kFortunes[] = "/usr/share/games/fortunes";
constexpr std::size_t kQuotations = 500;
constexpr std::size_t kListedQuotations = 200;
constexpr int kLoadRuns = 7;
constexpr int kProcessRuns = 21;
constexpr double kMostLoadMs = 100;
constexpr double kMostMedianCheckMs = 10;
constexpr double kMostSlowestCheckMs = 1000;
constexpr double kMostOneBoardToGrep = 3;
constexpr double kMostListToTenWords = 2;
constexpr double kMostListedQuotationsMs = 100;
constexpr double kMostSlowestBoardMs = 100;
constexpr double kMostBuildToCopy = 1.5;
constexpr int kBuildRuns = 11;

constexpr char kTenWords[] = "a\ni\nthe\nof\nand\nto\nin\nis\nit\nthat\n";
constexpr char kOneBoard[] =
    "TIME IS WHAT WE WANT MOST BUT WHAT WE USE WORST AND THE DAYS ARE LONG";
// The board that took the search longest of those tried: four rows of 25 columns whose common
// words fit many ways, and whose search runs out of its budget.
constexpr char kSlowestBoard[] =
    "TIME SYSTEM WOULD REALLY THEIR WORLD PERSON FRIEND ANSWER BRAIN REALLY THINGS CANNOT MATTER";
constexpr char kSlowestBoardPhrase[] = "WEDEGANSSLOEITSEIDHRPN";

double ms_since(Micros start) { return static_cast<double>(now_micros() - start) / 1000.0; }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// One fortune as one line: its words, without the attribution after " -- ".
std::string flattened(const std::string& fortune) {
  std::istringstream in(fortune);
  std::string text;
  for (std::string word; in >> word;) {
    if (word == "--") break;
    text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

// The quotation as a listed puzzle when a list can hold it and it fits, with a phrase of as many
// letters as its layout's gaps (letters of the quotation itself, or the phrase given).
std::optional<formats::ListedPuzzle> listed_puzzle(const std::string& quotation,
                                                   const std::string& phrase = "") {
  const std::string list = "quotation: " + quotation + "\n";
  formats::ListReading reading = formats::read_quotation_list(list);
  if (!reading.errors.empty() || reading.list.puzzles.size() != 1) return std::nullopt;
  formats::ListedPuzzle puzzle = reading.list.puzzles.front();
  cli::PuzzleToCheck fitted = cli::puzzle_from_list(puzzle, 1);
  if (fitted.fit.failed) return std::nullopt;
  if (!phrase.empty()) {
    puzzle.texts.phrase = phrase;
    return puzzle;
  }
  std::string letters;
  for (char c : puzzle.quotation) {
    if (c >= 'A' && c <= 'Z') letters += c;
  }
  for (int i = 0; i < fitted.space_cells; ++i) {
    puzzle.texts.phrase += letters[(static_cast<std::size_t>(i) * 7) % letters.size()];
  }
  return puzzle;
}

// The fortunes that a quotation list can hold and that fit, in the order of their files.
std::vector<formats::ListedPuzzle> real_quotations() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kFortunes)) {
    if (entry.is_regular_file() && !entry.path().has_extension()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<formats::ListedPuzzle> puzzles;
  for (const auto& file : files) {
    std::string text = read_file(file.string());
    for (std::size_t start = 0; start < text.size() && puzzles.size() < kQuotations;) {
      std::size_t end = text.find("\n%\n", start);
      if (end == std::string::npos) end = text.size();
      std::optional<formats::ListedPuzzle> puzzle =
          listed_puzzle(flattened(text.substr(start, end - start)));
      start = end + 3;
      if (puzzle) puzzles.push_back(*puzzle);
    }
  }
  return puzzles;
}

// The puzzles as a quotation list.
std::string quotation_list(const std::vector<formats::ListedPuzzle>& puzzles, std::size_t most) {
  std::string text = std::string("author: ") + kAuthor + "\n";
  for (std::size_t i = 0; i < puzzles.size() && i < most; ++i) {
    text += "\nquotation: " + puzzles[i].quotation + "\nphrase: " + puzzles[i].texts.phrase + "\n";
  }
  return text;
}

// The same as a list that --build takes: each puzzle with a description and a completion line.
std::string buildable_list(const std::vector<formats::ListedPuzzle>& puzzles, std::size_t most) {
  std::string text = std::string("author: ") + kAuthor + "\n";
  for (std::size_t i = 0; i < puzzles.size() && i < most; ++i) {
    text += "\nquotation: " + puzzles[i].quotation +
            "\ndescription: A fortune\nphrase: " + puzzles[i].texts.phrase +
            "\ncompletion: name the fortune.\n";
  }
  return text;
}

// The yardstick of a search: one look at every word of the list.
std::size_t one_pass(const readings::WordList& words) {
  std::size_t with_e = 0;
  for (std::size_t n = 1; n <= 30; ++n) {
    for (char first : std::string_view("'ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
      for (std::string_view word : words.words_beginning_with(n, std::string(1, first))) {
        if (word.find('E') != std::string_view::npos) ++with_e;
      }
    }
  }
  return with_e;
}

void print_ms_row(const std::string& figure, double ours, double yardstick, double most_ms) {
  char measured[64], base[64], ratio[64], goal[64];
  std::snprintf(measured, sizeof measured, "%.2f ms", ours);
  std::snprintf(base, sizeof base, "%.2f ms", yardstick);
  std::snprintf(ratio, sizeof ratio, "%.2fx", ours / yardstick);
  std::snprintf(goal, sizeof goal, "at most %.0f ms", most_ms);
  print_row(figure, measured, base, ratio, goal, ours <= most_ms);
}

// Loading the list and checking each quotation, in this process.
void measure_in_process(const std::vector<formats::ListedPuzzle>& puzzles) {
  PairedFigures load;
  std::string error;
  std::optional<readings::WordList> words;
  for (int run = 0; run < kLoadRuns; ++run) {
    Micros start = now_micros();
    std::string text = read_file(readings::kDefaultWordList);
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    double yardstick = ms_since(start) + (lines == 0 ? 1e-9 : 0);
    start = now_micros();
    words = readings::WordList::load(readings::kDefaultWordList, error);
    load.add(ms_since(start), yardstick);
  }
  print_ms_row("word list load in process (" + std::to_string(words->size()) + " words)",
               median(load.ours), median(load.baseline), kMostLoadMs);
  if (puzzles.empty()) return;
  PairedFigures check;
  std::size_t looked_at = 0;
  for (const formats::ListedPuzzle& puzzle : puzzles) {
    Micros start = now_micros();
    looked_at += one_pass(*words);
    double yardstick = ms_since(start);
    start = now_micros();
    cli::PuzzleToCheck fitted = cli::puzzle_from_list(puzzle, 1);
    readings::Readings readings = readings::find_readings(fitted.board, *words);
    check.add(ms_since(start), yardstick);
    looked_at += static_cast<std::size_t>(readings.readings);
  }
  std::string over = " (" + std::to_string(puzzles.size()) + " fortunes)";
  print_ms_row("check one puzzle in process, median" + over, median(check.ours),
               median(check.baseline), kMostMedianCheckMs);
  std::size_t slowest = static_cast<std::size_t>(
      std::max_element(check.ours.begin(), check.ours.end()) - check.ours.begin());
  print_ms_row("check one puzzle in process, slowest" + over, check.ours[slowest],
               check.baseline[slowest], kMostSlowestCheckMs);
  if (looked_at == 0) std::exit(1);
}

// --check as a whole process, on lists written into `folder`.
void measure_processes(const std::string& program, const std::string& folder,
                       const std::vector<formats::ListedPuzzle>& puzzles) {
  const std::string ten_words = folder + "/ten-words";
  write_file(ten_words, kTenWords);
  auto check = [&](const std::string& list) {
    return std::vector<std::string>{program, "--check", list};
  };
  auto check_with_ten_words = [&](const std::string& list) {
    return std::vector<std::string>{program, "--check", list, "--words", ten_words};
  };
  const std::string one_board = folder + "/one-board.txt";
  write_file(one_board, quotation_list({*listed_puzzle(kOneBoard)}, 1));
  // --check exits 1 for a puzzle with another reading, as these have.
  print_ratio_row("--check of one board, start to exit, against grep -c . of the word list",
                  run_in_turn(check(one_board), {"grep", "-c", ".", readings::kDefaultWordList},
                              kProcessRuns, 1),
                  "%.2f ms", kMostOneBoardToGrep);
  print_ratio_row("--check of one board, against the same with a list of ten words",
                  run_in_turn(check(one_board), check_with_ten_words(one_board), kProcessRuns, 1),
                  "%.2f ms", kMostListToTenWords);
  if (puzzles.size() >= kListedQuotations) {
    const std::string fortunes = folder + "/fortunes.txt";
    write_file(fortunes, quotation_list(puzzles, kListedQuotations));
    print_time_row("--check of " + std::to_string(kListedQuotations) +
                       " fortunes, start to exit, against the same with ten words",
                   run_in_turn(check(fortunes), check_with_ten_words(fortunes), kProcessRuns, 1),
                   kMostListedQuotationsMs);
  }
  const std::string slowest = folder + "/slowest-board.txt";
  write_file(slowest, quotation_list({*listed_puzzle(kSlowestBoard, kSlowestBoardPhrase)}, 1));
  print_time_row("--check of the slowest board known, against the same with ten words",
                 run_in_turn(check(slowest), check_with_ten_words(slowest), kProcessRuns, 1),
                 kMostSlowestBoardMs);
}

// --build of the 200 fortunes from start to exit, against cp of the two files it wrote and sync,
// in turn: what reading the list, checking its readings, making the puzzles and writing the files
// add to writing their bytes. Each run writes new files: the last run's are removed, untimed.
void measure_build(const std::string& program, const std::string& folder,
                   const std::vector<formats::ListedPuzzle>& puzzles) {
  const std::string list = folder + "/build-list.txt";
  write_file(list, buildable_list(puzzles, kListedQuotations));
  const std::string name = folder + "/built";
  const std::vector<std::string> made = {name + ".ols", name + ".OLP"};
  const std::vector<std::string> copies = {folder + "/copy.ols", folder + "/copy.OLP"};
  const auto remove_all = [](const std::vector<std::string>& files) {
    for (const std::string& file : files) std::filesystem::remove(file);
  };
  PairedFigures figures;
  constexpr int kWarmUps = 2;
  for (int run = 0; run < kWarmUps + kBuildRuns; ++run) {
    remove_all(made);
    // Its warnings of other readings are thrown away as its output is.
    const double build =
        run_to_exit_ms({program, "--build", list, name}, 0, "/dev/null", "/dev/null");
    remove_all(copies);
    const double copy = run_to_exit_ms({"cp", made[0], copies[0]}) +
                        run_to_exit_ms({"cp", made[1], copies[1]}) + run_to_exit_ms({"sync"});
    if (run >= kWarmUps) figures.add(build, copy);
  }
  remove_all(made);
  remove_all(copies);
  print_ratio_row("--build of " + std::to_string(kListedQuotations) +
                      " fortunes, start to exit, against cp of its two files and sync",
                  figures, "%.2f ms", kMostBuildToCopy);
}

}  // namespace
}  // namespace olvarine::bench

// Usage: olvarine_check_bench PROGRAM WORK-FOLDER, or olvarine_check_bench --list to print the
// first 200 of the fortunes it checks as a quotation list.
int main(int argc, char** argv) {
  using namespace olvarine;
  using namespace olvarine::bench;
  const bool list_only = argc == 2 && std::strcmp(argv[1], "--list") == 0;
  if (argc != 3 && !list_only) {
    std::fputs("usage: olvarine_check_bench PROGRAM WORK-FOLDER | --list\n", stderr);
    return 2;
  }
  const bool have_fortunes = std::filesystem::exists(kFortunes);
  std::vector<formats::ListedPuzzle> puzzles;
  if (have_fortunes) puzzles = real_quotations();
  if (list_only) {
    if (!have_fortunes) std::fprintf(stderr, "check bench: no fortunes in %s\n", kFortunes);
    std::fputs(quotation_list(puzzles, kListedQuotations).c_str(), stdout);
    return have_fortunes ? 0 : 1;
  }
  if (!std::filesystem::exists(readings::kDefaultWordList)) {
    std::fprintf(stderr, "check bench: no %s (Debian's wamerican installs it)\n",
                 readings::kDefaultWordList);
    return 0;
  }
  if (!have_fortunes) {
    std::fprintf(stderr, "check bench: no fortunes in %s (fortunes-min installs some)\n",
                 kFortunes);
  }
  measure_in_process(puzzles);
  ScratchFolder folder(argv[2]);
  measure_processes(argv[1], folder.path(), puzzles);
  if (puzzles.size() >= kListedQuotations) measure_build(argv[1], folder.path(), puzzles);
  return 0;
}
