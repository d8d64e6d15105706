// The texts the leaderboards show of what the platform delivers: a board's
// display name, an entry's cells with the tamper mark and its details; and
// the fuzz entry's body on its seeds and on random bytes.
#include "Game/Menus/Screens/Extras/LeaderboardTexts.h"
#include "Game/Menus/Screens/Fuzz/Extras/LeaderboardNamesSeeds.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The thin space between digit groups.
#define LBT_SP "\xE2\x80\x89"

// Keys left out of the list stay missing from the map, which the cases below tell apart from keys
// with an empty or unreadable value.
CStringMap LbtEntry(const std::vector<std::pair<const char *, const char *>> &apair) {
  CStringMap sm;
  for (const auto &pair : apair) sm.SetValue(pair.first, pair.second);
  return sm;
}

TEST(LeaderboardTexts, ABoardsNameShowsItsModeThenItsLevelOrTheEntireGame) {
  // The mode is case-sensitive, so "spAll" shows neither mode nor level. The separator stays even
  // when both sides are empty, and an underscore or trailing space around "All" does no harm.
  const struct {
    const char *strName;
    const char *strShown;
  } aCases[] = {
    {"SpAll", "Single Player - Entire Game"},
    {"CoopAll", "Cooperative - Entire Game"},
    {"Coop_All ", "Cooperative - Entire Game"},
    {"VersusAll", " - "},
    {"_All", " - Entire Game"},
    // An unknown level adds nothing.
    {"Sp_0_99_Nowhere", "Single Player - "},
    {"", " - "},
    {"spAll", " - "},
  };
  for (const auto &c : aCases) EXPECT_STREQ(menLeaderboardDisplayName(c.strName), c.strShown) << c.strName;
}

TEST(LeaderboardTexts, AnEntrysCellsAndDetailsReadItsValuesAndMarkATamperedOne) {
  // This entry serves both the cells and the details. Its integrity value equals the key's own
  // name, which counts as untampered, whereas "1" in the next case marks the entry.
  const CStringMap smFull = LbtEntry({{"Rank", "1234"},
                                      {"Player", "Brovik"},
                                      {"Score", "1234567"},
                                      {"Difficulty", "3"},
                                      {"Scoremultiplier", "2"},
                                      {"Kills", "10"},
                                      {"Killsmax", "40"},
                                      {"Secrets", "2"},
                                      {"Secretsmax", "5"},
                                      {"Playtime", "3725"},
                                      {"Playtimeest", "3600"},
                                      {"PlayerID", "77"},
                                      {GENV_LEADERBOARD_INTEGRITY, GENV_LEADERBOARD_INTEGRITY}});
  // A missing number leaves its cell empty, but an unreadable one counts as zero: rank "x" shows
  // "0." and a score of twenty nines, too large for 64 bits, shows "0". A difficulty without a
  // multiplier shows "(x0)", and -7 has no name. The score -9000000000 does not fit in 32 bits, so
  // it proves the wider reading.
  const struct {
    const char *strCase;
    CStringMap sm;
    const char *strRank, *strPlayer, *strScore, *strDifficulty;
    BOOL bTampered;
  } aCases[] = {
    {"full", smFull, "1" LBT_SP "234.", "Brovik", "1" LBT_SP "234" LBT_SP "567", "Hard (x2)", FALSE},
    {"tampered", LbtEntry({{"Score", "5"}, {"Difficulty", "0"}, {GENV_LEADERBOARD_INTEGRITY, "1"}}), "", "", "5",
     "Tampered: Casual (x0)", TRUE},
    {"empty integrity", LbtEntry({{"Difficulty", "5"}, {GENV_LEADERBOARD_INTEGRITY, ""}}), "", "", "", "Frantic (x0)",
     FALSE},
    {"missing keys", CStringMap(), "", "", "", "", FALSE},
    {"unreadable numbers",
     LbtEntry({{"Rank", "x"}, {"Score", "99999999999999999999"}, {"Difficulty", "-7"}, {"Scoremultiplier", "2.5"}}),
     "0.", "", "0", " (x0)", FALSE},
    {"64-bit score", LbtEntry({{"Score", "-9000000000"}}), "", "", "-9" LBT_SP "000" LBT_SP "000" LBT_SP "000", "",
     FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    const SLeaderboardCells lc = menLeaderboardCells(c.sm);
    EXPECT_STREQ(lc.lc_strRank, c.strRank);
    EXPECT_STREQ(lc.lc_strPlayer, c.strPlayer);
    EXPECT_STREQ(lc.lc_strScore, c.strScore);
    EXPECT_STREQ(lc.lc_strDifficulty, c.strDifficulty);
    EXPECT_EQ(menIsLeaderboardEntryTampered(c.sm), c.bTampered);
  }

  CStaticStackArray<SLeaderboardDetail> ald;
  menLeaderboardDetails(smFull, ald);
  // The playtimes are seconds: 3725 is one hour, two minutes and five seconds, so 01:02:05, and
  // 3600 is 01:00:00. The multiplier and the player's ID get no row, so "Hard" stands here without
  // the "(x2)" of the cell.
  const std::vector<std::pair<std::string, std::string>> apairWanted = {
    {"Rank", "1234"},
    {"Player", "Brovik"},
    {"Score", "1" LBT_SP "234" LBT_SP "567"},
    // The same difficulty as the list's cell.
    {"DIFFICULTY", "Hard"},
    {"Kills", "10 / 40"},
    {"Secrets", "2 / 5"},
    {"Playtime", "01:02:05 / 01:00:00"},
  };
  // The loop indexes the wanted pairs by the count of the details, so a differing count has to end
  // the test here.
  ASSERT_EQ(ald.Count(), (INDEX)apairWanted.size());
  for (INDEX i = 0; i < ald.Count(); i++) {
    EXPECT_EQ(std::string(ald[i].ld_strCaption), apairWanted[i].first) << i;
    EXPECT_EQ(std::string(ald[i].ld_strValue), apairWanted[i].second) << i;
  }
  // Missing keys leave their values empty.
  menLeaderboardDetails(CStringMap(), ald);
  // The array still held the seven rows of the full entry, so a count of 7 also shows that the
  // call replaces the old rows instead of appending to them. Rows 2, 3 and 6 are the score, the
  // difficulty and the playtime, which keeps its slash between two empty halves.
  ASSERT_EQ(ald.Count(), 7);
  EXPECT_STREQ(ald[2].ld_strValue, "");
  EXPECT_STREQ(ald[3].ld_strValue, "");
  EXPECT_STREQ(ald[6].ld_strValue, " / ");
}

TEST(LeaderboardNamesBytes, TheSeedsKeepEveryPropertyAndShowWhatTheyName) {
  // The expectations are paired with the seeds by position, so a seed added or moved needs the
  // same change here; the comparison of names shows a pair out of step.
  const struct {
    const char *strName;
    const char *strShown;
    BOOL bTampered;
  } aExpected[] = {
    {"single-player-all", "Single Player - Entire Game", FALSE},
    {"cooperative-level", "Cooperative - ", FALSE},
    {"neither", " - Entire Game", FALSE},
    {"entry", "Single Player - Entire Game", FALSE},
    {"tampered", "Cooperative - Entire Game", TRUE},
    {"unreadable", "Single Player - ", FALSE},
  };
  const auto aSeeds = lnSeeds();
  ASSERT_EQ(aSeeds.size(), std::size(aExpected));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    EXPECT_EQ(aSeeds[i].first, aExpected[i].strName);
    const std::string &str = aSeeds[i].second;
    // The length goes along with the bytes, so a zero byte inside a seed does not cut it short.
    const SLeaderboardNamesRun lnr = lnFuzzLeaderboardNames((const uint8_t *)str.data(), str.size());
    EXPECT_STREQ(lnr.lnr_strDisplayName, aExpected[i].strShown) << aSeeds[i].first;
    EXPECT_EQ(lnr.lnr_bTampered, aExpected[i].bTampered) << aSeeds[i].first;
  }
}

TEST(LeaderboardNamesBytes, RandomBytesBreakNoProperty) {
  // The fixed seed makes each run of the test try the same 2000 inputs, so a failure can be
  // repeated.
  std::mt19937 rng(20261231);
  // Pieces of board names and entry keys are mixed with separators and with bytes that are not
  // valid UTF-8 when they stand alone, so the inputs get further into the reading than pure noise
  // would.
  static const char *const astrSome[] = {"Sp", "Coop", "All", "_", " ", "\n", "=", "Score", "Rank", "Difficulty",
                                         GENV_LEADERBOARD_INTEGRITY, "-", "9", "\xD0", "\x80"};
  for (INDEX iRun = 0; iRun < 2000; iRun++) {
    std::string str;
    // Between 0 and 11 parts are joined, so empty input comes up too. About one part in three is a
    // single random byte, which may be zero.
    const INDEX ctParts = (INDEX)(rng() % 12);
    for (INDEX i = 0; i < ctParts; i++) {
      if (rng() % 3 == 0) {
        str += (char)(rng() % 256);
      } else {
        str += astrSome[rng() % std::size(astrSome)];
      }
    }
    // Random input has no expected text, so the returned run is not compared with anything.
    lnFuzzLeaderboardNames((const uint8_t *)str.data(), str.size());
  }
  // An empty string still has a non-null data pointer, so the null pointer with length zero needs
  // a call of its own.
  lnFuzzLeaderboardNames(nullptr, 0);
}

}  // namespace
