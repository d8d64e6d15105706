// A string map's values read as integers.
#include "Engine/Base/Text/StringMap.h"
#include <gtest/gtest.h>

namespace {

TEST(StringMapReads, ValuesReadAsIntegersAndZeroForAMissingKeyOrNoNumber) {
  CStringMap sm;
  sm.SetValue("Small", "42");
  sm.SetValue("Negative", " -17 ");
  sm.SetValue("Big", "9000000000");
  sm.SetValue("Plus", "+5");
  sm.SetValue("Word", "forty");
  sm.SetValue("Tail", "12abc");
  sm.SetValue("Empty", "");
  const struct {
    const char *strKey;
    INDEX iIndex;
    SQUAD sqQuad;
  } acases[] = {
    {"Small", 42, 42},
    {"small", 42, 42},  // keys compare as the map's own
    {"Negative", -17, -17},
    {"Big", 0, 9000000000LL},  // does not fit an index
    {"Plus", 5, 5},
    {"Word", 0, 0},
    {"Tail", 0, 0},
    {"Empty", 0, 0},
    {"Missing", 0, 0},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(sm.GetIndexValueOf(c.strKey), c.iIndex) << c.strKey;
    EXPECT_EQ(sm.GetQuadValueOf(c.strKey), c.sqQuad) << c.strKey;
  }
  EXPECT_EQ(CStringMap().GetQuadValueOf("Anything"), 0);
}

}  // namespace
