/*
 * Turns the board, the cursor and the hand into sentences for a reader. Small helpers name a
 * character, a cell, a word or a column, and the sentence functions join them. Move sentences
 * compare the record and player before the move with those after it, so the caller has to keep
 * copies from before. A move that completes the quotation ends with the completion sentence in
 * place of the word and hand. reading_parts is separate from the board: it cuts a finished text
 * into pieces for a line of limited width.
 */
#include "board/board_speech.h"

#include <algorithm>

namespace olvarine::board {
namespace {

// Rows beyond the used quotation rows fail this test, and the callers then speak of them as letter
// rows.
bool is_quotation_row(const files::PlayRecord& record, int row) {
  return row >= 1 && row <= files::used_quotation_rows(record);
}

std::uint8_t shown(const files::PlayRecord& record, int column, int row) {
  return record.cell(column, row).shown_letter;
}

// Punctuation counts as a letter here: whatever is neither a blank nor the gap block is something
// a player can move.
bool is_letter(std::uint8_t shown) { return shown != ' ' && shown != files::kGapBlock; }

// Whether a word of a reading ends one of its items, a sentence.
bool ends_item(std::string_view word) {
  // Only the word's last character counts: "none." ends an item, "7:" does not.
  return word.ends_with('.') || word.ends_with('?') || word.ends_with('!');
}

// Letters said one by one, each as its own word, so that a reader spells them out.
std::string spelled(const std::string& letters) {
  // "EST" becomes "E S T", and a mark is given by its name: "E." becomes "E full stop".
  std::string text;
  for (char c : letters) {
    if (!text.empty()) text += ' ';
    text += character_said(static_cast<std::uint8_t>(c));
  }
  return text;
}

// Letters said as words, so that a reader says the word: a run of letters together, a mark apart
// by its name ("IT apostrophe S").
std::string word_said(const std::string& letters) {
  std::string text;
  bool in_run = false;
  for (char c : letters) {
    const std::string said = character_said(static_cast<std::uint8_t>(c));
    // character_said returns a single character only for a letter; its names for marks, and
    // "unknown", are longer. In "IT'S" the T joins the I, the mark is set apart, and the S starts
    // a new run because in_run was cleared.
    const bool letter = said.size() == 1;
    if (!text.empty() && !(letter && in_run)) text += ' ';
    text += said;
    in_run = letter;
  }
  return text;
}

std::string letters_in_slots(const files::PlayRecord& record, int column) {
  std::string letters;
  for (int row = files::kFirstLetterRow;
       row < files::kFirstLetterRow + files::used_quotation_rows(record); ++row) {
    // Emptied slots are skipped, so the result is shorter than the column once letters have been
    // taken and no longer tells which slot a letter is in.
    if (shown(record, column, row) != ' ') letters += static_cast<char>(shown(record, column, row));
  }
  return letters;
}

std::string column_letters(const files::PlayRecord& record, int column) {
  return "Left in column: " + letters_left(record, column) + ".";
}

std::string place(int column, int row) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// "Row 2, column 7, blank." and, off a gap, " Word T _ E.".
std::string quotation_cell_line(const files::PlayRecord& record, int column, int row) {
  std::string line = place(column, row) + ", " + cell_said(record, column, row) + ".";
  // place starts in lower case because other sentences use it after a comma or "in"; here it opens
  // the sentence.
  line[0] = 'R';
  // The pattern is empty on a gap, and the word part is then left out.
  const std::string pattern = word_pattern(record, column, row);
  if (!pattern.empty()) line += " Word " + pattern + ".";
  return line;
}

std::string back_in_slot(std::uint8_t letter) {
  return character_said(letter) + " back in its slot.";
}

// A move's own words, then the cursor's or the hand's, or the completion where the move finished
// the quotation.
std::string then(const std::string& what, const std::string& rest,
                 const files::PlayRecord& record_before, const files::PlayRecord& record,
                 const Player& player) {
  // Completion is announced only by the move that brings it about: the quotation must be
  // incomplete before and complete after. A later move on a finished board gets its usual ending.
  const std::string more = !quotation_complete(record_before) && quotation_complete(record)
                               ? completion_sentence(record, player)
                               : rest;
  if (what.empty()) return more;
  return more.empty() ? what : what + " " + more;
}

}  // namespace

// A blank and the gap block would both come out as "unknown", so callers that may meet them, such
// as cell_said, test for them first.
std::string character_said(std::uint8_t character) {
  switch (character) {
    case '!': return "exclamation mark";
    case '\'': return "apostrophe";
    case '-': return "dash";
    case '.': return "full stop";
    case '?': return "question mark";
    default: break;
  }
  if ((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')) {
    return std::string(1, static_cast<char>(character));
  }
  return "unknown";
}

std::string cell_said(const files::PlayRecord& record, int column, int row) {
  const std::uint8_t letter = shown(record, column, row);
  if (letter == ' ') return "blank";
  if (letter == files::kGapBlock) return "gap";
  return character_said(letter);
}

// The word's limits come from the key letters, not from what is shown, so blanks still belong to
// their word. With a word in columns 2 to 4 and the cursor on 3, the walk goes back to 2 and then
// reads forward to 4. The column range in in_word stops both walks at the board's edges.
std::string word_pattern(const files::PlayRecord& record, int column, int row) {
  const auto in_word = [&](int c) {
    return c >= 1 && c <= files::used_columns(record) && record.cell(c, row).key_letter != ' ';
  };
  if (!is_quotation_row(record, row) || !in_word(column)) return "";
  int first = column;
  while (in_word(first - 1)) --first;
  std::string pattern;
  for (int c = first; in_word(c); ++c) {
    if (!pattern.empty()) pattern += ' ';
    pattern += is_letter(shown(record, c, row)) ? character_said(shown(record, c, row)) : "_";
  }
  return pattern;
}

std::string letters_left(const files::PlayRecord& record, int column) {
  const std::string letters = letters_in_slots(record, column);
  return letters.empty() ? "none" : spelled(letters);
}

std::string hand_said(const Player& player) {
  return player.holding() ? "Carrying " + character_said(player.hand_letter) + "." : "Hand empty.";
}

std::string cursor_line(const files::PlayRecord& record, const Player& player) {
  const int column = player.cursor_column;
  if (is_quotation_row(record, player.cursor_row)) {
    return quotation_cell_line(record, column, player.cursor_row);
  }
  return "Column " + std::to_string(column) + ": " + cell_said(record, column, player.cursor_row) +
         ". " + column_letters(record, column);
}

std::string start_sentence(const files::PlayRecord& record, const Player& player) {
  std::string clue;
  // Bytes outside printable ASCII become "?", whether char is signed or not: such a byte fails one
  // of the two comparisons.
  for (char c : record.description.str()) clue += c >= ' ' && c <= '~' ? c : '?';
  while (!clue.empty() && clue.back() == ' ') clue.pop_back();
  // Trailing blanks are gone by now, so the last character shows whether the clue already ends as
  // a sentence. A clue of blanks alone is empty here and is left out, with no stray full stop.
  if (!clue.empty() && clue.back() != '.' && clue.back() != '?' && clue.back() != '!') clue += '.';
  return (clue.empty() ? "" : clue + " ") + "F1 for help. " + cursor_line(record, player);
}

std::string full_line(const files::PlayRecord& record, const Player& player) {
  const int column = player.cursor_column;
  const int row = player.cursor_row;
  std::string line;
  if (is_quotation_row(record, row)) {
    line = quotation_cell_line(record, column, row);
  } else {
    // Letter rows are numbered from 1 for the listener, so the first one is "Letter row 1"
    // whatever its row on the board.
    line = "Letter row " + std::to_string(row - files::kFirstLetterRow + 1) + ", column " +
           std::to_string(column) + ": " + cell_said(record, column, row) + ".";
  }
  line += " " + column_letters(record, column) + " " + hand_said(player);
  if (player.practice) line += " Train on.";
  return line;
}

// Names each used cell, blanks and gaps included, so that a listener can count columns.
std::string row_reading(const files::PlayRecord& record, const Player& player) {
  const int row = player.cursor_row;
  std::string text = is_quotation_row(record, row)
                         ? "Row " + std::to_string(row) + ":"
                         : "Letter row " + std::to_string(row - files::kFirstLetterRow + 1) + ":";
  for (int column = 1; column <= files::used_columns(record); ++column) {
    text += " " + cell_said(record, column, row);
  }
  return text + ".";
}

std::string columns_reading(const files::PlayRecord& record) {
  std::string text;
  for (int column = 1; column <= files::used_columns(record); ++column) {
    if (!text.empty()) text += ' ';
    text += "Column " + std::to_string(column) + ": " + letters_left(record, column) + ".";
  }
  return text;
}

// Gaps are skipped, and a wrong letter counts the same as a blank. A record without used rows or
// columns has nothing to fail and counts as complete.
bool quotation_complete(const files::PlayRecord& record) {
  for (int row = 1; row <= files::used_quotation_rows(record); ++row) {
    for (int column = 1; column <= files::used_columns(record); ++column) {
      const files::BoardCell& cell = record.cell(column, row);
      if (cell.key_letter != ' ' && cell.shown_letter != cell.key_letter) return false;
    }
  }
  return true;
}

std::string letters_left_over(const files::PlayRecord& record, const Player& player) {
  // Reads a position made by position_to_save, not the record itself, so that a letter still in
  // the hand is counted and the game in progress stays as it is.
  const files::PlayRecord position = position_to_save(record, player);
  std::string letters;
  for (int column = 1; column <= files::used_columns(position); ++column) {
    letters += letters_in_slots(position, column);
  }
  return letters;
}

std::string completion_sentence(const files::PlayRecord& record, const Player& player) {
  return "Quotation complete. The letters left over spell " +
         word_said(letters_left_over(record, player)) + ".";
}

// The returned letter is taken from the player before the move, since the hand is empty
// afterwards. While the cursor stays in the column the hand still holds, and only the cursor's
// line is said.
std::string cursor_move_sentence(const Player& before, const files::PlayRecord& record,
                                 const Player& player) {
  const std::string line = cursor_line(record, player);
  if (before.holding() && !player.holding()) return back_in_slot(before.hand_letter) + " " + line;
  return line;
}

// The cell is the one under the cursor before the move. The cases are tested in order, and the
// later ones rely on the earlier returns: after the gap and empty-hand tests, a quotation cell
// either shows a letter or is about to receive one.
std::string hand_move_sentence(const files::PlayRecord& record_before, const Player& before,
                               const files::PlayRecord& record, const Player& player,
                               const Change& change) {
  const int column = before.cursor_column;
  const int row = before.cursor_row;
  const std::uint8_t was = shown(record_before, column, row);
  if (!is_quotation_row(record, row)) {
    if (was == ' ') {
      std::string sentence = "Blank slot: nothing to pick up.";
      return player.holding() ? sentence + " " + hand_said(player) : sentence;
    }
    // The hand is read after the move: with E held and T picked up, the sentence is "E back in its
    // slot. Carrying T.".
    const std::string carrying = hand_said(player);
    return before.holding() ? back_in_slot(before.hand_letter) + " " + carrying : carrying;
  }
  if (change.refused) {
    // What was held tells the two refusals apart: a held letter was wrong for the cell, while an
    // empty hand tried to lift a letter that is already right.
    return (before.holding() ? "Train: not this letter. " : "Train: a right letter stays. ") +
           hand_said(player);
  }
  if (was == files::kGapBlock) return "Gap: no letter goes here. " + hand_said(player);
  if (was == ' ' && !before.holding()) return "Hand empty: nothing to put down.";
  const std::uint8_t now = shown(record, column, row);
  // A letter whose slot is not known stays where it is, and the hand keeps what it held.
  if (is_letter(was) && now == was && player.holding() == before.holding()) {
    return character_said(was) + " stays: its slot is not known. " + hand_said(player);
  }
  std::string what;
  // Three outcomes: T on a blank gives "Placed T.", T on an E gives "Placed T, E back in its
  // slot.", and an empty hand on an E gives "E back in its slot.". An empty hand on a blank has
  // already returned, so the full stop never stands alone.
  if (before.holding()) what = "Placed " + character_said(before.hand_letter);
  if (is_letter(was)) {
    what = before.holding() ? what + ", " + back_in_slot(was) : back_in_slot(was);
  } else {
    what += ".";
  }
  return then(what, "Word " + word_pattern(record, column, row) + ". " + hand_said(player),
              record_before, record, player);
}

std::string cheat_sentence(const files::PlayRecord& record_before, const files::PlayRecord& record,
                           const Player& player, const Change& change) {
  if (change.refused) return "Cheat: no blank's letter is left in its column.";
  if (change.redraws.empty()) return "Cheat: no blank left.";
  // The change gives the column but not which quotation cell was filled; the loop finds that row
  // by comparing the column before and after. The emptied slot lies in the letter rows and is not
  // looked at.
  const int column = change.redraws.front().column;
  for (int row = 1; row <= files::used_quotation_rows(record); ++row) {
    const std::uint8_t was = shown(record_before, column, row);
    const std::uint8_t now = shown(record, column, row);
    if (was == now) continue;
    const std::string what = "Cheat: " + character_said(now) + " in " + place(column, row) + ".";
    return then(what, "Word " + word_pattern(record, column, row) + ".", record_before, record,
                player);
  }
  return "Cheat: no blank left.";
}

std::string auto_mode_word_sentence(const files::PlayRecord& record, const WordEntry& word) {
  std::string letters;
  for (int column = word.start_column; column < word.start_column + word.length; ++column) {
    // The key letters are read because the word is announced before it is filled. A word of length
    // 3 from column 3 takes columns 3, 4 and 5.
    letters += static_cast<char>(record.cell(column, word.row).key_letter);
  }
  return "Auto mode: " + place(word.start_column, word.row) + ", " + word_said(letters) + ".";
}

std::string auto_mode_end_sentence(const files::PlayRecord& record, const Player& player) {
  // The board decides, not how the run ended: if a key stops it when the quotation is already
  // complete, it is still "done".
  if (quotation_complete(record)) {
    return "Auto mode done. " + completion_sentence(record, player);
  }
  return "Auto mode stopped. " + cursor_line(record, player);
}

std::vector<std::string> reading_parts(std::string_view text, std::string_view key_name,
                                       std::size_t width) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < text.size();) {
    // Without a further blank, find gives npos and min turns it into the text's end. Blanks in a
    // row give empty pieces, which are dropped, so the parts hold single blanks.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::string more = " " + std::string(key_name) + " for more";
  // With width 80 and "F8" the ending takes 12 characters, leaving 80 - 12 = 68. The minimum of 1
  // lets each pass of the loop below use up some text, so it ends even for a tiny width.
  const std::size_t room = width > more.size() ? width - more.size() : 1;
  // The words from `first` up to `last` joined by blanks.
  const auto joined = [&](std::size_t first, std::size_t last) {
    std::string words_joined;
    for (std::size_t i = first; i < last; ++i) words_joined += (i == first ? "" : " ") + words[i];
    return words_joined;
  };
  // Whether the text fits after what the part holds.
  const auto fits = [room](const std::string& part, const std::string& more_text) {
    return part.size() + (part.empty() ? 0 : 1) + more_text.size() <= room;
  };
  const auto add = [](std::string& part, const std::string& more_text) {
    part += (part.empty() ? "" : " ") + more_text;
  };
  std::vector<std::string> parts;
  std::size_t next = 0;
  while (next < words.size()) {
    const std::string rest = joined(next, words.size());
    // The last part carries no ending and may use the full width: 75 characters left over go out
    // whole, though a part with an ending holds only 68.
    if (rest.size() <= width) {
      parts.push_back(rest);
      break;
    }
    // A part ends between two items (a column, a row: a sentence each), so that an item is read
    // whole; an item longer than a part is cut between its words.
    std::string part;
    while (next < words.size()) {
      std::size_t item_end = next;
      while (item_end + 1 < words.size() && !ends_item(words[item_end])) ++item_end;
      const std::string item = joined(next, item_end + 1);
      if (fits(part, item)) {
        add(part, item);
        next = item_end + 1;
        continue;
      }
      // An item that would fit a part of its own waits for the next one. One that fits nowhere
      // whole starts here and fills the room that is left, word by word.
      if (item.size() > room) {
        while (next <= item_end && fits(part, words[next])) add(part, words[next++]);
      }
      break;
    }
    // The part is empty only when the next word alone is longer than the room. Its first
    // characters make this part and the remainder, never empty, stays in words[next] for the next
    // pass, so next does not move.
    if (part.empty()) {
      part = words[next].substr(0, room);
      words[next].erase(0, room);
    }
    parts.push_back(part + more);
  }
  // Empty or all-blank text still gives one empty part, so a caller can take the first part
  // without checking.
  if (parts.empty()) parts.emplace_back();
  return parts;
}

}  // namespace olvarine::board
