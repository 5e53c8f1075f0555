/*
 * Turns screens into text for the tests, and compares them with golden files. A golden file holds
 * the screen's rows as text and may go on, after a line "colours:", with a legend of one-character
 * keys and then rows of those keys, one key for each cell. read_golden takes such a file apart,
 * and screen_matches_golden gathers every difference in text and colours into one failure message.
 * The classes at the end change the process's surroundings for as long as they live: a temporary
 * folder, the current directory, a variable of the environment.
 */
#include "support/screen_text.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/code_page.h"

namespace olvarine::testing {

std::vector<std::string> screen_lines(const platform::ScreenCells& cells) {
  return platform::screen_lines(cells);
}

std::vector<std::string> screen_lines(const screen::Screen& screen) {
  return platform::screen_lines(screen.cells());
}

// Both corners of the region belong to it, and whatever lies off the screen is cut away. Rows are
// parted by a newline, with none after the last; a region wholly off the screen gives "".
std::string region_text(const platform::ScreenCells& cells, screen::Rect region) {
  std::string text;
  for (int y = std::max(1, region.y1); y <= std::min(screen::kRows, region.y2); ++y) {
    if (!text.empty()) text += '\n';
    std::string row;
    for (int x = std::max(1, region.x1); x <= std::min(screen::kColumns, region.x2); ++x) {
      row += static_cast<char>(cell_of(cells, x, y).character);
    }
    text += platform::cp437_to_utf8(row);
  }
  return text;
}

std::string region_text(const screen::Screen& screen, screen::Rect region) {
  return region_text(screen.cells(), region);
}

std::string text_at(const screen::Screen& screen, screen::Point at, int length) {
  // The right edge is inclusive, hence the - 1: 5 characters from column 10 are columns 10 to 14.
  return region_text(screen.cells(), {at.x, at.y, at.x + length - 1, at.y});
}

namespace {

// The colours by the names the code gives them: kLightGrey is "light grey".
constexpr const char* kColourNames[16] = {"black",     "blue",          "green",       "cyan",
                                          "red",       "magenta",       "brown",       "light grey",
                                          "dark grey", "light blue",    "light green", "light cyan",
                                          "light red", "light magenta", "yellow",      "white"};

std::optional<screen::Colour> colour_named(std::string_view name) {
  for (int colour = 0; colour < 16; ++colour) {
    if (name == kColourNames[colour]) return static_cast<screen::Colour>(colour);
  }
  return std::nullopt;
}

// "X = yellow on blue", or "X = white on red blinking".
bool read_legend_line(const std::string& line, GoldenScreen& golden) {
  constexpr std::string_view kBlinking = " blinking";
  std::string_view text = line;
  // The key is any single character, so the shortest line that can pass is the key and " = ", 4
  // characters in all.
  if (text.size() < 4 || text.substr(1, 3) != " = ") return false;
  const char key = text[0];
  text.remove_prefix(4);
  // The suffix has to go before the colours are looked up, or "blue blinking" would be taken for
  // the background's name.
  const bool blink = text.ends_with(kBlinking);
  if (blink) text.remove_suffix(kBlinking.size());
  const std::size_t on = text.find(" on ");
  if (on == std::string_view::npos) return false;
  std::optional<screen::Colour> foreground = colour_named(text.substr(0, on));
  std::optional<screen::Colour> background = colour_named(text.substr(on + 4));
  // A background has only three bits in the attribute, since the top bit means blinking, so the
  // eight brighter colours are refused here.
  if (!foreground || !background || *background > screen::kLightGrey) return false;
  screen::Colours colours = screen::on(*foreground, *background);
  if (blink) colours = screen::blinking(colours);
  golden.legend[key] = colours.attribute();
  return true;
}

// The low four bits are the foreground, the next three the background and the top one blinking:
// 0x9E gives "yellow on blue blinking".
std::string describe_attribute(std::uint8_t attribute) {
  return std::string(kColourNames[attribute & 0x0F]) + " on " +
         kColourNames[(attribute >> 4) & 0x07] + ((attribute & 0x80) ? " blinking" : "");
}

// Reports a line for each row that differs, so that one run shows all the rows at fault. A cell
// whose key is '.' may have any colours.
void compare_colours(const platform::ScreenCells& cells, const GoldenScreen& golden,
                     std::ostringstream& differences) {
  for (int y = 1; y <= screen::kRows; ++y) {
    const std::size_t row = static_cast<std::size_t>(y - 1);
    if (row >= golden.colour_rows.size()) {
      differences << "colour row " << y << " missing\n";
      continue;
    }
    const std::string& keys = golden.colour_rows[row];
    std::ostringstream cells_differing;
    int count = 0;
    for (int x = 1; x <= screen::kColumns; ++x) {
      // A row that is too short reads as '?' from its end on, which counts as a difference unless
      // the legend gives '?' a meaning that fits.
      char key = static_cast<std::size_t>(x - 1) < keys.size() ? keys[x - 1] : '?';
      if (key == '.') continue;
      auto wanted = golden.legend.find(key);
      std::uint8_t actual = cell_of(cells, x, y).attribute;
      if (wanted == golden.legend.end() || wanted->second != actual) {
        // All differing cells are counted, but only the first 8 of a row are described; " ..."
        // then stands for the rest.
        if (count++ < 8) {
          cells_differing << " (" << x << "," << y << ") expected "
                          << (wanted == golden.legend.end() ? std::string("'") + key + "' unknown"
                                                            : describe_attribute(wanted->second))
                          << ", actual " << describe_attribute(actual) << ";";
        }
      }
    }
    if (count > 0) {
      differences << "colours of row " << y << ": " << count
                  << " cell(s) differ:" << cells_differing.str() << (count > 8 ? " ..." : "")
                  << "\n";
    }
  }
}

// The program's version (the project's version in CMakeLists.txt), which a golden screen's text
// holds as its mark, so that a new version changes no golden file.
constexpr std::string_view kVersion = OLVARINE_VERSION;
constexpr std::string_view kVersionMark = "{v}";

}  // namespace

// A file that cannot be opened gives a GoldenScreen without lines, which screen_matches_golden
// reports as a missing file.
GoldenScreen read_golden(const std::string& name) {
  GoldenScreen golden;
  std::ifstream in(std::string(OLVARINE_GOLDEN_DIR) + "/" + name);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "colours:") {
      golden.has_colours = true;
      break;
    }
    // The search goes on behind the version just put in, so the inserted text is not itself
    // searched for the mark.
    for (std::size_t at = line.find(kVersionMark); at != std::string::npos;
         at = line.find(kVersionMark, at + kVersion.size())) {
      line.replace(at, kVersionMark.size(), kVersion);
    }
    golden.lines.push_back(line);
  }
  while (golden.has_colours && std::getline(in, line)) {
    // The legend ends at the first line that does not read as a part of it. From then on every
    // line is a colour row, even one that looks like a legend line.
    if (golden.colour_rows.empty() && read_legend_line(line, golden)) continue;
    if (golden.colour_rows.empty() && line.find(" = ") != std::string::npos) {
      golden.unreadable_legend = line;  // a misspelt colour name, say
    }
    golden.colour_rows.push_back(line);
  }
  return golden;
}

std::vector<std::string> golden_lines(const std::string& name) { return read_golden(name).lines; }

::testing::AssertionResult screen_matches_golden(const platform::ScreenCells& cells,
                                                 const std::string& golden_name) {
  GoldenScreen golden = read_golden(golden_name);
  const std::vector<std::string>& expected = golden.lines;
  if (expected.empty()) return ::testing::AssertionFailure() << "no golden file " << golden_name;
  if (!golden.unreadable_legend.empty()) {
    return ::testing::AssertionFailure()
           << golden_name << ": unreadable colour legend \"" << golden.unreadable_legend << "\"";
  }
  std::vector<std::string> actual = platform::screen_lines(cells);
  std::ostringstream differences;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // A row that the file lacks is compared as "<missing>", so a file that is too short fails
    // instead of passing on the rows it has.
    std::string want = i < expected.size() ? expected[i] : std::string("<missing>");
    if (actual[i] != want) {
      differences << "row " << (i + 1) << "\n  expected |" << want << "|\n  actual   |" << actual[i]
                  << "|\n";
    }
  }
  if (expected.size() > actual.size()) differences << "golden file has more than 25 lines\n";
  // A golden file without a "colours:" line checks the characters alone.
  if (golden.has_colours) compare_colours(cells, golden, differences);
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
  // mkdtemp writes the folder's real name over the six X's, so it needs a string it may change. If
  // it fails, path_ stays empty and the destructor leaves the disk alone.
  std::string pattern = (std::filesystem::temp_directory_path() / "olvarine-test-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  if (!path_.empty()) {
    // Read-only folders made by a test must not keep their contents.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      // The iterator enters a folder only when it moves on, after this body has run, so the
      // owner's rights are back before the folder is read. They are added to the rights already
      // there.
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    // The iterator visits what is inside path_ but not path_ itself, which needs its rights back
    // too before it can be emptied.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
}

// The old directory is noted before the move, so the destructor can go back to it. A path that
// cannot be entered throws, and the current directory then stays as it was.
CurrentDirectory::CurrentDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

CurrentDirectory::~CurrentDirectory() {
  // The form with an error code does not throw when the old directory is gone, as a destructor
  // must not.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

// A value of nullopt removes the variable for the object's lifetime. The old value is copied
// before the change, because the text getenv points to may not outlive it. Two settings of one
// name must end in the reverse order of their making, or the wrong value comes back.
EnvironmentSetting::EnvironmentSetting(const char* name, const std::optional<std::string>& value)
    : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

EnvironmentSetting::~EnvironmentSetting() {
  // A variable that was set but empty is set to empty again; one that did not exist is removed.
  if (old_) {
    ::setenv(name_, old_->c_str(), 1);
  } else {
    ::unsetenv(name_);
  }
}

}  // namespace olvarine::testing
