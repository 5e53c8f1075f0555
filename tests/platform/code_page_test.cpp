/*
 * Checks the code page 437 conversions both ways: single codes to Unicode, strings to UTF-8, and
 * typed Unicode characters back to codes.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include "platform/terminal/key_decoding.h"

namespace olvarine::platform {
namespace {

TEST(CodePage, CharactersShowAsTheirUnicodeGlyphs) {
  const std::pair<std::uint8_t, char32_t> cases[] = {
      {0, U' '},        {1, U'\u263A'},   {3, U'\u2665'},   {16, U'\u25BA'},  {31, U'\u25BC'},
      {' ', U' '},      {'A', U'A'},      {'~', U'~'},      {127, U'\u2302'}, {128, U'\u00C7'},
      {130, U'\u00E9'}, {156, U'\u00A3'}, {176, U'\u2591'}, {178, U'\u2593'}, {179, U'\u2502'},
      {186, U'\u2551'}, {196, U'\u2500'}, {201, U'\u2554'}, {205, U'\u2550'}, {219, U'\u2588'},
      {223, U'\u2580'}, {224, U'\u03B1'}, {227, U'\u03C0'}, {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (auto [code, expected] : cases) EXPECT_EQ(cp437_to_unicode(code), expected) << int(code);
}

TEST(CodePage, StringsBecomeUtf8) {
  EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB A"), "\u2554\u2550\u2557 A");
}

TEST(CodePage, TypedUnicodeCharactersFindTheirCodes) {
  // Starts at 128 because lower codes need not come back: 0 and 32 both show as a space. The round
  // trip also proves the upper glyphs distinct, since two codes sharing one could not both return.
  for (int code = 128; code < 256; ++code) {
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(code))), code) << code;
  }
  EXPECT_EQ(unicode_to_cp437(U'q'), 'q');
  EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt);  // the euro sign came later
}

}  // namespace
}  // namespace olvarine::platform
