// Measuring, laying out and wrapping texts in the built-in font, whose cells
// are 5 x 9 pixels (at scale 1 each letter here takes 5 pixels).
#include "Engine/Rendering/Tests/Text/TextTestSupport.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Base/Text/WString.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

Vector2f Measure(const char *strText, const CFontInstance *pfi) {
  Vector2f v(-1, -1);
  return txtMeasureText(v, strText, pfi);
}

std::string Wrap(const char *strText, const CFontInstance *pfi, FLOAT fWidth) {
  CString str;
  return txtWrapText(str, strText, pfi, fWidth).ConstData();
}

TEST(TextMeasure, LinesAndWidths) {
  CBuiltInFontInstance fi;
  struct SCase {
    const char *c_strText;
    FLOAT c_fWidth, c_fHeight;
  } const acCases[] = {
    {"", 0, 9},
    {"ab", 10, 9},
    {"ab\n", 10, 9},         // a closing line feed adds no line
    {"ab\nc", 10, 18},       // as wide as the wider line
    {"a\nbc", 10, 18},
    {"a\n\nb", 5, 27},
    {"~", 5, 9},             // no glyph: measured as glyph 0
    {"\xF0\x90\x81\x81", 5, 9},  // U+10041 is glyph 0, not "A" cut to 16 bits
  };
  for (const SCase &c : acCases) {
    const Vector2f v = Measure(c.c_strText, &fi);
    EXPECT_FLOAT_EQ(v.x, c.c_fWidth) << c.c_strText;
    EXPECT_FLOAT_EQ(v.y, c.c_fHeight) << c.c_strText;
  }
  EXPECT_FLOAT_EQ(fntGetTextWidth("abc", &fi), 15.0f);
  EXPECT_FLOAT_EQ(fntGetTextHeight("a\nb", &fi), 18.0f);
  // No text, or no instance and no default: a zero size.
  CFontInstance *pfiBefore = gfxSetDefaultFont(nullptr);
  const Vector2f vNone = Measure("ab", nullptr);
  EXPECT_EQ(vNone.x, 0.0f);
  EXPECT_EQ(vNone.y, 0.0f);
  EXPECT_EQ(Measure(nullptr, &fi).x, 0.0f);
  gfxSetDefaultFont(&fi);
  EXPECT_FLOAT_EQ(Measure("ab", nullptr).x, 10.0f);
  gfxSetDefaultFont(pfiBefore);
}

TEST(TextMeasure, StyleSpacingAndScale) {
  CBuiltInFontInstance fi;
  fi.fi_pixFixedWidth = -1;
  fi.fi_ulFlags = FNT_BOLD | FNT_ITALIC;
  fi.fi_slTracking = 2;
  fi.fi_fLineSpacing = 0.5f;
  // Each letter 5 + 1 bold; tracking between the two; italic adds 1.
  EXPECT_FLOAT_EQ(Measure("ab", &fi).x, 15.0f);
  EXPECT_FLOAT_EQ(Measure("a\nb", &fi).y, 18.5f);
  fi.fi_ulFlags = 0;
  fi.fi_slTracking = 0;
  fi.fi_fScale = 2.0f;
  fi.fi_fAspect = 0.5f;
  EXPECT_FLOAT_EQ(Measure("ab", &fi).x, 10.0f);
  EXPECT_FLOAT_EQ(Measure("", &fi).y, 9.0f);
  // Small capitals: "a" drawn as a capital half as wide loses half its image.
  fi.fi_fScale = 1.0f;
  fi.fi_fAspect = 1.0f;
  fi.fi_fSmallCapsScale = 0.5f;
  EXPECT_FLOAT_EQ(Measure("a", &fi).x, 2.5f);
  EXPECT_FLOAT_EQ(Measure("A", &fi).x, 5.0f);
}

TEST(TextLayout, PlacesGlyphsWithTheirRectangles) {
  CBuiltInFontInstance fi;
  CTextLayout tl;
  txtComputeLineBreaks("AB\nC", &fi, tl, FALSE, 0);
  ASSERT_EQ(tl.tl_avPositions.Count(), 4);
  ASSERT_EQ(tl.tl_avSizes.Count(), 4);
  ASSERT_EQ(tl.tl_aboxTexCoords.Count(), 4);
  EXPECT_EQ(tl.tl_aiBreaks.Count(), 0);
  EXPECT_EQ(tl.tl_avPositions[0], Vector2f(0, 0));
  EXPECT_EQ(tl.tl_avSizes[0], Vector2f(5, 9));
  const Box2f &boxA = tl.tl_aboxTexCoords[0];
  EXPECT_FLOAT_EQ(boxA.x0, 0.0f);
  EXPECT_FLOAT_EQ(boxA.y0, 9.0f / 64.0f);
  EXPECT_FLOAT_EQ(boxA.x1, 5.0f / 128.0f);
  EXPECT_FLOAT_EQ(boxA.y1, 18.0f / 64.0f);
  EXPECT_EQ(tl.tl_avPositions[1], Vector2f(5, 0));
  // The line feed has zero records; the next line starts at x 0.
  EXPECT_EQ(tl.tl_avPositions[2], Vector2f(0, 0));
  EXPECT_EQ(tl.tl_avSizes[2], Vector2f(0, 0));
  EXPECT_EQ(tl.tl_avPositions[3].x, 0.0f);
  EXPECT_EQ(tl.tl_avPositions[3].y, 9.0f);
  EXPECT_EQ(LineBreaksExtent(tl), Vector2f(9, 18));  // "B" is four pixels wide
  // A space's image is one pixel; the rest of its cell goes before the next glyph.
  txtComputeLineBreaks("a b", &fi, tl, FALSE, 0);
  EXPECT_EQ(tl.tl_avPositions[1], Vector2f(5, 0));
  EXPECT_EQ(tl.tl_avSizes[1], Vector2f(1, 9));
  EXPECT_EQ(tl.tl_avPositions[2], Vector2f(10, 0));
  // Empty text: nothing.
  txtComputeLineBreaks("", &fi, tl, TRUE, 10);
  EXPECT_EQ(tl.tl_avPositions.Count(), 0);
  EXPECT_EQ(LineBreaksExtent(tl), Vector2f(0, 0));
}

// The extent: the widest line, and the bottom of the last line with a
// glyph, so that closing line feeds take no height away; released, the
// arrays hold nothing.
TEST(TextLayout, TheExtentIsTheWidestLineDownToTheLastGlyph) {
  CBuiltInFontInstance fi;
  struct SCase {
    const char *c_strText;
    Vector2f c_vExtent;
  } const acCases[] = {
    {"aa\naaaaaa\naaaa", Vector2f(30, 27)},
    {"aa\naaaaaa\naaaa\n", Vector2f(30, 27)},
    {"aaaaaa\n\n", Vector2f(30, 9)},
    {"\n\n", Vector2f(0, 0)},
    {"", Vector2f(0, 0)},
  };
  CTextLayout tl;
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.c_strText);
    txtComputeLineBreaks(c.c_strText, &fi, tl, FALSE, 0);
    EXPECT_EQ(LineBreaksExtent(tl), c.c_vExtent);
  }
  txtComputeLineBreaks("ab cd", &fi, tl, TRUE, 12);
  ASSERT_EQ(tl.tl_aiBreaks.Count(), 1);
  LineBreaksRelease(tl);
  for (const INDEX *pct : {&tl.tl_avPositions.sa_ctCount, &tl.tl_avSizes.sa_ctCount,
                           &tl.tl_aboxTexCoords.sa_ctCount, &tl.tl_aiBreaks.sa_ctCount,
                           &tl.tl_avPositions.sa_ctCapacity, &tl.tl_avSizes.sa_ctCapacity,
                           &tl.tl_aboxTexCoords.sa_ctCapacity, &tl.tl_aiBreaks.sa_ctCapacity}) {
    EXPECT_EQ(*pct, 0);
  }
  EXPECT_EQ(tl.tl_avPositions.sa_pItems, nullptr);
  EXPECT_EQ(tl.tl_aiBreaks.sa_pItems, nullptr);
  EXPECT_EQ(LineBreaksExtent(tl), Vector2f(0, 0));
}

TEST(TextLayout, FixedWidthAndSmallCapitals) {
  CBuiltInFontInstance fi;
  fi.fi_ulFlags = FNT_FIXED_WIDTH;
  fi.fi_pixFixedWidth = 8;
  CTextLayout tl;
  txtComputeLineBreaks("!!", &fi, tl, FALSE, 0);
  // "!" is one pixel wide: centred in its 8-pixel cell, rounded up.
  EXPECT_EQ(tl.tl_avPositions[0].x, 4.0f);
  EXPECT_EQ(tl.tl_avPositions[1].x, 12.0f);

  CBuiltInFontInstance fiCaps;
  fiCaps.fi_fSmallCapsScale = 0.5f;
  txtComputeLineBreaks("aB", &fiCaps, tl, FALSE, 0);
  const CFont *pfnt = fiCaps.GetFont();
  const CFontCharacter &fcA = pfnt->GetCharacter('A');
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[0].x0, (FLOAT)fcA.fc_slTexOffsetX / 128.0f);
  EXPECT_EQ(tl.tl_avSizes[0], Vector2f(2.5f, 9));
  EXPECT_EQ(tl.tl_avPositions[1].x, 2.5f);
  // Upper case without narrowing; Cyrillic capitals have no glyph here.
  fiCaps.fi_fSmallCapsScale = 1.0f;
  fiCaps.fi_ulFlags = FNT_UPPERCASE;
  txtComputeLineBreaks("a\xD0\xB0", &fiCaps, tl, FALSE, 0);
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[0].x0, (FLOAT)fcA.fc_slTexOffsetX / 128.0f);
  EXPECT_EQ(tl.tl_avSizes[0], Vector2f(5, 9));
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[1].x0, 0.0f);
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[1].y0, 0.0f);
}

// Characters past 16 bits select glyph 0; malformed bytes are one
// replacement character each, and decoding stops at the terminator.
TEST(TextLayout, WideAndMalformedCharacters) {
  CBuiltInFontInstance fi;
  CTextLayout tl;
  txtComputeLineBreaks("\xF0\x90\x81\x81" "A", &fi, tl, FALSE, 0);
  ASSERT_EQ(tl.tl_avPositions.Count(), 2);
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[0].x0, 0.0f);
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[0].y0, 0.0f);
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[1].y0, 9.0f / 64.0f);
  // A pad button's private-use character (three bytes) lays out as its icon
  // in the texture's lower half, a cell wide like a letter.
  txtComputeLineBreaks("(\xEE\x81\x81)", &fi, tl, FALSE, 0);
  ASSERT_EQ(tl.tl_avPositions.Count(), 3);
  EXPECT_EQ(tl.tl_avPositions[1], Vector2f(5, 0));
  EXPECT_EQ(tl.tl_avSizes[1], Vector2f(5, 9));
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[1].y0, 32.0f / 64.0f);
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[1].y1, 41.0f / 64.0f);
  EXPECT_EQ(tl.tl_avPositions[2], Vector2f(10 + 1, 0));  // the bracket's image starts a column in
  txtComputeLineBreaks("a\xFF" "b\xC3", &fi, tl, FALSE, 0);
  ASSERT_EQ(tl.tl_avPositions.Count(), 4);
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[1].x1, 3.0f / 128.0f);
  EXPECT_FLOAT_EQ(tl.tl_aboxTexCoords[3].x1, 3.0f / 128.0f);
  // Wrapping keeps a character past 16 bits whole.
  EXPECT_EQ(Wrap("\xF0\x9F\x98\x80 \xF0\x9F\x98\x80", &fi, 7), "\xF0\x9F\x98\x80\n\xF0\x9F\x98\x80");
}

TEST(TextWrap, BreaksAtSpacesElseInsideWords) {
  CBuiltInFontInstance fi;
  struct SCase {
    const char *c_strText;
    FLOAT c_fWidth;
    const char *c_strWrapped;
  } const acCases[] = {
    {"ab cd", 12, "ab\ncd"},            // the space becomes the line feed
    {"ab cd", 25, "ab cd"},
    {"one two three", 40, "one two\nthree"},
    {"abcdefgh", 22, "abcd\nefgh"},     // inside a word where it overflows
    {"abc", 3, "a\nb\nc"},             // narrower than one glyph: one per line
    {"a b", 3, "a\nb"},
    {"ab cd", 8, "a\nb\nc\nd"},
    {"a\nb", 800, "a\nb"},
    {"", 10, ""},
  };
  for (const SCase &c : acCases) EXPECT_EQ(Wrap(c.c_strText, &fi, c.c_fWidth), c.c_strWrapped) << c.c_strText;
  CTextLayout tl;
  txtComputeLineBreaks("ab cd", &fi, tl, TRUE, 12);
  ASSERT_EQ(tl.tl_aiBreaks.Count(), 1);
  EXPECT_EQ(tl.tl_aiBreaks[0], 2);
  ASSERT_EQ(tl.tl_avPositions.Count(), 5);
  EXPECT_EQ(tl.tl_avPositions[3], Vector2f(0, 9));
  EXPECT_EQ(tl.tl_avPositions[4], Vector2f(5, 9));
}

// Malformed bytes wrap as one unknown character each (CHAR_UNKNOWN), a
// sequence cut by the terminator included, so the output is always well
// formed and nothing past the end is read; an empty text stays one line.
TEST(TextWrap, MalformedBytesAndEmptyTexts) {
  CBuiltInFontInstance fi;
  struct SCase {
    const char *c_strText;
    FLOAT c_fWidth;
    const char *c_strWrapped;
  } const acCases[] = {
    {"a\xFF" "b\xC3", 800, "a\x1F" "b\x1F"},
    {"ab \xE2\x82", 800, "ab \x1F"},              // cut by the terminator
    {"\xC0\xAF", 800, "\x1F"},                    // an over-long form is one
    {"\xED\xA0\x80", 800, "\x1F"},                // an encoded surrogate half
    {"\xFF\xFE \xFF\xFE", 12, "\x1F\x1F\n\x1F\x1F"},  // breaks at the space between
    {"\xF0\x9F\x98", 800, "\x1F"},                // a four-byte form cut short
    {"", 10, ""},
  };
  for (const SCase &c : acCases) EXPECT_EQ(Wrap(c.c_strText, &fi, c.c_fWidth), c.c_strWrapped) << c.c_strText;
  // The wrapped empty message measures one line, and a missing text is empty.
  CString str;
  EXPECT_FLOAT_EQ(Measure(txtWrapText(str, "", &fi, 10).ConstData(), &fi).y, 9.0f);
  EXPECT_STREQ(txtWrapText(str, nullptr, &fi, 10), "");
  // A text of nothing but continuation bytes, as long as a long text, wraps
  // into lines of whole unknown characters.
  const std::string strStrays(2000, '\x80');
  const std::string strWrapped = Wrap(strStrays.c_str(), &fi, 50);
  EXPECT_EQ(std::count(strWrapped.begin(), strWrapped.end(), '\x1F'), 2000);
  EXPECT_GT(std::count(strWrapped.begin(), strWrapped.end(), '\n'), 100);
}

// A glyph wider than the line, or a space just before one, is placed at the
// start of a line instead of wrapping the same character again and again.
TEST(TextWrap, WideGlyphsEnd) {
  CBuiltInFontInstance fi;
  fi.fi_fScale = 10.0f;  // 50-pixel letters in a 40-pixel line
  EXPECT_EQ(Wrap("ab c", &fi, 40), "a\nb\nc");
  EXPECT_EQ(Wrap("a  b", &fi, 40), "a\n\nb");
  EXPECT_EQ(Wrap("ab", &fi, 0), "a\nb");
  EXPECT_EQ(Wrap("ab", &fi, -1e30f), "a\nb");
  CTextLayout tl;
  txtComputeLineBreaks("ab c", &fi, tl, TRUE, 40);
  EXPECT_EQ(tl.tl_avPositions.Count(), 4);
}

// Long texts keep each glyph's record after its first use; laying a long
// text out must give what laying out each of its paragraphs alone gives,
// to the bit: the same places across, sizes, texture rectangles and breaks.
TEST(TextLayout, LongTextsLayOutAsTheirParagraphsAlone) {
  std::mt19937 rng(73);
  // Paragraphs of Latin, two-byte and three-byte letters, characters past
  // 16 bits, stray bytes and spaces, each short enough to be laid out alone
  // the plain way.
  std::vector<std::string> astrParagraphs;
  for (INDEX iParagraph = 0; iParagraph < 40; iParagraph++) {
    std::string str;
    const size_t ctBytes = 20 + rng() % 200;
    while (str.size() < ctBytes) {
      const ULONG ulKind = rng() % 10;
      char ach[8];
      INDEX ctChar = 0;
      if (ulKind < 5) strEncodeUTF8Char('a' + rng() % 26, ach, ctChar);
      else if (ulKind < 7) strEncodeUTF8Char(' ', ach, ctChar);
      else if (ulKind == 7) strEncodeUTF8Char(0x0410 + rng() % 64, ach, ctChar);
      else if (ulKind == 8) strEncodeUTF8Char(rng() % 2 ? 0x20AC : 0x1F600, ach, ctChar);
      else ach[ctChar++] = (char)(rng() % 2 ? 0xFF : 0xC3);  // malformed
      str.append(ach, (size_t)ctChar);
    }
    astrParagraphs.push_back(str);
  }
  std::string strLong;
  for (const std::string &str : astrParagraphs) strLong += str + "\n";
  ASSERT_GT(strLong.size(), 4000u);

  CBuiltInFontInstance fiPlain, fiFixed, fiCaps;
  fiFixed.fi_ulFlags = FNT_FIXED_WIDTH | FNT_BOLD;
  fiFixed.fi_pixFixedWidth = 6;
  fiFixed.fi_fCharFixSpacing = 0.25f;
  fiCaps.fi_fSmallCapsScale = 0.7f;
  fiCaps.fi_slTracking = 1;
  fiCaps.fi_fScale = 1.3f;
  fiCaps.fi_fAspect = 0.9f;
  // The built-in font has glyphs for ASCII only: the other codes used here
  // get glyphs of their own.
  for (CFontInstance *pfi : {(CFontInstance *)&fiPlain, (CFontInstance *)&fiFixed, (CFontInstance *)&fiCaps}) {
    CFont *pfnt = const_cast<CFont *>(pfi->GetFont());
    const INDEX ctGlyphs = pfnt->fnt_afcFontCharacters.Count();
    while (pfnt->fnt_aiCharacterLUT.Count() <= 0x20AC) {
      pfnt->fnt_aiCharacterLUT.Push(pfnt->fnt_aiCharacterLUT.Count() % ctGlyphs);
    }
  }
  for (const CFontInstance *pfi : {(const CFontInstance *)&fiPlain, (const CFontInstance *)&fiFixed,
                                   (const CFontInstance *)&fiCaps}) {
    for (const BOOL bWrap : {FALSE, TRUE}) {
      CTextLayout tlLong;
      txtComputeLineBreaks(strLong.c_str(), pfi, tlLong, bWrap, 97.0f);
      EXPECT_EQ(tlLong.tl_aiBreaks.sa_ctAllocationStep, 16);
      INDEX iFirstChar = 0, iFirstBreak = 0;
      for (const std::string &str : astrParagraphs) {
        CTextLayout tl;
        txtComputeLineBreaks(str.c_str(), pfi, tl, bWrap, 97.0f);
        const INDEX ct = tl.tl_avPositions.Count();
        ASSERT_LE(iFirstChar + ct + 1, tlLong.tl_avPositions.Count());
        const FLOAT fLineY = tlLong.tl_avPositions[iFirstChar].y - tl.tl_avPositions[0].y;
        for (INDEX i = 0; i < ct; i++) {
          const INDEX iLong = iFirstChar + i;
          ASSERT_EQ(tl.tl_avPositions[i].x, tlLong.tl_avPositions[iLong].x) << str << " " << i;
          ASSERT_NEAR(tl.tl_avPositions[i].y + fLineY, tlLong.tl_avPositions[iLong].y, 0.01f) << str << " " << i;
          ASSERT_EQ(0, memcmp(&tl.tl_avSizes[i], &tlLong.tl_avSizes[iLong], sizeof(Vector2f))) << str << " " << i;
          ASSERT_EQ(0, memcmp(&tl.tl_aboxTexCoords[i], &tlLong.tl_aboxTexCoords[iLong], sizeof(Box2f))) << str << i;
        }
        for (INDEX i = 0; i < tl.tl_aiBreaks.Count(); i++) {
          ASSERT_LT(iFirstBreak + i, tlLong.tl_aiBreaks.Count());
          ASSERT_EQ(tl.tl_aiBreaks[i] + iFirstChar, tlLong.tl_aiBreaks[iFirstBreak + i]) << str;
        }
        iFirstBreak += tl.tl_aiBreaks.Count();
        iFirstChar += ct + 1;  // and the line feed
      }
      EXPECT_EQ(iFirstChar, tlLong.tl_avPositions.Count());
      EXPECT_EQ(iFirstBreak, tlLong.tl_aiBreaks.Count());
    }
  }
}

}  // namespace
