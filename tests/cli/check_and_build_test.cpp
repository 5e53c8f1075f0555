// olvarine --check and --build, run as the user runs them: the built program in a folder of its
// own, its output and exit code read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/screen_text.h"

extern char** environ;

namespace olvarine::cli {
namespace {

struct Outcome {
  int exit_code = -1;
  std::string output;
  std::string errors;
};

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

class CheckAndBuildTest : public ::testing::Test {
 protected:
  // The built program with these arguments, in the test's folder, its output kept in files.
  Outcome run(const std::vector<std::string>& arguments) {
    const char* program = std::getenv("OLVARINE_BINARY");
    EXPECT_NE(program, nullptr);
    if (program == nullptr) return {};
    std::vector<std::string> argv_strings = {program};
    argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argv_strings) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string out = directory.path() + "/.out";
    const std::string err = directory.path() + "/.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, program, &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.exit_code = WEXITSTATUS(status);
      }
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.output = read_text(out);
    outcome.errors = read_text(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
  }
  std::vector<std::string> folder_names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string in_folder(const std::string& name) const { return directory.path() + "/" + name; }

  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory current{directory.path()};
};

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
  Outcome outcome = run({"--check", "one.OLP", "--words", "/dev/null"});
  ASSERT_EQ(lines_of(outcome.output).size(), 1u) << outcome.errors;
  EXPECT_EQ(fields_of(outcome.output)[1], "?O BE OR NOT ...");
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
  EXPECT_EQ(outcome.errors, "olvarine: set.ols exists already: choose another NAME or remove it\n");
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
  EXPECT_EQ(missing.errors, "olvarine: nowhere: there is no such folder\n");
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
      {{"--check", "missing.txt"}, "olvarine: missing.txt: cannot be read\n"},
      {{"--check", "bad.txt", "--words", "missing"},
       "olvarine: cannot read the word list missing\n"},
      {{"--check"}, "olvarine: usage: olvarine --check FILE [--words LIST]\n"},
      {{"--build", "bad.txt"}, "olvarine: usage: olvarine --build FILE NAME\n"},
      {{"--build", "good.txt", "sub/"},
       "olvarine: sub/: NAME must end in the name of the files, such as quotes\n"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.errors);
    Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.errors, c.errors);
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

}  // namespace
}  // namespace olvarine::cli
