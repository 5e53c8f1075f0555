// Two people on one folder: a second editor of a file is refused, an editor whose file is replaced
// behind its back writes nothing more to it, and a link that another user planted in a folder for
// all is not written through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editing_fixture.h"
#include "editor/puzzle_file_editing.h"
#include "files/opening_and_saving.h"
#include "files/shared_folder.h"

namespace olvarine::editor {
namespace {

class SharedFileTest : public EditingTest {
 public:
  // A second Create, in this process, on its own console: the name typed, Enter, and then Esc (it
  // closes the message, or leaves the author step). Row 6 of what it showed at the Esc.
  std::string second_editor(std::string_view typed) {
    platform::ScriptedConsole other_console;
    program::Program other(other_console, {});
    testing::Script().type(typed).enter().esc().play(other_console);
    edit_puzzle_file(other);
    EXPECT_EQ(other_console.pending_inputs(), 0u);
    EXPECT_FALSE(other.source_file.file().is_open());
    return row_of(other_console.screens_at_input().back(), 6);
  }
};

TEST_F(SharedFileTest, ASecondEditorIsRefusedByAnyCaseOrLinkAndNothingIsLost) {
  std::vector<files::SourceRecord> records = sample_records(3);
  write_source_file("quotes.ols", records);
  std::filesystem::create_symlink("quotes.ols", "alias.ols");
  const std::vector<std::uint8_t> before = testing::file_bytes("quotes.ols");
  std::vector<std::string> refused;
  script.then(open_file("quotes")).then_run([&] {
    for (std::string_view name : {"quotes", "QUOTES", "alias"}) {
      refused.push_back(second_editor(name));
      EXPECT_EQ(testing::file_bytes("quotes.ols"), before) << name;
    }
  });
  script.then(view(2, "DQ")).type("Q");
  ASSERT_TRUE(run());

  ASSERT_EQ(refused.size(), 3u);
  for (const std::string& row : refused) {
    EXPECT_NE(row.find(kBeingEditedMessage), std::string::npos) << row;
  }
  // The first editor's work is whole, and the lock went with it: the file can be edited again.
  std::vector<files::SourceRecord> kept = {records[0], records[1], records[3]};
  EXPECT_EQ(read_source_file("quotes.ols"), kept);
  EXPECT_EQ(testing::file_bytes("quotes.OLP"), play_file_for(kept));
  EXPECT_EQ(second_editor("quotes").find(kBeingEditedMessage), std::string::npos);
}

TEST_F(SharedFileTest, TheLockGoesWithTheFileThatReplacesTheSource) {
  write_source_file("quotes.ols", sample_records(2));
  files::EditingEndFlags flags;
  ASSERT_EQ(files::open_source_file(program.source_file, "quotes.ols"), files::OpenResult::kOpened);
  files::purge_marked_puzzles(program.source_file, "quotes.ols");
  // The purge renamed a new file into place; it is locked as the old one was.
  EXPECT_NE(second_editor("quotes").find(kBeingEditedMessage), std::string::npos);
  files::save_sequence(program.source_file, "quotes.ols", flags);
  EXPECT_EQ(second_editor("quotes").find(kBeingEditedMessage), std::string::npos);
}

TEST_F(SharedFileTest, AFileReplacedBehindTheEditorIsNotWrittenTo) {
  write_source_file("quotes.ols", sample_records(3));
  std::vector<files::SourceRecord> theirs = sample_records(1);
  write_source_file("theirs.ols", theirs);
  script.then(open_file("quotes")).then(view(2, ""));
  // Another program (one that keeps no locks) puts its own file in place.
  script.then_run([] { std::filesystem::rename("theirs.ols", "quotes.ols"); }).type("D");
  script.enter();  // closes the message; Create is over
  ASSERT_TRUE(run());
  EXPECT_NE(row_of(screen_at_last_input(), 6).find(kChangedElsewhereMessage), std::string::npos);
  EXPECT_EQ(read_source_file("quotes.ols"), theirs);
  EXPECT_EQ(directory_names(), std::vector<std::string>{"quotes.ols"});
  EXPECT_FALSE(program.source_file.file().is_open());
  EXPECT_TRUE(program.screen.windows.empty());
}

// In drop/, a folder that everyone may write to (as /tmp is), another user made q.OLP a link to a
// file of the author's, notes.txt of mode 600.
class PlantedLinkEditingTest : public SharedFileTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link another owner";
    testing::write_file_bytes("notes.txt", notes);
    std::filesystem::permissions("notes.txt", kNotesMode);
    ASSERT_TRUE(testing::make_folder("drop", testing::kStickyForAll, ::geteuid()));
  }
  static void plant() {
    ASSERT_TRUE(testing::make_link("../notes.txt", "drop/q.OLP", testing::kOtherUser));
  }
  bool notes_untouched() const {
    return testing::file_bytes("notes.txt") == notes &&
           (std::filesystem::status("notes.txt").permissions() & std::filesystem::perms::mask) ==
               kNotesMode;
  }
  static std::vector<std::string> names_in_drop() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("drop")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static constexpr std::filesystem::perms kNotesMode =
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  const std::vector<std::uint8_t> notes = {'m', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n'};
};

TEST_F(PlantedLinkEditingTest, CreateOnANameWhosePlayFileIsAPlantedLinkWritesNothing) {
  plant();
  script.type("drop/q").enter().type("Ann Author").f10().type("Q");  // a new file, and Quit
  EXPECT_EQ(testing::link_refused_by([&] { run(); }), "drop/q.OLP");
  EXPECT_TRUE(notes_untouched());
  EXPECT_EQ(names_in_drop(), std::vector<std::string>{"q.OLP"});
}

TEST_F(PlantedLinkEditingTest, ALinkPlantedWhileTheAuthorEditsIsNotWrittenThroughAtQuit) {
  const std::vector<files::SourceRecord> records = sample_records(2);
  write_source_file("drop/q.ols", records);
  script.then(open_file("drop/q")).then_run([] { plant(); }).type("Q");
  EXPECT_EQ(testing::link_refused_by([&] { run(); }), "drop/q.OLP");
  EXPECT_TRUE(notes_untouched());
  EXPECT_EQ(read_source_file("drop/q.ols"), records);
  EXPECT_EQ(names_in_drop(), (std::vector<std::string>{"q.OLP", "q.ols"}));
}

}  // namespace
}  // namespace olvarine::editor
