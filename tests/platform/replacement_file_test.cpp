// A file written beside its name: private while it is written, in its place only once whole,
// with the mode of the file it replaces, and nothing left behind when it is given up.
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "support/screen_text.h"

namespace olvarine::platform {
namespace {

namespace fs = std::filesystem;

// The umask for as long as the object lives.
class Umask {
 public:
  // umask sets the new mask and returns the old one, kept here for the destructor. The mask
  // belongs to the whole process, so it has to be put back before another test creates files.
  explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
  ~Umask() { ::umask(previous_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t previous_;
};

// lstat looks at the entry itself, so a symbolic link would show its own mode and not its
// target's. The mask 07777 drops the file type and keeps the permission bits.
mode_t mode_of(const std::string& name) {
  struct stat status {};
  EXPECT_EQ(::lstat(name.c_str(), &status), 0) << name;
  return status.st_mode & 07777;
}

// A file that cannot be opened reads as an empty string.
std::string text_of(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The error a call throws, or one with number 0 when it throws none.
template <typename Call>
RunTimeError error_of(Call call) {
  // Only a RunTimeError is caught; another exception goes on to the test framework. Objects made
  // inside the call are destroyed before this returns, so a test can then look at what they left
  // in the folder.
  try {
    call();
  } catch (const RunTimeError& error) {
    return error;
  }
  return RunTimeError(0, "nothing failed", "");
}

// Each test runs with a fresh temporary folder as its current directory, so the tests use bare
// names. directory_ is declared first because current_ is initialised from its path.
class ReplacementFileTest : public ::testing::Test {
 protected:
  std::vector<std::string> names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order. Sorting goes by byte, so capitals come first:
    // "q.OLP" stands before "q.ols".
    std::sort(names.begin(), names.end());
    return names;
  }

  olvarine::testing::TemporaryDirectory directory_;
  olvarine::testing::CurrentDirectory current_{directory_.path()};
};

// A replaced file's mode is taken as it is, whatever the umask: 0664 stays 0664 under 077. With
// nothing to replace, the mode is 0666 less the umask: 0666 with 027 gives 0640.
TEST_F(ReplacementFileTest, ItIsPrivateWhileWrittenAndThenTakesTheModeOfTheFileItReplaces) {
  const struct {
    mode_t umask;
    int replaced_mode;  // -1: there is no file to replace
    mode_t mode_after;
  } cases[] = {
      {0, 0644, 0644}, {0, 0604, 0604}, {0, -1, 0666}, {027, -1, 0640}, {077, 0664, 0664},
  };
  for (const auto& c : cases) {
    // The numbers show in decimal: umask 027 with no old file reads "23 -1".
    SCOPED_TRACE(std::to_string(c.umask) + " " + std::to_string(c.replaced_mode));
    Umask umask(c.umask);
    for (bool named : {false, true}) {
      fs::remove("quotes.pdf");
      if (c.replaced_mode >= 0) {
        std::ofstream("quotes.pdf") << "older";
        // The stream created the file under the case's umask, so its mode has to be set outright.
        ASSERT_EQ(::chmod("quotes.pdf", static_cast<mode_t>(c.replaced_mode)), 0);
      }
      ReplacementFile file =
          named ? ReplacementFile("quotes.pdf", ".quotes.pdf.new") : ReplacementFile("quotes.pdf");
      EXPECT_EQ(mode_of(file.temporary_name()), 0600u);
      file.write("%PDF-", 5);
      EXPECT_EQ(mode_of(file.temporary_name()), 0600u);
      if (c.replaced_mode >= 0) {
        EXPECT_EQ(text_of("quotes.pdf"), "older");
      }
      file.commit();
      EXPECT_EQ(mode_of("quotes.pdf"), c.mode_after);
      EXPECT_EQ(text_of("quotes.pdf"), "%PDF-");
      EXPECT_EQ(names(), std::vector<std::string>{"quotes.pdf"});
    }
  }
}

// Three ways to give up: destroyed after a write, destroyed after finish but before being put in
// place, and a write that fails.
TEST_F(ReplacementFileTest, GivenUpOrFailedItLeavesTheOldFileAndNothingElse) {
  std::ofstream("quotes.pdf") << "older";
  { ReplacementFile("quotes.pdf").write("part", 4); }
  {
    ReplacementFile file("quotes.pdf", ".quotes.pdf.new");
    file.write("part", 4);
    file.finish();
  }
  WriteFault fault(1);
  RunTimeError error = error_of([&] {
    ReplacementFile file("quotes.pdf");
    file.inject_write_fault(&fault);
    file.write("part", 4);
    file.write("more", 4);
  });
  // The error names the file the user knows, not the one written beside it.
  EXPECT_EQ(error.error_number(), EIO);
  EXPECT_EQ(error.what_failed(), "write");
  EXPECT_EQ(error.file_name(), "quotes.pdf");
  EXPECT_EQ(names(), std::vector<std::string>{"quotes.pdf"});
  EXPECT_EQ(text_of("quotes.pdf"), "older");
}

// Were the link followed, "new" would land in the file it points to.
TEST_F(ReplacementFileTest, AnEntryLeftUnderTheGivenNameIsRemovedAndNeverFollowed) {
  std::ofstream("elsewhere") << "not to be touched";
  fs::create_symlink("elsewhere", ".quotes.ols.new");
  ReplacementFile file("quotes.ols", ".quotes.ols.new");
  file.write("new", 3);
  file.commit();
  EXPECT_EQ(text_of("elsewhere"), "not to be touched");
  EXPECT_EQ(text_of("quotes.ols"), "new");
  EXPECT_EQ(names(), (std::vector<std::string>{"elsewhere", "quotes.ols"}));
}

// Both commits replace the same name, so the later one's text stays.
TEST_F(ReplacementFileTest, FilesForOneNameWrittenAtOnceAreWrittenApart) {
  ReplacementFile first("quotes.pdf");
  ReplacementFile second("quotes.pdf");
  EXPECT_NE(first.temporary_name(), second.temporary_name());
  first.write("first", 5);
  second.write("second", 6);
  first.commit();
  second.commit();
  EXPECT_EQ(text_of("quotes.pdf"), "second");
  EXPECT_EQ(names(), std::vector<std::string>{"quotes.pdf"});
}

TEST_F(ReplacementFileTest, OnlyANewNameTakesAFileThatMayNotReplace) {
  std::ofstream("quotes.ols") << "someone else's";
  // put_in_place comes after finish here; the commit further down needs neither call before it.
  RunTimeError error = error_of([&] {
    ReplacementFile file("quotes.ols");
    file.write("mine", 4);
    file.finish();
    file.put_in_place(Replacing::kOnlyNew);
  });
  EXPECT_EQ(error.error_number(), EEXIST);
  EXPECT_EQ(error.file_name(), "quotes.ols");
  EXPECT_EQ(text_of("quotes.ols"), "someone else's");
  EXPECT_EQ(names(), std::vector<std::string>{"quotes.ols"});

  ReplacementFile file("new.ols");
  file.write("mine", 4);
  file.commit(Replacing::kOnlyNew);
  EXPECT_EQ(text_of("new.ols"), "mine");
}

// The first name must be new, so an existing q.ols gives EEXIST. In the second case new.ols is
// free but the folder q.OLP blocks its partner, and new.ols must not stay behind. The case that
// succeeds comes last, because its files remain.
TEST_F(ReplacementFileTest, TwoFilesPutInPlaceTogetherAppearBothOrNeither) {
  std::ofstream("q.ols") << "older";
  fs::create_directory("q.OLP");  // no file can take its place
  const struct {
    const char* first;
    const char* second;
    int error_number;
    std::vector<std::string> names;
  } cases[] = {
      {"q.ols", "new.OLP", EEXIST, {"q.OLP", "q.ols"}},
      {"new.ols", "q.OLP", EISDIR, {"q.OLP", "q.ols"}},
      {"new.ols", "new.OLP", 0, {"new.OLP", "new.ols", "q.OLP", "q.ols"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    RunTimeError error = error_of([&] {
      ReplacementFile first(c.first), second(c.second);
      first.write("1", 1);
      second.write("2", 1);
      first.finish();
      second.finish();
      put_both_in_place(first, second);
    });
    EXPECT_EQ(error.error_number(), c.error_number) << error.what();
    EXPECT_EQ(names(), c.names);
    EXPECT_EQ(text_of("q.ols"), "older");
  }
  EXPECT_EQ(text_of("new.ols"), "1");
  EXPECT_EQ(text_of("new.OLP"), "2");
}

// A missing folder or a trailing slash fails at creation. Plain "folder" fails only when the
// finished file is to take its place, so by then there is a temporary file to clear away.
TEST_F(ReplacementFileTest, ANameThatCannotBeWrittenNamesTheFileAndLeavesNothing) {
  fs::create_directory("folder");
  const struct {
    const char* name;
    int error_number;
    const char* what_failed;
  } cases[] = {
      {"missing/quotes.pdf", ENOENT, "create"},
      {"folder/", EISDIR, "create"},
      {"folder", EISDIR, "replace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunTimeError error = error_of([&] { ReplacementFile(c.name).commit(); });
    EXPECT_EQ(error.error_number(), c.error_number);
    EXPECT_EQ(error.what_failed(), c.what_failed);
    EXPECT_EQ(error.file_name(), c.name);
    EXPECT_EQ(names(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty("folder"));
  }
}

}  // namespace
}  // namespace olvarine::platform
