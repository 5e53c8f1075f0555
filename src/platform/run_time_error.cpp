/*
 * Joins the error's number, the system's text for that number, the failed action and the file name
 * into one line.
 */
#include "platform/run_time_error.h"

#include <cstring>

namespace olvarine::platform {

std::string run_time_error_report(const RunTimeError& error) {
  std::string reason = std::strerror(error.error_number());
  return "Runtime error " + std::to_string(error.error_number()) + " (" + reason +
         "): " + error.what_failed() + " " + error.file_name();
}

}  // namespace olvarine::platform
