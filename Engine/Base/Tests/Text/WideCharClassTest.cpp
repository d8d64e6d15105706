// The generated wide character tables: the lower-case set of before
// Unicode 4.0, the upper-case mapping, and ASCII as the 8-bit class table.
#include "Engine/Base/Text/WideCharClass.h"
#include <gtest/gtest.h>

namespace {

TEST(WideCharClass, LowerCaseSetHas489Codes) {
  INDEX ctLower = 0;
  for (INDEX i = 0; i < WCH_TABLE_SIZE; i++) ctLower += strIsWideLower(i) ? 1 : 0;
  EXPECT_EQ(ctLower, 489);
  // The title-case digraphs, the glottal stop and the two ordinal indicators
  // count as lower case; letters of later versions do not.
  for (INDEX iCode : {0x01C5, 0x01C8, 0x01CB, 0x01F2, 0x0294, 0x00AA, 0x00BA, 0x00DF, 0x0101, 0x03B1, 0x0430, 0x04CE, 0x0501}) {
    EXPECT_TRUE(strIsWideLower(iCode)) << iCode;
  }
  for (INDEX iCode : {0x0041, 0x00C0, 0x0391, 0x0410, 0x0221, 0x04CF, 0x0500, 0x0510, 0xFFFF, -1}) {
    EXPECT_FALSE(strIsWideLower(iCode)) << iCode;
  }
}

TEST(WideCharClass, UpperCaseMapping) {
  struct SCase {
    INDEX c_iCode, c_iUpper;
  } const acCases[] = {
    {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {0x00E9, 0x00C9}, {0x00FF, 0x0178}, {0x00B5, 0x039C},
    {0x03B1, 0x0391}, {0x0430, 0x0410}, {0x0451, 0x0401}, {0x01C5, 0x01C4}, {0x00AA, 0x00AA},
    // U+0500 .. U+050F came with 3.2; U+0510 on lie past the tables.
    {0x0501, 0x0500}, {0x0510, 0x0510}, {0x0511, 0x0511}, {0x2170, 0x2170}, {-5, -5},
  };
  for (const SCase &c : acCases) EXPECT_EQ(strWideToUpper(c.c_iCode), c.c_iUpper) << c.c_iCode;
}

TEST(WideCharClass, AsciiKeepsTheEightBitClasses) {
  for (INDEX i = 0; i < 128; i++) EXPECT_EQ(str_aubWideCharClass[i], str_aubCharClass[i]) << i;
  // Beyond ASCII: letters and punctuation of the old repertoire, nothing for the new.
  EXPECT_EQ(str_aubWideCharClass[0x00C0], CCF_LETTER | CCF_UPPER);
  EXPECT_EQ(str_aubWideCharClass[0x00B2], 0);  // a superscript digit is no decimal digit
  EXPECT_EQ(str_aubWideCharClass[0x00BF], CCF_PUNCT);
  EXPECT_EQ(str_aubWideCharClass[0x0221], 0);
}

}  // namespace
