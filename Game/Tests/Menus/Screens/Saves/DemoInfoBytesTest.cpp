// The demo description reader's fuzz entry on its seeds and on bytes of
// every kind: no property breaks, and the seeds read as named.
#include "Game/Menus/Screens/Fuzz/DemoInfoSeeds.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Three tests drive the demo description reader and the timestamp reader it depends on. The first
// runs the named seeds through difFuzzDemoInfo and compares the parsed name and timestamp with a
// table kept in the order of difSeeds. The second pins strParseTimestamp to exact seconds, and the
// third builds texts from line fragments and stray bytes, leaving the checking to the fuzz entry
// itself.
TEST(DemoInfoBytes, TheSeedsKeepEveryPropertyAndReadAsNamed) {
  const struct {
    const char *strName;
    const char *strDemoName;
    const char *strTimestamp;
  } aExpected[] = {
    {"written", "Cellar run", "2024/05/06 07:08:09"},
    {"plain-lf", "Plain", "2001/02/03 04:05:06"},
    {"last-wins", "Two", "2011/11/11 11:11:11"},
    {"bad-date", "", ""},
    {"bare-timestamp", "", ""},
    // The quoted value ends at the first quote, so that line does not scan.
    {"quote-in-name", "", ""},
    {"cut-short", "Kept", ""},
    {"binary", "", ""},
  };
  const auto aSeeds = difSeeds();
  // The tables are matched by index, so a seed added without its expected row stops the test here.
  ASSERT_EQ(aSeeds.size(), std::size(aExpected));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    EXPECT_EQ(aSeeds[i].first, aExpected[i].strName);
    const std::string &str = aSeeds[i].second;
    const SDemoInfoRun dir = difFuzzDemoInfo((const uint8_t *)str.data(), str.size());
    EXPECT_STREQ(dir.dir_di.di_strName.ConstData(), aExpected[i].strDemoName) << aSeeds[i].first;
    EXPECT_STREQ(dir.dir_di.di_strTimestamp.ConstData(), aExpected[i].strTimestamp) << aSeeds[i].first;
  }
}

// A refused text must also clear the time, which is why it starts at 12345. The epoch's value is 0
// as well, so just the returned BOOL tells it from a refusal.
TEST(DemoInfoBytes, TheTimestampReaderTakesOnlyTheWrittenFormInItsRanges) {
  const struct {
    const char *strText;
    BOOL bRead;
    SQUAD sqSeconds;
  } aCases[] = {
    {"1970/01/01 00:00:00", TRUE, 0},
    {"2024/05/06 07:08:09", TRUE, 1714979289},
    {"2000/02/29 23:59:59", TRUE, 951868799},
    {"2024/13/01 00:00:00", FALSE, 0},
    {"2024/00/01 00:00:00", FALSE, 0},
    {"2024/01/32 00:00:00", FALSE, 0},
    {"2024/01/00 00:00:00", FALSE, 0},
    {"2024/01/01 24:00:00", FALSE, 0},
    {"2024/01/01 00:60:00", FALSE, 0},
    {"2024/01/01 00:00:60", FALSE, 0},
    {"2024/01/01 00:00:00x", FALSE, 0},
    {"2024-01-01 00:00:00", FALSE, 0},
    {"2024/01/01", FALSE, 0},
    {"2024/01/01 00:00", FALSE, 0},
    {"2024", FALSE, 0},
    // Past what a time holds.
    {"2100/01/01 00:00:00", FALSE, 0},
    {"", FALSE, 0},
  };
  for (const auto &c : aCases) {
    Time tm{12345};
    EXPECT_EQ(strParseTimestamp(c.strText, tm), c.bRead) << c.strText;
    // Whole seconds sit in the upper 32 bits, so the year 2100, at 4102444800 seconds, exceeds the
    // signed limit of 2147483647.
    EXPECT_EQ(tm.value, c.sqSeconds << 32) << c.strText;
  }
  Time tm{1};
  EXPECT_FALSE(strParseTimestamp(nullptr, tm));
  EXPECT_EQ(tm.value, 0);
}

TEST(DemoInfoBytes, RandomBytesBreakNoProperty) {
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 rng(20261231);
  static const char *const astrParts[] = {"NAME=", "TIMESTAMP=", "\"", "\r\n", "\n", "2024/05/06 07:08:09", " ",
                                          "\xEF\xBB\xBF", "%1", "/", ":", "9"};
  for (INDEX iRun = 0; iRun < 2000; iRun++) {
    std::string str;
    // Gives 0 to 11 parts, the empty text included.
    const INDEX ctParts = rng() % 12;
    for (INDEX i = 0; i < ctParts; i++) {
      if (rng() % 3 == 0) str += (char)(rng() % 256);
      else str += astrParts[rng() % std::size(astrParts)];
    }
    difFuzzDemoInfo((const uint8_t *)str.data(), str.size());
  }
  difFuzzDemoInfo(nullptr, 0);
}

}  // namespace
