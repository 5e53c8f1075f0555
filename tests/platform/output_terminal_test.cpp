/*
 * Checks the choice of output width: a positive reported width, else a text that is wholly a
 * positive number, else 80.
 */
#include "platform/output_terminal.h"

#include <gtest/gtest.h>

namespace olvarine::platform {
namespace {

TEST(OutputTerminalTest, TheTerminalsOwnWidthComesFirstThenColumnsThenEighty) {
  struct WidthCase {
    int reported;
    const char* columns;
    int width;
  };
  // Text is taken whole or not at all: 60x and a leading blank give 80, not 60.
  const WidthCase cases[] = {
      {100, "60", 100},       {0, "60", 60},     {0, nullptr, 80}, {0, "", 80},
      {0, "0", 80},           {0, "-40", 80},    {0, "60x", 80},   {0, " 60", 80},
      {0, "99999999999", 80}, {45, nullptr, 45},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.columns == nullptr ? "(unset)" : c.columns);
    EXPECT_EQ(terminal_width_of(c.reported, c.columns), c.width);
  }
}

}  // namespace
}  // namespace olvarine::platform
