#include "sheets/pdf_sheet.h"

#include <dlfcn.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "board/board_display.h"
#include "pdf/sheet_document.h"
#include "platform/code_page.h"
#include "platform/program_files.h"
#include "platform/replacement_file.h"
#include "platform/run_time_error.h"
#include "sheets/sheet_file.h"

namespace olvarine::sheets {
namespace {

constexpr char kModuleFile[] = "olvarine-pdf.so";

// A longer file's name is shown cut to this many characters: its start, the mark of the cut, and
// its end with the extension.
constexpr std::size_t kLongestFileName = 60;
constexpr std::size_t kFileNameEndKept = 14;
constexpr char32_t kReplacement = U'\uFFFD';
constexpr char kMiddleDot[] = " \u00B7 ";

// One sheet's text in UTF-8, owning what the module's plain structure points at.
struct SheetText {
  std::string heading;
  std::string byline;
  std::string title;
  int columns = 0;
  int quotation_rows = 0;
  int letter_rows = 0;
  std::vector<std::string> cells;
  std::vector<unsigned char> filled;
  std::array<std::string, 3> lines;
  std::vector<std::string> phrase;
  std::vector<const char*> cell_pointers;
  std::vector<const char*> phrase_pointers;

  // Valid while the strings stay where they are.
  pdf::SheetText plain() {
    cell_pointers.clear();
    phrase_pointers.clear();
    for (const std::string& cell : cells) cell_pointers.push_back(cell.c_str());
    for (const std::string& entry : phrase) phrase_pointers.push_back(entry.c_str());
    return {heading.c_str(),
            byline.c_str(),
            title.c_str(),
            columns,
            quotation_rows,
            letter_rows,
            cell_pointers.data(),
            filled.data(),
            {lines[0].c_str(), lines[1].c_str(), lines[2].c_str()},
            static_cast<int>(phrase_pointers.size()),
            phrase_pointers.data()};
  }
};

// The characters that would act rather than show (C0, DEL, C1) and those that turn the direction
// of the text around it.
bool is_control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// How many continuation bytes follow a lead byte, or -1 for a byte that cannot lead.
int continuation_count(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead < 0xE0) return 1;
  if (lead >= 0xE0 && lead < 0xF0) return 2;
  if (lead >= 0xF0 && lead < 0xF5) return 3;
  return -1;
}

// The next character of UTF-8 text, or nothing where the bytes at `at` are not one (a stray
// continuation byte, a cut or overlong sequence, a surrogate); `at` moves past what was read.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& at) {
  auto lead = static_cast<unsigned char>(text[at++]);
  int more = continuation_count(lead);
  if (more < 0) return std::nullopt;
  char32_t c = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      return std::nullopt;
    }
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  bool overlong = (more == 2 && c < 0x800) || (more == 3 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

// A file's name as a page and the PDF's metadata can show it: the bytes that are not UTF-8 and
// the control characters each as the replacement character, a long name cut.
std::string shown_file_name(std::string_view name) {
  std::vector<char32_t> characters;
  for (std::size_t at = 0; at < name.size();) {
    std::optional<char32_t> c = next_utf8(name, at);
    characters.push_back(c && !is_control(*c) ? *c : kReplacement);
  }
  if (characters.size() > kLongestFileName) {
    auto end = characters.end() - static_cast<long>(kFileNameEndKept);
    characters.erase(characters.begin() + (kLongestFileName - kFileNameEndKept - 1), end);
    characters.insert(characters.end() - static_cast<long>(kFileNameEndKept), U'\u2026');
  }
  std::string shown;
  for (char32_t c : characters) platform::append_utf8(shown, c);
  return shown;
}

std::string utf8_of(std::uint8_t character) {
  if (character == ' ' || character == 0) return {};
  return platform::cp437_to_utf8(std::string(1, static_cast<char>(character)));
}

// "Puzzle 3 of 35 · quotes.olp", or "Solution to puzzle 3 of 35 · quotes.olp".
std::string heading_of(const Sheet& sheet, const SheetOrigin& origin, const std::string& file) {
  std::string puzzle = std::to_string(sheet.number) + " of " + std::to_string(origin.puzzle_count);
  std::string what =
      sheet.kind == SheetKind::kSolution ? "Solution to puzzle " + puzzle : "Puzzle " + puzzle;
  return what + kMiddleDot + file;
}

std::string byline_of(const SheetOrigin& origin) {
  return origin.author.empty() ? std::string() : "by " + platform::cp437_to_utf8(origin.author);
}

SheetText sheet_text(const Sheet& sheet, const SheetOrigin& origin, const std::string& file) {
  const files::PlayRecord& board = sheet.board;
  SheetText text;
  text.heading = heading_of(sheet, origin, file);
  text.byline = byline_of(origin);
  text.title = platform::cp437_to_utf8(board.description.str());
  text.columns = files::used_columns(board);
  text.quotation_rows = files::used_quotation_rows(board);
  // A solution shows the letters left over in the phrase row alone, and no letter grid.
  text.letter_rows = sheet.kind == SheetKind::kPuzzle ? text.quotation_rows : 0;
  for (int k = 0; k < text.quotation_rows + text.letter_rows; ++k) {
    int row = k < text.quotation_rows ? k + 1 : k - text.quotation_rows + files::kFirstLetterRow;
    for (int c = 1; c <= text.columns; ++c) {
      std::uint8_t shown = board.cell(c, row).shown_letter;
      bool gap = k < text.quotation_rows && shown == files::kGapBlock;
      text.cells.push_back(gap ? std::string() : utf8_of(shown));
      text.filled.push_back(gap ? 1 : 0);
    }
  }
  const std::array<std::string, 3> lines = board::instruction_lines(board);
  for (std::size_t i = 0; i < lines.size(); ++i) text.lines[i] = platform::cp437_to_utf8(lines[i]);
  for (char entry : sheet.phrase_row) text.phrase.push_back(utf8_of(static_cast<uint8_t>(entry)));
  return text;
}

// "Puzzle 3 of quotes.olp by Ann: Cats at rest", "Solutions to puzzles 1 to 35 of quotes.olp".
std::string document_title(const std::vector<Sheet>& sheets, const SheetOrigin& origin,
                           const std::string& file) {
  if (sheets.empty()) return file;
  bool one = sheets.size() == 1;
  std::string numbers = one ? "puzzle " + std::to_string(sheets.front().number)
                            : "puzzles " + std::to_string(sheets.front().number) + " to " +
                                  std::to_string(sheets.back().number);
  std::string title;
  if (sheets.front().kind == SheetKind::kSolution) {
    title = (one ? "Solution to " : "Solutions to ") + numbers;
  } else {
    title = numbers;
    title[0] = 'P';
  }
  title += " of " + file;
  if (!origin.author.empty()) title += " by " + platform::cp437_to_utf8(origin.author);
  if (one) title += ": " + platform::cp437_to_utf8(sheets.front().board.description.str());
  return title;
}

struct ModuleCloser {
  void operator()(void* module) const { dlclose(module); }
};

pdf::DrawSheets load_module(const std::string& module_path,
                            std::unique_ptr<void, ModuleCloser>& module) {
  // Kept loaded to the end: cairo's and fontconfig's caches live in the libraries under it.
  module.reset(dlopen(module_path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
  if (!module) throw SheetError("cannot load the PDF module: " + std::string(dlerror()));
  auto draw = reinterpret_cast<pdf::DrawSheets>(dlsym(module.get(), pdf::kDrawSheetsName));
  if (draw == nullptr) throw SheetError(module_path + ": not the PDF module of this program");
  return draw;
}

// The PDF being written, and the error number of the write that failed (the module gets only
// false: nothing may be thrown through cairo).
struct PdfOutput {
  platform::ReplacementFile& file;
  int write_error = 0;
};

bool write_bytes(void* closure, const unsigned char* data, std::size_t length) {
  auto* output = static_cast<PdfOutput*>(closure);
  if (output->write_error != 0) return false;
  try {
    output->file.write(data, length);
  } catch (const platform::RunTimeError& failure) {
    output->write_error = failure.error_number();
  }
  return output->write_error == 0;
}

[[noreturn]] void fail_to_write(const std::string& path, int error_number) {
  throw SheetError(path + ": cannot write: " + std::strerror(error_number));
}

}  // namespace

std::string pdf_module_path() {
  return platform::private_file_path(kModuleFile, OLVARINE_PDF_MODULE);
}

void write_pdf_sheets(const std::vector<Sheet>& sheets, const SheetOrigin& origin,
                      const PdfPages& pages, const std::string& path,
                      const std::string& module_path) {
  std::unique_ptr<void, ModuleCloser> module;
  pdf::DrawSheets draw = load_module(module_path, module);
  std::string file_name = shown_file_name(origin.file_name);
  std::vector<SheetText> texts;
  std::vector<pdf::SheetText> plain;
  for (const Sheet& sheet : sheets) texts.push_back(sheet_text(sheet, origin, file_name));
  for (SheetText& text : texts) plain.push_back(text.plain());
  std::string title = document_title(sheets, origin, file_name);
  std::string author = platform::cp437_to_utf8(origin.author);
  try {
    platform::ReplacementFile file(path);
    PdfOutput output{file};
    PaperSize size = paper_size(pages.paper);
    pdf::SheetDocument document{size.width,
                                size.height,
                                title.c_str(),
                                author.c_str(),
                                pages.sheets_per_page,
                                plain.data(),
                                static_cast<int>(plain.size()),
                                write_bytes,
                                &output};
    std::array<char, 256> error{};
    int drawn = draw(&document, error.data(), error.size());
    // Cairo does not pass on every failed write as a failure of its own: each is looked at here.
    if (output.write_error != 0) fail_to_write(path, output.write_error);
    if (drawn == pdf::kWriteFailed) fail_to_write(path, EIO);
    if (drawn != pdf::kDrawn) throw SheetError(path + ": " + error.data());
    file.commit();
  } catch (const platform::RunTimeError& failure) {
    fail_to_write(path, failure.error_number());
  }
}

}  // namespace olvarine::sheets

// fontconfig's reading of its configuration files loses a few bytes for good (libfontconfig1
// 2.14); a sanitizer build's leak check takes this list of leaks to overlook, and any other build
// never calls it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
