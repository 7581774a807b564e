/*
 * Feeds terminal byte strings to a KeyDecoder and compares the keys that come out with the
 * expected ones, mostly by the names Key::ToString gives them. Bytes go in through Feed, in one
 * piece or several; NoMoreBytes then settles a sequence that is still open, and Next hands out the
 * keys until it returns nothing. Keys whose sequences are complete can be taken without
 * NoMoreBytes. The last tests use no decoder: they check that names and Key values convert into
 * each other, on which the comparisons by name rest.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace vyndar {
namespace {

// The names of the keys decoded so far, separated by blanks.
std::string Names(KeyDecoder& decoder) {
  std::string names;
  // Next removes the key it returns, so this drains the decoder: a second call names only keys
  // decoded since. An unfinished sequence ends the loop too and stays in the decoder.
  while (const std::optional<Key> key = decoder.Next()) {
    if (!names.empty()) names += ' ';
    names += key->ToString();
  }
  return names;
}

// The bytes are a std::string so that a case may hold a zero byte, given with an explicit length;
// the keys are written as Names joins them.
struct DecodeCase {
  std::string bytes;
  std::string keys;
};

class KeyDecoding : public testing::TestWithParam<DecodeCase> {};

// Each case is fed in one piece and then closed with NoMoreBytes, as the
// console does when the terminal has sent all it had.
TEST_P(KeyDecoding, TurnsTerminalBytesIntoPcKeys) {
  KeyDecoder decoder;
  decoder.Feed(GetParam().bytes);
  decoder.NoMoreBytes();
  EXPECT_EQ(Names(decoder), GetParam().keys) << testing::PrintToString(GetParam().bytes);
  // Holds even for input that stops inside a sequence: ESC [ 1 is given up as the three keys
  // "<esc> [ 1", and nothing stays behind.
  EXPECT_FALSE(decoder.Pending());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyDecoding,
    testing::Values(
        DecodeCase{"a", "a"}, DecodeCase{"Ab1", "A b 1"}, DecodeCase{"\r", "<ret>"},
        DecodeCase{"\x7f", "<backspace>"}, DecodeCase{"\b", "<backspace>"}, DecodeCase{"\x03", "<c-c>"},
        DecodeCase{"\x1b", "<esc>"}, DecodeCase{"\x1b\x1b", "<esc> <esc>"}, DecodeCase{"\x1b" "1", "<esc> 1"},
        // cursor keys: xterm normal and application mode
        DecodeCase{"\x1b[A", "<up>"}, DecodeCase{"\x1b[B", "<down>"}, DecodeCase{"\x1b[C", "<right>"},
        DecodeCase{"\x1b[D", "<left>"}, DecodeCase{"\x1bOA", "<up>"}, DecodeCase{"\x1bOD", "<left>"},
        DecodeCase{"\x1b[1;5A", "<up>"},
        // home, end and the editing block
        DecodeCase{"\x1b[H", "<home>"}, DecodeCase{"\x1b[F", "<end>"}, DecodeCase{"\x1bOH", "<home>"},
        DecodeCase{"\x1bOF", "<end>"}, DecodeCase{"\x1b[1~", "<home>"}, DecodeCase{"\x1b[4~", "<end>"},
        DecodeCase{"\x1b[7~", "<home>"}, DecodeCase{"\x1b[8~", "<end>"}, DecodeCase{"\x1b[2~", "<ins>"},
        DecodeCase{"\x1b[3~", "<del>"}, DecodeCase{"\x1b[5~", "<pgup>"}, DecodeCase{"\x1b[6~", "<pgdn>"},
        // function keys: xterm, VT220/rxvt and the Linux console
        DecodeCase{"\x1bOP", "<F1>"}, DecodeCase{"\x1bOQ", "<F2>"}, DecodeCase{"\x1bOR", "<F3>"},
        DecodeCase{"\x1bOS", "<F4>"}, DecodeCase{"\x1b[1;2P", "<F1>"}, DecodeCase{"\x1b[11~", "<F1>"},
        DecodeCase{"\x1b[12~", "<F2>"}, DecodeCase{"\x1b[13~", "<F3>"}, DecodeCase{"\x1b[14~", "<F4>"},
        DecodeCase{"\x1b[15~", "<F5>"}, DecodeCase{"\x1b[17~", "<F6>"}, DecodeCase{"\x1b[18~", "<F7>"},
        DecodeCase{"\x1b[19~", "<F8>"}, DecodeCase{"\x1b[20~", "<F9>"}, DecodeCase{"\x1b[21~", "<F10>"},
        DecodeCase{"\x1b[21;2~", "<F10>"}, DecodeCase{"\x1b[[A", "<F1>"}, DecodeCase{"\x1b[[B", "<F2>"},
        DecodeCase{"\x1b[[E", "<F5>"},
        // Alt with a letter
        DecodeCase{"\x1bx", "<a-x>"}, DecodeCase{"\x1bX", "<a-x>"}, DecodeCase{"\x1bn", "<a-n>"},
        DecodeCase{"\x1bO", "<a-o>"},
        // several keys in one read
        DecodeCase{"\x1b[Ax\x1b[21~\r", "<up> x <F10> <ret>"},
        DecodeCase{"\x1b[A\x1b", "<up> <esc>"},
        // unknown or broken sequences leave no stray characters behind
        DecodeCase{"\x1b[99~q", "q"}, DecodeCase{"\x1b[Zq", "q"}, DecodeCase{"\x1bOzq", "q"},
        DecodeCase{"\x1b[[zq", "q"}, DecodeCase{"\x1b[12\r", "<ret>"},
        DecodeCase{"\x1b[" + std::string(40, '1') + "~q", "~ q"},
        // an unfinished sequence at the end of the bytes
        DecodeCase{"\x1b[", "<esc> ["}, DecodeCase{"\x1b[1", "<esc> [ 1"},
        DecodeCase{std::string("a\0b", 3), "a b"}));
// clang-format on

TEST(KeyDecoder, ALoneEscapeWaitsForTheEndOfTheBytes) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Pending());
  // An escape may still begin a sequence, so no key is handed out until NoMoreBytes rules that
  // out.
  EXPECT_EQ(decoder.Next(), std::nullopt);
  decoder.NoMoreBytes();
  EXPECT_EQ(decoder.Next(), Key::Character(27));
}

TEST(KeyDecoder, ASequenceSplitOverTwoReadsIsOneKey) {
  KeyDecoder decoder;
  // Undecided so far: a "~" would make it Ins, while another digit leads to a function key.
  decoder.Feed("\x1b[2");
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("1~");
  // The digits of both reads join to 21, which is F10. The "~" completes the sequence, so
  // NoMoreBytes is not needed.
  EXPECT_EQ(Names(decoder), "<F10>");
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, DecodedKeysCarryTheCodesTheDoorExpects) {
  KeyDecoder decoder;
  decoder.Feed(
      "\x1b[A\x1bOP\x1b[21~\x1bx\x1bn"
      "q");
  // An extended key's text is a zero byte and then its scan code. The length 2 is needed, since a
  // string built from the bare literal would end at the zero and be empty.
  EXPECT_EQ(decoder.Next()->text, std::string("\0\x48", 2));
  EXPECT_EQ(decoder.Next()->text, std::string("\0\x3b", 2));
  EXPECT_EQ(decoder.Next()->text, std::string("\0\x44", 2));
  EXPECT_EQ(decoder.Next()->text, std::string("\0\x2d", 2));
  EXPECT_EQ(decoder.Next()->text, std::string("\0\x31", 2));
  // A plain character is its one byte, with no zero before it.
  EXPECT_EQ(decoder.Next()->text, "q");
}

TEST(KeyDecoder, ClearForgetsKeysAndUnfinishedSequences) {
  KeyDecoder decoder;
  // Leaves two finished keys and an open sequence, so that Clear has both kinds to drop.
  decoder.Feed("ab\x1b[");
  decoder.Clear();
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed("A");
  // Had ESC [ survived, the A would have completed it to "<up>"; had the keys survived, "a b"
  // would come first.
  EXPECT_EQ(Names(decoder), "A");
}

// The name must be the exact spelling ToString chooses, because the case is checked in both
// directions.
struct NameCase {
  std::string name;
  Key key;
};

class KeyNames : public testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, ParseAndToStringAgree) {
  EXPECT_EQ(Key::Parse(GetParam().name), GetParam().key);
  EXPECT_EQ(GetParam().key.ToString(), GetParam().name);
}

// A "<" opens a bracketed name, so the character itself is spelled "<lt>". The byte 0xb0 and scan
// code 0x85 show the numeric spellings.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyNames,
    testing::Values(
        NameCase{"a", Key::Character('a')}, NameCase{"~", Key::Character('~')},
        NameCase{"<lt>", Key::Character('<')}, NameCase{"<space>", Key::Character(' ')},
        NameCase{"<ret>", Key::Character(13)}, NameCase{"<esc>", Key::Character(27)},
        NameCase{"<backspace>", Key::Character(8)}, NameCase{"<tab>", Key::Character(9)},
        NameCase{"<c-a>", Key::Character(1)}, NameCase{"<0xb0>", Key::Character('\xb0')},
        NameCase{"<up>", Key::Extended(0x48)}, NameCase{"<down>", Key::Extended(0x50)},
        NameCase{"<left>", Key::Extended(0x4B)}, NameCase{"<right>", Key::Extended(0x4D)},
        NameCase{"<home>", Key::Extended(0x47)}, NameCase{"<end>", Key::Extended(0x4F)},
        NameCase{"<pgup>", Key::Extended(0x49)}, NameCase{"<pgdn>", Key::Extended(0x51)},
        NameCase{"<ins>", Key::Extended(0x52)}, NameCase{"<del>", Key::Extended(0x53)},
        NameCase{"<F1>", Key::Extended(0x3B)}, NameCase{"<F10>", Key::Extended(0x44)},
        NameCase{"<a-x>", Key::Extended(0x2D)}, NameCase{"<a-n>", Key::Extended(0x31)},
        NameCase{"<a-q>", Key::Extended(0x10)}, NameCase{"<a-m>", Key::Extended(0x32)},
        NameCase{"<scan-0x85>", Key::Extended(0x85)}));

// Near misses of valid names: F11 and F0 lie just outside F1 to F10, "ab" is two characters, and
// "<b0>" lacks the 0x that "<0xb0>" has.
TEST(KeyNameParsing, UnknownNamesDoNotParse) {
  for (const char* name :
       {"", "<", "<>", "ab", "<F11>", "<F0>", "<a-1>", "<nothing>", "<scan-zz>", "<b0>", "<0x1>"}) {
    EXPECT_EQ(Key::Parse(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace vyndar
