// Helpers for tests that look at the screen: screens as text, golden screens, cell attributes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/scripted_console.h"
#include "screen/screen.h"

namespace olvarine::testing {

// The 25 lines of a screen as UTF-8 text.
std::vector<std::string> screen_lines(const platform::ScreenCells& cells);
std::vector<std::string> screen_lines(const screen::Screen& screen);

// The lines of tests/golden/<name> (UTF-8, 25 lines of 80 characters each).
std::vector<std::string> golden_lines(const std::string& name);

// Compares every line of the screen with the golden file, naming each line that differs.
::testing::AssertionResult screen_matches_golden(const platform::ScreenCells& cells,
                                                 const std::string& golden_name);
::testing::AssertionResult screen_matches_golden(const screen::Screen& screen,
                                                 const std::string& golden_name);

// The attribute byte of cell (x, y).
std::uint8_t attribute_at(const screen::Screen& screen, int x, int y);

// A temporary directory, removed with everything in it when the object goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Makes the given directory the current one for the object's lifetime.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& path);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace olvarine::testing
