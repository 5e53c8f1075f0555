/*
 * Checks the list from which a file is picked: which directory entries it offers, how it draws
 * them and what it returns. Files are created in a temporary working directory, keys are queued on
 * a scripted console, and choose then hands the names from file_list_names to choose_file_name.
 * The keys must be queued before that call, because a script that runs dry ends it with nullopt
 * instead of a name.
 */
#include "program/file_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/file_names.h"
#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::program {
namespace {

using testing::Script;

void touch(const std::string& name) { std::ofstream(name, std::ios::binary) << "x"; }

class FileChoiceTest : public ::testing::Test {
 protected:
  // The file list's answer to the scripted keys, or nothing when the script ran out first.
  std::optional<std::string> choose(const std::string& wildcard) {
    try {
      return choose_file_name(screen, file_list_names(wildcard));
    } catch (const platform::ScriptExhausted&) {
      return std::nullopt;
    }
  }

  testing::TemporaryDirectory directory;
  // The order of the members matters: current takes the path of directory, and screen is built on
  // console.
  testing::CurrentDirectory current{directory.path()};
  platform::ScriptedConsole console;
  screen::Screen screen{console};
};

TEST_F(FileChoiceTest, ListsMatchingFilesByBaseNameAsStoredUnderFiles) {
  for (const char* name : {"quotes.olp", "FABLES.OLP", "Poems.Olp", "notes.txt", "QUOTES.OLS"}) {
    touch(name);
  }
  // Both names below match the pattern, yet neither may be offered, so three entries remain.
  std::filesystem::create_directory("folder.OLP");
  touch(".hidden.OLP");
  Script().down().enter().play(console);

  std::optional<std::string> chosen = choose("*.OLP");

  std::vector<std::string> listed = files::matching_file_names("*.OLP");  // directory order
  ASSERT_EQ(listed.size(), 3u);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, listed[1]);
  EXPECT_EQ(screen.row_text(5).substr(33, 13),
            "\xC9\xCD\xCD\xCD"
            "Files"
            "\xCD\xCD\xCD\xBB");
  // Six spaces are added before the cut so that short names fill the column: "Poems" becomes 11
  // characters and is cut to 10.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(
        screen.row_text(6 + k).substr(35, 10),
        (files::strip_extension(listed[static_cast<std::size_t>(k)]) + "      ").substr(0, 10));
  }
  EXPECT_EQ(screen.row_text(9).substr(33, 1), "\xC8");  // three entries, no more
}

TEST_F(FileChoiceTest, LeavingTheListGivesAnEmptyName) {
  touch("quotes.OLP");
  Script().esc().play(console);
  // An empty name is not the same as nullopt, so a list that ignored the key and ran out of script
  // would fail here.
  EXPECT_EQ(choose("*.OLP"), "");
  Script().mouse(platform::MouseAction::kRightDown).play(console);
  EXPECT_EQ(choose("*.OLP"), "");
}

TEST_F(FileChoiceTest, OnlyADirectoryOrHiddenFileMatchingGivesAnEmptyNameWithoutAList) {
  std::filesystem::create_directory("folder.OLP");
  touch(".hidden.OLP");
  ASSERT_TRUE(files::file_exists("*.OLP"));
  Script().enter().play(console);
  EXPECT_EQ(choose("*.OLP"), "");
  // The Enter is still queued, so the call returned without reading any input.
  EXPECT_EQ(console.pending_inputs(), 1u);
  EXPECT_EQ(screen.row_text(5), std::string(80, ' '));
}

TEST_F(FileChoiceTest, MoreThan200MatchesOfferTheFirst200) {
  for (int n = 1; n <= 205; ++n) touch("file" + std::to_string(n) + ".OLP");
  // End goes to the last entry and Down must stay there: index 199 is the 200th name, with neither
  // a wrap to the first nor a step to the 201st.
  Script().end().down().enter().play(console);
  std::vector<std::string> listed = files::matching_file_names("*.OLP");
  ASSERT_EQ(listed.size(), 205u);
  EXPECT_EQ(file_list_names("*.OLP").size(), 200u);
  EXPECT_EQ(choose("*.OLP"), listed[199]);
}

// Names longer than the usual 10 columns, such as play files received from elsewhere, widen the
// list so that each shows whole; names that fit keep the list at 10 (see the first test).
TEST_F(FileChoiceTest, TheListIsAsWideAsItsLongestName) {
  const std::vector<std::string> names = {"shakespeare1.OLP", "complete-works-vol-2.OLP",
                                          "shakespeare2.OLP", "sonnets.OLP"};
  Script().enter().play(console);
  EXPECT_EQ(choose_file_name(screen, names), "shakespeare1.OLP");
  EXPECT_TRUE(testing::screen_matches_golden(console.screens_at_input().back(),
                                             "list_long_file_names.txt"));
}

TEST_F(FileChoiceTest, AChosenNameWithSeveralDotsKeepsItsWholeStoredName) {
  touch("my.puzzles.OLP");
  Script().enter().play(console);
  EXPECT_EQ(choose("*.OLP"), "my.puzzles.OLP");
  EXPECT_EQ(testing::text_at(screen, {36, 6}, 2), "my");
}

}  // namespace
}  // namespace olvarine::program
