// olvarine --check and --build, run as the user runs them: the built program in a folder of its
// own, its output and exit code read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run_fixture.h"

namespace olvarine::cli {
namespace {

using testing::fields_of;
using testing::lines_of;
using testing::Outcome;
using testing::read_text;
using testing::without_warnings;
using testing::write_text;

using CheckAndBuildTest = testing::ProgramRunTest;

constexpr char kWords[] =
    "a\ni\nwill\nwile\nflower\nsoon\nbe\nor\nnot\nto\nthat\nis\nthe\nquestion\nwell\ndone\n"
    "better\nthan\nsaid\n";

// One quotation that passes and one of each way to fail.
constexpr char kMixedList[] =
    "author: Ann Example\n"
    "\n"
    "quotation: To be or not to be that is the question\n"
    "description: Hamlet\n"
    "phrase: PRINCE OF DENMARK\n"
    "completion: name the speaker.\n"
    "\n"
    "quotation: To be or not to be that is it\n"
    "\n"
    "quotation: To be or not to be that is the question\n"
    "phrase: PRINCE\n"
    "\n"
    "quotation: A very short row and an incomprehensibilitiesly long one\n"
    "\n"
    "quotation: SMILE! YOU'RE ON CANDID CAMERA.\n"
    "\n"
    "quotation: A B C D E F G H IJ K L M NO P QR S T U V W X YZ\n";

TEST_F(CheckAndBuildTest, CheckGivesEachPuzzleItsLineAndEachFailureItsReason) {
  write_text(in_folder("words"), kWords);
  write_text(in_folder("mixed.txt"), kMixedList);
  Outcome outcome = run({"--check", "mixed.txt", "--words", "words"});
  EXPECT_EQ(outcome.exit_code, 1) << outcome.errors;
  std::vector<std::string> lines = lines_of(outcome.output);
  ASSERT_EQ(lines.size(), 6u) << outcome.output;  // no header: the output is not a terminal
  const std::vector<std::vector<std::string>> expected = {
      {"1", "TO BE OR NOT ...", "fits", "3 rows, 15 columns, 15 phrase letters",
       "phrase of 15 letters", "2 readings, 1 with the same leftover letters: TO -> IS, IS -> TO"},
      {"2", "TO BE OR NOT ...", "too short: 29 of at least 31 characters", "-", "no phrase", "-"},
      {"3", "TO BE OR NOT ...", "fits", "3 rows, 15 columns, 15 phrase letters",
       "phrase of 6 letters, 15 needed",
       "2 readings, 1 with the same leftover letters: TO -> IS, IS -> TO"},
      {"4", "A VERY SHORT ROW ...",
       "row 3 would be 32 columns wide, at most 30: shorten it or move a word", "-", "no phrase",
       "-"},
      {"5", "SMILE! YOU'RE ON CANDID ...",
       "cannot be split at its spaces into 3 rows of nearly even length: reword it", "-",
       "no phrase", "-"},
      {"6", "A B C D ...", "31 gaps, at most 30", "3 rows, 19 columns, 31 phrase letters",
       "no phrase, 31 needed", fields_of(lines[5]).back()},
  };
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(fields_of(lines[n]), expected[n]) << lines[n];
  }
}

TEST_F(CheckAndBuildTest, SourceAndPlayFilesCheckAsTheListTheyWereBuiltFrom) {
  write_text(in_folder("words"), kWords);
  write_text(in_folder("one.txt"),
             "author: Ann\n\n"
             "quotation: The flower will soon be done or it will be better than said\n"
             "description: Blooms\nphrase: ROSES FADE SOON\ncompletion: say it.\n\n"
             "quotation: To be or not to be that is the question\n"
             "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n");
  Outcome built = run({"--build", "one.txt", "one"});
  ASSERT_EQ(built.exit_code, 0) << built.errors;
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"one.OLP", "one.ols", "one.txt", "words"}));
  std::vector<std::string> from_list =
      lines_of(run({"--check", "one.txt", "--words", "words"}).output);
  ASSERT_EQ(from_list.size(), 2u);
  for (const char* file : {"one.ols", "ONE.OLP"}) {
    SCOPED_TRACE(file);
    Outcome checked = run({"--check", file, "--words", "words"});
    EXPECT_EQ(checked.errors, "");
    EXPECT_EQ(lines_of(checked.output), from_list);
  }
}

TEST_F(CheckAndBuildTest, OnlyPrintableTextOfARecordFileReachesTheOutput) {
  write_text(in_folder("one.txt"),
             "author: Ann\n\nquotation: To be or not to be that is the question\n"
             "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n");
  ASSERT_EQ(run({"--build", "one.txt", "one"}).exit_code, 0);
  // The key letter of the first quotation cell of puzzle 1 becomes an escape character.
  std::string bytes = read_text(in_folder("one.OLP"));
  constexpr std::size_t kFirstKeyLetter = 2502 + 55 + 2;
  ASSERT_EQ(bytes.at(kFirstKeyLetter), 'T');
  bytes[kFirstKeyLetter] = '\x1B';
  write_text(in_folder("one.OLP"), bytes);
  write_text(in_folder("no-words"), "");
  Outcome outcome = run({"--check", "one.OLP", "--words", "no-words"});
  ASSERT_EQ(lines_of(outcome.output).size(), 1u) << outcome.errors;
  EXPECT_EQ(fields_of(outcome.output)[1], "\\x1bO BE OR NOT ...");
  EXPECT_EQ(outcome.output.find('\x1B'), std::string::npos);
}

TEST_F(CheckAndBuildTest, BuildWritesNothingWhenOnePuzzleCannotBeMade) {
  write_text(in_folder("mixed.txt"), kMixedList);
  Outcome outcome = run({"--build", "mixed.txt", "set"});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(folder_names(), std::vector<std::string>{"mixed.txt"});
  std::vector<std::string> errors = lines_of(outcome.errors);
  ASSERT_GE(errors.size(), 5u) << outcome.errors;
  EXPECT_EQ(errors[0], "olvarine: mixed.txt:8: puzzle 2: too short: 29 of at least 31 characters");
  EXPECT_NE(outcome.errors.find("mixed.txt:10: puzzle 3: phrase of 6 letters, 15 needed"),
            std::string::npos);
  EXPECT_NE(outcome.errors.find("mixed.txt:15: puzzle 5: cannot be split"), std::string::npos);
}

TEST_F(CheckAndBuildTest, BuildLeavesAnExistingSourceFileAlone) {
  write_text(in_folder("one.txt"),
             "author: Ann\n\nquotation: To be or not to be that is the question\n"
             "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n");
  write_text(in_folder("SET.OLS"), "kept");
  Outcome outcome = run({"--build", "one.txt", "set"});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(without_warnings(outcome.errors),
            "olvarine: set.ols exists already: choose another NAME or remove it\n");
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(read_text(in_folder("SET.OLS")), "kept");
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"SET.OLS", "one.txt"}));
}

TEST_F(CheckAndBuildTest, BuildWritesIntoTheFolderNameNamesEvenWithADotInIt) {
  write_text(in_folder("one.txt"),
             "author: Ann\n\nquotation: To be or not to be that is the question\n"
             "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n");
  std::filesystem::create_directory(in_folder("sets.d"));
  Outcome outcome = run({"--build", "one.txt", "sets.d/set"});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.errors;
  EXPECT_TRUE(std::filesystem::exists(in_folder("sets.d/set.ols")));
  EXPECT_TRUE(std::filesystem::exists(in_folder("sets.d/set.OLP")));
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"one.txt", "sets.d"}));
  Outcome missing = run({"--build", "one.txt", "nowhere/set"});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(without_warnings(missing.errors), "olvarine: nowhere: there is no such folder\n");
}

// A list built under a name can be opened in Create by typing that name, and a name that Create's
// file name window would not take is refused before anything is written.
TEST_F(CheckAndBuildTest, BuildTakesTheNamesThatCreateTakes) {
  write_text(in_folder("one.txt"),
             "author: Ann\n\nquotation: To be or not to be that is the question\n"
             "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n");
  const std::string folder(70, 'f');
  std::filesystem::create_directory(in_folder(folder));
  struct NameCase {
    std::string name;
    std::string source_file;  // "" when the name is refused
  };
  const NameCase cases[] = {
      {std::string(60, 'n'), std::string(60, 'n') + ".ols"},
      {std::string(59, 'm') + ".text", std::string(59, 'm') + ".ols"},
      {"Sonnets, 1609 (Q1)", "Sonnets, 1609 (Q1).ols"},
      {folder + "/set", folder + "/set.ols"},  // a folder's name is not the files' own
      {std::string(61, 'n'), ""},
      {std::string(60, 'n') + ".text", ""},  // 65 in all
      {"caf\xC3\xA9", ""},
      {"tab\tname", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = run({"--build", "one.txt", c.name});
    if (!c.source_file.empty()) {
      EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
      EXPECT_TRUE(std::filesystem::exists(in_folder(c.source_file)));
      continue;
    }
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.output, "");
    std::string shown = c.name == "tab\tname" ? "tab\\x09name" : c.name;
    EXPECT_EQ(without_warnings(outcome.errors),
              "olvarine: " + shown +
                  ": the files' own name takes at most 60 characters before a '.' (64 in all), "
                  "each a letter, a digit, a space or other printable ASCII, as Create takes it\n");
  }
  EXPECT_EQ(folder_names().size(), 1u + 1 + 3 * 2);  // the list, the folder, three pairs of files
}

TEST_F(CheckAndBuildTest, AFileThatCannotBeReadOrIsMalformedExitsTwo) {
  write_text(in_folder("bad.txt"), "quotation: fine words here\nclue: what\n");
  write_text(in_folder("good.txt"),
             "author: Ann\n\nquotation: To be or not to be that is the question\n"
             "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n");
  struct BadCase {
    std::vector<std::string> arguments;
    std::string errors;
  };
  const BadCase cases[] = {
      {{"--check", "bad.txt"},
       "olvarine: bad.txt:2: unknown key 'clue'; the keys are author, quotation, description, "
       "phrase and completion\n"},
      {{"--build", "bad.txt", "out"},
       "olvarine: bad.txt:2: unknown key 'clue'; the keys are author, quotation, description, "
       "phrase and completion\n"},
      {{"--check", "missing.txt"}, "olvarine: missing.txt: No such file or directory\n"},
      {{"--build", "missing.txt", "out"}, "olvarine: missing.txt: No such file or directory\n"},
      {{"--check", "bad.txt", "--words", "missing"},
       "olvarine: missing: No such file or directory; --words names the word list, one word a "
       "line\n"},
      {{"--check"}, "olvarine: usage: olvarine --check FILE [--words LIST]\n"},
      {{"--build", "bad.txt"}, "olvarine: usage: olvarine --build FILE NAME\n"},
      {{"--build", "good.txt", "sub/"},
       "olvarine: sub/: NAME must end in the name of the files, such as quotes\n"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.errors);
    Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(without_warnings(outcome.errors), c.errors);
    EXPECT_EQ(outcome.output, "");
  }
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"bad.txt", "good.txt"}));
}

// The puzzles that come with the program: every one fits, has its phrase and reads one way with
// the word list that Debian's wamerican installs.
TEST_F(CheckAndBuildTest, EveryShippedPuzzlePassesTheCheck) {
  if (!std::filesystem::exists("/usr/share/dict/words")) {
    GTEST_SKIP() << "no /usr/share/dict/words (Debian's wamerican installs it)";
  }
  Outcome outcome = run({"--check", OLVARINE_DATA_DIR "/classics.txt"});
  EXPECT_EQ(outcome.exit_code, 0) << outcome.output << outcome.errors;
  std::vector<std::string> lines = lines_of(outcome.output);
  EXPECT_GE(lines.size(), 30u);
  for (const std::string& line : lines) {
    std::vector<std::string> fields = fields_of(line);
    ASSERT_EQ(fields.size(), 6u) << line;
    EXPECT_EQ(fields[2], "fits") << line;
  }
}

// What --check says of real quotations, line for line as it said it when the readings search
// was first made fast (with Debian's wamerican of bookworm): the shipped puzzles, and 200 of the
// fortunes that the check benchmark measures. A faster search must find the same readings.
TEST_F(CheckAndBuildTest, CheckSaysOfRealQuotationsWhatItAlwaysSaid) {
  if (!std::filesystem::exists("/usr/share/dict/words")) {
    GTEST_SKIP() << "no /usr/share/dict/words (Debian's wamerican installs it)";
  }
  const struct {
    std::string list;
    std::string expected_output;
    int exit_code;
  } cases[] = {
      {OLVARINE_DATA_DIR "/classics.txt", OLVARINE_FIXTURE_DIR "/classics.check", 0},
      {OLVARINE_FIXTURE_DIR "/fortunes.txt", OLVARINE_FIXTURE_DIR "/fortunes.check", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    Outcome outcome = run({"--check", c.list});
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.exit_code, c.exit_code);
    std::vector<std::string> expected = lines_of(read_text(c.expected_output));
    std::vector<std::string> lines = lines_of(outcome.output);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
  }
}

// --build warns of each puzzle whose readings --check fails it for (another reading with the same
// leftover letters, or a search that ran out of its budget), in the puzzles' order, in the words
// of --check: here the 200 fortunes, given the description and the completion line that --build
// needs, whose boards it searches side by side.
TEST_F(CheckAndBuildTest, BuildWarnsOfTheReadingsThatCheckFailsInThePuzzlesOrder) {
  if (!std::filesystem::exists("/usr/share/dict/words")) {
    GTEST_SKIP() << "no /usr/share/dict/words (Debian's wamerican installs it)";
  }
  std::string list;
  for (const std::string& line : lines_of(read_text(OLVARINE_FIXTURE_DIR "/fortunes.txt"))) {
    list += line + "\n";
    if (line.starts_with("quotation: ")) list += "description: A fortune\n";
    if (line.starts_with("phrase: ")) list += "completion: name the fortune.\n";
  }
  write_text(in_folder("fortunes.txt"), list);
  // The quotation lines of the list, in order, and what --check says of each one's readings.
  std::vector<int> quotation_lines;
  std::vector<std::string> lines = lines_of(list);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("quotation: ")) quotation_lines.push_back(static_cast<int>(i) + 1);
  }
  std::string expected;
  for (const std::string& line : lines_of(read_text(OLVARINE_FIXTURE_DIR "/fortunes.check"))) {
    std::vector<std::string> fields = fields_of(line);
    ASSERT_EQ(fields.size(), 6u) << line;
    const std::string& readings = fields[5];
    if (readings.starts_with("one reading") ||
        readings.find(", 0 with the same") != std::string::npos) {
      continue;
    }
    const int number = std::stoi(fields[0]);
    expected += "olvarine: fortunes.txt:" +
                std::to_string(quotation_lines.at(static_cast<std::size_t>(number - 1))) +
                ": puzzle " + fields[0] + ": warning: " + readings + "\n";
  }
  ASSERT_EQ(quotation_lines.size(), 200u);
  Outcome outcome = run({"--build", "fortunes.txt", "fortunes"});
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.output, "wrote fortunes.ols and fortunes.OLP: 200 puzzles\n");
  EXPECT_EQ(outcome.errors, expected);
}

// The sample list as a reader copies it: from the README, the indented lines from "author:" on
// (without their indent); from the manual page, the literal display that begins with "author:".
std::string readme_sample(const std::string& readme) {
  std::string list;
  bool in_sample = false;
  for (const std::string& line : lines_of(readme)) {
    in_sample = in_sample || line.starts_with("    author:");
    if (!in_sample) continue;
    if (!line.empty() && !line.starts_with("    ")) break;
    list += (line.empty() ? line : line.substr(4)) + "\n";
  }
  while (list.ends_with("\n\n")) list.pop_back();  // the blank line after it
  return list;
}

std::string manual_sample(const std::string& manual) {
  std::string list;
  bool display = false;
  for (const std::string& line : lines_of(manual)) {
    if (line.starts_with(".Bd -literal")) {
      display = true;
    } else if (line == ".Ed") {
      if (!list.empty()) break;
      display = false;
    } else if (display && (!list.empty() || line.starts_with("author:"))) {
      list += line + "\n";
    }
  }
  return list;
}

// What the README and the manual page show a new author, copied as it stands, passes the check with
// the word list that Debian's wamerican installs, as the puzzles that come with the program do.
TEST_F(CheckAndBuildTest, TheSampleListOfTheReadmeAndTheManualPagePassesTheCheck) {
  if (!std::filesystem::exists("/usr/share/dict/words")) {
    GTEST_SKIP() << "no /usr/share/dict/words (Debian's wamerican installs it)";
  }
  const std::string readme = readme_sample(read_text(OLVARINE_DATA_DIR "/../README.md"));
  const std::string manual = manual_sample(read_text(OLVARINE_DATA_DIR "/../doc/olvarine.6"));
  EXPECT_EQ(manual, readme);
  for (const std::string& sample : {readme, manual}) {
    SCOPED_TRACE(sample);
    ASSERT_TRUE(sample.starts_with("author: ")) << "no sample list found";
    ASSERT_NE(sample.find("\nquotation: "), std::string::npos);
    write_text(in_folder("sample.txt"), sample);
    Outcome outcome = run({"--check", "sample.txt"});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.output;
    EXPECT_EQ(outcome.errors, "");
    std::vector<std::string> lines = lines_of(outcome.output);
    ASSERT_EQ(lines.size(), 1u) << outcome.output;
    EXPECT_EQ(fields_of(lines[0]).at(2), "fits");
  }
}

}  // namespace
}  // namespace olvarine::cli
