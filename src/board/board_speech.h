// The board in words, for the reader mode: one short sentence for what a key did and where the
// cursor stands, and the longer readings the player asks for (the line in full, the cursor's row,
// the letters left in every column). Every sentence is made from the record and the player's hand
// alone, never from the screen, and holds only printable ASCII. A reading longer than the line is
// cut into parts that each fit it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "board/auto_moves.h"
#include "board/moves.h"
#include "files/play_record.h"

namespace olvarine::board {

// The cells of the spoken line below the screen.
inline constexpr std::size_t kSpokenLineWidth = 80;

// A letter as itself; the punctuation a quotation may hold by its name ("full stop"), since
// readers skip a lone mark at their usual settings; any other byte as "unknown".
std::string character_said(std::uint8_t character);
// What a cell shows: its letter, "blank" for an empty cell or slot, "gap" between words.
std::string cell_said(const files::PlayRecord& record, int column, int row);
// The word of a quotation row that holds the cell, cell by cell, "_" for a blank: "T _ E". Empty
// on a gap.
std::string word_pattern(const files::PlayRecord& record, int column, int row);
// The letters the column's slots still show, from the top: "E S T", or "none".
std::string letters_left(const files::PlayRecord& record, int column);
// "Carrying T." or "Hand empty.".
std::string hand_said(const Player& player);

// Where the cursor stands, short: "Row 2, column 7, blank. Word T _ E." on a quotation cell,
// "Column 7: E. Left in column: E S T." on a letter row.
std::string cursor_line(const files::PlayRecord& record, const Player& player);
// Play begins: the clue, the key for help and where the cursor stands.
std::string start_sentence(const files::PlayRecord& record, const Player& player);
// The same in full, with the letter row, the column's letters, the hand and practice mode.
std::string full_line(const files::PlayRecord& record, const Player& player);
// The cursor's whole row as text: "Row 1: A gap C A T.", "Letter row 2: A S S blank N.".
std::string row_reading(const files::PlayRecord& record, const Player& player);
// The letters left in every column: "Column 1: I A A. Column 2: none. ...".
std::string columns_reading(const files::PlayRecord& record);

// Whether every quotation cell shows its own letter.
bool quotation_complete(const files::PlayRecord& record);
// The letters the slots keep, column by column from the left and each column from the top, the
// hand's letter counted in its slot: on a complete quotation they spell the phrase.
std::string letters_left_over(const files::PlayRecord& record, const Player& player);
// "Quotation complete. The letters left over spell YES."
std::string completion_sentence(const files::PlayRecord& record, const Player& player);

// What a move did, said from the record and player before it and after it: then, unless the
// quotation was completed by it, where the cursor or the hand now stands.
// An arrow key (a letter in the hand goes back first when the cursor leaves the column).
std::string cursor_move_sentence(const Player& before, const files::PlayRecord& record,
                                 const Player& player);
// Space, Enter or the left button: what was picked up or put down, or why nothing was.
std::string hand_move_sentence(const files::PlayRecord& record_before, const Player& before,
                               const files::PlayRecord& record, const Player& player,
                               const Change& change);
// F6: the letter the cheat put in and its word, or why it put none in.
std::string cheat_sentence(const files::PlayRecord& record_before, const files::PlayRecord& record,
                           const Player& player, const Change& change);
// Auto mode at the start of a word: "Auto mode: row 3, column 3, MAT.".
std::string auto_mode_word_sentence(const files::PlayRecord& record, const WordEntry& word);
// After Auto mode: every word filled, or where it stopped.
std::string auto_mode_end_sentence(const files::PlayRecord& record, const Player& player);

// The text cut into parts of at most `width` characters; every part but the last ends with the
// key that gives the next one: "... F8 for more". A part ends between two sentences ("Column 12:
// G T E."), unless a sentence alone is longer than a part: that one is cut at its spaces, and a
// word too long for a part is cut.
std::vector<std::string> reading_parts(std::string_view text, std::string_view key_name,
                                       std::size_t width = kSpokenLineWidth);

}  // namespace olvarine::board
