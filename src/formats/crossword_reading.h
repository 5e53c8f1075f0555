// Reading a crossword file (ipuz or JPZ) that holds a drop quote as one entry of a quotation list:
// the quotation from the rows at the top (letters to fill in, blocks between words, punctuation
// shown), the description from the title, the author; and from an ipuz file that Olvarine wrote,
// the phrase from the row of the letters left over and the completion line from its clue. A file
// from another maker has no phrase: the check then says how many letters it needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace olvarine::formats {

// A crossword file holds no more than this; a larger one is refused unread.
inline constexpr std::size_t kLargestCrosswordFile = 1 << 20;

// Whether the name ends in .ipuz or .jpz, in any case.
bool is_crossword_file_name(const std::string& name);

// The texts of the drop quote, as a quotation list would give them (not yet checked).
struct CrosswordTexts {
  std::string author;
  std::string quotation;
  std::string description;
  std::string phrase;      // empty when the file has none
  std::string completion;  // empty when the file has none
};

// The drop quote of a file's text, or nothing with `error` saying why not.
std::optional<CrosswordTexts> read_ipuz(std::string_view text, std::string& error);
std::optional<CrosswordTexts> read_jpz(std::string_view text, std::string& error);

}  // namespace olvarine::formats
