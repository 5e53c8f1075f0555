/*
 * Covers the two steps from a command line to a file that can be played. named_play_file picks a
 * parameter by its spelling alone and needs no file on disk. check_play_file then looks at the
 * file itself and returns either the name as found on disk or one line that says why it is
 * refused. The files written here hold nothing but zero bytes, because size, kind and permissions
 * are what the tests vary.
 */
#include "cli/play_file_argument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "support/screen_text.h"

namespace olvarine::cli {
namespace {

using files::kPlayRecordSize;

TEST(NamedPlayFile, IsTheFirstParameterOrTheSecondAfterSlashNlWhenItEndsInOlp) {
  struct Case {
    std::vector<std::string> parameters;
    std::optional<std::string> named;
  };
  // None of these files exist, so the answer must come from the text. The extension matches in
  // either case of letters, but "/nl" only as written here: "/NL" is taken as an ordinary first
  // parameter and hides the file after it.
  const std::vector<Case> cases = {
      {{}, std::nullopt},
      {{"/nl"}, std::nullopt},
      {{"quotes.OLP"}, "quotes.OLP"},
      {{"quotes.olp"}, "quotes.olp"},
      {{"../shared/Quotes.Olp", "x"}, "../shared/Quotes.Olp"},
      {{"/nl", "/home/ada/quotes.olp"}, "/home/ada/quotes.olp"},
      {{"quotes.ols"}, std::nullopt},  // a source file is not played
      {{"quotes"}, std::nullopt},      // nor a name without its extension
      {{"quotes.olp.bak"}, std::nullopt},
      {{"x", "quotes.olp"}, std::nullopt},  // only "/nl" may stand before it
      {{"/NL", "quotes.olp"}, std::nullopt},
      {{"quotes.olp", "/nl"}, "quotes.olp"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Each parameter is quoted in the failure message, so that an empty list and a parameter with
    // spaces can be told apart.
    for (const std::string& parameter : c.parameters) shown += "\"" + parameter + "\" ";
    EXPECT_EQ(named_play_file(c.parameters), c.named) << shown;
  }
}

class CheckPlayFileTest : public ::testing::Test {
 protected:
  void write_bytes(const std::string& name, std::size_t size) {
    olvarine::testing::write_file_bytes(name, std::vector<std::uint8_t>(size, 0));
  }

  // Declared before current, which is initialised from its path; the tests can then use relative
  // names.
  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory current{directory.path()};
};

TEST_F(CheckPlayFileTest, AFileOfWholeRecordsIsFoundWithoutRegardToCase) {
  std::filesystem::create_directory("shared");
  write_bytes("shared/Quotes.OLP", 3 * kPlayRecordSize);
  for (const char* name : {"shared/Quotes.OLP", "shared/quotes.olp", "shared/QUOTES.OLP"}) {
    PlayFileCheck check = check_play_file(name);
    EXPECT_TRUE(check.playable()) << name << ": " << check.problem;
    // Whichever spelling was asked for, the result carries the name the file really has, so later
    // steps can open it on a file system that tells case apart.
    EXPECT_EQ(check.name, "shared/Quotes.OLP");
  }
  // A link to a play file is played too: a copy of an installed set may be a link to it.
  std::filesystem::create_symlink("shared/Quotes.OLP", "link.olp");
  EXPECT_TRUE(check_play_file("link.olp").playable());
}

TEST_F(CheckPlayFileTest, WhatCannotBePlayedIsRefusedInOneLineThatSaysWhy) {
  std::filesystem::create_directory("folder.olp");
  // Zero is a multiple of the record size, so a test of the remainder alone would let this file
  // through; an empty file has to be refused as well.
  write_bytes("empty.olp", 0);
  write_bytes("short.olp", kPlayRecordSize - 1);
  // The sizes sit on either side of whole records: 2502 - 1 = 2501 falls one byte short, and 2 x
  // 2502 + 100 = 5104 has a part of a record left over.
  write_bytes("ragged.olp", 2 * kPlayRecordSize + 100);
  // The link itself exists but its target does not, so the problem is the same as for a missing
  // file and names the link the player gave.
  std::filesystem::create_symlink("nowhere.olp", "dangling.olp");
  struct Case {
    std::string name;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"missing.olp", "cannot play missing.olp: No such file or directory"},
      {"dangling.olp", "cannot play dangling.olp: No such file or directory"},
      {"folder.olp", "cannot play folder.olp: it is a folder, not a play file"},
      {"empty.olp",
       "cannot play empty.olp: it is not a play file (0 bytes, not a whole number of 2502-byte "
       "records)"},
      {"short.olp",
       "cannot play short.olp: it is not a play file (2501 bytes, not a whole number of "
       "2502-byte records)"},
      {"ragged.olp",
       "cannot play ragged.olp: it is not a play file (5104 bytes, not a whole number of "
       "2502-byte records)"},
  };
  for (const Case& c : cases) {
    PlayFileCheck check = check_play_file(c.name);
    EXPECT_FALSE(check.playable()) << c.name;
    EXPECT_EQ(check.problem, c.problem);
    EXPECT_EQ(check.problem.find('\n'), std::string::npos);
  }
}

TEST_F(CheckPlayFileTest, AFileThePlayerMayNotReadIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  // The size is exactly one record, so the refusal can only come from the permissions. Mode 0
  // still lets the size be seen, since that depends on the folder and not on the file.
  write_bytes("locked.olp", kPlayRecordSize);
  ASSERT_EQ(::chmod("locked.olp", 0), 0);
  EXPECT_EQ(check_play_file("locked.olp").problem, "cannot play locked.olp: Permission denied");
}

}  // namespace
}  // namespace olvarine::cli
