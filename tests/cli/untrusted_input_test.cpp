// The command-line modes meet files and names from anyone: what reaches the terminal from them is
// shown, never obeyed; what cannot be read is said, never passed as success; nothing waits on a
// FIFO or reads a device without end; and a file's size does not become the program's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/error_report.h"
#include "formats/line_reader.h"
#include "program_run_fixture.h"
#include "readings/word_list.h"

namespace olvarine::cli {
namespace {

using testing::lines_of;
using testing::Outcome;
using testing::without_warnings;
using testing::write_text;

using UntrustedInputTest = testing::ProgramRunTest;

constexpr char kGoodPuzzle[] =
    "quotation: To be or not to be that is the question\n"
    "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n";

// True if a terminal could act on something in the text. Newline and tab are allowed, as the
// reports use them. The byte 0x9B counts wherever it stands, even inside the UTF-8 form of an
// ordinary letter such as U+00DB (C3 9B), so expected texts must not hold such letters.
bool has_raw_controls(const std::string& text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for being below 0x20;
    // the cast prevents that.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F || byte == 0x9B) return true;
  }
  // U+202E, which turns the direction of the text, takes three bytes that the loop lets through
  // one by one, so it is looked for as a whole.
  return text.find("\xE2\x80\xAE") != std::string::npos ||
         text.find("\xC2\x9B") != std::string::npos;
}

TEST_F(UntrustedInputTest, ControlCharactersOfAListReachTheErrorStreamShownNotObeyed) {
  // The literals are split after some escapes because a hex escape takes in all hex digits that
  // follow: "\xAE" joined to "cd" would be one escape. The bad lines are 4, 6, 8 and 10.
  // "quotation: " fills columns 1 to 11, so a value starts at column 12, and the U+202E after "ab"
  // is at column 14.
  write_text(in_folder("evil.txt"),
             "author: Ann\n\nquotation: x\n\x1B]0;PWNED\a\x1B[2J: y\n\n"
             "quotation: ab\xE2\x80\xAE"
             "cd\n\nquotation: \xC2\x9B"
             "2J\n\n"
             "quotation: \x9B"
             "2J\n");
  Outcome outcome = run({"--check", "evil.txt"});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_FALSE(has_raw_controls(outcome.errors)) << outcome.errors;
  const std::vector<std::string> expected = {
      "olvarine: evil.txt:4: unknown key '\\x1b]0;PWNED\\x07\\x1b[2J'; the keys are author, "
      "quotation, description, phrase and completion",
      "olvarine: evil.txt:6: column 14: '\\u202e' (U+202E) cannot stand in a quotation; the "
      "accepted characters are A to Z, a to z, space and ! ' - . ?",
      "olvarine: evil.txt:8: column 12: U+009B cannot stand in a quotation; the accepted "
      "characters are A to Z, a to z, space and ! ' - . ?",
      "olvarine: evil.txt:10: column 12: the byte 0x9B, which is not UTF-8, cannot stand in a "
      "quotation; the accepted characters are A to Z, a to z, space and ! ' - . ?",
  };
  // The whole list is compared, so the errors must come in the order of the file's lines, with
  // nothing between or after them.
  EXPECT_EQ(lines_of(outcome.errors), expected);
}

// Only words.txt is written, so the odd names lead to no file and each run has to report one. In
// the second run the list is good and the odd name is that of the word list.
TEST_F(UntrustedInputTest, EveryModeShowsAFileNamesControlCharactersAsEscapes) {
  const std::string name = "\x1B]0;T\a\x1B[2Jx";
  const std::string shown = "\\x1b]0;T\\x07\\x1b[2Jx";
  const std::vector<std::vector<std::string>> runs = {
      {"--check", name + ".txt"},
      {"--check", "words.txt", "--words", name},
      {"--build", name + ".txt", "out"},
      {"--sheet", name + ".olp", "1"},
      {name + ".olp"},
  };
  write_text(in_folder("words.txt"), "author: Ann\n\n" + std::string(kGoodPuzzle));
  for (const std::vector<std::string>& arguments : runs) {
    SCOPED_TRACE(arguments.front() + " " + arguments.back());
    Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_FALSE(has_raw_controls(outcome.errors)) << outcome.errors;
    EXPECT_NE(outcome.errors.find(shown), std::string::npos) << outcome.errors;
    // One line exactly: a name must not break its message in two.
    EXPECT_EQ(lines_of(outcome.errors).size(), 1u) << outcome.errors;
  }
}

TEST_F(UntrustedInputTest, CheckNeverPassesAFileItCouldNotRead) {
  std::filesystem::create_directory(in_folder("folder"));
  write_text(in_folder("empty.txt"), "");
  write_text(in_folder("author.txt"), "# only an author\nauthor: Ann\n\n");
  // The size decides the message. 100 bytes are less than one record of 2502; exactly 2502 in a
  // play file, or 2800 in a source file, are a header with no puzzle behind it.
  write_text(in_folder("short.olp"), std::string(100, '\0'));
  write_text(in_folder("header.ols"), std::string(2800, '\0'));
  write_text(in_folder("header.olp"), std::string(2502, '\0'));
  write_text(in_folder("empty.ols"), "");
  struct Case {
    std::string file;
    std::string says;
  };
  const Case cases[] = {
      {"folder", "folder: a folder, not a quotation list"},
      {"empty.txt", "empty.txt: the file is empty"},
      {"author.txt",
       "author.txt: no puzzle in the list; a puzzle is a block of lines that begins with "
       "'quotation:'"},
      {"short.olp", "short.olp: 100 bytes, less than one record of 2502: not a play file"},
      {"header.ols", "header.ols: the source file's header alone, no puzzle"},
      {"header.olp", "header.olp: the play file's header alone, no puzzle"},
      {"empty.ols", "empty.ols: the file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Outcome outcome = run({"--check", c.file});
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.errors, "olvarine: " + c.says + "\n");
    // No result line may appear on the standard output, where a caller could take it for a checked
    // puzzle.
    EXPECT_EQ(outcome.output, "");
  }
}

TEST_F(UntrustedInputTest, AListWithoutAnAuthorFailsTheCheckAsTheBuildRefusesIt) {
  write_text(in_folder("nameless.txt"), kGoodPuzzle);
  const std::string says = "olvarine: nameless.txt: no 'author:' before the first puzzle\n";
  // An empty word list of its own keeps the check from depending on the list installed on the
  // machine.
  write_text(in_folder("no-words"), "");
  Outcome checked = run({"--check", "nameless.txt", "--words", "no-words"});
  // The exit code is 1, not 2: the list could be read, but it fails.
  EXPECT_EQ(checked.exit_code, 1);
  EXPECT_EQ(checked.errors, says);
  ASSERT_EQ(lines_of(checked.output).size(), 1u);  // its puzzle is checked all the same
  EXPECT_EQ(checked.output.substr(0, 2), "1\t");
  Outcome built = run({"--build", "nameless.txt", "out"});
  EXPECT_EQ(built.exit_code, 1);
  // The build is given no word list here, so warnings about readings may or may not appear with
  // the machine's own list; only the remaining lines are compared.
  EXPECT_EQ(without_warnings(built.errors), says);
}

TEST_F(UntrustedInputTest, WhatIsNoRegularFileIsRefusedAtOnceInEveryMode) {
  // Opening a FIFO for reading normally blocks until a writer opens it, so a program that opened
  // it first and asked later would hang here until the fixture ended it, with exit code -1.
  ASSERT_EQ(::mkfifo(in_folder("fifo.txt").c_str(), 0600), 0);  // and nobody writes to it
  // The links give the FIFO and the device the endings of play and source files, so the sheet and
  // play modes get past the name and have to judge what it leads to.
  std::filesystem::create_symlink("fifo.txt", in_folder("fifo.olp"));
  std::filesystem::create_symlink("/dev/zero", in_folder("zero.ols"));
  write_text(in_folder("good.txt"), "author: Ann\n\n" + std::string(kGoodPuzzle));
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const Case cases[] = {
      {{"--check", "fifo.txt"}, "fifo.txt: not a regular file"},
      {{"--check", "fifo.olp"}, "fifo.olp: not a regular file"},
      {{"--check", "/dev/zero"}, "/dev/zero: not a regular file"},
      {{"--check", "/dev/urandom"}, "/dev/urandom: not a regular file"},
      {{"--check", "good.txt", "--words", "fifo.txt"},
       "fifo.txt: not a regular file; --words names the word list, one word a line"},
      {{"--check", "good.txt", "--words", "/dev/zero"},
       "/dev/zero: not a regular file; --words names the word list, one word a line"},
      {{"--build", "fifo.txt", "out"}, "fifo.txt: not a regular file"},
      {{"--build", "/dev/zero", "out"}, "/dev/zero: not a regular file"},
      {{"--sheet", "fifo.olp", "1"}, "fifo.olp: not a regular file"},
      {{"--sheet", "zero.ols", "all"}, "zero.ols: not a regular file"},
      {{"fifo.olp"}, "cannot play fifo.olp: it is not a regular file, so not a play file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.errors, "olvarine: " + c.says + "\n");
    EXPECT_EQ(outcome.output, "");
  }
}

TEST_F(UntrustedInputTest, ALongLineIsRefusedByItsNumberAndNeverEchoed) {
  const std::string long_line = "clue: " + std::string(200000, '\x1B') + "\n";
  write_text(in_folder("long.txt"), "author: Ann\n\n" + std::string(kGoodPuzzle) + long_line);
  const std::string says =
      "olvarine: long.txt:7: a line longer than 4096 bytes, not read; a line holds one key and its "
      "value\n";
  for (const char* mode : {"--check", "--build"}) {
    SCOPED_TRACE(mode);
    Outcome outcome =
        std::string(mode) == "--check" ? run({mode, "long.txt"}) : run({mode, "long.txt", "out"});
    EXPECT_EQ(outcome.exit_code, 2);
    // The comparison is exact, so the unknown key "clue" must not be reported as well.
    EXPECT_EQ(outcome.errors, says);
    EXPECT_EQ(outcome.output, "");  // the puzzle whose block holds the line is not checked
  }
  // The refused build must not have left an output file either.
  EXPECT_EQ(folder_names(), std::vector<std::string>{"long.txt"});
}

TEST_F(UntrustedInputTest, ErrorLinesStopAtAThousandAndTheRestAreCounted) {
  std::string list = "author: Ann\n\nquotation: To be or not to be that is the question\n";
  for (int n = 0; n < 1500; ++n) list += "clue: " + std::to_string(n) + "\n";
  write_text(in_folder("noisy.txt"), list);
  for (const char* mode : {"--check", "--build"}) {
    SCOPED_TRACE(mode);
    Outcome outcome =
        std::string(mode) == "--check" ? run({mode, "noisy.txt"}) : run({mode, "noisy.txt", "out"});
    EXPECT_EQ(outcome.exit_code, 2);
    std::vector<std::string> lines = lines_of(outcome.errors);
    // The shown errors and the closing line that counts the rest.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kMostErrorLines) + 1);
    EXPECT_EQ(lines[999].substr(0, 29), "olvarine: noisy.txt:1003: unk");
    EXPECT_EQ(lines.back(),
              "olvarine: noisy.txt: 500 more errors not shown, 1500 in all; mend "
              "these first");
  }
}

TEST_F(UntrustedInputTest, AWordListLargerThanAnyIsRefusedUnread) {
  write_text(in_folder("good.txt"), "author: Ann\n\n" + std::string(kGoodPuzzle));
  write_text(in_folder("huge"), "");
  // A sparse file: as large as it says, without the disk to hold it.
  std::filesystem::resize_file(in_folder("huge"), readings::kMostWordListBytes + 1);
  // The file is one byte over the limit. The expected number comes from the constant but "32 MiB"
  // is written out, so a new limit means changing both.
  Outcome outcome = run({"--check", "good.txt", "--words", "huge"});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.errors,
            "olvarine: huge: " + std::to_string(readings::kMostWordListBytes + 1) +
                " bytes or more, larger than a word list may be (32 MiB); --words names the "
                "word list, one word a line\n");
}

TEST_F(UntrustedInputTest, BuildWarnsOfAReadingWithTheSameLeftoverLettersAndBuildsAllTheSame) {
  // The warning needs real words to find another reading, so without the default list there is
  // nothing to test.
  if (!std::filesystem::exists(readings::kDefaultWordList)) {
    GTEST_SKIP() << "no " << readings::kDefaultWordList << " (Debian's wamerican installs it)";
  }
  write_text(in_folder("one.txt"), "author: Ann\n\n" + std::string(kGoodPuzzle));
  Outcome outcome = run({"--build", "one.txt", "one"});
  EXPECT_EQ(outcome.exit_code, 0);
  ASSERT_EQ(lines_of(outcome.errors).size(), 1u) << outcome.errors;
  EXPECT_EQ(outcome.errors.rfind("olvarine: one.txt:3: puzzle 1: warning: ", 0), 0u);
  EXPECT_NE(outcome.errors.find(", 1 with the same leftover letters: TO -> IS, IS -> TO"),
            std::string::npos);
  // The names are sorted by byte, so the capitals of one.OLP put it before one.ols. Both files are
  // there although the build warned.
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"one.OLP", "one.ols", "one.txt"}));
}

TEST_F(UntrustedInputTest, AWordThatIsNoSwitchOrNamesNoPlayFileIsRefusedWithTheUsage) {
  std::filesystem::create_directory(in_folder("puzzles"));
  write_text(in_folder("quotes.txt"), "author: Ann\n");
  write_text(in_folder("quotes.ols"), "");
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  // The files named here exist, and quotes.ols is empty, yet it is called a source file: its name
  // decides, not its contents. The cases with /nl show that a known switch in front does not hide
  // the bad word.
  const Case cases[] = {
      {{"--hep"}, "--hep: no such switch; olvarine --help lists them"},
      {{"/nl", "--chek"}, "--chek: no such switch; olvarine --help lists them"},
      {{"puzzles"},
       "puzzles: a folder, not a play file; to play a file in it: olvarine "
       "puzzles/NAME.olp"},
      {{"quotes.txt"}, "quotes.txt: not a play file; to check a list: olvarine --check quotes.txt"},
      {{"/nl", "quotes.ols"},
       "quotes.ols: a source file, not a play file; to check it: olvarine --check quotes.ols, to "
       "print it: olvarine --sheet quotes.ols all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exit_code, 2);
    std::vector<std::string> lines = lines_of(outcome.errors);
    // At least two lines, since the next checks read the reason and the first line of the usage;
    // the length of the usage is left open.
    ASSERT_GE(lines.size(), 2u) << outcome.errors;
    EXPECT_EQ(lines[0], "olvarine: " + c.says);
    EXPECT_EQ(lines[1].rfind("Usage: olvarine", 0), 0u);
    EXPECT_EQ(outcome.output, "");
  }
  // A word that names nothing is passed over: without a terminal, that is the refusal.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"whatever"}, {"/nl"}, {"/nl", "-x"}}) {
    // The fixture gives the program /dev/null as input and a file as output, so it gets as far as
    // asking for a terminal and ends with 1 instead of the 2 of a refused word. Unlike --hep, -x
    // with its single dash is passed over.
    Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exit_code, 1) << arguments.back();
    EXPECT_EQ(outcome.errors, "olvarine: standard input and output must be a terminal\n");
  }
}

// --help and --version answer on the standard output wherever the reader switch stands, as they
// do without it; they never start the terminal.
TEST_F(UntrustedInputTest, HelpAndVersionAnswerAfterTheReaderSwitchToo) {
  for (const char* first : {"--help", "--version"}) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{first}, {"--reader", first}, {first, "--reader"}}) {
      SCOPED_TRACE(::testing::PrintToString(arguments));
      Outcome outcome = run(arguments);
      EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
      // The run has no terminal, so a program that went on to start one would have left its
      // refusal here.
      EXPECT_EQ(outcome.errors, "");
      // Only the beginning is compared. The version is followed by its newline, so a longer
      // version that starts with the same characters does not match.
      EXPECT_EQ(
          outcome.output.rfind(std::string(first) == "--help" ? "Usage: olvarine"
                                                              : "olvarine " OLVARINE_VERSION "\n",
                               0),
          0u)
          << outcome.output;
    }
  }
}

}  // namespace
}  // namespace olvarine::cli
