// Escaped wildcards: stars, question marks, escapes, the backtrack to the
// last star and the bound on the work one match may take.
#include "Engine/Base/Text/Patterns/WildcardMatch.h"
#include "Engine/Base/Text/Patterns/FirstLine.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(WildcardMatch, StarsQuestionMarksAndEscapes) {
  const struct {
    const char *strPattern;
    const char *strText;
    BOOL bMatch;
  } acases[] = {
    {"a*b", "axxb", TRUE},
    {"a*b", "ab", TRUE},
    {"a*b", "a", FALSE},
    {"a*b", "axxbx", FALSE},
    {"a*b", "xaxxb", FALSE},
    {"a?b", "ab", FALSE},
    {"a?b", "axb", TRUE},
    {"a?b", "axxb", FALSE},
    {"\\*", "*", TRUE},
    {"\\*", "a", FALSE},
    {"\\*", "", FALSE},
    {"\\*", "**", FALSE},
    {"\\?", "?", TRUE},
    {"\\?", "x", FALSE},
    {"a\\*b*", "a*bcd", TRUE},
    {"a\\*b*", "axbcd", FALSE},
    // A backslash before anything else is itself.
    {"a\\b", "a\\b", TRUE},
    {"a\\", "a\\", TRUE},
    // The backtrack goes to the last star.
    {"*ab*cd", "xabyabzcd", TRUE},
    {"*.wld", "Levels/Sample.wld", TRUE},
    {"*.wld", "Levels/Sample.wld.bak", FALSE},
    // Exact comparison: case counts.
    {"ABC", "abc", FALSE},
    {"", "", TRUE},
    {"", "a", FALSE},
    {"*", "", TRUE},
    {"**", "abc", TRUE},
    {"?", "", FALSE},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(strMatchWildcardEscaped(c.strPattern, c.strText), c.bMatch) << c.strPattern << " on " << c.strText;
  }
  EXPECT_TRUE(strMatchWildcardEscaped(nullptr, nullptr));
  EXPECT_TRUE(strMatchWildcardEscaped("*", nullptr));
  EXPECT_FALSE(strMatchWildcardEscaped(nullptr, "a"));
}

TEST(WildcardMatch, APatternThatNeedsMoreThanTwoHundredStepsDoesNotMatch) {
  // A star before ten letters tries them again at every place: a short
  // text matches, a long one that would match at its end needs too many
  // steps.
  const std::string strShort = std::string(12, 'a') + "b", strLong = std::string(100, 'a') + "b";
  EXPECT_TRUE(strMatchWildcardEscaped("*aaaaaaaaab", strShort.c_str()));
  EXPECT_FALSE(strMatchWildcardEscaped("*aaaaaaaaab", strLong.c_str()));
  EXPECT_TRUE(strMatchWildcardEscaped("*b", strLong.c_str()));
  // A long text needs a step for each character.
  const std::string strOver(STR_WILDCARD_MAX_STEPS + 1, 'x');
  EXPECT_FALSE(strMatchWildcardEscaped(strOver.c_str(), strOver.c_str()));
  const std::string strEnough(STR_WILDCARD_MAX_STEPS, 'x');
  EXPECT_TRUE(strMatchWildcardEscaped(strEnough.c_str(), strEnough.c_str()));
}

TEST(FirstLine, TheTextUpToTheFirstLineFeed) {
  const struct {
    const char *strIn;
    const char *strOut;
  } acases[] = {
    {"", ""},
    {"one line", "one line"},
    {"first\nsecond\nthird", "first"},
    {"\nsecond", ""},
    {"carriage\r\nreturn", "carriage\r"},
  };
  for (const auto &c : acases) EXPECT_STREQ(strFirstLine(c.strIn).ConstData(), c.strOut) << c.strIn;
  EXPECT_STREQ(strFirstLine(nullptr).ConstData(), "");
}

}  // namespace
