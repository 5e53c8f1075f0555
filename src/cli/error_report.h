// The error lines of the command-line modes: one line each on the standard error, after the
// program's name, with whatever came from a file or a name made visible; and no more of them than
// a person reads, however many a file holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olvarine::cli {

// Error lines printed for one file; past them, only counted.
inline constexpr std::int64_t kMostErrorLines = 1000;

// Writes "olvarine: LINE" to the standard error, its control characters shown as escapes.
void report_error(const std::string& line);

// The errors found in one file, printed up to kMostErrorLines and counted beyond.
class ErrorReport {
 public:
  void add(const std::string& line);
  // One line for the errors that were not printed, naming the file, when there were any.
  void finish(const std::string& file);
  std::int64_t count() const { return count_; }

 private:
  std::int64_t count_ = 0;
};

// Why a file could not be opened, in words: a folder ("a folder, not " and `what`, which names what
// the file should have been: "a puzzle file") and any other kind of file that is not a regular
// one said as such, any other error as the system says it.
std::string describe_open_failure(int error_number, std::string_view what);

}  // namespace olvarine::cli
