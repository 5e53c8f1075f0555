/*
 * Filters the reader switch out of the parameters and merges its presence with the environment's
 * setting.
 */
#include "cli/reader_switch.h"

#include <algorithm>
#include <cstring>

namespace olvarine::cli {

ReaderChoice take_reader_switch(std::vector<std::string> parameters, const char* variable) {
  ReaderChoice choice;
  // The null test must come first, as strcmp needs a string; "10" or "true" leaves the mode off.
  choice.on = variable != nullptr && std::strcmp(variable, "1") == 0;
  // Every copy goes, so a repeated switch is not left among the parameters.
  const auto removed =
      std::erase_if(parameters, [](const std::string& word) { return word == kReaderSwitch; });
  choice.on = choice.on || removed > 0;
  choice.parameters = std::move(parameters);
  return choice;
}

}  // namespace olvarine::cli
