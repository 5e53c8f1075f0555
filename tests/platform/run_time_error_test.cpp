/*
 * Checks that the report made from an error is a single line holding its number, the action that
 * failed and the file's name.
 */
#include "platform/run_time_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace olvarine::platform {
namespace {

TEST(RunTimeError, ReportIsOneLineNamingTheErrorItsNumberAndTheFile) {
  RunTimeError error(ENOENT, "read of", "QUOTES.OLP");
  EXPECT_EQ(error.error_number(), ENOENT);
  EXPECT_EQ(run_time_error_report(error), "Runtime error " + std::to_string(ENOENT) + " (" +
                                              std::strerror(ENOENT) + "): read of QUOTES.OLP");
}

TEST(RunTimeError, ReportOfAPrinterFailure) {
  std::string report = run_time_error_report(RunTimeError(EIO, "write to", "/dev/lp0"));
  EXPECT_EQ(report.find('\n'), std::string::npos);
  // The space after the number keeps a longer one from matching: with EIO as 5, "Runtime error 55"
  // would not pass.
  EXPECT_NE(report.find("Runtime error " + std::to_string(EIO) + " "), std::string::npos);
  EXPECT_NE(report.find("write to /dev/lp0"), std::string::npos);
}

}  // namespace
}  // namespace olvarine::platform
