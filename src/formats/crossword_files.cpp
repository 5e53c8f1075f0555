/*
 * Turns a finished CrosswordGrid into the text of an ipuz or a JPZ file, returning a string and
 * leaving the writing to the caller. Both writers walk the grid row by row and then its entries,
 * and pick each cell's form from its kind. Titles, clues and letters pass through json_string or
 * xml_text on the way, so a new text field must do the same. Cell coordinates are written as
 * column, then row, both counted from 1.
 */
#include "formats/crossword_files.h"

#include <cstdio>

namespace olvarine::formats {
namespace {

// The background of the locked letter cells, a light grey, so that they stand apart.
constexpr std::string_view kBankColour = "DCDCDC";

// Takes coordinates from 1, so x = 3, y = 2 reads rows[1][2]. Nothing is checked here: the grid
// must have height rows of at least width cells each.
const CrosswordCell& cell_at(const CrosswordGrid& grid, int x, int y) {
  return grid.rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
}

// One cell of the ipuz "puzzle" array.
std::string ipuz_puzzle_cell(const CrosswordCell& cell) {
  switch (cell.kind) {
    case CrosswordCellKind::kNone: return "null";
    case CrosswordCellKind::kBlock: return "\"#\"";
    // A cell without a number writes 0, the value that ipuz_text declares as "empty"; the first
    // cell of an entry writes that entry's number instead.
    case CrosswordCellKind::kOpen: return std::to_string(cell.number);
    case CrosswordCellKind::kGiven: break;
  }
  std::string text = "{\"cell\": " + std::to_string(cell.number) +
                     ", \"value\": " + json_string(cell.letter) + ", \"given\": true";
  if (cell.bank) text += ", \"style\": {\"color\": \"" + std::string(kBankColour) + "\"}";
  return text + "}";
}

// Blocks and missing cells are written just as in the puzzle array, so the two arrays match cell
// for cell; open and given cells both show their letter.
std::string ipuz_solution_cell(const CrosswordCell& cell) {
  switch (cell.kind) {
    case CrosswordCellKind::kNone: return "null";
    case CrosswordCellKind::kBlock: return "\"#\"";
    case CrosswordCellKind::kOpen:
    case CrosswordCellKind::kGiven: break;
  }
  return json_string(cell.letter);
}

// JSON allows no comma after the last item, so the separator goes before each cell but the first,
// and the row's comma is left out on the last row. The cell function decides which of the two
// arrays this becomes.
template <typename CellText>
std::string ipuz_grid(const CrosswordGrid& grid, CellText cell_text) {
  std::string text = "[\n";
  for (int y = 1; y <= grid.height; ++y) {
    text += "    [";
    for (int x = 1; x <= grid.width; ++x) {
      text += (x > 1 ? ", " : "") + cell_text(cell_at(grid, x, y));
    }
    text += y < grid.height ? "],\n" : "]\n";
  }
  return text + "  ]";
}

std::string ipuz_entry(const CrosswordEntry& entry) {
  std::string text = "{\"number\": " + std::to_string(entry.number) +
                     ", \"clue\": " + json_string(entry.clue) + ", \"cells\": [";
  // Cells (1, 1) and (2, 1) come out as [1, 1], [2, 1].
  for (std::size_t i = 0; i < entry.cells.size(); ++i) {
    text += (i > 0 ? ", [" : "[") + std::to_string(entry.cells[i].first) + ", " +
            std::to_string(entry.cells[i].second) + "]";
  }
  return text + "]}";
}

std::string jpz_cell(const CrosswordCell& cell, int x, int y) {
  std::string text = "<cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
  switch (cell.kind) {
    // Void and block cells return at once, so they never carry a letter or a number.
    case CrosswordCellKind::kNone: return text + " type=\"void\"/>";
    case CrosswordCellKind::kBlock: return text + " type=\"block\"/>";
    case CrosswordCellKind::kOpen: text += " solution=\"" + xml_text(cell.letter) + "\""; break;
    case CrosswordCellKind::kGiven:
      // The same letter goes into solution and solve-state, so the cell is already filled in with
      // its right answer.
      text += " type=\"clue\" solution=\"" + xml_text(cell.letter) + "\" solve-state=\"" +
              xml_text(cell.letter) + "\"";
      if (cell.bank) text += " background-color=\"#" + std::string(kBankColour) + "\"";
      break;
  }
  // Number 0 means that no entry starts here, and the attribute is left out.
  if (cell.number > 0) text += " number=\"" + std::to_string(cell.number) + "\"";
  return text + "/>";
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // as below 0x20. The unsigned value keeps them out of the escape branch, so they are copied as
    // they are.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (code < 0x20 || code == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string xml_text(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      // The cast keeps UTF-8 bytes from 0x80 up out of the control range, as in json_string. Tabs
      // and line breaks become spaces too.
      default: escaped += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c; break;
    }
  }
  return escaped;
}

std::string ipuz_text(const CrosswordGrid& grid) {
  std::string text = "{\n";
  text += "  \"version\": \"http://ipuz.org/v2\",\n";
  text += "  \"kind\": [" + json_string(kIpuzCrosswordKind) + ", " +
          json_string(kIpuzDropQuoteKind) + "],\n";
  text += "  \"origin\": \"Olvarine\",\n";
  text += "  \"title\": " + json_string(grid.title) + ",\n";
  text += "  \"author\": " + json_string(grid.author) + ",\n";
  text += "  \"intro\": " + json_string(grid.intro) + ",\n";
  // These two values must agree with what ipuz_puzzle_cell writes for a block and for an open cell
  // without a number.
  text += "  \"block\": \"#\",\n  \"empty\": 0,\n";
  text += "  \"dimensions\": {\"width\": " + std::to_string(grid.width) +
          ", \"height\": " + std::to_string(grid.height) + "},\n";
  text += "  \"puzzle\": " + ipuz_grid(grid, ipuz_puzzle_cell) + ",\n";
  text += "  \"solution\": " + ipuz_grid(grid, ipuz_solution_cell) + ",\n";
  // Every entry is listed as Across, including one whose cells run over several rows. With no
  // entries the list is still valid, empty JSON.
  text += "  \"clues\": {\"Across\": [";
  for (std::size_t i = 0; i < grid.entries.size(); ++i) {
    text += std::string(i > 0 ? ",\n    " : "\n    ") + ipuz_entry(grid.entries[i]);
  }
  return text + "\n  ]}\n}\n";
}

std::string jpz_text(const CrosswordGrid& grid) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<crossword-compiler-applet xmlns=\"http://crossword.info/xml/crossword-compiler\">\n";
  text +=
      "<rectangular-puzzle xmlns=\"http://crossword.info/xml/rectangular-puzzle\" "
      "alphabet=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\">\n";
  text += "<metadata>\n<title>" + xml_text(grid.title) + "</title>\n<creator>" +
          xml_text(grid.author) + "</creator>\n<description>" + xml_text(grid.intro) +
          "</description>\n</metadata>\n";
  text += "<crossword>\n<grid width=\"" + std::to_string(grid.width) + "\" height=\"" +
          std::to_string(grid.height) + "\">\n";
  text += "<grid-look numbering-scheme=\"normal\" clue-square-divider-width=\"0.7\"/>\n";
  for (int y = 1; y <= grid.height; ++y) {
    for (int x = 1; x <= grid.width; ++x) text += jpz_cell(cell_at(grid, x, y), x, y) + "\n";
  }
  text += "</grid>\n";
  for (const CrosswordEntry& entry : grid.entries) {
    // The entry's number serves as the word's id, and the clue below refers to it through its word
    // attribute, so numbers must be unique within a grid.
    text += "<word id=\"" + std::to_string(entry.number) + "\">\n";
    for (auto [x, y] : entry.cells) {
      text += "<cells x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>\n";
    }
    text += "</word>\n";
  }
  text += "<clues ordering=\"normal\">\n<title><b>Across</b></title>\n";
  for (const CrosswordEntry& entry : grid.entries) {
    text += "<clue word=\"" + std::to_string(entry.number) + "\" number=\"" +
            std::to_string(entry.number) + "\">" + xml_text(entry.clue) + "</clue>\n";
  }
  return text + "</clues>\n</crossword>\n</rectangular-puzzle>\n</crossword-compiler-applet>\n";
}

}  // namespace olvarine::formats
