#include "editor/file_name_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/puzzle_file_editing.h"
#include "files/file_names.h"
#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "screen/screen.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::editor {
namespace {

using testing::Script;

void touch(const std::string& name) { std::ofstream(name) << "x"; }

// Row y of the cells as code page 437 text.
std::string row_of(const platform::ScreenCells& cells, int y) {
  std::string text;
  for (int x = 1; x <= 80; ++x) text += static_cast<char>(cells[(y - 1) * 80 + (x - 1)].character);
  return text;
}

bool shows(const platform::ScreenCells& cells, std::string_view text) {
  for (const std::string& line : platform::screen_lines(cells)) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class FileNameWindowTest : public ::testing::Test {
 protected:
  std::string ask() {
    draw_editor_screen(screen, true);
    return ask_for_file_name(screen);
  }
  // The screen as it was when the last scripted input was taken.
  const platform::ScreenCells& screen_at_last_input() const {
    return console.screens_at_input().back();
  }

  testing::TemporaryDirectory directory;
  testing::CurrentDirectory current{directory.path()};
  platform::ScriptedConsole console;
  screen::Screen screen{console};
};

TEST_F(FileNameWindowTest, OffersTheDirectoryWhenASourceFileExistsAndOpensItWhateverTheCase) {
  touch("quotes.OLS");
  Script().gap(0).type("QUOTES").after(10).enter().play(console);
  const std::string name = ask();
  EXPECT_TRUE(
      testing::screen_matches_golden(screen_at_last_input(), "editor_file_name_directory.txt"));
  EXPECT_EQ(console.cursor().column, 46);
  EXPECT_EQ(console.cursor().row, 11);
  EXPECT_EQ(name, "QUOTES.ols");
  EXPECT_EQ(files::resolve_name(name), "quotes.OLS");
  // The window is gone again.
  EXPECT_EQ(screen.row_text(11).substr(19, 2), "  ");
}

TEST_F(FileNameWindowTest, AnEmptyLineWithoutSourceFilesReturnsAtOnce) {
  Script().enter().play(console);
  EXPECT_EQ(ask(), "");
  EXPECT_TRUE(
      testing::screen_matches_golden(screen_at_last_input(), "editor_file_name_return.txt"));
  EXPECT_EQ(console.pending_inputs(), 0u);
}

struct TypedName {
  std::string keys;
  std::string shown;  // what the window showed when Enter was taken
  std::string name;
};

// The keys typed, a control key by its code.
void PrintTo(const TypedName& typed, std::ostream* out) {
  for (unsigned char c : typed.keys) {
    if (c >= 32 && c < 127) {
      *out << c;
    } else {
      *out << '^' << static_cast<int>(c);
    }
  }
}

// Names as long as the file list shows, and one letter more.
const std::string kSixty = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefgh";
const std::string kSixtyOne = kSixty + "i";
const std::string kFieldEnd = kSixty.substr(kSixty.size() - 19);

class TypedNameTest : public FileNameWindowTest, public ::testing::WithParamInterface<TypedName> {};

TEST_P(TypedNameTest, TheNameUsedIsTheBaseShownWithTheSourceExtension) {
  std::filesystem::create_directories("folder/sub");
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory("my.dir");
  Script().gap(0).type(GetParam().keys).after(10).enter().play(console);
  const std::string name = ask();
  EXPECT_EQ(name, GetParam().name);
  EXPECT_EQ(row_of(screen_at_last_input(), 11).substr(39, 20),
            (GetParam().shown + std::string(20, ' ')).substr(0, 20));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TypedNameTest,
    ::testing::Values(
        TypedName{"PUZZLES.DAT", "PUZZLES.DAT", "PUZZLES.ols"},
        TypedName{"quotes", "quotes", "quotes.ols"}, TypedName{"AB\bC", "AC", "AC.ols"},
        // The field shows the end of a name longer than it.
        TypedName{"shakespeare_sonnets", "shakespeare_sonnets", "shakespeare_sonnets.ols"},
        TypedName{"shakespeare_sonnets2", "hakespeare_sonnets2", "shakespeare_sonnets2.ols"},
        // The base takes 60 characters; what follows is not taken.
        TypedName{kSixtyOne, kFieldEnd, kSixty + ".ols"},
        TypedName{kSixty + ".LMNOPQ", kFieldEnd.substr(4) + ".LMN", kSixty + ".ols"},
        TypedName{kSixty + "\b\bxyz", "pqrstuvwxyzabcdefxy", kSixty.substr(0, 58) + "xy.ols"},
        // A name cannot begin with its ".".
        TypedName{".x", "x", "x.ols"}, TypedName{"a\x1b\tb", "ab", "ab.ols"},
        // The limit is the file's own: a folder before it takes none of it.
        TypedName{"sub/" + kSixtyOne, kFieldEnd, "sub/" + kSixty + ".ols"},
        TypedName{"folder/sub/puzzles12", "older/sub/puzzles12", "folder/sub/puzzles12.ols"},
        TypedName{"sub/.x", "sub/x", "sub/x.ols"},
        // Enter after a folder waits for the file's own name.
        TypedName{"sub/\rx", "sub/x", "sub/x.ols"},
        // A folder's "." is its name's, not an extension.
        TypedName{"my.dir/quotes.x", "my.dir/quotes.x", "my.dir/quotes.ols"}));

// A folder that does not exist, or is a file, is named in a message, and the window asks again;
// nothing is written anywhere.
TEST_F(FileNameWindowTest, ANameInAMissingFolderIsRefusedAndTheWindowAsksAgain) {
  touch("plain");
  std::filesystem::create_directory("sub");
  const std::pair<const char*, const char*> cases[] = {
      {"nosuchdir/puz", " There is no folder nosuchdir. "},
      {"plain/puz", " There is no folder plain. "},
      {"sub/none/puz", " There is no folder sub/none. "},
  };
  for (const auto& [typed, message] : cases) {
    SCOPED_TRACE(typed);
    Script()
        .gap(0)
        .type(typed)
        .enter()
        .after(10)
        .key(screen::kSpace)
        .type("sub/puz")
        .after(10)
        .enter()
        .play(console);
    const std::size_t before = console.screens_at_input().size();
    EXPECT_EQ(ask(), "sub/puz.ols");
    const std::vector<platform::ScreenCells>& screens = console.screens_at_input();
    const std::size_t at_message = before + std::strlen(typed) + 1;  // the key after Enter
    ASSERT_GT(screens.size(), at_message);
    EXPECT_TRUE(shows(screens[at_message], message));
    EXPECT_FALSE(shows(screens[at_message], std::string(kFileNameLine1)));
    EXPECT_TRUE(shows(screen_at_last_input(), std::string(kFileNameLine1)));
    EXPECT_FALSE(shows(screen_at_last_input(), "There is no folder"));
  }
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    entries.push_back(entry.path().string());
  }
  EXPECT_EQ(entries.size(), 2u);  // plain and sub, as they were
}

TEST_F(FileNameWindowTest, ExtendedKeysAndTheMouseAreIgnored) {
  Script()
      .gap(0)
      .type("ab")
      .left()
      .f(1)
      .click(platform::MouseButton::kLeft, 40, 11)
      .type("c")
      .enter()
      .play(console);
  EXPECT_EQ(ask(), "abc.ols");
}

TEST_F(FileNameWindowTest, TheDirectoryListOffersQuotesWhateverTheLengthOfTheirNames) {
  touch("quotes.OLS");
  touch("averyverylongname.ols");
  touch("two.dots.ols");  // its base names two.ols, another file
  Script().gap(0).enter().after(10).esc().play(console);
  EXPECT_EQ(ask(), "");
  EXPECT_TRUE(shows(screen_at_last_input(), "quotes"));
  EXPECT_TRUE(shows(screen_at_last_input(), "averyverylongname"));
  EXPECT_FALSE(shows(screen_at_last_input(), "two"));
}

// A name longer than the list shows is chosen by what it shows, and opened whole.
TEST_F(FileNameWindowTest, ANameLongerThanTheListShowsOpensWhole) {
  const std::string base = kSixty + "_and_more";
  touch(base + ".OLS");
  Script().gap(0).enter().after(10).enter().play(console);
  EXPECT_EQ(ask(), base + ".ols");
  EXPECT_TRUE(shows(screen_at_last_input(), kSixty));
  EXPECT_FALSE(shows(screen_at_last_input(), kSixty + "_"));
}

TEST_F(FileNameWindowTest, LeavingTheDirectoryListGivesUp) {
  touch("quotes.ols");
  Script().gap(0).type("   ").enter().after(10).esc().play(console);
  EXPECT_EQ(ask(), "");
}

TEST_F(FileNameWindowTest, NoListWhenNoSourceFileFitsTheName) {
  touch("two.dots.ols");
  Script().gap(0).enter().play(console);
  EXPECT_EQ(ask(), "");
  EXPECT_EQ(console.pending_inputs(), 0u);
}

}  // namespace
}  // namespace olvarine::editor
