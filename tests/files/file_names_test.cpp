/*
 * Checks how a typed name finds a file whose stored name may differ in case: by wildcard, by
 * listing, by resolving to the stored spelling, and through symbolic links. Each test works on
 * real files in a temporary directory made the current one, so relative names suffice. The
 * FileNamesTest cases share one small set of files, while the tests of directory order and links
 * build their own. The link tests set the owners of links and folders, and so they skip unless run
 * as root.
 */
#include "files/file_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared_folder.h"
#include "support/screen_text.h"

namespace olvarine::files {
namespace {

using testing::CurrentDirectory;
using testing::TemporaryDirectory;

// The stream is a temporary, so the file is closed by the end of the statement and its one byte
// can be read at once.
void touch(const std::string& name) { std::ofstream(name) << "x"; }

class FileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names differ in case, in their number of dots and in a leading dot. Folder.ols below is
    // a directory with a source file's extension, there to tell matching by name from matching
    // ordinary files.
    for (const char* name : {"quotes.olp", "Other.OLS", "a.b.OLP", ".hidden.olp"}) touch(name);
    std::filesystem::create_directory("Folder.ols");
    std::filesystem::create_directory("sub.dir");
    touch("sub.dir/Inner.Olp");
  }
  TemporaryDirectory directory_;
  // Takes its path from directory_ and so must be declared after it. Destruction runs the other
  // way round, so this ends while the directory still exists.
  CurrentDirectory current_{directory_.path()};
};

TEST_F(FileNamesTest, FileExistsMatchesWildcardsWithoutRegardToCase) {
  // A question mark needs a character to stand for: "quote?.OLP" finds quotes.olp, "quote.olp"
  // does not. No extension is supplied for "quotes". "folder.OLS" is found although it is a
  // directory, which the listing below leaves out.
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
  // The listing comes in directory order, so it is sorted before the comparison. The hidden file
  // is not listed for "*.OLP", though file_exists finds it by its full name.
  std::sort(play_files.begin(), play_files.end());
  EXPECT_EQ(play_files, (std::vector<std::string>{"a.b.OLP", "quotes.olp"}));
  EXPECT_EQ(matching_file_names("*.ols"), std::vector<std::string>{"Other.OLS"});
  // The names come back without their directory, so a caller must put "sub.dir/" in front again to
  // open one.
  EXPECT_EQ(matching_file_names("sub.dir/*.olp"), std::vector<std::string>{"Inner.Olp"});
  EXPECT_TRUE(matching_file_names("*.xyz").empty());
}

TEST_F(FileNamesTest, ResolveNameGivesTheNameAsStored) {
  EXPECT_EQ(resolve_name("QUOTES.OLP"), "quotes.olp");
  EXPECT_EQ(resolve_name("other.ols"), "Other.OLS");
  EXPECT_EQ(resolve_name("SUB.DIR/INNER.OLP"), "SUB.DIR/INNER.OLP");  // the directory as given
  EXPECT_EQ(resolve_name("sub.dir/INNER.OLP"), "sub.dir/Inner.Olp");
  // A name that matches nothing comes back as given, so it can serve to create a file.
  EXPECT_EQ(resolve_name("NEW.OLS"), "NEW.OLS");
  EXPECT_EQ(resolve_name("*.OLP"), "*.OLP");  // no wildcards here
  // From here two stored names differ by case alone, which needs a file system that tells case
  // apart.
  touch("QUOTES.OLP");
  EXPECT_EQ(resolve_name("QUOTES.OLP"), "QUOTES.OLP");  // the exact name first
  // Otherwise the stored name closest in case: a base name as listed finds its own file.
  EXPECT_EQ(resolve_name("quotes.OLP"), "quotes.olp");
  // Three letters differ in case from QUOTES.OLP and six from quotes.olp, so the first wins. For
  // "quotes.OLP" above the counts are the reverse.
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
    // The round trip from a listed name to its file: Quotes.Olp gives the base Quotes, and
    // Quotes.OLP must lead back to Quotes.Olp.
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
  // The names were created in alphabetical order, so if the directory gives them back that way, a
  // sorted listing could not be told from an unsorted one.
  if (directory_order == created) GTEST_SKIP() << "this file system lists names sorted";
  EXPECT_EQ(matching_file_names("*.olp"), directory_order);
}

TEST(StripExtension, CutsAtTheFirstDotOfTheFilesOwnName) {
  // Dots before the last slash do not count: "./a.b/c.d.e" is cut to "./a.b/c". A leading dot is a
  // first dot too, so ".hidden" leaves an empty base.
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

// The link drop/q.OLP -> ../notes.txt, in a folder "drop" of each mode and owner, made by the user
// or by another: followed wherever the kernel's protected-links rule would follow it.
TEST(ResolveLinks, FollowsALinkInAFolderForAllOnlyWhereItsUserOrTheFoldersOwnerMadeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link another owner";
  using testing::kOtherUser;
  using testing::kStickyForAll;
  const uid_t me = ::geteuid();
  struct LinkCase {
    const char* what;
    mode_t folder_mode;
    uid_t folder_owner;
    uid_t link_owner;
    bool followed;
  };
  // Refusal needs three things at once: a sticky folder, write permission for others, and a link
  // owned by neither the user nor the folder's owner. Each row after the first changes one of
  // them; 01775 has the sticky bit but no write permission for others.
  const std::vector<LinkCase> cases = {
      {"another's link in a sticky folder for all", kStickyForAll, me, kOtherUser, false},
      {"my own link there", kStickyForAll, me, me, true},
      {"the folder owner's link there", kStickyForAll, kOtherUser, kOtherUser, true},
      {"another's link in a folder for all, not sticky", 0777, me, kOtherUser, true},
      {"another's link in a sticky folder for the group", 01775, me, kOtherUser, true},
  };
  for (const LinkCase& link : cases) {
    TemporaryDirectory directory;
    CurrentDirectory current(directory.path());
    touch("notes.txt");
    ASSERT_TRUE(testing::make_folder("drop", link.folder_mode, link.folder_owner));
    ASSERT_TRUE(testing::make_link("../notes.txt", "drop/q.OLP", link.link_owner));
    // Typed in another case: a refusal names the link as stored.
    if (link.followed) {
      // The target is joined to the link's own folder and the ".." stays in the result.
      EXPECT_EQ(resolve_links("drop/Q.olp"), "drop/../notes.txt") << link.what;
    } else {
      EXPECT_EQ(testing::link_refused_by([] { resolve_links("drop/Q.olp"); }), "drop/q.OLP")
          << link.what;
    }
  }
}

TEST(ResolveLinks, EveryStepOfAChainIsHeldToTheRule) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link another owner";
  // My own link in my folder leads to another's link in a sticky folder for all.
  TemporaryDirectory directory;
  CurrentDirectory current(directory.path());
  touch("notes.txt");
  ASSERT_TRUE(testing::make_folder("drop", testing::kStickyForAll, ::geteuid()));
  ASSERT_TRUE(testing::make_link("../notes.txt", "drop/q.OLP", testing::kOtherUser));
  ASSERT_TRUE(testing::make_link("drop/q.OLP", "mine.OLP", ::geteuid()));
  // The first link passes, so the error names the second one and not the name that was typed.
  EXPECT_EQ(testing::link_refused_by([] { resolve_links("mine.OLP"); }), "drop/q.OLP");
  // The same chain through my own links only is followed to its end.
  ASSERT_TRUE(std::filesystem::remove("drop/q.OLP"));
  ASSERT_TRUE(testing::make_link("../notes.txt", "drop/q.OLP", ::geteuid()));
  EXPECT_EQ(resolve_links("mine.OLP"), "drop/../notes.txt");
}

}  // namespace
}  // namespace olvarine::files
