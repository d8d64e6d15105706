// Upper case by the fixed table: the letters of the scripts it holds become
// capitals, everything else passes, malformed bytes become the unknown
// character.
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/Case/UpperCaseTable.h"
#include "Engine/Base/Text/WString.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(UpperCaseUTF8, LettersOfLatinGreekAndCyrillicBecomeCapitalsAndTheRestStays) {
  const struct {
    const char *strIn;
    const char *strOut;
  } acases[] = {
    {"", ""},
    {"abc XYZ 0123456789 !?.,;:-_()[]{}", "ABC XYZ 0123456789 !?.,;:-_()[]{}"},
    // Cyrillic with digits and punctuation.
    {"привет, мир! 2026 ёж", "ПРИВЕТ, МИР! 2026 ЁЖ"},
    {"щука — Ўўїє", "ЩУКА — ЎЎЇЄ"},
    {"αβγ ωμέγα", "ΑΒΓ ΩΜΈΓΑ"},
    {"àéîõü ÿ ł", "ÀÉÎÕÜ Ÿ Ł"},
    // A capital of two characters is not in a one-to-one table.
    {"straße", "STRAßE"},
    // Past the table: unchanged, including characters above 0xFFFF.
    {"ａｂ 中文 \xF0\x9F\x98\x80", "ａｂ 中文 \xF0\x9F\x98\x80"},
  };
  for (const auto &c : acases) EXPECT_STREQ(strToUpperUTF8(c.strIn).ConstData(), c.strOut) << c.strIn;
  EXPECT_STREQ(strToUpperUTF8(nullptr).ConstData(), "");
}

TEST(UpperCaseUTF8, MalformedBytesBecomeTheUnknownCharacterAndNothingIsReadPastTheEnd) {
  const std::string strUnknown(1, (char)CHAR_UNKNOWN);
  const struct {
    std::string strIn;
    std::string strOut;
  } acases[] = {
    {"a\x80z", "A" + strUnknown + "Z"},
    // A sequence cut by the terminator.
    {"b\xD0", "B" + strUnknown},
    {"\xE2\x82", strUnknown},
    // An over-long form (one character) and a byte that starts nothing.
    {"\xC0\xAFq\xFF", strUnknown + "Q" + strUnknown},
  };
  for (const auto &c : acases) EXPECT_EQ(std::string(strToUpperUTF8(c.strIn.c_str()).ConstData()), c.strOut);
}

TEST(UpperCaseUTF8, TheTableMapsEveryEntryToItselfOrItsCapital) {
  // Capitals, digits and the controls map to themselves.
  const ULONG aulSelf[] = {0, 10, '0', 'A', 'Z', 0x410, 0x42F, 0x391};
  for (ULONG ul : aulSelf) EXPECT_EQ(str_auwUpperCase[ul], ul) << ul;
  // Small letters map to their capitals.
  for (ULONG ul = 'a'; ul <= 'z'; ul++) EXPECT_EQ(str_auwUpperCase[ul], ul - 32) << ul;
  for (ULONG ul = 0x430; ul <= 0x44F; ul++) EXPECT_EQ(str_auwUpperCase[ul], ul - 32) << ul;
  for (ULONG ul = 0x450; ul <= 0x45F; ul++) EXPECT_EQ(str_auwUpperCase[ul], ul - 80) << ul;
  // Mapping again changes nothing.
  for (ULONG ul = 0; ul < STR_UPPER_CASE_TABLE_SIZE; ul++) {
    const ULONG ulUpper = str_auwUpperCase[ul];
    if (ulUpper < STR_UPPER_CASE_TABLE_SIZE) EXPECT_EQ(str_auwUpperCase[ulUpper], ulUpper) << ul;
  }
}

}  // namespace
