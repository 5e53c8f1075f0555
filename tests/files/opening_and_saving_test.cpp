/*
 * Runs editing sessions on real files: a source file is opened or created, perhaps edited, then
 * saved and closed, and the source file and the play file made from it are compared byte by byte
 * with the expected records. The fixtures build on each other, from plain sessions through file
 * modes to links planted in a shared folder. The expected bytes come from puzzles_, which has to
 * match what was last written to disk. Failures are provoked through a WriteFault set on the
 * source file and recognised by the file name that the error carries.
 */
#include "files/opening_and_saving.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/play_file.h"
#include "files/record_conversion.h"
#include "platform/run_time_error.h"
#include "puzzle_fixtures.h"
#include "shared_folder.h"
#include "support/screen_text.h"

namespace olvarine::files {
namespace {

using testing::file_bytes;
using testing::sample_source_record;
using testing::source_header;
using testing::split_records;
using testing::write_file_bytes;

// Expected bytes of a play record, by way of the conversion and the encoding. The result is a
// vector so that it compares directly with an element of split_records.
std::vector<std::uint8_t> play_bytes_of(const SourceRecord& source) {
  PlayRecordBytes bytes = encode_play_record(play_record_of(source));
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> source_bytes_of(const SourceRecord& record) {
  SourceRecordBytes bytes = encode_source_record(record);
  return {bytes.begin(), bytes.end()};
}

// Lists every entry, hidden files and links included, so comparing the whole list also shows that
// no temporary file was left behind. Sorting is needed because directory order is not fixed, and
// it puts capitals before small letters.
std::vector<std::string> directory_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file that the run-time error of `operation` names, or "" when it throws none.
template <typename Operation>
std::string file_named_by_failure(Operation operation) {
  try {
    operation();
  } catch (const platform::RunTimeError& error) {
    // Other kinds of exception are not caught here, so they fail the test instead of passing for a
    // named failure.
    return error.file_name();
  }
  return "";
}

class OpeningAndSavingTest : public ::testing::Test {
 protected:
  // QUOTES.ols with the header and puzzles 1..count; marked puzzles carry the deleted mark.
  void make_source_file(int count, const std::vector<int>& marked = {}) {
    // The header takes index 0, so puzzles_[n] is puzzle n. With count 3 and marked {2}, four
    // records are written and the third carries the mark.
    puzzles_ = {source_header("Ann Author")};
    for (int n = 1; n <= count; ++n) {
      puzzles_.push_back(sample_source_record(n));
      if (std::count(marked.begin(), marked.end(), n) > 0) puzzles_.back().deleted_mark = 1;
    }
    write_file_bytes("QUOTES.ols", testing::source_file_bytes(puzzles_));
  }
  void open() { open_source_file(source_file_, "QUOTES.ols"); }
  // With the default flags a save purges the marked puzzles and rebuilds the play file. Tests that
  // want the rebuild alone pass purge_pending = false.
  void save(EditingEndFlags flags = {}) { save_sequence(source_file_, "QUOTES.ols", flags); }

  testing::TemporaryDirectory directory_;
  testing::CurrentDirectory current_{directory_.path()};
  std::vector<SourceRecord> puzzles_;
  // Declared last and so destroyed first, while the temporary directory is still there. One object
  // serves several sessions in a test, since a completed save closes its file.
  SourceFile source_file_;
};

TEST_F(OpeningAndSavingTest, OpeningANewNameCreatesAZeroHeader) {
  open_source_file(source_file_, "NEW.ols");
  // The header is on disk as soon as the file is opened. It is one record of zeros and is not
  // counted as a puzzle.
  EXPECT_EQ(file_bytes("NEW.ols"), std::vector<std::uint8_t>(kSourceRecordSize, 0));
  EXPECT_EQ(source_file_.puzzle_count(), 0);
  EXPECT_TRUE(source_file_.file().is_open());
}

// A play file name that links back to the source file would have the play records written over
// the puzzles at the save: the pair is refused at the open, and the source file stays as it was.
TEST_F(OpeningAndSavingTest, APlayFileLinkToItsOwnSourceFileIsRefusedBeforeAnythingIsWritten) {
  // Three ways to reach the same file: by its name, by a name in another case, and by a path
  // through the parent folder. The second matches the stored name only when case is ignored.
  for (const char* target : {"QUOTES.ols", "./quotes.ols", "../x/QUOTES.ols"}) {
    SCOPED_TRACE(target);
    make_source_file(2);
    const std::vector<std::uint8_t> before = file_bytes("QUOTES.ols");
    std::filesystem::create_directory("x");
    std::filesystem::create_symlink(target, "QUOTES.OLP");
    // This target goes through a folder named x, so both files move there and x becomes the
    // current directory. The relative names used below then hold for all three targets.
    if (std::string(target).starts_with("../")) {
      std::filesystem::rename("QUOTES.ols", "x/QUOTES.ols");
      std::filesystem::rename("QUOTES.OLP", "x/QUOTES.OLP");
      std::filesystem::current_path("x");
    }
    EXPECT_EQ(file_named_by_failure([&] {
                open();
                save();
              }),
              "QUOTES.OLP");
    EXPECT_EQ(file_bytes("QUOTES.ols"), before);
    EXPECT_TRUE(std::filesystem::is_symlink("QUOTES.OLP"));
    // Step out of x before it is removed. In the third round the link has gone with x, and
    // removing a name that does not exist is no error.
    std::filesystem::current_path(directory_.path());
    std::filesystem::remove_all("x");
    std::filesystem::remove("QUOTES.OLP");
  }
}

TEST_F(OpeningAndSavingTest, OpeningFindsAnExistingFileWithoutRegardToCase) {
  make_source_file(2);
  std::filesystem::rename("QUOTES.ols", "quotes.OLS");
  open_source_file(source_file_, "QUOTES.ols");
  EXPECT_EQ(source_file_.puzzle_count(), 2);
  // A single name shows that the stored file was opened and that no second one was created in the
  // typed spelling.
  EXPECT_EQ(directory_names(), std::vector<std::string>{"quotes.OLS"});
}

TEST_F(OpeningAndSavingTest, ANewFileQuitWithoutPuzzlesLeavesNoFile) {
  write_file_bytes("NEW.OLP", {1, 2, 3});  // a play file of the same base name goes too
  open_source_file(source_file_, "NEW.ols");
  // Filling in the header does not make the file worth keeping: without a puzzle the save deletes
  // it, and the play file with it.
  write_author_name(source_file_, "Ann Author");
  EditingEndFlags flags;
  save_sequence(source_file_, "NEW.ols", flags);
  EXPECT_TRUE(directory_names().empty());
  EXPECT_FALSE(source_file_.file().is_open());
}

TEST_F(OpeningAndSavingTest, MarkingEveryPuzzleDeletesBothFiles) {
  make_source_file(2);
  open();
  // This first save makes the play file, so that the second one has both files to delete.
  save();
  ASSERT_EQ(directory_names(), (std::vector<std::string>{"QUOTES.OLP", "QUOTES.ols"}));
  make_source_file(2, {1, 2});
  open();
  save();
  EXPECT_TRUE(directory_names().empty());
}

TEST_F(OpeningAndSavingTest, PurgingPuzzle2Of3KeepsTheOthersInOrder) {
  make_source_file(3, {2});
  open();
  save();
  EXPECT_EQ(directory_names(), (std::vector<std::string>{"QUOTES.OLP", "QUOTES.ols"}));
  auto source = split_records<kSourceRecordSize>(file_bytes("QUOTES.ols"));
  // Four records went in, the header and three puzzles. Puzzle 3 moves up to index 2 on disk,
  // while puzzles_ keeps the old numbering; hence puzzles_[3] is compared with index 2.
  ASSERT_EQ(source.size(), 3u);
  EXPECT_EQ(source[0], source_bytes_of(puzzles_[0]));
  EXPECT_EQ(source[1], source_bytes_of(puzzles_[1]));
  EXPECT_EQ(source[2], source_bytes_of(puzzles_[3]));
  auto play = split_records<kPlayRecordSize>(file_bytes("QUOTES.OLP"));
  ASSERT_EQ(play.size(), 3u);
  EXPECT_EQ(play[0], play_bytes_of(puzzles_[0]));
  EXPECT_EQ(play[1], play_bytes_of(puzzles_[1]));
  EXPECT_EQ(play[2], play_bytes_of(puzzles_[3]));
  EXPECT_FALSE(source_file_.file().is_open());
}

TEST_F(OpeningAndSavingTest, WithoutAPendingPurgeAMarkedPuzzleStaysInBothFiles) {
  make_source_file(2, {1});
  open();
  // The mark alone removes nothing. Without a pending purge the marked puzzle is converted like
  // the others, giving three records in each file.
  save({.changed = true, .purge_pending = false});
  EXPECT_EQ(split_records<kSourceRecordSize>(file_bytes("QUOTES.ols")).size(), 3u);
  auto play = split_records<kPlayRecordSize>(file_bytes("QUOTES.OLP"));
  ASSERT_EQ(play.size(), 3u);
  EXPECT_EQ(play[1], play_bytes_of(puzzles_[1]));
}

TEST_F(OpeningAndSavingTest, AHeaderWithADamagedMarkIsKept) {
  make_source_file(2);
  puzzles_[0].deleted_mark = 1;
  write_file_bytes("QUOTES.ols", testing::source_file_bytes(puzzles_));
  open();
  // The purge is called by itself, so the count below depends on nothing else in the save. A mark
  // on the header is passed over: header and two puzzles remain.
  purge_marked_puzzles(source_file_, "QUOTES.ols");
  EXPECT_EQ(split_records<kSourceRecordSize>(file_bytes("QUOTES.ols")).size(), 3u);
}

TEST_F(OpeningAndSavingTest, ARebuildAfterNoChangeIsByteIdentical) {
  make_source_file(3);
  open();
  regenerate_play_file(source_file_, "QUOTES.ols");
  std::vector<std::uint8_t> first = file_bytes("QUOTES.OLP");
  // Play in between: a saved position.
  PlayFile play_file;
  // Takes the base name without an extension, unlike the calls for source files.
  play_file.open_for_play("QUOTES");
  PlayRecord played = play_file.load(1);
  played.cell(1, 1).source_row = 5;
  played.reserved = 9;
  ASSERT_EQ(play_file.save_position(1, played), PlayFile::SaveResult::kSaved);
  play_file.close();
  // Confirms that play really changed the file; otherwise the comparison after the second rebuild
  // would prove nothing.
  ASSERT_NE(file_bytes("QUOTES.OLP"), first);

  // The rebuild takes its records from the source file, so the saved position disappears and the
  // bytes are those of the first rebuild.
  regenerate_play_file(source_file_, "QUOTES.ols");
  EXPECT_EQ(file_bytes("QUOTES.OLP"), first);
  EXPECT_EQ(directory_names(), (std::vector<std::string>{"QUOTES.OLP", "QUOTES.ols"}));
}

TEST_F(OpeningAndSavingTest, AnExistingLowerCasePlayFileIsReplaced) {
  // Five records of filler, longer than the two that the save writes, so any old content left at
  // the end would show in the record count. The file keeps its stored lower-case name.
  write_file_bytes("quotes.olp", std::vector<std::uint8_t>(kPlayRecordSize * 5, 0x77));
  make_source_file(1);
  open();
  save();
  EXPECT_EQ(directory_names(), (std::vector<std::string>{"QUOTES.ols", "quotes.olp"}));
  auto play = split_records<kPlayRecordSize>(file_bytes("quotes.olp"));
  ASSERT_EQ(play.size(), 2u);
  EXPECT_EQ(play[1], play_bytes_of(puzzles_[1]));
}

TEST_F(OpeningAndSavingTest, APurgeFailingPartWayLeavesTheSourceFileWhole) {
  make_source_file(3);
  open();
  save();
  // Written again with puzzle 2 marked, after the first save has made a play file. Both files then
  // have known contents before the failing purge.
  make_source_file(3, {2});
  std::vector<std::uint8_t> source_before = file_bytes("QUOTES.ols");
  std::vector<std::uint8_t> play_before = file_bytes("QUOTES.OLP");
  open();
  WriteFault failure{2};  // the header and puzzle 1 reach the .TMP file, puzzle 3 fails
  source_file_.file().inject_write_fault(&failure);
  // The report names the file the author knows, not the temporary one written beside it.
  EXPECT_EQ(file_named_by_failure([&] { save(); }), "QUOTES.ols");
  EXPECT_EQ(file_bytes("QUOTES.ols"), source_before);
  // The purge comes before the rebuild, so when it fails the play file has not been touched
  // either.
  EXPECT_EQ(file_bytes("QUOTES.OLP"), play_before);
  EXPECT_EQ(directory_names(), (std::vector<std::string>{"QUOTES.OLP", "QUOTES.ols"}));
}

TEST_F(OpeningAndSavingTest, ARebuildFailingPartWayLeavesTheOldPlayFile) {
  make_source_file(3);
  open();
  save();
  std::vector<std::uint8_t> play_before = file_bytes("QUOTES.OLP");
  // Puzzle 2 now differs from its play record, so a rebuild that got through would change the play
  // file. Without this edit the old and new bytes would be equal and the check below would show
  // nothing.
  puzzles_[2].description = "Edited since";
  write_file_bytes("QUOTES.ols", testing::source_file_bytes(puzzles_));
  std::vector<std::uint8_t> source_before = file_bytes("QUOTES.ols");
  open();
  // Two play records are written and the third fails. No purge is pending, so the writes counted
  // are those of the play file, although the fault is set on the source file.
  WriteFault failure{2};
  source_file_.file().inject_write_fault(&failure);
  EXPECT_EQ(file_named_by_failure([&] { save({.changed = true, .purge_pending = false}); }),
            "QUOTES.OLP");
  EXPECT_EQ(file_bytes("QUOTES.OLP"), play_before);
  EXPECT_EQ(file_bytes("QUOTES.ols"), source_before);
  EXPECT_EQ(directory_names(), (std::vector<std::string>{"QUOTES.OLP", "QUOTES.ols"}));
}

TEST_F(OpeningAndSavingTest, ANewFileFailingToBeCreatedIsNamedAsTypedAndLeavesNothing) {
  std::filesystem::create_directory("sub");
  // The very first write fails. The fault is set before the open, because creating the header is
  // itself the write under test.
  WriteFault failure{0};
  source_file_.file().inject_write_fault(&failure);
  EXPECT_EQ(file_named_by_failure([&] { open_source_file(source_file_, "sub/new.ols"); }),
            "sub/new.ols");
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
}

}  // namespace
}  // namespace olvarine::files

namespace olvarine::files {
namespace {

namespace fs = std::filesystem;

class ReplacedFileTest : public OpeningAndSavingTest {
 protected:
  static fs::perms mode_of(const std::string& name) {
    // Reads the mode of the name itself, so a link is not followed. The mask keeps the permission
    // bits alone.
    return fs::symlink_status(name).permissions() & fs::perms::mask;
  }
};

TEST_F(ReplacedFileTest, TheSourceAndPlayFilesKeepTheirModes) {
  make_source_file(3, {2});
  // The content does not matter: the file is here to have a mode that the save must carry over.
  // The two files get different modes, 600 and 640, so a mix-up would show.
  write_file_bytes("QUOTES.OLP", {});
  fs::permissions("QUOTES.ols", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions("QUOTES.OLP",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  open();
  save();
  // Three records instead of four show that the purge did replace the source file, so its mode was
  // carried over to a new file.
  EXPECT_EQ(split_records<kSourceRecordSize>(file_bytes("QUOTES.ols")).size(), 3u);
  EXPECT_EQ(mode_of("QUOTES.ols"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(mode_of("QUOTES.OLP"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ReplacedFileTest, NewFilesFollowTheUmask) {
  // New files ask for 666, and a umask of 027 leaves 640: read and write for the owner, read for
  // the group.
  const mode_t previous = ::umask(027);
  open_source_file(source_file_, "NEW.ols");
  // The file needs a puzzle, or the save would delete it and leave no mode to check.
  source_file_.write_source_record(1, sample_source_record(1));
  EditingEndFlags flags;
  save_sequence(source_file_, "NEW.ols", flags);
  ::umask(previous);
  const fs::perms wanted = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  EXPECT_EQ(mode_of("NEW.ols"), wanted);
  EXPECT_EQ(mode_of("NEW.OLP"), wanted);
}

// Whatever the umask and the modes of the files replaced, another user never reads a replacement
// while it is written.
TEST_F(ReplacedFileTest, EveryReplacementIsPrivateWhileItIsWritten) {
  // With nothing masked, any narrow mode seen below must come from the code that creates the
  // files.
  const mode_t previous = ::umask(0);
  std::map<std::string, fs::perms> seen;
  // Used as a watcher and not as a failure: 1000 is far more than the writes made here. The
  // callback notes the mode of each file present other than the finished pair. NEW.ols is not left
  // out, so its absence from the result shows that it was not there during a watched write.
  WriteFault watch(1000, [&] {
    for (const std::string& name : directory_names()) {
      if (name != "QUOTES.ols" && name != "QUOTES.OLP") seen[name] = mode_of(name);
    }
  });
  make_source_file(3, {2});
  write_file_bytes("QUOTES.OLP", {});
  fs::permissions("QUOTES.ols", fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read);
  fs::permissions("QUOTES.OLP", fs::perms::all);
  open();
  source_file_.file().inject_write_fault(&watch);
  save();
  source_file_.file().inject_write_fault(&watch);
  open_source_file(source_file_, "NEW.ols");
  ::umask(previous);
  const fs::perms owner_only = fs::perms::owner_read | fs::perms::owner_write;
  // One temporary file for each kind of replacement: the new source file, the rebuilt play file
  // and the purged source file. All have mode 600, even where the file replaced was open to
  // everyone.
  EXPECT_EQ(seen, (std::map<std::string, fs::perms>{
                      {".NEW.ols.new", owner_only},
                      {".QUOTES.OLP.new", owner_only},
                      {"QUOTES.TMP", owner_only},
                  }));
  // Once in place, the play file has its former mode of 777 again, and the new source file has
  // 666, as the umask masks nothing.
  EXPECT_EQ(mode_of("QUOTES.OLP"), fs::perms::all);
  EXPECT_EQ(mode_of("NEW.ols"), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                   fs::perms::others_exec));
}

TEST_F(ReplacedFileTest, LinkedFilesStayLinksAndTheirTargetsAreReplaced) {
  // mine.ols -> shared.d/QUOTES.ols, whose play file is itself a link into public/.
  fs::create_directory("shared.d");
  fs::create_directory("public");
  {
    // The block limits the change of directory: the source file is written inside shared.d, and
    // the paths after it are relative to the top again.
    testing::CurrentDirectory inside("shared.d");
    make_source_file(3, {1});
  }
  write_file_bytes("public/QUOTES.OLP", {});
  fs::create_symlink("../public/QUOTES.OLP", "shared.d/QUOTES.OLP");
  fs::create_symlink("shared.d/QUOTES.ols", "mine.ols");
  // Typed in another case than the stored mine.ols, so the name must be matched before the link
  // can be followed.
  ASSERT_EQ(open_source_file(source_file_, "MINE.ols"), OpenResult::kOpened);
  EditingEndFlags flags;
  save_sequence(source_file_, "MINE.ols", flags);

  EXPECT_TRUE(fs::is_symlink("mine.ols"));
  EXPECT_TRUE(fs::is_symlink("shared.d/QUOTES.OLP"));
  // The header and puzzles 2 and 3; puzzle 1 was marked.
  std::vector<SourceRecord> kept = {puzzles_[0], puzzles_[2], puzzles_[3]};
  EXPECT_EQ(file_bytes("shared.d/QUOTES.ols"), testing::source_file_bytes(kept));
  std::vector<std::uint8_t> play;
  for (const SourceRecord& record : kept) {
    std::vector<std::uint8_t> bytes = play_bytes_of(record);
    play.insert(play.end(), bytes.begin(), bytes.end());
  }
  EXPECT_EQ(file_bytes("public/QUOTES.OLP"), play);
  // No temporary file or play file anywhere else.
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    names.push_back(entry.path().lexically_relative(".").string());
  }
  std::sort(names.begin(), names.end());
  // The play file belongs beside the source file that the link leads to, so there is no mine.OLP
  // at the top. Both links are still listed under their own names.
  EXPECT_EQ(names, (std::vector<std::string>{"mine.ols", "public", "public/QUOTES.OLP", "shared.d",
                                             "shared.d/QUOTES.OLP", "shared.d/QUOTES.ols"}));
}

// Another user planted a link in a folder that everyone may write to, drop/ (as /tmp is), leading
// to a file of the author's outside it, notes.txt of mode 600. A link there is followed only where
// its owner is the author or the folder's owner; otherwise nothing is written or deleted through
// it.
class PlantedLinkTest : public ReplacedFileTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link another owner";
    write_file_bytes("notes.txt", notes_);
    fs::permissions("notes.txt", fs::perms::owner_read | fs::perms::owner_write);
  }
  // drop/ made anew, sticky and writable by all unless told otherwise.
  static void make_drop(uid_t owner = ::geteuid(), mode_t mode = testing::kStickyForAll) {
    // Removing the folder removes the links in it but not what they point to, so notes.txt
    // outlives each round.
    fs::remove_all("drop");
    ASSERT_TRUE(testing::make_folder("drop", mode, owner));
  }
  // The target is read from inside drop/, so the default "../notes.txt" names the file beside the
  // folder.
  static void plant(const std::string& name, uid_t owner = testing::kOtherUser,
                    const std::string& target = "../notes.txt") {
    ASSERT_TRUE(testing::make_link(target, "drop/" + name, owner));
  }
  // The author's file as it was, with its mode.
  bool notes_untouched() const {
    // The mode is compared as well as the bytes, since a file put in its place could have the same
    // content and other permissions.
    return file_bytes("notes.txt") == notes_ &&
           mode_of("notes.txt") == (fs::perms::owner_read | fs::perms::owner_write);
  }
  static std::vector<std::string> names_in_drop() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("drop")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // drop/QUOTES.ols with the header and puzzles 1..count.
  void make_shared_source_file(int count, const std::vector<int>& marked = {}) {
    // make_source_file writes to the current directory, so drop/ is made current for this call
    // alone. The records still end up in puzzles_.
    testing::CurrentDirectory inside("drop");
    make_source_file(count, marked);
  }
  void open_shared() {
    ASSERT_EQ(open_source_file(source_file_, "drop/QUOTES.ols"), OpenResult::kOpened);
  }
  void save_shared(EditingEndFlags flags = {}) {
    save_sequence(source_file_, "drop/QUOTES.ols", flags);
  }

  const std::vector<std::uint8_t> notes_ = {'m', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n'};
};

TEST_F(PlantedLinkTest, APlayFileLinkRefusesANewPairBeforeAnythingIsWritten) {
  // As a build of drop/QUOTES does it: the source file is made, filled and saved.
  make_drop();
  plant("QUOTES.OLP");
  // The session would go on to the save if the open let the pair through. The list below shows
  // that not even the source file is left, only the planted link.
  EXPECT_EQ(testing::link_refused_by([&] {
              open_source_file(source_file_, "drop/QUOTES.ols");
              write_author_name(source_file_, "Ann Author");
              add_puzzle(source_file_, [](SourceRecord) -> std::optional<SourceRecord> {
                return sample_source_record(1);
              });
              save_shared();
            }),
            "drop/QUOTES.OLP");
  EXPECT_TRUE(notes_untouched());
  EXPECT_EQ(names_in_drop(), std::vector<std::string>{"QUOTES.OLP"});
}

TEST_F(PlantedLinkTest, APlayFileLinkPlantedDuringEditingStopsTheSaveBeforeItWrites) {
  struct SaveCase {
    const char* what;
    std::vector<int> marked;
    EditingEndFlags flags;
  };
  // Three ways in which a save reaches the play file: replacing it after a purge, deleting it when
  // no puzzle is left, and rebuilding it with no purge.
  const std::vector<SaveCase> cases = {
      {"a purge", {2}, {}},
      {"a purge of every puzzle, which deletes the play file", {1, 2}, {}},
      {"a rebuild alone", {}, {.changed = true, .purge_pending = false}},
  };
  for (const SaveCase& save : cases) {
    SCOPED_TRACE(save.what);
    make_drop();
    make_shared_source_file(2, save.marked);
    const std::vector<std::uint8_t> source_before = file_bytes("drop/QUOTES.ols");
    open_shared();
    // Planted after the open, because a link already there would be refused at the open and the
    // save would never be reached.
    plant("QUOTES.OLP");
    EXPECT_EQ(testing::link_refused_by([&] { save_shared(save.flags); }), "drop/QUOTES.OLP");
    EXPECT_TRUE(notes_untouched());
    // The link must be checked before the purge. Otherwise the source file would already have lost
    // its marked puzzles when the play file was refused.
    EXPECT_EQ(file_bytes("drop/QUOTES.ols"), source_before);
    EXPECT_EQ(names_in_drop(), (std::vector<std::string>{"QUOTES.OLP", "QUOTES.ols"}));
    // Ends this round's editing before the next round removes drop/ and opens a file anew with the
    // same object.
    source_file_.end_editing();
  }
}

TEST_F(PlantedLinkTest, ASourceFileLinkIsNeitherOpenedNorMade) {
  // To an existing file of the author's, and to one that does not exist yet.
  for (const char* target : {"../notes.txt", "../new.ols"}) {
    SCOPED_TRACE(target);
    make_drop();
    plant("QUOTES.ols", testing::kOtherUser, target);
    EXPECT_EQ(testing::link_refused_by([&] {
                // Typed in small letters, while the refusal names the link as stored. The save
                // follows so that writing or deleting through the link would show as well.
                open_source_file(source_file_, "drop/quotes.ols");
                EditingEndFlags flags;
                save_sequence(source_file_, "drop/quotes.ols", flags);
              }),
              "drop/QUOTES.ols");
    EXPECT_TRUE(notes_untouched());
    // Asks about the name itself in the outer folder: opening a link to a missing file must not
    // create its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status("new.ols")));
    EXPECT_EQ(names_in_drop(), std::vector<std::string>{"QUOTES.ols"});
  }
}

// Where the kernel would follow the link, the save goes on as for any link: its target is replaced
// and keeps its mode, and the link stays a link.
TEST_F(PlantedLinkTest, ALinkOfTheAuthorOrTheFolderOwnerOrInAFolderThatIsNotStickyIsFollowed) {
  struct FollowedCase {
    const char* what;
    uid_t link_owner;
    uid_t folder_owner;
    mode_t folder_mode;
  };
  const uid_t me = ::geteuid();
  // Each row lifts one condition of the refusal: the link is the author's, or it is the folder
  // owner's, or the folder lacks the sticky bit.
  const std::vector<FollowedCase> cases = {
      {"the author's own link", me, me, testing::kStickyForAll},
      {"the link of the folder's owner", testing::kOtherUser, testing::kOtherUser,
       testing::kStickyForAll},
      {"another's link in a folder that is not sticky", testing::kOtherUser, me, 0777},
  };
  for (const FollowedCase& link : cases) {
    SCOPED_TRACE(link.what);
    make_drop(link.folder_owner, link.folder_mode);
    plant("QUOTES.OLP", link.link_owner);
    make_shared_source_file(2);
    open_shared();
    save_shared();
    // The play records replace the content of the link's target: the header and two puzzles, three
    // records in all. The old text of notes.txt is gone, as following the link implies.
    EXPECT_EQ(
        split_records<kPlayRecordSize>(file_bytes("notes.txt")),
        (std::vector<std::vector<std::uint8_t>>{
            play_bytes_of(puzzles_[0]), play_bytes_of(puzzles_[1]), play_bytes_of(puzzles_[2])}));
    EXPECT_EQ(mode_of("notes.txt"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink("drop/QUOTES.OLP"));
    EXPECT_EQ(names_in_drop(), (std::vector<std::string>{"QUOTES.OLP", "QUOTES.ols"}));
  }
}

}  // namespace
}  // namespace olvarine::files
