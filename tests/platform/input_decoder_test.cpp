#include "platform/terminal/input_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace olvarine::platform {
namespace {

using A = MouseAction;

DecodedInput ordinary(int c) { return KeyPress{static_cast<std::uint8_t>(c), 0}; }
DecodedInput extended(int scan) { return KeyPress{0, static_cast<std::uint8_t>(scan)}; }
DecodedInput mouse(A action, int column, int row) { return MouseReport{action, column, row}; }

std::string describe(const DecodedInput& input) {
  if (const auto* key = std::get_if<KeyPress>(&input)) {
    return "key " + std::to_string(key->character) + "," + std::to_string(key->scan);
  }
  const auto& report = std::get<MouseReport>(input);
  return "mouse " + std::to_string(static_cast<int>(report.action)) + " " +
         std::to_string(report.column) + "," + std::to_string(report.row);
}

std::string describe_all(const std::vector<DecodedInput>& inputs) {
  std::string text;
  for (const DecodedInput& input : inputs) text += "[" + describe(input) + "] ";
  return text;
}

// Everything the decoder gives by `now`.
std::vector<DecodedInput> drain(InputDecoder& decoder, Millis now) {
  std::vector<DecodedInput> inputs;
  while (std::optional<DecodedInput> input = decoder.next(now)) inputs.push_back(*input);
  return inputs;
}

// The terminal console's keys: its extra forms, with no terminfo entry behind them.
InputDecoder plain_decoder(bool utf8 = true) {
  return InputDecoder(key_sequence_table([](const char*) { return std::string(); }), utf8);
}

// The bytes arrive at once, and the decoder is asked long after.
std::vector<DecodedInput> decode_all(std::string_view bytes, bool utf8 = true) {
  InputDecoder decoder = plain_decoder(utf8);
  decoder.feed(bytes, 0);
  return drain(decoder, 1000);
}

struct ByteCase {
  std::string bytes;
  std::vector<DecodedInput> expected;
};

void check_table(const std::vector<ByteCase>& cases, bool utf8 = true) {
  for (const ByteCase& c : cases) {
    std::string shown;
    for (char byte : c.bytes) {
      shown += byte == '\033' ? std::string("ESC ") : std::string(1, byte) + " ";
    }
    EXPECT_EQ(describe_all(decode_all(c.bytes, utf8)), describe_all(c.expected))
        << "bytes " << shown;
  }
}

TEST(InputDecoder, OrdinaryAndControlKeysAreTheirCharacters) {
  check_table({
      {"a", {ordinary('a')}},
      {"Q5 ", {ordinary('Q'), ordinary('5'), ordinary(' ')}},
      {"\r", {ordinary(13)}},
      {"\t", {ordinary(9)}},
      {"\b", {ordinary(8)}},
      {"\x7f", {ordinary(8)}},  // the terminal's Backspace
      {"\x01", {ordinary(1)}},
      // Read raw, the keys that a terminal would turn into signals or flow control are keys.
      {"\x03", {ordinary(3)}},   // Ctrl-C
      {"\x13", {ordinary(19)}},  // Ctrl-S
      {"\x11", {ordinary(17)}},  // Ctrl-Q
      {"\x1c", {ordinary(28)}},  // Ctrl-backslash
      {"\x1a", {ordinary(26)}},  // Ctrl-Z
      {std::string(1, '\0'), {}},
      {"\xc3\xa9", {ordinary(130)}},       // e acute in UTF-8
      {"\xc2\xa3", {ordinary(156)}},       // pound sign
      {"\xe4\xb8\xad", {}},                // a character outside code page 437
      {"\xe2\x94\x80", {ordinary(196)}},   // a line-drawing character typed
      {"\x80z", {ordinary('z')}},          // a stray continuation byte is dropped
      {"\xc3z", {ordinary('z')}},          // a character broken off
      {"\xc0\xafz", {ordinary('z')}},      // an overlong form
      {"\xed\xa0\x80z", {ordinary('z')}},  // a surrogate
  });
}

TEST(InputDecoder, OutsideUtf8EachByteIsACharacter) {
  check_table({{"\xe9", {ordinary(130)}}, {"\xa3", {ordinary(156)}}, {"a", {ordinary('a')}}},
              false);
}

TEST(InputDecoder, KeySequencesGiveTheirPcKeys) {
  check_table({
      {"\033[A", {extended(72)}},   {"\033OA", {extended(72)}},
      {"\033[B", {extended(80)}},   {"\033OB", {extended(80)}},
      {"\033[C", {extended(77)}},   {"\033OC", {extended(77)}},
      {"\033[D", {extended(75)}},   {"\033OD", {extended(75)}},
      {"\033[1~", {extended(71)}},  {"\033[7~", {extended(71)}},
      {"\033[H", {extended(71)}},   {"\033OH", {extended(71)}},
      {"\033[4~", {extended(79)}},  {"\033[8~", {extended(79)}},
      {"\033[F", {extended(79)}},   {"\033OF", {extended(79)}},
      {"\033[2~", {extended(82)}},  {"\033[3~", {extended(83)}},
      {"\033[5~", {extended(73)}},  {"\033[6~", {extended(81)}},
      {"\033[Z", {extended(15)}},   {"\033OM", {ordinary(13)}},
      {"\033[[A", {extended(59)}},  {"\033[[B", {extended(60)}},
      {"\033[[C", {extended(61)}},  {"\033[[D", {extended(62)}},
      {"\033[[E", {extended(63)}},  {"\033[1;5D", {extended(115)}},
      {"\033Od", {extended(115)}},  {"\033[1;5C", {extended(116)}},
      {"\033Oc", {extended(116)}},  {"\033[1;5H", {extended(119)}},
      {"\033[7^", {extended(119)}}, {"\033[1;5F", {extended(117)}},
      {"\033[8^", {extended(117)}}, {"\033[5;5~", {extended(132)}},
      {"\033[5^", {extended(132)}}, {"\033[6;5~", {extended(118)}},
      {"\033[6^", {extended(118)}},
  });
}

TEST(InputDecoder, FunctionKeysAloneAndWithShiftCtrlAndAlt) {
  // F1..F12 in the VT220 form ESC [ n ~, with the xterm modifier ;2 Shift, ;5 Ctrl, ;3 Alt.
  const int tilde[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  const int plain_scan[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134};
  const int shift_scan[] = {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136};
  const int ctrl_scan[] = {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138};
  const int alt_scan[] = {104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 139, 140};
  std::vector<ByteCase> cases;
  for (int key = 0; key < 12; ++key) {
    std::string number = std::to_string(tilde[key]);
    cases.push_back({"\033[" + number + "~", {extended(plain_scan[key])}});
    cases.push_back({"\033[" + number + ";2~", {extended(shift_scan[key])}});
    cases.push_back({"\033[" + number + ";5~", {extended(ctrl_scan[key])}});
    cases.push_back({"\033[" + number + ";3~", {extended(alt_scan[key])}});
  }
  // F1..F4 in the SS3 form, and with modifiers as ESC [ 1 ; m P..S.
  const char finals[] = {'P', 'Q', 'R', 'S'};
  for (int key = 0; key < 4; ++key) {
    std::string final(1, finals[key]);
    cases.push_back({"\033O" + final, {extended(plain_scan[key])}});
    cases.push_back({"\033[1;2" + final, {extended(shift_scan[key])}});
    cases.push_back({"\033[1;5" + final, {extended(ctrl_scan[key])}});
    cases.push_back({"\033[1;3" + final, {extended(alt_scan[key])}});
  }
  check_table(cases);
}

TEST(InputDecoder, EscBeforeAKeyIsAltWithIt) {
  check_table({
      {"\033q", {extended(16)}},
      {"\033p", {extended(25)}},
      {"\033a", {extended(30)}},
      {"\033l", {extended(38)}},
      {"\033z", {extended(44)}},
      {"\033M", {extended(50)}},
      {"\033x", {extended(45)}},
      {"\0331", {extended(120)}},
      {"\0339", {extended(128)}},
      {"\0330", {extended(129)}},
      {"\033-", {extended(130)}},
      {"\033=", {extended(131)}},
      {"\033\033OR", {extended(106)}},                  // Alt-F3
      {"\033\033[13~", {extended(106)}},                // Alt-F3, VT220 form
      {"\033,", {ordinary(27), ordinary(',')}},         // Alt-comma has no code: Esc, comma
      {"\033\xc3\xa9", {ordinary(27), ordinary(130)}},  // nor has Alt-e-acute
      {"\033\x03", {ordinary(27), ordinary(3)}},
      {"\033\033[A", {ordinary(27), extended(72)}},      // Alt-Up has no code the program uses
      {"\033\033[15;2~", {ordinary(27), extended(88)}},  // nor Alt-Shift-F5
      {"\033\033", {ordinary(27), ordinary(27)}},
      {"\033\033x", {ordinary(27), extended(45)}},
      {"\033", {ordinary(27)}},
      {"\033O", {extended(24)}},  // Alt-O: nothing follows
  });
}

TEST(InputDecoder, SequencesWithoutAKeyAreDropped) {
  check_table({
      {"\033[99;9zz", {ordinary('z')}},
      {"\033[1;3Ay", {ordinary('y')}},  // Alt-Up
      {"\033Ozy", {ordinary('y')}},
      {"\033[[Zy", {ordinary('Z'), ordinary('y')}},  // ESC [ [ is a whole sequence of its own
      {"\033[12", {}},                               // broken off by the end of the bytes
      {"\033[1\x01y", {ordinary('y')}},              // broken off by a control character
      {"\033[1\033[A", {extended(72)}},              // broken off by the next sequence
      // Too long: the first 32 bytes of its body are dropped with it, the rest is typed.
      {"\033[" + std::string(40, '1') + "~y",
       {ordinary('1'), ordinary('1'), ordinary('1'), ordinary('1'), ordinary('1'), ordinary('1'),
        ordinary('1'), ordinary('1'), ordinary('~'), ordinary('y')}},
  });
}

TEST(InputDecoder, MouseReportsInTheSgrAndTheOlderForm) {
  check_table({
      {"\033[<0;10;5M", {mouse(A::kLeftDown, 10, 5)}},
      {"\033[<0;10;5m", {mouse(A::kLeftUp, 10, 5)}},
      {"\033[<2;80;25M", {mouse(A::kRightDown, 80, 25)}},
      {"\033[<2;1;1m", {mouse(A::kRightUp, 1, 1)}},
      {"\033[<35;41;13M", {mouse(A::kMove, 41, 13)}},
      {"\033[<32;41;13M", {mouse(A::kMove, 41, 13)}},
      {"\033[<64;3;4M", {mouse(A::kWheelUp, 3, 4)}},
      {"\033[<65;3;4M", {mouse(A::kWheelDown, 3, 4)}},
      {"\033[<16;7;8M", {mouse(A::kLeftDown, 7, 8)}},  // with Ctrl
      {"\033[<1;7;8Mx", {ordinary('x')}},              // the middle button
      {"\033[<0;10Mx", {ordinary('x')}},
      {"\033[<0;99999999999;5Mx", {ordinary('x')}},
      {"\033[<0;10;5M\033[<0;10;5m\033[<35;12;5M",
       {mouse(A::kLeftDown, 10, 5), mouse(A::kLeftUp, 10, 5), mouse(A::kMove, 12, 5)}},
      {"\033[M !!", {mouse(A::kLeftDown, 1, 1)}},
      {"\033[M\"*%", {mouse(A::kRightDown, 10, 5)}},
      {"\033[M#*%", {mouse(A::kLeftUp, 10, 5), mouse(A::kRightUp, 10, 5)}},
      {"\033[MC*%", {mouse(A::kMove, 10, 5)}},
      {"\033[M`*%", {mouse(A::kWheelUp, 10, 5)}},
      {"\033[Ma*%", {mouse(A::kWheelDown, 10, 5)}},
      {"\033[M\x01y", {ordinary('y')}},
  });
}

TEST(InputDecoder, TheTableCoversEveryExtraForm) {
  // Every form the console knows beyond terminfo decodes to a key.
  for (const KeySequence& key : extra_key_sequences()) {
    std::vector<DecodedInput> decoded = decode_all(key.sequence);
    ASSERT_EQ(decoded.size(), 1u) << key.sequence.substr(1);
    EXPECT_EQ(describe(decoded[0]), describe(*decode_key({key.code, true, false})))
        << key.sequence.substr(1);
  }
}

TEST(InputDecoder, TheTerminalsOwnSequencesComeFirst) {
  // A terminal whose entry lists its own forms: a form of its own, and one that an extra form
  // would read otherwise.
  std::map<std::string, std::string> entry = {
      {"kf1", "\033[11~"}, {"khome", "\033[E"}, {"kcuu1", "\033[1~"}, {"kLFT5", "\033[5D"}};
  InputDecoder decoder(key_sequence_table([&](const char* name) {
                         auto at = entry.find(name);
                         return at == entry.end() ? std::string() : at->second;
                       }),
                       true);
  decoder.feed("\033[E\033[1~\033[5D\033[4~", 0);
  EXPECT_EQ(describe_all(drain(decoder, 100)),
            describe_all({extended(71), extended(72), extended(115), extended(79)}));
}

// --- the Esc-versus-Alt wait on a virtual clock

TEST(InputDecoder, EscAloneIsSettledWhenItsWaitIsOver) {
  InputDecoder decoder = plain_decoder();
  decoder.feed(27, 1000);
  EXPECT_EQ(decoder.settle_time(), 1000 + kSequenceWait);
  EXPECT_TRUE(drain(decoder, 1000 + kSequenceWait - 1).empty());
  EXPECT_EQ(describe_all(drain(decoder, 1000 + kSequenceWait)), describe_all({ordinary(27)}));
  EXPECT_EQ(decoder.settle_time(), std::nullopt);
}

TEST(InputDecoder, AKeyWithinTheWaitIsAltAndAfterItIsItsOwnKey) {
  InputDecoder in_time = plain_decoder();
  in_time.feed(27, 0);
  in_time.feed('x', kSequenceWait - 1);
  EXPECT_EQ(describe_all(drain(in_time, kSequenceWait - 1)), describe_all({extended(45)}));

  InputDecoder late = plain_decoder();
  late.feed(27, 0);
  late.feed('x', kSequenceWait);  // read only later, but it arrived after the wait
  EXPECT_EQ(describe_all(drain(late, 500)), describe_all({ordinary(27), ordinary('x')}));
}

TEST(InputDecoder, ASequenceMayArriveByteByByteWithinTheWaitOfEach) {
  InputDecoder decoder = plain_decoder();
  const std::string up = "\033[1;5D";
  for (std::size_t i = 0; i < up.size(); ++i) {
    decoder.feed(static_cast<std::uint8_t>(up[i]), static_cast<Millis>(i) * 20);
    if (i + 1 < up.size()) {
      EXPECT_TRUE(drain(decoder, static_cast<Millis>(i) * 20).empty());
    }
  }
  EXPECT_EQ(describe_all(drain(decoder, 100)), describe_all({extended(115)}));

  // A gap longer than the wait breaks it: Esc, then the rest as typed.
  InputDecoder broken = plain_decoder();
  broken.feed(27, 0);
  broken.feed("[A", 30);
  EXPECT_EQ(describe_all(drain(broken, 100)),
            describe_all({ordinary(27), ordinary('['), ordinary('A')}));

  // A sequence broken off within its body is dropped when its wait is over.
  InputDecoder cut = plain_decoder();
  cut.feed("\033[<0;1", 0);
  EXPECT_TRUE(drain(cut, kSequenceWait - 1).empty());
  EXPECT_TRUE(drain(cut, kSequenceWait).empty());
  cut.feed('k', 200);
  EXPECT_EQ(describe_all(drain(cut, 200)), describe_all({ordinary('k')}));
}

TEST(InputDecoder, EscOAloneBecomesAltOOnlyOnceItsWaitIsOver) {
  InputDecoder decoder = plain_decoder();
  decoder.feed("\033O", 0);
  EXPECT_TRUE(drain(decoder, 10).empty());
  decoder.feed('A', 10);
  EXPECT_EQ(describe_all(drain(decoder, 10)), describe_all({extended(72)}));
  decoder.feed("\033O", 100);
  EXPECT_EQ(describe_all(drain(decoder, 100 + kSequenceWait)), describe_all({extended(24)}));
}

}  // namespace
}  // namespace olvarine::platform
