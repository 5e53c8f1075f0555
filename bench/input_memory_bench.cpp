// The command-line modes' peak memory on large inputs, against the same mode on a list of one
// puzzle: --check of a list of many puzzles (checked as they are read), of a list of many error
// lines and one very long line, and --build of the list of many puzzles (which keeps no more than
// a file holds). Each ratio should stay near 1: nothing the modes keep grows with the file.
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_puzzles.h"
#include "bench_terminal.h"

namespace olvarine::bench {
namespace {

constexpr int kRuns = 3;
constexpr int kManyPuzzles = 20000;
constexpr int kErrorLines = 2'000'000;
constexpr std::size_t kLongLine = 32 * 1024 * 1024;
constexpr double kMostRatio = 1.5;
constexpr int kNotTraced = 125;

constexpr char kPuzzle[] =
    "quotation: To be or not to be that is the question\n"
    "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n\n";

void write_list(const std::string& path, int puzzles) {
  std::ofstream out(path, std::ios::binary);
  out << "author: Bench Author\n\n";
  for (int n = 0; n < puzzles; ++n) out << kPuzzle;
}

void write_noisy_list(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "author: Bench Author\n\n" << kPuzzle;
  for (int n = 0; n < kErrorLines; ++n) out << "clue: " << n << "\n";
  // Written in pieces, without holding the line.
  const std::string piece(1024 * 1024, 'x');
  out << "quotation: ";
  for (std::size_t written = 0; written < kLongLine; written += piece.size()) out << piece;
  out << "\n";
}

// The peak resident memory of the command, in KiB (VmHWM, read as it exits: the kernel's
// ru_maxrss of a child would start from what this process held when it forked), its output and
// errors thrown away; -1 where it cannot be traced.
double peak_kib(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    int null_device = open("/dev/null", O_WRONLY);
    dup2(null_device, 1);
    dup2(null_device, 2);
    // Where tracing is not allowed (a container's policy), the child ends before it stops.
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kNotTraced);
    raise(SIGSTOP);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);  // stopped before its exec
  if (WIFEXITED(status)) return -1;
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC);
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  double peak = -1;
  while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
    int signal_number = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = static_cast<double>(process_figures(child).peak_resident_kib);
    } else if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
      signal_number = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal_number)));
  }
  if (peak < 0) {
    std::fprintf(stderr, "no peak memory of %s\n", argv[0]);
    std::exit(1);
  }
  return peak;
}

// One row; false, with the reason on the error output and no row, where processes cannot be
// traced here.
bool measure(const std::string& figure, const std::vector<std::string>& large,
             const std::vector<std::string>& small) {
  PairedFigures figures;
  for (int i = 0; i < kRuns; ++i) {
    double ours = peak_kib(large);
    double base = peak_kib(small);
    if (ours < 0 || base < 0) {
      std::fputs("input memory: processes cannot be traced here (ptrace), so no row\n", stderr);
      return false;
    }
    figures.add(ours, base);
  }
  print_ratio_row(figure, figures, "%.0f KiB", kMostRatio);
  return true;
}

int run(const Paths& paths) {
  ScratchFolder folder(paths.work);
  const std::string one = folder.path() + "/one.txt";
  const std::string many = folder.path() + "/many.txt";
  const std::string noisy = folder.path() + "/noisy.txt";
  const std::string words = folder.path() + "/words";
  write_list(one, 1);
  write_list(many, kManyPuzzles);
  write_noisy_list(noisy);
  std::ofstream(words) << "to\nbe\nor\nnot\nthat\nis\nthe\nquestion\n";
  const auto check = [&](const std::string& list) {
    return std::vector<std::string>{paths.program, "--check", list, "--words", words};
  };
  const auto build = [&](const std::string& list, const std::string& name) {
    return std::vector<std::string>{paths.program, "--build", list, folder.path() + "/" + name};
  };
  if (!measure("--check peak memory, 20000 puzzles against 1", check(many), check(one))) return 0;
  measure("--check peak memory, 2 M error lines and a 32 MiB line against 1 puzzle", check(noisy),
          check(one));
  measure("--build peak memory, 20000 puzzles (refused) against 1", build(many, "many"),
          build(one, "one"));
  return 0;
}

}  // namespace
}  // namespace olvarine::bench

// Usage: olvarine_input_memory_bench PROGRAM BASELINE WORK-FOLDER
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: olvarine_input_memory_bench PROGRAM BASELINE WORK-FOLDER\n", stderr);
    return 2;
  }
  return olvarine::bench::run(olvarine::bench::paths_from_arguments(argc, argv));
}
