// A failure of file or printer output. It ends the program: main() restores the terminal and prints
// one line naming the error, its number and the file.
#pragma once

#include <stdexcept>
#include <string>

namespace olvarine::platform {

class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int error_number, std::string what_failed, std::string file_name)
      : std::runtime_error(what_failed + " (error " + std::to_string(error_number) + ") on " +
                           file_name),
        error_number_(error_number),
        what_failed_(std::move(what_failed)),
        file_name_(std::move(file_name)) {}
  int error_number() const { return error_number_; }
  const std::string& what_failed() const { return what_failed_; }
  const std::string& file_name() const { return file_name_; }

 private:
  int error_number_;
  std::string what_failed_;
  std::string file_name_;
};

// The one line that the report prints, e.g. "Runtime error 2 (No such file or directory): read of
// QUOTES.OLP".
std::string run_time_error_report(const RunTimeError& error);

}  // namespace olvarine::platform
