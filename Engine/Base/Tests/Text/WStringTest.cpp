/*
 * Checks the conversion between UTF-8 and 16-bit text, and the wide string class built on it.
 * Small helpers turn results into standard containers, so that whole sequences can be compared at
 * once. Character 31 stands in for whatever cannot be decoded, encoded or shown. Many tests
 * compare text pointers rather than contents, because empty strings share one static block that
 * must not be written to.
 */
#include "Engine/Base/Text/WString.h"
#include "Engine/Base/Text/String.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// All code points the decoder yields for a text, up to the terminator.
std::vector<ULONG> DecodeAll(const char *strText) {
  std::vector<ULONG> aul;
  INDEX iPos = 0;
  // The limit ends the test with a wrong result, instead of a hang, if the decoder should fail to
  // reach the terminator.
  for (INDEX ctGuard = 0; ctGuard < 64; ctGuard++) {
    ULONG ul = strDecodeUTF8Char(strText, iPos);
    if (ul == 0) break;
    aul.push_back(ul);
  }
  return aul;
}

// iPos starts at 0 and is moved on by the encoder, so afterwards it is the number of bytes
// written. The longest form takes 4 of the 8 bytes.
std::string Encode(ULONG ulCode) {
  char ach[8] = {0};
  INDEX iPos = 0;
  strEncodeUTF8Char(ulCode, ach, iPos);
  return std::string(ach, iPos);
}

std::u16string Units(const CWString &wstr) { return std::u16string(wstr.ConstData()); }

}  // namespace

TEST(WString, DecodesWellFormedSequences) {
  // The two-byte case by hand: 0xC3 gives the bits 3 and 0xA9 the bits 0x29, so the code is 3 * 64
  // + 0x29 = 0xE9.
  struct SCase {
    const char *strText;
    std::vector<ULONG> aulCodes;
  } aCases[] = {
    {"A", {'A'}},
    {"\xC3\xA9", {0xE9}},
    {"\xE2\x82\xAC", {0x20AC}},
    {"\xF0\x9F\x98\x80", {0x1F600}},
    {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
    {"a\xC3\xA9z", {'a', 0xE9, 'z'}},
  };
  for (const SCase &c : aCases) EXPECT_EQ(DecodeAll(c.strText), c.aulCodes) << c.strText;
}

TEST(WString, MalformedBytesBecomeUnknownAndNeverOverrun) {
  // A malformed sequence yields a single 31, not one for each of its bytes. Decoding "\xC0\x80" by
  // its bits would give 0, which DecodeAll and others would take for the end of the text.
  struct SCase {
    const char *strText;
    std::vector<ULONG> aulCodes;
  } aCases[] = {
    {"\xC0\x80", {31}},                  // over-long zero
    {"\xE0\x80\xAF", {31}},              // over-long three-byte form
    {"\xF0\x8F\xBF\xBF", {31}},          // over-long four-byte form
    {"\xF4\x90\x80\x80", {31}},          // past the last code point
    {"\xED\xA0\x80", {31}},              // an encoded surrogate half
    {"\xE2", {31}},                      // cut short by the terminator
    {"\xE2\x82", {31}},
    {"\xF0\x9F\x98", {31}},
    {"\x80x", {31, 'x'}},                // stray continuation byte
    {"\xE2x\xC3\xA9", {31, 'x', 0xE9}},  // a lead byte followed by ASCII keeps the ASCII
    {"\xFFz", {31, 'z'}},
  };
  for (const SCase &c : aCases) EXPECT_EQ(DecodeAll(c.strText), c.aulCodes) << c.strText;

  // The position stops on the terminator of a cut sequence, and stays there.
  INDEX iPos = 0;
  EXPECT_EQ(strDecodeUTF8Char("\xE2\x82", iPos), 31u);
  EXPECT_EQ(iPos, 2);
  // A second call must find the terminator again; moving past it would read beyond the text.
  EXPECT_EQ(strDecodeUTF8Char("\xE2\x82", iPos), 0u);
  EXPECT_EQ(iPos, 2);
}

TEST(WString, TheFirstCharactersEndOnACharacterBoundary) {
  // Characters are counted, but the bytes are copied as they are: in "\xE2x\xC3\xA9" the stray
  // lead byte is the first character and x the second, and the byte is not replaced by 31.
  struct SCase {
    const char *strText;
    INDEX ctChars;
    const char *strLeft;
  } aCases[] = {
    {"abc", 2, "ab"},
    {"abc", 5, "abc"},
    {"abc", 0, ""},
    {"abc", -1, ""},
    {"", 3, ""},
    {nullptr, 3, ""},
    {"a\xC3\xA9z", 2, "a\xC3\xA9"},
    {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
    {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},
    // Malformed bytes count as the decoder reads them.
    {"\xE2x\xC3\xA9", 2, "\xE2x"},
    {"\xF0\x9F\x98", 1, "\xF0\x9F\x98"},
  };
  for (const SCase &c : aCases) {
    // A null text needs the substitute in the message, as streaming a null character pointer is
    // undefined.
    EXPECT_EQ(std::string(strLeftUTF8Chars(c.strText, c.ctChars).ConstData()), c.strLeft)
      << (c.strText != nullptr ? c.strText : "(null)") << " " << c.ctChars;
  }
}

TEST(WString, EncodesByRange) {
  // 0x7F, 0x7FF and 0xFFFF are the last codes that fit in one, two and three bytes, so a limit
  // that is off by one shows here.
  EXPECT_EQ(Encode(0x7F), "\x7F");
  EXPECT_EQ(Encode(0xE9), "\xC3\xA9");
  EXPECT_EQ(Encode(0x7FF), "\xDF\xBF");
  EXPECT_EQ(Encode(0x20AC), "\xE2\x82\xAC");
  EXPECT_EQ(Encode(0xFFFF), "\xEF\xBF\xBF");
  EXPECT_EQ(Encode(0x1F600), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Encode(0xD800), "\x1F");      // a lone surrogate half is not a character
  EXPECT_EQ(Encode(0x110000), "\x1F");
}

TEST(WString, ConvertsBothWaysWithSurrogatePairs) {
  const char *strUTF8 = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80!";
  CWString wstr = CWString::FromUTF8(strUTF8);
  EXPECT_EQ(Units(wstr), u"Caf\u00E9 \u20AC \U0001F600!");
  EXPECT_EQ(wstr.Length(), 10);  // the emoji takes a pair of units
  CString str = CString::FromWide(wstr);
  EXPECT_STREQ(str, strUTF8);

  // Halves without their partner become the unknown character.
  const WCHAR awchLone[] = {u'a', 0xD83D, u'b', 0xDE00, 0xD83D, 0};
  // 0xD83D is followed by b, 0xDE00 has no high half before it, and the last 0xD83D meets the
  // terminator: three unknown characters. The literal is split because b would otherwise be read
  // as part of the hexadecimal escape.
  EXPECT_STREQ(CString::FromWide(awchLone), "a\x1F" "b\x1F\x1F");

  EXPECT_EQ(Units(CWString::FromUTF8("\xE2x")), u"\x1Fx");
}

TEST(WString, EmptyTextsShareOneBlock) {
  CWString wstrA, wstrB(u"");
  EXPECT_EQ(wstrA.wstr_pwchText, wstr_awchEmpty);
  EXPECT_EQ(wstrB.wstr_pwchText, wstr_awchEmpty);
  EXPECT_EQ(CWString::FromUTF8("").wstr_pwchText, wstr_awchEmpty);
  EXPECT_EQ(CWString::FromUTF8(nullptr).wstr_pwchText, wstr_awchEmpty);
  EXPECT_EQ(CString::FromWide(u"").str_pchText, str_achEmpty);
  EXPECT_NE((void *)wstr_awchEmpty, (void *)str_achEmpty);

  CWString wstr(u"abc");
  wstr.Resize(0);
  EXPECT_EQ(wstr.wstr_pwchText, wstr_awchEmpty);
  // Growing has to move to a block of its own; writing into the shared one would change the other
  // empty strings.
  wstr.Resize(2);
  EXPECT_NE(wstr.wstr_pwchText, wstr_awchEmpty);
  EXPECT_EQ(wstr.wstr_pwchText[2], 0);
}

TEST(WString, CopiesOwnTheirBlocks) {
  CWString wstr(u"w\u00E9");
  CWString wstrCopy(wstr);
  EXPECT_NE(wstr.wstr_pwchText, wstrCopy.wstr_pwchText);
  EXPECT_EQ(Units(wstrCopy), u"w\u00E9");
  EXPECT_EQ(wstrLength(wstrCopy), 2);
  // Assigning a string to itself must not release the text before it is copied.
  wstr = wstr;
  EXPECT_EQ(Units(wstr), u"w\u00E9");
  // The source lies inside the string's own block, so the old block has to live until the new text
  // is taken from it.
  wstr = wstr.wstr_pwchText + 1;
  EXPECT_EQ(Units(wstr), u"\u00E9");
  CWString wstrMoved(std::move(wstrCopy));
  // A moved-from string falls back to the shared empty block and stays usable.
  EXPECT_EQ(wstrCopy.wstr_pwchText, wstr_awchEmpty);
  EXPECT_EQ(Units(wstrMoved), u"w\u00E9");
}

TEST(WString, DisplayMapping) {
  // The line feed, 31 and the terminator pass unchanged next to printable ASCII.
  const WCHAR aawchCases[][2] = {
    {u'\t', u' '}, {0, 0},       {10, 10},    {31, 31},     {32, 32}, {u'~', u'~'},
    {13, 31},      {1, 31},      {127, 31},   {0xE9, 31},   {0x20AC, 31},
  };
  for (const auto &awch : aawchCases) EXPECT_EQ(strToDisplayChar(awch[0]), awch[1]) << (int)awch[0];
}

TEST(WString, AsciiFormKeepsPrintableCharactersAndTheLineFeed) {
  // Printable ASCII and the line feed stay, a tab becomes a blank, every
  // other unit (controls, DEL, Latin-1, both surrogate halves) character 31.
  const WCHAR awch[] = {u' ', u'A', u'~', u'\n', u'\t', u'\r', 0x7F, 0x00E9, 0xD83D, 0xDE00, u'z', 0};
  EXPECT_STREQ(CString::FromWideASCII(awch), " A~\n \x1F\x1F\x1F\x1F\x1Fz");
  // One character per unit: the surrogate pair counts as two, unlike in FromWide, which joins it
  // into one code point.
  EXPECT_EQ(CString::FromWideASCII(awch).Length(), 11);
  EXPECT_EQ(CString::FromWideASCII(u"").str_pchText, str_achEmpty);
  EXPECT_EQ(CString::FromWideASCII(nullptr).str_pchText, str_achEmpty);
}

TEST(WString, PartsAreCutByUnitCountsHeldToTheText) {
  const CWString wstr(u"wr\u00E4p");
  const struct {
    INDEX ct;
    const char16_t *wstrLeft, *wstrRight;
  } acases[] = {
    {-1, u"", u""}, {0, u"", u""}, {1, u"w", u"p"}, {3, u"wr\u00E4", u"r\u00E4p"},
    {4, u"wr\u00E4p", u"wr\u00E4p"}, {9, u"wr\u00E4p", u"wr\u00E4p"},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(Units(wstr.Left(c.ct)), c.wstrLeft) << c.ct;
    EXPECT_EQ(Units(wstr.Right(c.ct)), c.wstrRight) << c.ct;
  }
  EXPECT_EQ(wstr.Left(0).wstr_pwchText, wstr_awchEmpty);
  EXPECT_EQ(CWString().Right(3).wstr_pwchText, wstr_awchEmpty);

  // Both targets start with a text, so a part that Split fails to overwrite would show.
  CWString wstrL(u"x"), wstrR(u"y");
  wstr.Split(1, wstrL, wstrR);
  EXPECT_EQ(Units(wstrL) + u"|" + Units(wstrR), u"w|r\u00E4p");
  wstr.Split(4, wstrL, wstrR);
  EXPECT_EQ(Units(wstrL) + u"|" + Units(wstrR), u"wr\u00E4p|");
  // A negative count empties both parts; the text does not go to the right one.
  wstr.Split(-1, wstrL, wstrR);
  EXPECT_EQ(Units(wstrL) + u"|" + Units(wstrR), u"|");
  // Splitting a text into itself.
  CWString wstrSelf(u"abcd");
  // The left target is also the source, so the right part must not be cut from the already
  // shortened text.
  wstrSelf.Split(2, wstrSelf, wstrR);
  EXPECT_EQ(Units(wstrSelf) + u"|" + Units(wstrR), u"ab|cd");
}

TEST(WString, JoiningAndEditingUnits) {
  EXPECT_EQ(Units(CWString(u"ab") + CWString(u"c")), u"abc");
  EXPECT_EQ(Units(CWString() + CWString(u"c")), u"c");
  EXPECT_EQ((CWString() + CWString()).wstr_pwchText, wstr_awchEmpty);

  CWString wstr(u"ac");
  wstr.InsertChar(1, u'b');
  EXPECT_EQ(Units(wstr), u"abc");
  wstr.InsertChar(3, u'd');
  wstr.InsertChar(0, u'<');
  EXPECT_EQ(Units(wstr), u"<abcd");
  // Outside the text it goes to the nearer end; nothing is lost.
  wstr.InsertChar(-5, u'[');
  wstr.InsertChar(99, u']');
  EXPECT_EQ(Units(wstr), u"[<abcd]");
  CWString wstrEmpty;
  // Inserting into an empty string has to leave the shared block first.
  wstrEmpty.InsertChar(2, u'z');
  EXPECT_EQ(Units(wstrEmpty), u"z");

  wstr.SetChar(1, u'(');
  // Index 7 is the terminator of the seven units. Setting a character outside the text does
  // nothing, where inserting moves to the nearer end.
  wstr.SetChar(7, u'!');
  wstr.SetChar(-1, u'!');
  EXPECT_EQ(Units(wstr), u"[(abcd]");
  // Index 0 of an empty string is the terminator in the shared block, so a write here would spoil
  // all empty strings.
  CWString().SetChar(0, u'!');
  EXPECT_EQ(wstr_awchEmpty[0], 0);
}
