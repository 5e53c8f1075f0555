// olvarine --check's work on real quotations: loading the word list, and checking one puzzle
// (fitting, the board, and the search for other readings) over up to 500 quotations of Debian's
// fortunes, each given a phrase of the right length. Each figure stands beside a yardstick
// measured in the same run: reading the word list's file into memory, and one pass over every
// word of the list.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench_terminal.h"
#include "cli/puzzle_reading.h"
#include "cli/quotation_list.h"
#include "cli/readings.h"
#include "cli/word_list.h"

namespace olvarine::bench {
namespace {

constexpr char kFortunes[] = "/usr/share/games/fortunes";
constexpr std::size_t kQuotations = 500;
constexpr int kLoadRuns = 7;
constexpr double kMostLoadMs = 100;
constexpr double kMostMedianCheckMs = 10;
constexpr double kMostSlowestCheckMs = 1000;

double ms_since(Micros start) { return static_cast<double>(now_micros() - start) / 1000.0; }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

// The fortunes that a quotation list can hold and that fit, in the order of their files, each
// with a phrase of as many letters as its layout's gaps (letters of the quotation itself).
std::vector<cli::ListedPuzzle> real_quotations() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kFortunes)) {
    if (entry.is_regular_file() && !entry.path().has_extension()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<cli::ListedPuzzle> puzzles;
  files::SourceRecord record;
  for (const auto& file : files) {
    std::string text = read_file(file.string());
    for (std::size_t start = 0; start < text.size() && puzzles.size() < kQuotations;) {
      std::size_t end = text.find("\n%\n", start);
      if (end == std::string::npos) end = text.size();
      std::string list = "quotation: " + flattened(text.substr(start, end - start)) + "\n";
      start = end + 3;
      cli::ListReading reading = cli::read_quotation_list(list);
      if (!reading.errors.empty() || reading.list.puzzles.size() != 1) continue;
      cli::ListedPuzzle puzzle = reading.list.puzzles.front();
      cli::PuzzleToCheck fitted = cli::puzzle_from_list(puzzle, 1, record);
      if (fitted.fit.failed) continue;
      std::string letters;
      for (char c : puzzle.quotation) {
        if (c >= 'A' && c <= 'Z') letters += c;
      }
      for (int i = 0; i < fitted.space_cells; ++i) {
        puzzle.texts.phrase += letters[(static_cast<std::size_t>(i) * 7) % letters.size()];
      }
      puzzles.push_back(puzzle);
    }
  }
  return puzzles;
}

// The yardstick of a search: one look at every word of the list.
std::size_t one_pass(const cli::WordList& words) {
  std::size_t with_e = 0;
  for (std::size_t n = 1; n <= 30; ++n) {
    std::string_view all = words.words_of_length(n);
    for (std::size_t at = 0; at + n <= all.size(); at += n) {
      if (all.substr(at, n).find('E') != std::string_view::npos) ++with_e;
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

}  // namespace
}  // namespace olvarine::bench

int main() {
  using namespace olvarine;
  using namespace olvarine::bench;
  if (!std::filesystem::exists(cli::kDefaultWordList)) {
    std::fprintf(stderr, "check bench: no %s (Debian's wamerican installs it)\n",
                 cli::kDefaultWordList);
    return 0;
  }
  PairedFigures load;
  std::string error;
  std::optional<cli::WordList> words;
  for (int run = 0; run < kLoadRuns; ++run) {
    Micros start = now_micros();
    std::string text = read_file(cli::kDefaultWordList);
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    double yardstick = ms_since(start) + (lines == 0 ? 1e-9 : 0);
    start = now_micros();
    words = cli::WordList::load(cli::kDefaultWordList, error);
    load.add(ms_since(start), yardstick);
  }
  print_ms_row("word list load (" + std::to_string(words->size()) + " words)", median(load.ours),
               median(load.baseline), kMostLoadMs);

  if (!std::filesystem::exists(kFortunes)) {
    std::fprintf(stderr, "check bench: no fortunes in %s (fortunes-min installs some)\n",
                 kFortunes);
    return 0;
  }
  std::vector<cli::ListedPuzzle> puzzles = real_quotations();
  PairedFigures check;
  files::SourceRecord record;
  std::size_t looked_at = 0;
  for (const cli::ListedPuzzle& puzzle : puzzles) {
    Micros start = now_micros();
    looked_at += one_pass(*words);
    double yardstick = ms_since(start);
    start = now_micros();
    cli::PuzzleToCheck fitted = cli::puzzle_from_list(puzzle, 1, record);
    cli::Readings readings = cli::find_readings(fitted.board, *words);
    check.add(ms_since(start), yardstick);
    looked_at += static_cast<std::size_t>(readings.readings);
  }
  std::string over = " (" + std::to_string(puzzles.size()) + " fortunes)";
  print_ms_row("check one puzzle, median" + over, median(check.ours), median(check.baseline),
               kMostMedianCheckMs);
  std::size_t slowest = static_cast<std::size_t>(
      std::max_element(check.ours.begin(), check.ours.end()) - check.ours.begin());
  print_ms_row("check one puzzle, slowest" + over, check.ours[slowest], check.baseline[slowest],
               kMostSlowestCheckMs);
  return looked_at == 0 ? 1 : 0;
}
