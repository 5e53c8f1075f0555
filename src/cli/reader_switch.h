// The reader mode's switch: "--reader" anywhere on the command line, or OLVARINE_READER=1 in the
// environment, so that a desktop entry or a shell profile can set it once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olvarine::cli {

inline constexpr std::string_view kReaderSwitch = "--reader";
inline constexpr char kReaderVariable[] = "OLVARINE_READER";

struct ReaderChoice {
  bool on = false;
  std::vector<std::string> parameters;  // the command line without the switch
};

// Whether the reader mode is asked for, by the switch among the parameters or by the variable's
// value (nullptr when it is not set; only "1" turns the mode on), and the other parameters, which
// the program then takes as it would without the mode.
ReaderChoice take_reader_switch(std::vector<std::string> parameters, const char* variable);

}  // namespace olvarine::cli
