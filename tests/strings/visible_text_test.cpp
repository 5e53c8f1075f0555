#include "strings/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace olvarine::strings {
namespace {

TEST(VisibleTextTest, WhatATerminalWouldActOnShowsAsAnEscape) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain words, a tab\there", "plain words, a tab\\x09here"},
      {"\x1B]0;PWNED\a\x1B[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"line\nbreak\r", "line\\x0abreak\\x0d"},
      {"del\x7F", "del\\x7f"},
      {"\xC2\x9B"
       "2J",
       "\\u009b2J"},  // C1 CSI as a character
      {"\x9B"
       "2J",
       "\\x9b2J"},  // the same as a lone byte
      {"abc\xE2\x80\xAE"
       "fed",
       "abc\\u202efed"},  // right-to-left override
      {"\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F", "\\u061c\\u200e\\u200f"},
      {"\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9", "\\u202a\\u2066\\u2069"},
      {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80"},
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) EXPECT_EQ(visible_text(c.text), c.shown) << c.shown;
}

TEST(VisibleTextTest, BytesThatAreNotUtf8ShowAsBytes) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"\xC3", "\\xc3"},                             // cut short at the end
      {"\xC3(", "\\xc3("},                           // cut short by an ASCII byte
      {"\x80x", "\\x80x"},                           // a lone continuation byte
      {"\xC0\x9B", "\\xc0\\x9b"},                    // an overlong ESC-like C1
      {"\xE0\x80\xAF", "\\xe0\\x80\\xaf"},           // an overlong slash
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xFF\xFE", "\\xff\\xfe"},
      {"\xE2\x80"
       "\xE2\x80\xAE",
       "\\xe2\\x80\\u202e"},  // a cut sequence, then a whole one
  };
  for (const Case& c : cases) EXPECT_EQ(visible_text(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace olvarine::strings
