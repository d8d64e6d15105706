// The saved-game information and time-stamp fuzz entries on their seeds
// and on bytes of every kind: no property breaks and the seeds give what
// they name; the stamps of today and of yesterday; the info lines in order.
#include "Game/Menus/Screens/Fuzz/SavedGameInfoSeeds.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// The length goes along with the pointer, so zero bytes inside the string reach the entry as data.
SSavedGameInfoRun RunInfo(const std::string &str) {
  return sgirFuzzSavedGameInfo((const uint8_t *)str.data(), str.size());
}
STimestampRun RunStamp(const std::string &str) { return tsrFuzzTimestamp((const uint8_t *)str.data(), str.size()); }

TEST(SaveScreenInfoBytes, TheInfoSeedsGiveTheirLines) {
  const struct {
    const char *strName;
    BOOL bFilled;
    // A single level gives five lines: its name, difficulty, time, score and kills. With more
    // levels a blank line, "Total", time, score and kills follow, which makes ten.
    INDEX ctLines;
    const char *strLevelName;
  } aExpected[] = {
    {"one-level", TRUE, 5, "Bridge"},  {"more-levels", TRUE, 10, "Bridge"}, {"no-game-section", FALSE, 1, ""},
    {"empty-sections", TRUE, 5, ""},   {"bad-stamp", TRUE, 5, "X"},        {"separators", TRUE, 5, ""},
  };
  const auto aSeeds = sgirInfoSeeds();
  // The table is matched to the seeds by index, so a seed added or moved has to be entered here at
  // the same place.
  ASSERT_EQ(aSeeds.size(), std::size(aExpected));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    EXPECT_EQ(aSeeds[i].first, aExpected[i].strName);
    const SSavedGameInfoRun sgir = RunInfo(aSeeds[i].second);
    EXPECT_EQ(sgir.sgir_bFilled, aExpected[i].bFilled) << aSeeds[i].first;
    EXPECT_EQ(sgir.sgir_ctLines, aExpected[i].ctLines) << aSeeds[i].first;
    EXPECT_EQ(sgir.sgir_strName, aExpected[i].strLevelName) << aSeeds[i].first;
  }
}

TEST(SaveScreenInfoBytes, TheLinesOfAGameOfSeveralLevels) {
  // Seed 1 is "more-levels", as the table of the test above fixes by name.
  const std::string strInfo = sgirInfoSeeds()[1].second;
  CWidgetInfo wi;
  CString strStamp;
  ASSERT_TRUE(menFillSavedGameInfoLines(strInfo.c_str(), wi, strStamp));
  // The score holds a thin space in UTF-8 between the thousands. Its literal is split because the
  // digits of "200" would otherwise be read as part of the hex escape.
  const char *const astrLines[][2] = {
    {"Bridge", ""},      {"Difficulty:", "Normal (x2)"}, {"Game Time:", "0:01:05"}, {"Score:", "1\xE2\x80\x89" "200"},
    {"Kills:", "7"},     {"", ""},                       {"Total", ""},             {"Game Time:", "1:00:00"},
    {"Score:", "5000"},  {"Kills:", "70"},
  };
  // Stops the test on a differing count, since the loop indexes both arrays by it.
  ASSERT_EQ(wi.wi_awitlTextLines.Count(), (INDEX)std::size(astrLines));
  for (INDEX i = 0; i < wi.wi_awitlTextLines.Count(); i++) {
    EXPECT_STREQ(wi.wi_awitlTextLines[i].strTitle, astrLines[i][0]) << i;
    EXPECT_STREQ(wi.wi_awitlTextLines[i].strText, astrLines[i][1]) << i;
  }
}

TEST(SaveScreenInfoBytes, TodayShowsTheTimeAndYesterdayTheDate) {
  const Time tmNow = menGetLocalTimeNow();
  // One day back, 86400 seconds.
  const Time tmYesterday = {tmNow.value - 86400 * TIM_ONESECOND};
  for (const Time &tm : {tmNow, tmYesterday}) {
    const std::string strInfo =
      std::string("GameStats#=#LevelStats#=Level.Timestamp;=") + timFormatDateTime(tm).ConstData() + "#";
    CWidgetInfo wi;
    CString strStamp;
    ASSERT_TRUE(menFillSavedGameInfoLines(strInfo.c_str(), wi, strStamp));
    // The formatted stamp carries whole seconds, so the fraction is masked off before comparing.
    // The mask relies on TIM_ONESECOND being a power of two.
    Time tmWhole = tm;
    tmWhole.value &= ~(TIM_ONESECOND - 1);
    // The stamp of today is expected as a time of day (%X) and that of yesterday as a date (%x).
    const CString strExpected = timFormatCalendarTime(tmWhole, tm == tmNow ? "%X" : "%x");
    EXPECT_STREQ(strStamp, strExpected);
  }
}

TEST(SaveScreenInfoBytes, TheStampSeedsReadOnlyWhenWellFormed) {
  const struct {
    const char *strName;
    BOOL bRead;
    const char *strWritten;
  } aExpected[] = {
    {"written", TRUE, "2026/12/31 18:45:07"}, {"short-fields", TRUE, "2026/01/02 03:04:05"},
    {"month-13", FALSE, ""},                  {"day-0", FALSE, ""},
    {"hour-24", FALSE, ""},                   {"trailing", FALSE, ""},
    {"signed", FALSE, ""},                    {"past-2038", FALSE, ""},
    {"empty", FALSE, ""},
  };
  const auto aSeeds = tsrTimestampSeeds();
  ASSERT_EQ(aSeeds.size(), std::size(aExpected));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    EXPECT_EQ(aSeeds[i].first, aExpected[i].strName);
    const STimestampRun tsr = RunStamp(aSeeds[i].second);
    EXPECT_EQ(tsr.tsr_bRead, aExpected[i].bRead) << aSeeds[i].first;
    // The time is written back in full form, so short fields come out padded, as in 2026/01/02
    // 03:04:05.
    if (tsr.tsr_bRead) EXPECT_STREQ(timFormatDateTime(tsr.tsr_tm), aExpected[i].strWritten) << aSeeds[i].first;
  }
  // Starts at a value other than 0 to show that a failed parse sets the time to 0.
  Time tm = {5};
  EXPECT_FALSE(strParseTimestamp(nullptr, tm));
  EXPECT_EQ(tm.value, 0);
  // The moment 0 and the last second of a leap day.
  EXPECT_TRUE(strParseTimestamp("1970/01/01 00:00:00", tm));
  EXPECT_EQ(tm.value, 0);
  EXPECT_TRUE(strParseTimestamp("2024/02/29 23:59:59", tm));
  // The seconds from 1970 to the end of 29 February 2024, with no time zone shift applied.
  EXPECT_EQ(tm.value, (SQUAD)1709251199 * TIM_ONESECOND);
}

TEST(SaveScreenInfoBytes, RandomBytesBreakNoProperty) {
  // A fixed seed makes a failing run repeatable.
  std::mt19937 rng(20261231);
  const std::string strKnown = sgirInfoSeeds()[1].second;
  static const char achSome[] = {'#', ';', '=', '/', ':', ' ', '0', '1', '2', '9', 'G', 'L'};
  for (INDEX iRun = 0; iRun < 3000; iRun++) {
    // Odd runs damage a well-formed information text, even ones begin with 0 to 31 zeros.
    std::string str = iRun % 2 ? strKnown : std::string(rng() % 32, '0');
    // Counts down to and including 0, so one to six bytes are changed. The test for an empty
    // string keeps the modulo below from dividing by zero.
    for (INDEX iChange = (INDEX)(rng() % 6); iChange >= 0 && !str.empty(); iChange--) {
      // Three changes in four take a separator, digit or letter from the table, which gets further
      // into the parser than arbitrary bytes would.
      str[rng() % str.size()] = rng() % 4 ? achSome[rng() % sizeof(achSome)] : (char)(rng() % 256);
    }
    RunInfo(str);
    // Up to 23 bytes, enough for a whole stamp of 19 characters with some left over.
    RunStamp(str.substr(0, rng() % 24));
  }
  RunInfo("");
  // Null with length 0 has to be accepted as empty input.
  sgirFuzzSavedGameInfo(nullptr, 0);
  tsrFuzzTimestamp(nullptr, 0);
}

}  // namespace
