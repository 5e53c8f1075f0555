/*
 * Passes take_reader_switch a table of parameter lists and variable values, and checks whether the
 * mode is on and which parameters are left, in their order.
 */
#include "cli/reader_switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace olvarine::cli {
namespace {

TEST(ReaderSwitch, TheSwitchAnywhereOrTheVariableSetToOneTurnsTheModeOnAndTheRestStays) {
  struct Case {
    std::vector<std::string> parameters;
    const char* variable;
    bool on;
    std::vector<std::string> rest;
  };
  // A null variable is one that is not set. The switch outweighs the variable: with --reader and
  // "0" the mode is on, while /nl with "0" leaves it off.
  const Case cases[] = {
      {{}, nullptr, false, {}},
      {{"--reader"}, nullptr, true, {}},
      {{"/nl", "--reader", "Q.OLP"}, nullptr, true, {"/nl", "Q.OLP"}},
      {{"--reader", "/nl"}, "0", true, {"/nl"}},
      {{"/nl"}, "1", true, {"/nl"}},
      {{"/nl"}, "0", false, {"/nl"}},
      {{"/nl"}, "", false, {"/nl"}},
      {{"--READER"}, nullptr, false, {"--READER"}},  // a switch is spelt exactly
  };
  for (const Case& c : cases) {
    ReaderChoice choice = take_reader_switch(c.parameters, c.variable);
    EXPECT_EQ(choice.on, c.on) << ::testing::PrintToString(c.parameters);
    EXPECT_EQ(choice.parameters, c.rest) << ::testing::PrintToString(c.parameters);
  }
}

}  // namespace
}  // namespace olvarine::cli
