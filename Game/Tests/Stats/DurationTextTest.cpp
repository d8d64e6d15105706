// Durations written and read back, and the difficulties' names.

#include "Game/Stats/DurationText.h"
#include "Game/Menus/DifficultyNames.h"
#include <gtest/gtest.h>

namespace {

// Checks through tables of cases how seconds become text, how text becomes seconds again, and
// which numbers have a difficulty name. Fractions are cut off, negative durations are written as
// zero, and hours may take more than two digits.
TEST(DurationText, SecondsAreWrittenAsHoursMinutesAndSecondsOfTwoDigitsAtLeast) {
  const struct {
    FLOAT fSeconds;
    const char *strText;
  } acases[] = {
    {0.0f, "00:00:00"}, {425.0f, "00:07:05"}, {425.9f, "00:07:05"}, {3725.0f, "01:02:05"},
    {360000.0f, "100:00:00"}, {-5.0f, "00:00:00"},
  };
  for (const auto &c : acases) EXPECT_STREQ(FormatDurationText(c.fSeconds), c.strText) << c.fSeconds;
}

TEST(DurationText, ReadingBackCountsAnUnreadablePartAsMinusOne) {
  const struct {
    const char *strText;
    SLONG slSeconds;
  } acases[] = {
    {"00:00:00", 0}, {"01:02:05", 3725}, {"100:00:00", 360000}, {"", -3661}, {"soon", -3661},
    {"02:xx", 2 * 3600 - 61},
  };
  // An unreadable part gives -1 in its own unit: "" is -3600 - 60 - 1 = -3661, and "02:xx" is 7200
  // - 60 - 1 = 7139.
  for (const auto &c : acases) EXPECT_EQ(ParseTimeText(c.strText), c.slSeconds) << c.strText;
  EXPECT_EQ(ParseTimeText(nullptr), -3661);
}

TEST(DifficultyNames, EachDifficultyHasItsNameAndOtherValuesNone) {
  const char *const astrNames[] = {"", "Casual", "Easy", "Normal", "Hard", "Brovik", "Frantic", ""};
  for (INDEX i = 0; i < 8; i++) EXPECT_STREQ(GetDifficultyName(i), astrNames[i]) << i;
  EXPECT_STREQ(GetDifficultyName(-1), "");
}

}  // namespace
