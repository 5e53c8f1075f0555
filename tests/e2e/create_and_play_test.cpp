// The built program on a real terminal: from an empty directory an author creates a puzzle file,
// enters the author's name and one puzzle through every entry step by keys, and quits the editor;
// a player then plays that file and solves the puzzle by keys. Both files are read back and
// checked against quotation fitting and board generation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "files/play_record.h"
#include "files/record_conversion.h"
#include "files/source_record.h"
#include "layout/board_generation.h"
#include "layout/quotation_fitting.h"
#include "layout/start_index_generator.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

constexpr std::string_view kQuotation = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";
constexpr std::string_view kDescription = "Foxes and dogs";
constexpr std::string_view kCompletion = "spell the answer.";
constexpr std::string_view kPhraseLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::vector<std::uint8_t> bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename Record, std::size_t kSize, typename Decode>
std::vector<Record> read_records(const std::string& path, Decode decode) {
  std::vector<std::uint8_t> bytes = bytes_of(path);
  EXPECT_EQ(bytes.size() % kSize, 0u) << path;
  std::vector<Record> records;
  for (std::size_t at = 0; at + kSize <= bytes.size(); at += kSize) {
    records.push_back(decode(std::span<const std::uint8_t, kSize>(bytes.data() + at, kSize)));
  }
  return records;
}

std::vector<files::SourceRecord> read_source_file(const std::string& path) {
  return read_records<files::SourceRecord, files::kSourceRecordSize>(path,
                                                                     files::decode_source_record);
}

std::vector<files::PlayRecord> read_play_file(const std::string& path) {
  return read_records<files::PlayRecord, files::kPlayRecordSize>(path, files::decode_play_record);
}

// The quotation as fitting lays it out.
files::SourceRecord fitted_quotation() {
  files::SourceRecord record;
  record.quotation_line_1 = kQuotation;
  EXPECT_FALSE(layout::fit_quotation(record).failed);
  return record;
}

// The fields of two source records; the bytes after a string's length are of no meaning (the
// entry steps leave there what the padded fields held).
void expect_same_puzzle(const files::SourceRecord& actual, const files::SourceRecord& expected) {
  EXPECT_EQ(actual.quotation_line_1.str(), expected.quotation_line_1.str());
  EXPECT_EQ(actual.quotation_line_2.str(), expected.quotation_line_2.str());
  for (std::size_t r = 0; r < actual.layout_rows.size(); ++r) {
    EXPECT_EQ(actual.layout_rows[r].str(), expected.layout_rows[r].str()) << "layout row " << r + 1;
  }
  EXPECT_EQ(actual.column_count, expected.column_count);
  EXPECT_EQ(actual.row_count, expected.row_count);
  EXPECT_EQ(actual.description.str(), expected.description.str());
  EXPECT_EQ(actual.board, expected.board);
  EXPECT_EQ(actual.completion_line.str(), expected.completion_line.str());
  EXPECT_EQ(actual.phrase_length, expected.phrase_length);
  EXPECT_EQ(actual.phrase_cells, expected.phrase_cells);
  EXPECT_EQ(actual.phrase.str(), expected.phrase.str());
  EXPECT_EQ(actual.deleted_mark, 0);
}

// The keys that solve the board from its start position, with the cursor on column 1, row 5:
// for each quotation cell, the column's letter is taken from a letter row and put in place. The
// cursor changes column only with an empty hand (a move sideways puts a carried letter back).
class Solver {
 public:
  explicit Solver(const files::PlayRecord& record)
      : record_(record), rows_(record.row_count), columns_(record.column_count) {
    for (int r = 1; r <= rows_; ++r) order_.push_back(r);
    for (int k = 1; k <= rows_; ++k) order_.push_back(k + 4);
  }

  void solve(TerminalHarness& terminal) {
    for (int c = 1; c <= columns_; ++c) {
      while (column_ != c) {
        terminal.send_key(VTERM_KEY_RIGHT);
        ++column_;
      }
      for (int r = 1; r <= rows_; ++r) {
        const std::uint8_t letter = record_.cell(c, r).key_letter;
        if (letter == ' ') continue;
        const int slot = slot_showing(c, letter);
        ASSERT_NE(slot, 0) << "column " << c << " has no " << letter;
        move_to_row(terminal, slot);
        terminal.send_character(' ');  // picks the letter up
        move_to_row(terminal, r);
        terminal.send_character(' ');  // puts it down
        record_.cell(c, slot).shown_letter = ' ';
        record_.cell(c, r).shown_letter = letter;
      }
      ASSERT_TRUE(terminal.settle(100));
    }
  }

  const files::PlayRecord& solved() const { return record_; }

 private:
  int slot_showing(int column, std::uint8_t letter) const {
    for (int k = 1; k <= rows_; ++k) {
      if (record_.cell(column, k + 4).shown_letter == letter) return k + 4;
    }
    return 0;
  }
  int index_of(int row) const {
    return static_cast<int>(std::find(order_.begin(), order_.end(), row) - order_.begin());
  }
  void move_to_row(TerminalHarness& terminal, int row) {
    const int size = static_cast<int>(order_.size());
    const int down = ((index_of(row) - index_of(row_)) % size + size) % size;
    for (int i = 0; i < down; ++i) terminal.send_key(VTERM_KEY_DOWN);
    row_ = row;
  }

  files::PlayRecord record_;
  int rows_;
  int columns_;
  std::vector<int> order_;  // the rows in the order Down visits them
  int column_ = 1;
  int row_ = 5;
};

bool shows(TerminalHarness& terminal, std::string_view text) {
  return terminal.wait_for_text(text);
}

TEST(CreateAndPlay, AnAuthorMakesAPuzzleFileByKeysAndAPlayerSolvesIt) {
  TemporaryDirectory folder;
  const files::SourceRecord fitted = fitted_quotation();
  const int rows = fitted.row_count;
  const int letters = layout::count_space_cells(fitted);
  const std::string phrase(kPhraseLetters.substr(0, static_cast<std::size_t>(letters)));

  ProgramRun run = olvarine_run();
  run.working_directory = folder.path();
  TerminalHarness terminal(run);
  open_main_menu(terminal);

  // --- the author's part
  terminal.send_character('2');
  ASSERT_TRUE(terminal.wait_for_row_text(13, "    or press <ENTER> to Return"))
      << terminal.screen_dump();
  terminal.send_text("quotes");
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(10, "Enter or edit the Author's name. "))
      << terminal.screen_dump();
  terminal.send_text("Ann Author");
  terminal.send_function_key(10);
  ASSERT_TRUE(terminal.wait_for_row_text(13, "and contains 0 Acrostic(s)."))
      << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_for_row_text(25, "Press <ENTER> to add an Acrostic."))
      << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);  // Add

  // A quotation too short is refused; the author types over it on the same line.
  ASSERT_TRUE(shows(terminal, " ENTER THE QUOTATION ")) << terminal.screen_dump();
  terminal.send_text("TOO SHORT");
  terminal.send_function_key(10);
  ASSERT_TRUE(
      terminal.wait_for_row_text(21, "The Quotation is too short. The minimum is 31 letters."))
      << terminal.screen_dump();
  terminal.send_character(' ');
  // The message bar goes blue on blue, like the screen around it.
  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.colours(20, 21).background == terminal.colours(20, 20).background;
  })) << terminal.screen_dump();
  terminal.send_text(kQuotation);
  terminal.send_function_key(10);
  terminal.send_text(kDescription);
  terminal.send_function_key(10);
  ASSERT_TRUE(terminal.wait_for_row_text(2 * rows + 6, "Press any key to continue"))
      << terminal.screen_dump();
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_row_text(2 * rows + 6, "Now enter a phrase to use up the blanks"))
      << terminal.screen_dump();
  const std::string full_budget =
      "Letters left = " + std::string(letters < 10 ? " " : "") + std::to_string(letters);
  ASSERT_TRUE(terminal.wait_for_row_text(2 * rows + 8, full_budget)) << terminal.screen_dump();
  // Two letters and Enter leave letters over: the field is wiped and the budget is whole again.
  terminal.send_text(phrase.substr(0, 2));
  ASSERT_TRUE(terminal.wait_for_row_text(2 * rows + 9, phrase.substr(0, 2)))
      << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_until([&] {
    return terminal.row_text(2 * rows + 9).find(phrase.substr(0, 2)) == std::string::npos &&
           terminal.row_text(2 * rows + 8).find(full_budget) != std::string::npos;
  })) << terminal.screen_dump();
  terminal.send_text(phrase);
  ASSERT_TRUE(terminal.wait_for_row_text(2 * rows + 8, "Letters left =  0"))
      << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(shows(terminal, "Now complete the sentence")) << terminal.screen_dump();
  terminal.send_text(kCompletion);
  terminal.send_function_key(10);
  ASSERT_TRUE(terminal.wait_for_row_text(1, "This ACROSTIC was created by Ann Author"))
      << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_for_row_text(25, "Press <ENTER> to save this Acrostic."))
      << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);  // Save
  ASSERT_TRUE(terminal.wait_for_row_text(13, "and contains 1 Acrostic(s)."))
      << terminal.screen_dump();
  terminal.send_character('q');  // Quit the file menu: the files are written
  ASSERT_TRUE(shows(terminal, "Play Olvarine")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());

  // --- both files, against fitting and generation
  const std::vector<files::SourceRecord> source = read_source_file(folder.path() + "/quotes.ols");
  const std::vector<files::PlayRecord> play = read_play_file(folder.path() + "/quotes.OLP");
  ASSERT_EQ(source.size(), 2u);
  ASSERT_EQ(play.size(), 2u);
  files::SourceRecord header;
  header.description = "Ann Author";
  EXPECT_EQ(source[0], header);
  // The puzzle is what the entry steps make of the typed texts, the board made by the program's
  // first draw of the start index.
  files::SourceRecord expected = fitted;
  expected.description = kDescription;
  expected.completion_line = kCompletion;
  expected.phrase = phrase;
  layout::StartIndexGenerator generator;
  ASSERT_TRUE(layout::fill_quotation_cells(expected));
  ASSERT_TRUE(layout::fill_letter_rows(expected, generator));
  layout::build_phrase_cells(expected);
  expect_same_puzzle(source[1], expected);
  for (std::size_t n = 0; n < 2; ++n) {
    EXPECT_EQ(play[n], files::play_record_of(source[n])) << "play record " << n;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            2);

  // --- the player's part
  terminal.send_character('1');
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Olvarine file")) << terminal.screen_dump();
  ASSERT_TRUE(shows(terminal, "quotes")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(11, "Ann Author")) << terminal.screen_dump();
  terminal.send_character(' ');
  ASSERT_TRUE(shows(terminal, std::string(kDescription))) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(25, "F9-Save")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());

  Solver solver(play[1]);
  solver.solve(terminal);
  const files::PlayRecord& solved = solver.solved();
  // Every quotation cell shows its letter, and what is left in the letter rows, column by column,
  // spells the phrase.
  std::string left_over;
  for (int c = 1; c <= solved.column_count; ++c) {
    for (int r = 1; r <= rows; ++r) {
      const files::BoardCell& cell = solved.cell(c, r);
      const std::string want =
          cell.key_letter == ' ' ? "\u2588" : std::string(1, static_cast<char>(cell.key_letter));
      EXPECT_TRUE(terminal.wait_until(
          [&] { return terminal.character(cell.screen_column, cell.screen_row) == want; }, 2000))
          << "column " << c << " row " << r << "\n"
          << terminal.screen_dump();
    }
    for (int k = 1; k <= rows; ++k) {
      const files::BoardCell& slot = solved.cell(c, k + 4);
      const std::string shown = terminal.character(slot.screen_column, slot.screen_row);
      if (shown != " ") left_over += shown;
    }
  }
  EXPECT_EQ(left_over, phrase);

  terminal.send_key(VTERM_KEY_ESCAPE);  // leave the puzzle
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Acrostic")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ESCAPE);  // leave the puzzle list
  ASSERT_TRUE(shows(terminal, "Play Olvarine")) << terminal.screen_dump();
  terminal.send_character('5');
  ASSERT_TRUE(shows(terminal, "To obtain evaluation disks")) << terminal.screen_dump();
  terminal.send_character(' ');
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
  EXPECT_EQ(status->code, 0);
  // Playing without saving left the play file as the editor wrote it.
  EXPECT_EQ(read_play_file(folder.path() + "/quotes.OLP"), play);
}

}  // namespace
}  // namespace olvarine::testing
