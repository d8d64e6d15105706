// One level's statistics summary: its keys in order, the values each takes
// from the record and the level's information, and what it refuses.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Menus/Widgets/Assistant/LevelStatisticsSummary.h"
#include "Game/Stats/GameStats.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The keys of the summary's records in order, and their values.
std::vector<std::pair<std::string, std::string>> SummaryRecords(const char *strSummary) {
  std::vector<std::pair<std::string, std::string>> a;
  std::string str(strSummary);
  for (size_t i = 0; i < str.size();) {
    // A record reads key;=value; so the key ends at ";=" and the value at the next semicolon.
    // "Level.Score;=5;" has its key end at 11, its value at 13 and its closing semicolon at 14,
    // and the next record begins at 15.
    const size_t iKeyEnd = str.find(";=", i);
    // The missing ";=" is tested before 2 is added: npos + 2 wraps round to 1, and the search
    // would then find a semicolon of an earlier record.
    const size_t iValueEnd = iKeyEnd == std::string::npos ? std::string::npos : str.find(';', iKeyEnd + 2);
    if (iValueEnd == std::string::npos) {
      // What is left of an unfinished text is kept under a key of its own, so a comparison of the
      // keys fails and shows the rest instead of losing it.
      a.emplace_back("<broken>", str.substr(i));
      break;
    }
    a.emplace_back(str.substr(i, iKeyEnd - i), str.substr(iKeyEnd + 2, iValueEnd - iKeyEnd - 2));
    i = iValueEnd + 1;
  }
  return a;
}

// The fixture fills the game's current level record and the level's information. A test that
// passes no record of its own gets the values of gs_lsCurrent, and changes single fields before it
// asks for the summary.
class LevelStatisticsSummary : public GameInfoFixture {
protected:
  CGameStats lss_gs;
  SLevelInfo lss_li;
  void SetUp(void) override {
    GameInfoFixture::SetUp();
    CLevelStats &ls = lss_gs.gs_lsCurrent;
    ls.ls_ulScoreMultiplier.Set(3);
    ls.ls_slScore.Set(1234567);
    // 425 seconds are 7 minutes and 5 seconds, expected below as 00:07:05.
    ls.ls_slPlayingTime.Set(425);
    ls.ls_ctKills.Set(7);
    ls.ls_ctKillsTotal.Set(9);
    ls.ls_ctSecrets.Set(1);
    ls.ls_ctSecretsTotal.Set(4);
    // Three times the score of 1234567, in step with the multiplier above.
    ls.ls_ulTotalScore.Set(3703701);
    ls.ls_gdDifficulty = GD_HARD;
    ls.ls_strLevelFN = "Content/Test/Record.wld";
    // The finished and loaded flags stay clear, so their keys must read FALSE while the bullet's
    // reads TRUE.
    ls.ls_ulLevelStatsFlags = LSF_FIREDBULLET;
    lss_li.li_strTitle = "Test Level";
    lss_li.li_strWorldFileName = "Content/Test/Level.wld";
    // Another file than the record's Record.wld, so the expected file name tells which of the two
    // sources was taken.
    lss_li.li_strEstimatedTime = "00:05:00";
    lss_li.li_strTimeBonusMultiplier = "25";
  }
};

TEST_F(LevelStatisticsSummary, TheKeysComeInOrderWithTheRecordsAndTheInformationsValues) {
  const auto a = SummaryRecords(strLevelStatisticsSummary(&lss_gs, nullptr, &lss_li, ""));
  std::vector<std::string> astrKeys;
  for (const auto &kv : a) astrKeys.push_back(kv.first);
  EXPECT_EQ(astrKeys, (std::vector<std::string>{
    "Level.ScoreMultiplier", "Level.Score", "Level.ScoreUF", "Level.PlayTime", "Level.EnemiesKilled",
    "Level.EnemiesTotal", "Level.SecretsFound", "Level.SecretsTotal", "Level.Finished", "Level.TimeBonusPerSecond",
    "Level.TimeBonus", "Level.TotalScore", "Level.Name", "Level.FileName", "Level.EstimatedTime", "Level.Timestamp",
    "Level.Difficulty", "Level.Cheating", "Level.FiredBullet", "Level.Loaded"}));
  // The indices up to 19 below need all the records, so a shorter summary has to stop the test
  // here.
  ASSERT_EQ(a.size(), 20u);
  // The thin space in UTF-8, three bytes, which parts the thousands: 1234567 is shown in the
  // groups 1, 234 and 567. Level.ScoreUF is the same number without them.
  const std::string strThin = "\xE2\x80\x89";
  EXPECT_EQ(a[0].second, "3");
  EXPECT_EQ(a[1].second, "1" + strThin + "234" + strThin + "567");
  EXPECT_EQ(a[2].second, "1234567");
  EXPECT_EQ(a[3].second, "00:07:05");
  // Killed 7 of 9 and found 1 of 4, the four values joined into one text.
  EXPECT_EQ(a[4].second + a[5].second + a[6].second + a[7].second, "7914");
  EXPECT_EQ(a[8].second, "FALSE");
  // A factor written as 25 counts as 10.
  EXPECT_EQ(a[9].second, "100");
  EXPECT_EQ(a[11].second, "3" + strThin + "703" + strThin + "701");
  EXPECT_EQ(a[12].second, "Test Level");
  // Without a file name the information's.
  EXPECT_EQ(a[13].second, "Content/Test/Level.wld");
  EXPECT_EQ(a[14].second, "00:05:00");
  // The time stamp has no fixed value to compare with, so it is just asked to be there.
  EXPECT_FALSE(a[15].second.empty());
  EXPECT_EQ(a[16].second, "Hard");
  // Cheating, fired bullet and loaded, in that order.
  EXPECT_EQ(a[17].second + a[18].second + a[19].second, "FALSETRUEFALSE");
  // The values read back by key.
  EXPECT_STREQ(strGetKeyValue(strLevelStatisticsSummary(&lss_gs, nullptr, &lss_li, ""), "Level.TimeBonusPerSecond", ";"),
               "100");
}

TEST_F(LevelStatisticsSummary, FactorsNameAndFlagsFollowTheInformationAndTheRecord) {
  // The factor is held between 1 and 10 and then multiplied by 10: "4" gives 40, "0" and "-3" are
  // raised to 1 and give 10, and "seven", which is no number, gives 10 too.
  const struct {
    const char *strFactor;
    const char *strPerSecond;
  } aCases[] = {{"1", "10"}, {"10", "100"}, {"0", "10"}, {"-3", "10"}, {"seven", "10"}, {"4", "40"}};
  for (const auto &c : aCases) {
    lss_li.li_strTimeBonusMultiplier = c.strFactor;
    EXPECT_STREQ(strGetKeyValue(strLevelStatisticsSummary(&lss_gs, nullptr, &lss_li, "Content/A.wld"),
                                "Level.TimeBonusPerSecond", ";"),
                 c.strPerSecond)
      << c.strFactor;
  }
  // A finished level of another record, an unknown level (factor 1, its
  // base name, no estimated time), a cheating game.
  CLevelStats ls;
  // The current record of the game has neither of these flags, so the TRUE values below can come
  // just from the record passed as the second argument.
  ls.ls_ulLevelStatsFlags = LSF_FINISHED | LSF_LOADED;
  ls.ls_strLevelFN = "Content/Test/Unknown.wld";
  // Cheating is kept by the game and not by a level's record, so it is set on lss_gs although
  // another record is summed up.
  lss_gs.gs_bCheating.Set(1);
  const CString str = strLevelStatisticsSummary(&lss_gs, &ls, nullptr, "");
  EXPECT_STREQ(strGetKeyValue(str, "Level.Finished", ";"), "TRUE");
  EXPECT_STREQ(strGetKeyValue(str, "Level.TimeBonusPerSecond", ";"), "10");
  // Without information the name is cut from the path: the folders and the extension of
  // Content/Test/Unknown.wld go.
  EXPECT_STREQ(strGetKeyValue(str, "Level.Name", ";"), "Unknown");
  EXPECT_STREQ(strGetKeyValue(str, "Level.FileName", ";"), "Content/Test/Unknown.wld");
  EXPECT_STREQ(strGetKeyValue(str, "Level.EstimatedTime", ";"), "00:00:00");
  EXPECT_STREQ(strGetKeyValue(str, "Level.Cheating", ";"), "TRUE");
  EXPECT_STREQ(strGetKeyValue(str, "Level.Loaded", ";"), "TRUE");
  // This record's difficulty was never set, and the GD_HARD of the game's current record must not
  // show through.
  EXPECT_STREQ(strGetKeyValue(str, "Level.Difficulty", ";"), "");
}

TEST_F(LevelStatisticsSummary, NoStatisticsOrNoFileNameTripsTheCodeGuardAndGivesNothing) {
  // A guard site reports once until it is rearmed, so a site tripped earlier in the same run would
  // add nothing to the count.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_STREQ(strLevelStatisticsSummary(nullptr, nullptr, &lss_li, "Content/A.wld"), "");
  // The record, the information and the argument now all lack a file name, which leaves the
  // summary nothing to fall back on.
  lss_gs.gs_lsCurrent.ls_strLevelFN = "";
  EXPECT_STREQ(strLevelStatisticsSummary(&lss_gs, nullptr, nullptr, ""), "");
  // The sites are not rearmed between the two calls, so a count of 2 also shows that each refusal
  // has a guard of its own.
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 2);
}

}  // namespace
