/*
 * Turns texts laid out for the screen into sentences for a reader. sentence_of passes each part
 * through spoken_text before it punctuates and joins them.
 */
#include "screen/speech.h"

namespace olvarine::screen {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// "O L V A R I N E": single characters, each alone between blanks, more than two of them.
bool spaced_out(std::string_view text) {
  int letters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_blank(text[i])) continue;
    // Two neighbouring characters that are not blank make this ordinary text. "A B C" passes with
    // three letters, but "O K" has too few and keeps its blank.
    if (i + 1 < text.size() && !is_blank(text[i + 1])) return false;
    ++letters;
  }
  return letters > 2;
}

}  // namespace

std::string spoken_text(std::string_view text) {
  const bool closed_up = spaced_out(text);
  std::string spoken;
  bool blank_before = false;
  for (char c : text) {
    if (c == '<' || c == '>') continue;
    if (is_blank(c)) {
      // The blank is only remembered here and written before the next character, so blanks at
      // either end vanish: "< Yes >" becomes "Yes".
      blank_before = !spoken.empty();
      continue;
    }
    if (blank_before && !closed_up) spoken += ' ';
    blank_before = false;
    spoken += c;
  }
  return spoken;
}

std::string sentence_of(std::initializer_list<std::string_view> parts) {
  std::string sentence;
  for (std::string_view part : parts) {
    std::string spoken = spoken_text(part);
    if (spoken.empty()) continue;
    if (!sentence.empty()) sentence += ' ';
    sentence += spoken;
    char last = spoken.back();
    if (last != '.' && last != '?' && last != '!' && last != ':') sentence += '.';
  }
  return sentence;
}

std::string counted(int count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

std::string place_in(int place, int count) {
  return std::to_string(place) + " of " + std::to_string(count);
}

}  // namespace olvarine::screen
