// How the command-line modes end and report what went wrong: their exit codes, and the error
// lines, one line each on the standard error, after the program's name, with whatever came from a
// file or a name made visible; and no more of them than a person reads, however many a file holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/regular_file.h"

namespace olvarine::cli {

// What a mode's exit code says: all went well (every puzzle checked passes, the files were
// written); some puzzle failed its check; a file or an argument could not be read or used.
inline constexpr int kExitAllPass = 0;
inline constexpr int kExitSomeFail = 1;
inline constexpr int kExitUnreadable = 2;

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

// Why a file could not be opened, in words (platform/regular_file.h).
using platform::describe_open_failure;

}  // namespace olvarine::cli
