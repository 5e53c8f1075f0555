/*
 * Loads a crossword file whole, has read_jpz or read_ipuz turn it into CrosswordTexts, then feeds
 * those texts to a QuotationListReader as the numbered lines of a one-puzzle list. An error from
 * that reader carries a line number of the made-up list, which kLineFields turns into the name of
 * a field. The entries of kLineFields and the lines fed must therefore stay in the same order. A
 * failure before the reader starts is handed to error_found and returns a ListFileReading left at
 * its defaults.
 */
#include "formats/crossword_list.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "files/file_names.h"
#include "formats/crossword_reading.h"
#include "platform/regular_file.h"
#include "strings/letter_case.h"

namespace olvarine::formats {
namespace {

// The whole file, or nothing with the error line said.
std::optional<std::string> file_text(const std::string& path, const ErrorFound& error_found) {
  platform::FileReader file(files::resolve_name(path));
  if (!file.is_open()) {
    error_found(path + ": " +
                platform::describe_open_failure(file.error_number(), "a crossword file"));
    return std::nullopt;
  }
  // One byte more than the limit is asked for, so that a file over the limit shows itself by
  // filling that byte; a file of exactly 1 MiB still passes.
  std::string text(kLargestCrosswordFile + 1, '\0');
  std::size_t got = file.read(text);
  if (file.failed()) {
    error_found(path + ": " + std::strerror(file.error_number()));
    return std::nullopt;
  }
  if (got > kLargestCrosswordFile) {
    error_found(path + ": larger than " + std::to_string(kLargestCrosswordFile >> 20) +
                " MiB, not read; a crossword file of one puzzle is far smaller");
    return std::nullopt;
  }
  text.resize(got);
  if (text.empty()) {
    error_found(path + ": the file is empty");
    return std::nullopt;
  }
  return text;
}

// What each line of the list made of the texts holds, for the errors.
constexpr std::array<std::string_view, 7> kLineFields = {"",
                                                         "its author",
                                                         "",
                                                         "its quotation",
                                                         "its title (the description)",
                                                         "its phrase row",
                                                         "its clue of the letters left over"};

// "column N: " said of a line of the list made here, which the file does not have.
std::string without_column(const std::string& message) {
  // "column 12: bad letter" becomes "bad letter": the column counts from the start of a "key:
  // value" line that the user never wrote. A message without the prefix passes unchanged.
  if (!message.starts_with("column ")) return message;
  std::size_t colon = message.find(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

ListFileReading read_crossword_list_file(const std::string& path,
                                         const QuotationListReader::PuzzleFound& puzzle_found,
                                         const ErrorFound& error_found) {
  ListFileReading reading;
  std::optional<std::string> text = file_text(path, error_found);
  if (!text) return reading;
  std::string error;
  std::optional<CrosswordTexts> texts = strings::ends_with_ignoring_case(path, ".jpz")
                                            ? read_jpz(*text, error)
                                            : read_ipuz(*text, error);
  if (!texts) {
    error_found(path + ": " + error);
    return reading;
  }
  bool form_errors = false;
  QuotationListReader reader(puzzle_found, [&](const ListError& list_error) {
    // Remembered here because the reader goes on after an error, and a puzzle count above zero
    // alone would not show that a line was refused.
    form_errors = true;
    std::size_t line = static_cast<std::size_t>(list_error.line);
    std::string field = line < kLineFields.size() ? std::string(kLineFields[line]) : "";
    error_found(path + ": " + (field.empty() ? "" : field + ": ") +
                without_column(list_error.message));
  });
  // The lines a list of this one puzzle would have; a field the file lacks is left out.
  const std::vector<std::pair<std::string_view, std::string>> lines = {
      {"author", texts->author},       {"", ""},
      {"quotation", texts->quotation}, {"description", texts->description},
      {"phrase", texts->phrase},       {"completion", texts->completion}};
  int number = 0;
  for (const auto& [key, value] : lines) {
    ++number;
    if (key.empty()) {
      reader.read_line(number, "");
    } else if (!value.empty()) {
      reader.read_line(number, std::string(key) + ": " + value);
    }
  }
  reader.finish();
  reading.puzzle_count = reader.puzzle_count();
  reading.author = reader.author();
  reading.whole = !form_errors && reading.puzzle_count > 0;
  return reading;
}

}  // namespace olvarine::formats
