/*
 * Checks the sentences that tell the player about the board: the line for the cursor, the readings
 * of rows and columns, what a move did, Auto mode and the completed quotation. Boards are written
 * as text and turned into records by cat_at, while the player comes from at, since the hand is not
 * part of a board. For moves the tests keep the state from before, make the real move and compare
 * the sentence with the expected one. Long readings are also cut into parts, which must fit the
 * line and join up again to the whole.
 */
#include "board/board_speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_text.h"
#include "files/play_record.h"
#include "play/play_board_fixture.h"

namespace olvarine::board::speech_test {
namespace {

using testing::cat_at;
using testing::Position;

// The cat board (see board_text.h): "A CAT / IS ON / A MAT", its columns I A A, Y S E, M S C,
// O A A and T N T from letter row 1 down.
const Position kStart = {" #   |.....|IYMOT", "  #  |.....|ASSAN", " #   |.....|AECAT"};
// In this and the next two positions one letter is out of its slot. Letter row k is board row k +
// 4, so a case that holds the Y gives hand row 5, the S 6 and the C 7.
const Position kYTaken = {" #   |.....|I MOT", "  #  |.....|ASSAN", " #   |.....|AECAT"};
const Position kCTaken = {" #   |.....|IYMOT", "  #  |.....|ASSAN", " #   |.....|AE AT"};
const Position kSTaken = {" #   |.....|IYMOT", "  #  |.....|AS AN", " #   |.....|AECAT"};
const Position kSPlaced = {" #S  |..6..|IYMOT", "  #  |.....|AS AN", " #   |.....|AECAT"};
const Position kCPlaced = {" #C  |..7..|IYMOT", "  #  |.....|ASSAN", " #   |.....|AE AT"};
const Position kSPlacedCTaken = {" #S  |..6..|IYMOT", "  #  |.....|AS AN", " #   |.....|AE AT"};
// The same letters as kSPlaced but source row 0, so nothing tells which slot the S came from and
// it cannot be sent back.
const Position kSNoSlot = {" #S  |.....|IYMOT", "  #  |.....|AS AN", " #   |.....|AECAT"};
// One A of column 1 in the hand (from letter row 2), the other placed in quotation row 3.
const Position kAInHand = {" #   |.....|IYMOT", "  #  |.....| SSAN", "A#   |7....| ECAT"};
// Every cell filled but the first; its A is in the hand, or back in letter row 3.
const Position kStuck = {" #CAT|..765| Y   ", "IS#ON|56.56|  S  ", "A#MAT|6.577| E   "};
const Position kLastBlank = {" #CAT|..765| Y   ", "IS#ON|56.56|  S  ", "A#MAT|6.577|AE   "};
// The leftovers are read down each column in turn: Y and E in column 2, then S in column 3, which
// gives YES. Read row by row they would give YSE.
const Position kComplete = {"A#CAT|7.765| Y   ", "IS#ON|56.56|  S  ", "A#MAT|6.577| E   "};
// Every cell filled but the first, an A wrongly in row 2; the I for it is in the hand.
const Position kWrongLast = {" #CAT|..765| Y   ", "AS#ON|66.56|  S  ", "A#MAT|7.577| E   "};

// Rows are board rows: 1 to 3 for the quotation and 5 to 7 for the letters on the cat board. An
// empty hand is a space with hand row 0, and practice is what the sentences call Train.
Player at(int column, int row, char hand = ' ', int hand_row = 0, bool practice = false) {
  Player player;
  player.cursor_column = column;
  player.cursor_row = row;
  player.hand_letter = static_cast<std::uint8_t>(hand);
  player.hand_row = hand_row;
  player.practice = practice;
  return player;
}

// A one-row board whose quotation IT'S shows its apostrophe and nothing else.
files::PlayRecord apostrophe_board() {
  files::PlayRecord record = play::testing::make_board({"IT'S"}, {"IT'S"});
  record.cell(3, 1).shown_letter = '\'';
  // The apostrophe already stands in its quotation cell, so its slot is emptied; otherwise the
  // mark would be on the board twice. The first letter row is board row 5 even when the quotation
  // has one row.
  record.cell(3, 5).shown_letter = ' ';
  return record;
}

struct LineCase {
  const char* name;
  files::PlayRecord record;
  Player player;
  std::string short_line;
  std::string full;
};

TEST(BoardSpeechTest, TheCursorLineSaysTheCellItsWordTheColumnAndInFullTheHand) {
  // On a letter row the short line gives the letters left in the column; on a quotation row it
  // gives the word, or nothing more on a gap. The full line adds what the short one leaves out:
  // the letter row's number, the column's letters, the hand and, in practice, "Train on." Board
  // row 7 is spoken as letter row 3.
  const std::vector<LineCase> cases = {
      {"a letter slot", cat_at(kStart), at(1, 5), "Column 1: I. Left in column: I A A.",
       "Letter row 1, column 1: I. Left in column: I A A. Hand empty."},
      {"an empty slot", cat_at(kYTaken), at(2, 5, 'Y', 5), "Column 2: blank. Left in column: S E.",
       "Letter row 1, column 2: blank. Left in column: S E. Carrying Y."},
      {"a column with no letter left", cat_at(kComplete), at(1, 7),
       "Column 1: blank. Left in column: none.",
       "Letter row 3, column 1: blank. Left in column: none. Hand empty."},
      {"a blank and its word", cat_at(kStart), at(1, 2, ' ', 0, true),
       "Row 2, column 1, blank. Word _ _.",
       "Row 2, column 1, blank. Word _ _. Left in column: I A A. Hand empty. Train on."},
      {"a placed letter", cat_at(kSPlacedCTaken), at(3, 1, 'C', 7),
       "Row 1, column 3, S. Word S _ _.",
       "Row 1, column 3, S. Word S _ _. Left in column: M. Carrying C."},
      {"a word at the row's end", cat_at(kComplete), at(5, 2), "Row 2, column 5, N. Word O N.",
       "Row 2, column 5, N. Word O N. Left in column: none. Hand empty."},
      {"a gap has no word", cat_at(kStart), at(2, 1), "Row 1, column 2, gap.",
       "Row 1, column 2, gap. Left in column: Y S E. Hand empty."},
      {"a mark by its name", apostrophe_board(), at(2, 1),
       "Row 1, column 2, blank. Word _ _ apostrophe _.",
       "Row 1, column 2, blank. Word _ _ apostrophe _. Left in column: T. Hand empty."},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cursor_line(c.record, c.player), c.short_line);
    EXPECT_EQ(full_line(c.record, c.player), c.full);
  }
}

struct ReadingCase {
  Position position;
  Player player;
  std::string row;
  std::string columns;
};

TEST(BoardSpeechTest, TheRowAndTheColumnsAreReadCellByCell) {
  // An empty slot is spoken as "blank" in a row, where the place matters, but is skipped in a
  // column, which lists only the letters left. With the Y in the hand, column 2 is therefore "S
  // E". A column with nothing left says "none" so that it is not silently dropped.
  const std::vector<ReadingCase> cases = {
      {kStart, at(4, 1), "Row 1: blank gap blank blank blank.",
       "Column 1: I A A. Column 2: Y S E. Column 3: M S C. Column 4: O A A. Column 5: T N T."},
      {kYTaken, at(2, 5, 'Y', 5), "Letter row 1: I blank M O T.",
       "Column 1: I A A. Column 2: S E. Column 3: M S C. Column 4: O A A. Column 5: T N T."},
      {kComplete, at(1, 2), "Row 2: I S gap O N.",
       "Column 1: none. Column 2: Y E. Column 3: S. Column 4: none. Column 5: none."},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(row_reading(cat_at(c.position), c.player), c.row);
    EXPECT_EQ(columns_reading(cat_at(c.position)), c.columns);
  }
}

enum class Key { kUp, kRight, kSpace, kCheat };

// Position and player are those before the move. Only the sentence is compared here, not the board
// that results.
struct MoveCase {
  const char* name;
  Position position;
  Player player;
  Key key;
  std::string sentence;
};

// Each case makes the real move on the board and says it from the board before and after.
TEST(BoardSpeechTest, EachMoveSaysWhatItDidAndWhy) {
  const std::vector<MoveCase> cases = {
      {"up", kStart, at(1, 5), Key::kUp, "Row 3, column 1, blank. Word _."},
      {"sideways puts the hand back", kYTaken, at(2, 5, 'Y', 5), Key::kRight,
       "Y back in its slot. Column 3: M. Left in column: M S C."},
      {"pick up", kStart, at(1, 5), Key::kSpace, "Carrying I."},
      {"pick up another", kCTaken, at(3, 6, 'C', 7), Key::kSpace,
       "C back in its slot. Carrying S."},
      {"an empty slot", kCTaken, at(3, 7, 'C', 7), Key::kSpace,
       "Blank slot: nothing to pick up. Carrying C."},
      {"an empty slot, empty-handed", kYTaken, at(2, 5), Key::kSpace,
       "Blank slot: nothing to pick up."},
      {"into a blank", kCTaken, at(3, 1, 'C', 7), Key::kSpace, "Placed C. Word C _ _. Hand empty."},
      {"over a placed letter", kSPlacedCTaken, at(3, 1, 'C', 7), Key::kSpace,
       "Placed C, S back in its slot. Word C _ _. Hand empty."},
      {"a placed letter back", kSPlaced, at(3, 1), Key::kSpace,
       "S back in its slot. Word _ _ _. Hand empty."},
      {"a gap", kCTaken, at(3, 2, 'C', 7), Key::kSpace, "Gap: no letter goes here. Carrying C."},
      {"nothing to put down", kStart, at(1, 1), Key::kSpace, "Hand empty: nothing to put down."},
      {"train refuses a wrong letter", kSTaken, at(3, 1, 'S', 6, true), Key::kSpace,
       "Train: not this letter. Carrying S."},
      {"train keeps a right letter", kCPlaced, at(3, 1, ' ', 0, true), Key::kSpace,
       "Train: a right letter stays. Hand empty."},
      {"a letter from no known slot", kSNoSlot, at(3, 1), Key::kSpace,
       "S stays: its slot is not known. Hand empty."},
      {"the last blank by hand", kStuck, at(1, 1, 'A', 7), Key::kSpace,
       "Placed A. Quotation complete. The letters left over spell YES."},
      {"the last blank, with a wrong letter", kWrongLast, at(1, 1, 'I', 5), Key::kSpace,
       "Placed I. Word I. Hand empty."},
      {"cheat", kStart, at(1, 5), Key::kCheat, "Cheat: A in row 1, column 1. Word A."},
      {"cheat past a held letter", kAInHand, at(1, 6, 'A', 6), Key::kCheat,
       "Cheat: C in row 1, column 3. Word C _ _."},
      {"cheat refused", kStuck, at(1, 1, 'A', 7), Key::kCheat,
       "Cheat: no blank's letter is left in its column."},
      {"cheat with nothing left", kComplete, at(1, 5), Key::kCheat, "Cheat: no blank left."},
      {"cheat fills the last blank", kLastBlank, at(1, 5), Key::kCheat,
       "Cheat: A in row 1, column 1. Quotation complete. The letters left over spell YES."},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The move changes the record in place, so a copy from before is kept; c.player does the same
    // for the player. The sentences for the hand and for cheat need both boards to tell what went
    // where.
    const files::PlayRecord before_record = cat_at(c.position);
    files::PlayRecord record = before_record;
    Player player = c.player;
    std::string said;
    switch (c.key) {
      case Key::kUp:
      case Key::kRight:
        move_cursor(record, player, c.key == Key::kUp ? Direction::kUp : Direction::kRight);
        // No earlier board is passed here: the letter that a sideways move put back is known from
        // the hand of the earlier player.
        said = cursor_move_sentence(c.player, record, player);
        break;
      case Key::kSpace: {
        const Change change = pick_up_or_put_down(record, player);
        said = hand_move_sentence(before_record, c.player, record, player, change);
        break;
      }
      case Key::kCheat: {
        // Cheat gets the board alone, so a letter in the hand does not count as available. In
        // kAInHand the first blank needs an A that column 1 no longer shows, and the C of the next
        // blank is placed instead.
        const Change change = cheat(record);
        said = cheat_sentence(before_record, record, player, change);
        break;
      }
    }
    EXPECT_EQ(said, c.sentence);
  }
}

TEST(BoardSpeechTest, OnlyTheRightLetterEverywhereCompletesTheQuotation) {
  // The boards that fail differ from this one in cell (1, 1) alone, first blank and then holding a
  // wrong letter, so a single cell is enough to decide.
  EXPECT_TRUE(quotation_complete(cat_at(kComplete)));
  EXPECT_FALSE(quotation_complete(cat_at(kStuck)));
  files::PlayRecord record = cat_at(kStuck);
  record.cell(1, 1).shown_letter = 'I';  // every cell full, one of them wrong
  EXPECT_FALSE(quotation_complete(record));
}

struct PhraseCase {
  const char* name;
  files::PlayRecord record;
  Player player;
  std::string sentence;
};

// A one-column-pair board whose leftovers spell K'O!: the marks are named apart from the letters.
files::PlayRecord marks_board() {
  // Column 1 holds A, K and an apostrophe, column 2 holds O, ! and B. Once the A and the B are
  // taken for the quotation, reading down the columns leaves K, apostrophe, O, !.
  files::PlayRecord record = play::testing::make_board({"A ", " B", "  "}, {"AO", "K!", "'B"});
  take_key_letter(record, 1, 1);
  take_key_letter(record, 2, 2);
  return record;
}

TEST(BoardSpeechTest, TheCompletionSaysThePhraseTheLeftoverLettersSpell) {
  // The Y is neither in the quotation nor in its slot. It has to be read as if it were back in
  // board row 5, or the phrase would come out as ES.
  files::PlayRecord y_in_hand =
      cat_at({"A#CAT|7.765|     ", "IS#ON|56.56|  S  ", "A#MAT|6.577| E   "});
  const std::vector<PhraseCase> cases = {
      {"column by column", cat_at(kComplete), at(1, 5),
       "Quotation complete. The letters left over spell YES."},
      {"the hand's letter in its slot", y_in_hand, at(2, 5, 'Y', 5),
       "Quotation complete. The letters left over spell YES."},
      {"marks by name", marks_board(), at(1, 5),
       "Quotation complete. The letters left over spell K apostrophe O exclamation mark."},
  };
  for (const PhraseCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(completion_sentence(c.record, c.player), c.sentence);
  }
}

TEST(BoardSpeechTest, AutoModeSaysEachWordAndHowItEnded) {
  const files::PlayRecord record = cat_at(kStart);
  // The entry is length 3, column 3, row 3. The cells are still blank in this position, so the
  // word comes from the quotation and not from the letters shown.
  EXPECT_EQ(auto_mode_word_sentence(record, {3, 3, 3}), "Auto mode: row 3, column 3, MAT.");
  EXPECT_EQ(auto_mode_word_sentence(apostrophe_board(), {4, 1, 1}),
            "Auto mode: row 1, column 1, IT apostrophe S.");
  EXPECT_EQ(auto_mode_end_sentence(cat_at(kComplete), at(1, 5)),
            "Auto mode done. Quotation complete. The letters left over spell YES.");
  // Whether Auto mode is done or stopped is told from the board: with blanks left, the cursor line
  // follows in place of the phrase.
  EXPECT_EQ(auto_mode_end_sentence(cat_at(kCPlaced), at(1, 5)),
            "Auto mode stopped. Column 1: I. Left in column: I A A.");
}

TEST(BoardSpeechTest, StartSaysTheClueAndTheKeyForHelp) {
  files::PlayRecord record = cat_at(kStart);
  EXPECT_EQ(start_sentence(record, at(1, 5)),
            "Cats at rest. F1 for help. Column 1: I. Left in column: I A A.");
  // The control character at the end of the clue is spoken as a second question mark, and no full
  // stop is added after it.
  record.description = "Who said it?\x01";
  EXPECT_EQ(start_sentence(record, at(1, 5)),
            "Who said it?? F1 for help. Column 1: I. Left in column: I A A.");
}

struct PartsCase {
  std::string text;
  std::vector<std::string> parts;
};

TEST(BoardSpeechTest, AReadingLongerThanTheLineComesInPartsThatNameTheKey) {
  const std::string thirty = "Column 1: I A A. Column 2: Y S";  // 30 characters
  // With a width of 30, " F8 for more" takes 12 characters and leaves 18 for the text of every
  // part but the last. A text of exactly 30 stays whole, and an empty text gives one empty part,
  // not an empty list. Text without a space is cut hard after 18 characters, at the R. In the long
  // second sentence below, "A. B C D E F G H I" is also exactly 18.
  const std::vector<PartsCase> cases = {
      {"", {""}},
      {thirty, {thirty}},
      {"Column 1: I A A. Column 2: Y S E.", {"Column 1: I A A. F8 for more", "Column 2: Y S E."}},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
       {"ABCDEFGHIJKLMNOPQR F8 for more", "STUVWXYZ0123456789"}},
      {"Column 1: I A A. Column 2: Y S E. Column 3: M S C. Column 4: O A A.",
       {"Column 1: I A A. F8 for more", "Column 2: Y S E. F8 for more",
        "Column 3: M S C. F8 for more", "Column 4: O A A."}},
      // A part ends between two sentences, not inside the second one ...
      {"Row 1: I. Column 2: Y S E. Row 3: A.",
       {"Row 1: I. F8 for more", "Column 2: Y S E. Row 3: A."}},
      // ... unless that one alone is longer than a part.
      {"A. B C D E F G H I J K L M N O P.", {"A. B C D E F G H I F8 for more", "J K L M N O P."}},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reading_parts(c.text, "F8", 30), c.parts);
  }
}

TEST(BoardSpeechTest, TheColumnsOfAWideBoardFitTheLineAndLoseNothing) {
  // Every letter slot of the full board width holds an S, so each column adds a sentence and the
  // reading is far too long for one line. The letters need not match the quotation, because only
  // the slots are read.
  std::string quotation(files::kBoardColumns, 'E');
  std::string letters(files::kBoardColumns, 'S');
  files::PlayRecord record =
      play::testing::make_board({quotation, quotation, quotation}, {letters, letters, letters});
  const std::string reading = columns_reading(record);
  const std::vector<std::string> parts = reading_parts(reading, "F8");
  // With a single part neither the key's name nor the joining would be tested.
  ASSERT_GT(parts.size(), 1u);
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(parts[i]);
    EXPECT_LE(parts[i].size(), kSpokenLineWidth);
    std::string part = parts[i];
    if (i + 1 < parts.size()) {
      // The ending is checked before it is cut off, since the resize below relies on the part
      // being at least that long. The last part has no such ending and is joined as it is.
      ASSERT_TRUE(part.ends_with(" F8 for more"));
      part.resize(part.size() - std::string(" F8 for more").size());
    }
    // One space goes back between parts. That restores the reading only if each cut fell on a
    // space; a cut inside a word would show up as an extra space in the comparison.
    joined += (joined.empty() ? "" : " ") + part;
  }
  EXPECT_EQ(joined, reading);
}

}  // namespace
}  // namespace olvarine::board::speech_test
