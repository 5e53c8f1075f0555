/*
 * Checks that a file is split into lines, with overlong lines reported and passed over and read
 * errors told apart from the end. A helper drains the reader into a list of strings, with markers
 * for the lines that have no text. The tests compare that list and then the reader's line and byte
 * counts or its error number.
 */
#include "formats/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace olvarine::formats {
namespace {

// Binary mode keeps the line ends as given. The unnamed stream is closed at the end of the
// statement, so the text is on file before a reader opens it.
void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Each line as the reader gives it: its text, or "<too long>", up to the end.
std::vector<std::string> lines_read(LineReader& reader) {
  // Each view is copied into a string, since line is set anew by the next call. The returns leave
  // the loop, where a break would leave the switch alone.
  std::vector<std::string> lines;
  std::string_view line;
  for (;;) {
    switch (reader.next(line)) {
      case LineReader::Next::kLine: lines.emplace_back(line); break;
      case LineReader::Next::kTooLong: lines.emplace_back("<too long>"); break;
      case LineReader::Next::kEnd: return lines;
      case LineReader::Next::kFailed: lines.emplace_back("<failed>"); return lines;
    }
  }
}

TEST(LineReaderTest, LinesAreSplitAtEachLineEndAndALongOneIsPassedOver) {
  olvarine::testing::TemporaryDirectory directory;
  const std::string longest(kLongestLine, 'x');
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // Longer than the reader's buffer, so that lines cross from one read to the next.
  const std::string many_lines = [] {
    std::string text;
    // Comes to 208,890 bytes: 88,890 digits and six other characters in each of the 20,000 lines.
    for (int n = 0; n < 20000; ++n) text += "line " + std::to_string(n) + "\n";
    return text;
  }();
  const std::vector<Case> cases = {
      {"", {}},
      {"\n", {""}},
      {"one\ntwo", {"one", "two"}},  // the last line without its line end
      {"one\n\ntwo\n", {"one", "", "two"}},
      {"a\r\n", {"a\r"}},
      {longest + "\nafter\n", {longest, "after"}},
      {longest + "y\nafter", {"<too long>", "after"}},
      {std::string(300000, 'z'), {"<too long>"}},
  };
  for (const Case& c : cases) {
    const std::string path = directory.path() + "/text";
    write_text(path, c.text);
    platform::FileReader file(path);
    LineReader reader(file);
    EXPECT_EQ(lines_read(reader), c.lines) << c.text.substr(0, 20);
    // Empty and overlong lines count too, and the byte count includes line ends and the text
    // passed over.
    EXPECT_EQ(reader.line_number(), static_cast<int>(c.lines.size()));
    EXPECT_EQ(reader.bytes_read(), static_cast<std::int64_t>(c.text.size()));
  }
  const std::string path = directory.path() + "/many";
  write_text(path, many_lines);
  platform::FileReader file(path);
  LineReader reader(file);
  std::vector<std::string> lines = lines_read(reader);
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines[12345], "line 12345");
}

TEST(LineReaderTest, AReadThatFailsEndsTheReadingWithItsReason) {
  olvarine::testing::TemporaryDirectory directory;
  // A directory can be opened for reading, but reading from it fails with EISDIR, so the error
  // arises in the reader and not in the opening.
  platform::FileReader folder(::open(directory.path().c_str(), O_RDONLY | O_DIRECTORY), 0);
  LineReader reader(folder);
  EXPECT_EQ(lines_read(reader), std::vector<std::string>{"<failed>"});
  EXPECT_EQ(reader.error_number(), EISDIR);
}

}  // namespace
}  // namespace olvarine::formats
