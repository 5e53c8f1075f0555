#include "formats/crossword_files.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "files/play_record.h"
#include "formats/crossword_grid.h"
#include "play/play_board_fixture.h"

namespace olvarine::formats {
namespace {

// "A CAT / IS ON / A MAT" at its start position, with the phrase YES in its phrase cells, as
// generation leaves it.
files::PlayRecord cats_with_phrase() {
  files::PlayRecord record =
      play::testing::make_board({"A CAT", "IS ON", "A MAT"}, {"IYMOT", "ASSAN", "AECAT"},
                                "Cats at rest", "answer the question.");
  const std::string phrase = "YES";
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    record.phrase_cells[i].key_letter = static_cast<std::uint8_t>(phrase[i]);
  }
  return record;
}

// Each row of the grid as a line: an open cell as its solution in lower case, a given one in
// upper case, a block as '#' and no cell as '.'.
std::vector<std::string> grid_lines(const CrosswordGrid& grid) {
  std::vector<std::string> lines;
  for (const auto& row : grid.rows) {
    std::string line;
    for (const CrosswordCell& cell : row) {
      switch (cell.kind) {
        case CrosswordCellKind::kNone: line += '.'; break;
        case CrosswordCellKind::kBlock: line += '#'; break;
        case CrosswordCellKind::kOpen:
          line += static_cast<char>(std::tolower(cell.letter[0]));
          break;
        case CrosswordCellKind::kGiven: line += cell.letter; break;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(CrosswordGridTest, QuotationLetterRowsSpacerAndPhraseRowsInTheirKinds) {
  files::PlayRecord record = cats_with_phrase();
  record.cell(1, 1).key_letter = ' ';  // a gap, and a slot without a letter under it
  record.cell(1, 6).key_letter = ' ';
  record.cell(3, 1).key_letter = '.';  // punctuation is shown, not typed
  CrosswordGrid grid = crossword_of(record, "Ann");
  EXPECT_EQ(grid_lines(grid), (std::vector<std::string>{"##.at", "is#on", "a#mat", "IYMOT", ".SSAN",
                                                        "AECAT", ".....", "yes.."}));
  EXPECT_EQ(grid.width, 5);
  EXPECT_EQ(grid.height, 8);
  EXPECT_EQ(grid.title, "Cats at rest");
  EXPECT_EQ(grid.author, "Ann");
  ASSERT_EQ(grid.entries.size(), 2u);
  EXPECT_EQ(grid.entries[0].clue, "Cats at rest");
  EXPECT_EQ(grid.entries[0].cells.size(), 11u);
  EXPECT_EQ(grid.entries[0].cells[0], (std::pair<int, int>{3, 1}));
  EXPECT_EQ(grid.entries[1].clue, "The letters which are left over will answer the question.");
  EXPECT_EQ(grid.entries[1].cells, (std::vector<std::pair<int, int>>{{1, 8}, {2, 8}, {3, 8}}));
  EXPECT_EQ(grid.rows[0][2].number, 1);
  EXPECT_EQ(grid.rows[7][0].number, 2);
}

TEST(CrosswordGridTest, APhraseLongerThanTheBoardIsWideTakesAsManyRowsAsItNeeds) {
  files::PlayRecord record =
      play::testing::make_board({"A B", "C D", "E F"}, {"AAB", "CBD", "EDF"});
  const std::string phrase = "XYZUVW";  // wider than the three columns: two rows
  for (int c = 1; c <= 3; ++c) {
    for (int r = 5; r <= 7; ++r)
      record.cell(c, r).key_letter = c == 2 ? 'X' : record.cell(c, r).key_letter;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    record.phrase_cells[i].key_letter = static_cast<std::uint8_t>(phrase[i]);
  }
  CrosswordGrid grid = crossword_of(record, "");
  EXPECT_EQ(grid_lines(grid),
            (std::vector<std::string>{"a#b", "c#d", "e#f", "AXB", "CXD", "EXF", "...", "xyz"}));
  for (std::size_t i = 3; i < phrase.size(); ++i) {
    record.phrase_cells[i].key_letter = static_cast<std::uint8_t>(phrase[i]);
  }
  record.cell(1, 5).key_letter = 'Q';  // three more letters left over, over three columns
  record.cell(3, 5).key_letter = 'Q';
  record.cell(3, 6).key_letter = 'Q';
  record.cell(1, 1).key_letter = ' ';
  record.cell(3, 1).key_letter = ' ';
  record.cell(3, 2).key_letter = ' ';
  EXPECT_EQ(grid_lines(crossword_of(record, "")).back(), "uvw");
  EXPECT_EQ(crossword_of(record, "").height, 9);
}

// A player's position (letters moved up, a letter carried, highlights) never reaches the file.
TEST(CrosswordGridTest, ASavedPositionNeverLeaksIntoTheExport) {
  files::PlayRecord start = cats_with_phrase();
  files::PlayRecord saved = start;
  saved.cell(1, 1).shown_letter = 'A';
  saved.cell(1, 6).shown_letter = ' ';
  saved.cell(3, 1).shown_letter = 'M';
  saved.cell(3, 5).shown_letter = ' ';
  saved.cell(4, 2).highlight = 1;
  EXPECT_EQ(ipuz_text(crossword_of(saved, "Ann")), ipuz_text(crossword_of(start, "Ann")));
  EXPECT_EQ(jpz_text(crossword_of(saved, "Ann")), jpz_text(crossword_of(start, "Ann")));
}

TEST(CrosswordFilesTest, TextIsEscapedSoThatNeitherFormatReadsItAsMarkup) {
  const struct {
    std::string text, json, xml;
  } cases[] = {
      {"plain", "\"plain\"", "plain"},
      {"a \"quote\"", "\"a \\\"quote\\\"\"", "a &quot;quote&quot;"},
      {"back\\slash", "\"back\\\\slash\"", "back\\slash"},
      {"<b>&amp;</b>", "\"<b>&amp;</b>\"", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
      {"it's", "\"it's\"", "it&apos;s"},
      {"tab\there\x01", "\"tab\\u0009here\\u0001\"", "tab here "},
      {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\"", "\xC3\xA9t\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json_string(c.text), c.json) << c.text;
    EXPECT_EQ(xml_text(c.text), c.xml) << c.text;
  }
}

TEST(CrosswordFilesTest, CodePageTextIsWrittenAsUtf8) {
  files::PlayRecord record = cats_with_phrase();
  record.description = std::string("Caf\x82 <&>");  // e acute in code page 437
  CrosswordGrid grid = crossword_of(record, "Z\x81rich");
  EXPECT_EQ(grid.title, "Caf\xC3\xA9 <&>");
  EXPECT_EQ(grid.author, "Z\xC3\xBCrich");
  EXPECT_NE(jpz_text(grid).find("<title>Caf\xC3\xA9 &lt;&amp;&gt;</title>"), std::string::npos);
}

}  // namespace
}  // namespace olvarine::formats
