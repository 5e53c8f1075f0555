#include "support/screen_text.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace olvarine::testing {

std::vector<std::string> screen_lines(const platform::ScreenCells& cells) {
  return platform::screen_lines(cells);
}

std::vector<std::string> screen_lines(const screen::Screen& screen) {
  return platform::screen_lines(screen.cells());
}

std::vector<std::string> golden_lines(const std::string& name) {
  std::ifstream in(std::string(OLVARINE_GOLDEN_DIR) + "/" + name);
  std::vector<std::string> lines;
  if (!in) return lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

::testing::AssertionResult screen_matches_golden(const platform::ScreenCells& cells,
                                                 const std::string& golden_name) {
  std::vector<std::string> expected = golden_lines(golden_name);
  if (expected.empty()) return ::testing::AssertionFailure() << "no golden file " << golden_name;
  std::vector<std::string> actual = platform::screen_lines(cells);
  std::ostringstream differences;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    std::string want = i < expected.size() ? expected[i] : std::string("<missing>");
    if (actual[i] != want) {
      differences << "row " << (i + 1) << "\n  expected |" << want << "|\n  actual   |" << actual[i]
                  << "|\n";
    }
  }
  if (expected.size() > actual.size()) differences << "golden file has more than 25 lines\n";
  std::string text = differences.str();
  if (text.empty()) return ::testing::AssertionSuccess();
  std::ostringstream whole;
  for (const std::string& line : actual) whole << line << "\n";
  return ::testing::AssertionFailure() << golden_name << " differs:\n"
                                       << text << "whole screen:\n"
                                       << whole.str();
}

::testing::AssertionResult screen_matches_golden(const screen::Screen& screen,
                                                 const std::string& golden_name) {
  return screen_matches_golden(screen.cells(), golden_name);
}

std::uint8_t attribute_at(const screen::Screen& screen, int x, int y) {
  return screen.cell_at(x, y)->attribute;
}

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "olvarine-test-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  if (!path_.empty()) {
    // Read-only folders made by a test must not keep their contents.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
}

CurrentDirectory::CurrentDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace olvarine::testing
