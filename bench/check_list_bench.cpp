// olvarine --check of a long quotation list, as a whole process: 10,000 quotations made from the
// program's own data/classics.txt (halves of two quotations joined, their words turned round,
// kept where they fit, each with a phrase of the right length), and the first 1,000 of them. The
// yardstick is reading the same file (cat to /dev/null), timed in turn. The figures: the cost per
// quotation at 1,000 and at 10,000 (their ratio tells whether the cost of a quotation stays the
// same however long the list) and the peak memory (wait4's ru_maxrss) against 50 MB; with a small
// word list, so that they are about reading and checking, and again with the default word list
// where it is installed.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench_puzzles.h"
#include "bench_terminal.h"
#include "cli/puzzle_reading.h"
#include "formats/quotation_list.h"
#include "readings/word_list.h"

extern char** environ;

namespace olvarine::bench {
namespace {

constexpr std::size_t kMostQuotations = 10'000;
constexpr std::size_t kFewerQuotations = 1'000;
constexpr int kRuns = 7;
constexpr int kRunsWithDefaultWords = 3;
constexpr double kMostPeakMb = 50;
// The cost of a quotation in the long list against the short one's: as good as constant.
constexpr double kMostGrowth = 1.25;
constexpr char kSmallWordList[] =
    "a\ni\nis\nit\nthe\nand\nof\nto\nin\nwe\nare\nwhat\nthat\nwas\nbest\nworst\ntime\ntimes\n"
    "done\nwell\nsaid\nlost\nnever\nfound\nagain\nhope\nsoul\nlife\nlove\nday\n";

struct ProcessRun {
  double ms = 0;
  double peak_kib = 0;
};

// The program that runs each command and reports its time and peak memory (measured_run.c).
std::string measured_run;

// Runs the command through measured_run, its standard output thrown away: the time from its start
// to its exit and its peak resident memory. An exit code above `most_exit_code` ends the
// benchmark.
ProcessRun run_process(const std::vector<std::string>& command, int most_exit_code) {
  std::vector<char*> argv = {measured_run.data()};
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe(report) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, report[1], 1);
  posix_spawn_file_actions_addclose(&actions, report[0]);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(report[1]);
  std::string line;
  char buffer[256];
  for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, got);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  long long micros = 0;
  long peak_kib = 0;
  int exit_code = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(line.c_str(), "%lld %ld %d", &micros, &peak_kib, &exit_code) != 3 ||
      exit_code < 0 || exit_code > most_exit_code) {
    std::fprintf(stderr, "%s %s failed (%s)\n", command[0].c_str(), command[1].c_str(),
                 line.c_str());
    std::exit(1);
  }
  return {static_cast<double>(micros) / 1000.0, static_cast<double>(peak_kib)};
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The quotation as a listed puzzle with a phrase of as many letters as its layout has gaps, or
// nothing when it does not fit.
std::optional<formats::ListedPuzzle> fitting_puzzle(const std::string& quotation) {
  formats::ListedPuzzle puzzle;
  puzzle.quotation = quotation;
  if (!formats::split_quotation(quotation, puzzle.texts.quotation_line_1,
                                puzzle.texts.quotation_line_2)) {
    return std::nullopt;
  }
  cli::PuzzleToCheck fitted = cli::puzzle_from_list(puzzle, 1);
  if (fitted.fit.failed) return std::nullopt;
  std::string letters;
  for (char c : quotation) {
    if (c >= 'A' && c <= 'Z') letters += c;
  }
  for (int i = 0; i < fitted.space_cells; ++i) {
    puzzle.texts.phrase += letters[(static_cast<std::size_t>(i) * 7) % letters.size()];
  }
  return puzzle;
}

// Quotations made from the list's: the first half of one joined to the second half of another,
// the words turned round by a step, each kept once and only where it fits.
std::vector<formats::ListedPuzzle> varied_quotations(const std::string& classics) {
  std::ifstream in(classics);
  std::stringstream text;
  text << in.rdbuf();
  formats::ListReading reading = formats::read_quotation_list(text.str());
  std::vector<std::vector<std::string>> words;
  for (const formats::ListedPuzzle& puzzle : reading.list.puzzles) {
    words.push_back(words_of(puzzle.quotation));
  }
  std::vector<formats::ListedPuzzle> puzzles;
  std::set<std::string> seen;
  for (std::size_t turn = 0; turn < 16 && puzzles.size() < kMostQuotations; ++turn) {
    for (std::size_t i = 0; i < words.size() && puzzles.size() < kMostQuotations; ++i) {
      for (std::size_t j = 0; j < words.size() && puzzles.size() < kMostQuotations; ++j) {
        std::vector<std::string> mixed(words[i].begin(),
                                       words[i].begin() + (words[i].size() + 1) / 2);
        mixed.insert(mixed.end(), words[j].begin() + words[j].size() / 2, words[j].end());
        std::rotate(mixed.begin(), mixed.begin() + turn % mixed.size(), mixed.end());
        std::string quotation = joined(mixed);
        if (!seen.insert(quotation).second) continue;
        if (std::optional<formats::ListedPuzzle> puzzle = fitting_puzzle(quotation)) {
          puzzles.push_back(*puzzle);
        }
      }
    }
  }
  return puzzles;
}

void write_list(const std::string& path, const std::vector<formats::ListedPuzzle>& puzzles,
                std::size_t count) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "author: " << kAuthor << "\n";
  for (std::size_t n = 0; n < count; ++n) {
    out << "\nquotation: " << puzzles[n].quotation
        << "\ndescription: A varied quotation\nphrase: " << puzzles[n].texts.phrase
        << "\ncompletion: say who said it.\n";
  }
}

// The time and the peak memory of the check and of its yardstick, run after run.
struct ListFigures {
  PairedFigures ms;
  PairedFigures peak_kib;
};

ListFigures measure(const std::vector<std::string>& check, const std::string& list, int runs) {
  ListFigures figures;
  for (int i = 0; i < runs; ++i) {
    ProcessRun ours = run_process(check, 1);
    ProcessRun yardstick = run_process({"cat", list}, 0);
    figures.ms.add(ours.ms, yardstick.ms);
    figures.peak_kib.add(ours.peak_kib, yardstick.peak_kib);
  }
  return figures;
}

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// 10000 as "10,000".
std::string counted(std::size_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

double megabytes(double kib) { return kib * 1024 / 1e6; }

// The rows of one word list: the cost per quotation at both lengths, its growth, and the peak
// memory of the long list's check.
void report(const std::string& program, const std::string& words, const std::string& about,
            const std::string& short_list, const std::string& long_list, std::size_t quotations,
            int runs) {
  const std::size_t counts[] = {kFewerQuotations, quotations};
  ListFigures figures[2];
  double per_quotation_us[2];
  for (int k = 0; k < 2; ++k) {
    const std::string& list = k == 0 ? short_list : long_list;
    figures[k] = measure({program, "--check", list, "--words", words}, list, runs);
    const double count = static_cast<double>(counts[k]);
    per_quotation_us[k] = median(figures[k].ms.ours) * 1000 / count;
    print_figure_row("--check of " + counted(counts[k]) + " quotations, " + about +
                         ", per quotation, against cat of the list",
                     formatted("%.2f us", per_quotation_us[k]),
                     formatted("%.3f us", median(figures[k].ms.baseline) * 1000 / count),
                     formatted("%.0fx", median(figures[k].ms.ratios)));
  }
  const double growth = per_quotation_us[1] / per_quotation_us[0];
  print_row("--check, " + about + ": cost per quotation at " + counted(quotations) +
                " against at " + counted(kFewerQuotations),
            formatted("%.2f us", per_quotation_us[1]), formatted("%.2f us", per_quotation_us[0]),
            formatted("%.2fx", growth), formatted("at most %.2fx", kMostGrowth),
            growth <= kMostGrowth);
  const PairedFigures& peak = figures[1].peak_kib;
  const double peak_mb = megabytes(median(peak.ours));
  print_row("peak memory of --check of " + counted(quotations) + " quotations, " + about +
                ", against cat of the list",
            formatted("%.1f MB", peak_mb), formatted("%.1f MB", megabytes(median(peak.baseline))),
            formatted("%.1fx", median(peak.ratios)), formatted("at most %.0f MB", kMostPeakMb),
            peak_mb <= kMostPeakMb);
}

int run(const Paths& paths, const std::string& classics) {
  ScratchFolder folder(paths.work);
  std::vector<formats::ListedPuzzle> puzzles = varied_quotations(classics);
  if (puzzles.size() < kFewerQuotations) {
    std::fprintf(stderr, "only %zu quotations could be made from %s\n", puzzles.size(),
                 classics.c_str());
    return 1;
  }
  const std::string short_list = folder.path() + "/short.txt";
  const std::string long_list = folder.path() + "/long.txt";
  const std::string words = folder.path() + "/words";
  write_list(short_list, puzzles, kFewerQuotations);
  write_list(long_list, puzzles, puzzles.size());
  std::ofstream(words) << kSmallWordList;
  // Once, so that the program and the lists are read from memory in every run that counts.
  run_process({paths.program, "--check", long_list, "--words", words}, 1);
  report(paths.program, words, "30-word list", short_list, long_list, puzzles.size(), kRuns);
  if (std::ifstream(readings::kDefaultWordList)) {
    // Each run of the long list takes seconds here.
    report(paths.program, readings::kDefaultWordList, "the default word list", short_list,
           long_list, puzzles.size(), kRunsWithDefaultWords);
  } else {
    std::fprintf(stderr, "check list bench: no %s (Debian's wamerican installs it)\n",
                 readings::kDefaultWordList);
  }
  return 0;
}

}  // namespace
}  // namespace olvarine::bench

// Usage: olvarine_check_list_bench PROGRAM BASELINE WORK-FOLDER MEASURED-RUN QUOTATION-LIST
int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs(
        "usage: olvarine_check_list_bench PROGRAM BASELINE WORK-FOLDER MEASURED-RUN "
        "QUOTATION-LIST\n",
        stderr);
    return 2;
  }
  olvarine::bench::measured_run = argv[4];
  return olvarine::bench::run(olvarine::bench::paths_from_arguments(argc, argv), argv[5]);
}
