// Helpers for tests that look at the screen: screens as text, golden screens, cell attributes.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/scripted_console.h"
#include "screen/drawing.h"
#include "screen/screen.h"

namespace olvarine::testing {

// The 25 lines of a screen as UTF-8 text.
std::vector<std::string> screen_lines(const platform::ScreenCells& cells);
std::vector<std::string> screen_lines(const screen::Screen& screen);

// Cell (x, y) of a screen of cells, both counted from 1.
inline const platform::Cell& cell_of(const platform::ScreenCells& cells, int x, int y) {
  return cells[static_cast<std::size_t>((y - 1) * platform::kScreenColumns + (x - 1))];
}

// The text of a rectangle of the screen as UTF-8, its rows joined by line feeds.
std::string region_text(const platform::ScreenCells& cells, screen::Rect region);
std::string region_text(const screen::Screen& screen, screen::Rect region);
// The UTF-8 text of `length` cells of one row from `at` on.
std::string text_at(const screen::Screen& screen, screen::Point at, int length);

// A golden screen from tests/golden/<name>: 25 lines of 80 characters of text (UTF-8), and, where
// the colours matter, after them a line "colours:", legend lines that name each pair of colours by
// one character as the code names them ("C = black on cyan", "X = white on red blinking"), and 25
// lines of 80 legend characters, one a cell. A "." in the colour grid leaves that cell's colours
// unchecked. In the text, "{v}" stands for the program's version (whose three characters keep its
// lines 80 wide).
struct GoldenScreen {
  std::vector<std::string> lines;
  bool has_colours = false;
  std::vector<std::string> colour_rows;
  std::map<char, std::uint8_t> legend;  // legend character -> attribute byte
  std::string unreadable_legend;        // a legend line that names no colours, if any
};
GoldenScreen read_golden(const std::string& name);
// The text lines of tests/golden/<name>.
std::vector<std::string> golden_lines(const std::string& name);

// Compares every line of the screen with the golden file, naming each line that differs, and,
// when the golden file holds colours, every cell's colours, naming the cells that differ.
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

// Sets an environment variable (or, given no value, unsets it) for the object's lifetime.
class EnvironmentSetting {
 public:
  EnvironmentSetting(const char* name, const std::optional<std::string>& value);
  ~EnvironmentSetting();
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace olvarine::testing
