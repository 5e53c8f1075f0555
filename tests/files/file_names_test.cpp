#include "files/file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace olvarine::files {
namespace {

using testing::CurrentDirectory;
using testing::TemporaryDirectory;

void touch(const std::string& name) { std::ofstream(name) << "x"; }

class FileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"quotes.olp", "Other.OLS", "a.b.OLP", ".hidden.olp"}) touch(name);
    std::filesystem::create_directory("Folder.ols");
    std::filesystem::create_directory("sub.dir");
    touch("sub.dir/Inner.Olp");
  }
  TemporaryDirectory directory_;
  CurrentDirectory current_{directory_.path()};
};

TEST_F(FileNamesTest, FileExistsMatchesWildcardsWithoutRegardToCase) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"*.OLP", true},
      {"QUOTES.OLP", true},
      {"quotes.olp", true},
      {"Q?OTES.olp", true},
      {"quote?.OLP", true},
      {"quote.olp", false},
      {"quotes", false},
      {"*.xyz", false},
      {"?uotes.*", true},
      {"folder.OLS", true},
      {"*.OLS", true},
      {".HIDDEN.OLP", true},
      {"*", true},
      {"a.*.olp", true},
      {"sub.dir/*.OLP", true},
      {"sub.dir/inner.olp", true},
      {"sub.dir/quotes.olp", false},
      {"missing/*", false},
  };
  for (const auto& [name, exists] : cases) EXPECT_EQ(file_exists(name), exists) << name;
}

TEST_F(FileNamesTest, MatchingFileNamesListsOrdinaryFilesAsStored) {
  std::vector<std::string> play_files = matching_file_names("*.OLP");
  std::sort(play_files.begin(), play_files.end());
  EXPECT_EQ(play_files, (std::vector<std::string>{"a.b.OLP", "quotes.olp"}));
  EXPECT_EQ(matching_file_names("*.ols"), std::vector<std::string>{"Other.OLS"});
  EXPECT_EQ(matching_file_names("sub.dir/*.olp"), std::vector<std::string>{"Inner.Olp"});
  EXPECT_TRUE(matching_file_names("*.xyz").empty());
}

TEST_F(FileNamesTest, ResolveNameGivesTheNameAsStored) {
  EXPECT_EQ(resolve_name("QUOTES.OLP"), "quotes.olp");
  EXPECT_EQ(resolve_name("other.ols"), "Other.OLS");
  EXPECT_EQ(resolve_name("SUB.DIR/INNER.OLP"), "SUB.DIR/INNER.OLP");  // the directory as given
  EXPECT_EQ(resolve_name("sub.dir/INNER.OLP"), "sub.dir/Inner.Olp");
  EXPECT_EQ(resolve_name("NEW.OLS"), "NEW.OLS");
  EXPECT_EQ(resolve_name("*.OLP"), "*.OLP");  // no wildcards here
  touch("QUOTES.OLP");
  EXPECT_EQ(resolve_name("QUOTES.OLP"), "QUOTES.OLP");  // the exact name first
  // Otherwise the stored name closest in case: a base name as listed finds its own file.
  EXPECT_EQ(resolve_name("quotes.OLP"), "quotes.olp");
  EXPECT_EQ(resolve_name("QUOTES.olp"), "QUOTES.OLP");
  EXPECT_TRUE(name_exists("Quotes.Olp"));
  EXPECT_FALSE(name_exists("quotes"));
}

TEST(FileNames, EveryCaseOfAPlayFileIsFoundListedAndResolved) {
  for (const char* stored : {"quotes.olp", "QUOTES.OLP", "Quotes.Olp"}) {
    TemporaryDirectory directory;
    CurrentDirectory current(directory.path());
    touch(stored);
    EXPECT_TRUE(file_exists("*.OLP")) << stored;
    std::vector<std::string> names = matching_file_names("*.OLP");
    ASSERT_EQ(names, std::vector<std::string>{stored});
    std::string base = strip_extension(names[0]);
    EXPECT_EQ(resolve_name(base + ".OLP"), stored);
  }
}

TEST(FileNames, ListsInDirectoryOrderUnsorted) {
  TemporaryDirectory directory;
  CurrentDirectory current(directory.path());
  std::vector<std::string> created;
  for (char c = 'a'; c <= 't'; ++c) {
    created.push_back(std::string(1, c) + "puzzle.OLP");
    touch(created.back());
  }
  std::vector<std::string> directory_order;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    directory_order.push_back(entry.path().filename().string());
  }
  if (directory_order == created) GTEST_SKIP() << "this file system lists names sorted";
  EXPECT_EQ(matching_file_names("*.olp"), directory_order);
}

TEST(StripExtension, CutsAtTheFirstDotOfTheFilesOwnName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"PUZZLES.DAT", "PUZZLES"},
      {"quotes.ols", "quotes"},
      {"a.b.c", "a"},
      {"noext", "noext"},
      {"my.dir/quotes.ols", "my.dir/quotes"},
      {"../puz", "../puz"},
      {"./a.b/c.d.e", "./a.b/c"},
      {"dir.x/noext", "dir.x/noext"},
      {"", ""},
      {".hidden", ""},
      {"trailing.", "trailing"},
  };
  for (const auto& [name, base] : cases) EXPECT_EQ(strip_extension(name), base) << name;
  EXPECT_EQ(strip_extension("PUZZLES.DAT") + ".ols", "PUZZLES.ols");
}

}  // namespace
}  // namespace olvarine::files
