// The service's achievements: requested, set, stored, kept across a
// restart, and a damaged statistics file replaced.

#include "Platform/Store/StoreStatsFile.h"
#include "Platform/Store/StoreUserStats.h"
#include "Platform/Tests/Store/StoreDataTestSupport.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// This file's own rendezvous port, so that its tests never meet another
// file's services when test shards run side by side.
const UWORD _uwUserStatsPort = 25856;

class StoreUserStats : public ::testing::Test {
protected:
  CTempFolder us_tf;
  std::string Folder(void) const { return us_tf.tf_strPath + "/Store"; }
};

TEST_F(StoreUserStats, AnAwardIsStoredOnceAndSurvivesARestart) {
  UQUAD uqUnlockTime = 0;
  {
    CStoreService ss;
    ASSERT_TRUE(dataStartService(ss, Folder(), _uwUserStatsPort));
    CStoreUserStats &sus = ss.UserStats();
    ASSERT_TRUE(sus.RequestCurrentStats());
    const std::optional<SStoreEvent> ose = dataAwaitCallback(ss, SEK_USER_STATS_RECEIVED);
    ASSERT_TRUE(ose);
    EXPECT_EQ(ose->se_ulGameID, STO_APP_ID & 0xFFFFFF);
    EXPECT_EQ(ose->se_iResult, STO_RESULT_OK);

    BOOL bAchieved = TRUE;
    ASSERT_TRUE(sus.GetAchievement("CoopBeginner", bAchieved));
    EXPECT_FALSE(bAchieved);
    EXPECT_TRUE(sus.SetAchievement("CoopBeginner"));
    uqUnlockTime = sus.GetStatsFile()->Data().ssd_asarAchievements.at(0).sar_uqUnlockTime;
    EXPECT_NE(uqUnlockTime, 0u);
    // A second award keeps the one record and its first time.
    EXPECT_TRUE(sus.SetAchievement("CoopBeginner"));
    EXPECT_EQ(sus.GetStatsFile()->Data().ssd_asarAchievements.size(), 1u);
    ASSERT_TRUE(sus.StoreStats());
    const std::optional<SStoreEvent> oseStored = dataAwaitCallback(ss, SEK_USER_STATS_STORED);
    ASSERT_TRUE(oseStored);
    EXPECT_EQ(oseStored->se_ulGameID, STO_APP_ID & 0xFFFFFF);
    EXPECT_EQ(oseStored->se_iResult, STO_RESULT_OK);
  }
  CStoreService ss;
  ASSERT_TRUE(dataStartService(ss, Folder(), _uwUserStatsPort));
  CStoreUserStats &sus = ss.UserStats();
  BOOL bAchieved = FALSE;
  // Not before the stats are requested again.
  EXPECT_FALSE(sus.GetAchievement("CoopBeginner", bAchieved));
  ASSERT_TRUE(sus.RequestCurrentStats());
  ASSERT_TRUE(sus.GetAchievement("CoopBeginner", bAchieved));
  EXPECT_TRUE(bAchieved);
  ASSERT_TRUE(sus.GetAchievement("GameMaster", bAchieved));
  EXPECT_FALSE(bAchieved);
  EXPECT_EQ(sus.GetStatsFile()->Data().ssd_asarAchievements.at(0).sar_uqUnlockTime, uqUnlockTime);
  EXPECT_EQ(sus.GetAchievementDisplayAttribute("CoopBeginner", "name"), "CoopBeginner");
  EXPECT_EQ(sus.GetAchievementDisplayAttribute("CoopBeginner", "desc"), "");

  // Cleared and stored, it is locked after the next restart.
  EXPECT_TRUE(sus.ClearAchievement("CoopBeginner"));
  ASSERT_TRUE(sus.StoreStats());
  ss.Stop();
  ASSERT_TRUE(dataStartService(ss, Folder(), _uwUserStatsPort));
  ASSERT_TRUE(ss.UserStats().RequestCurrentStats());
  ASSERT_TRUE(ss.UserStats().GetAchievement("CoopBeginner", bAchieved));
  EXPECT_FALSE(bAchieved);
}

TEST_F(StoreUserStats, NothingIsAnsweredBeforeARequestOrForABadName) {
  CStoreService ss;
  // Not running: nothing at all.
  EXPECT_FALSE(ss.UserStats().RequestCurrentStats());
  EXPECT_EQ(ss.UserStats().GetStatsFile(), nullptr);
  ASSERT_TRUE(dataStartService(ss, Folder(), _uwUserStatsPort));
  CStoreUserStats &sus = ss.UserStats();
  BOOL bAchieved = TRUE;
  EXPECT_FALSE(sus.GetAchievement("GameMaster", bAchieved));
  EXPECT_FALSE(bAchieved);
  EXPECT_FALSE(sus.SetAchievement("GameMaster"));
  EXPECT_FALSE(sus.StoreStats());
  ASSERT_TRUE(sus.RequestCurrentStats());
  const std::string strLong(STO_STAT_NAME_MAX + 1, 'a');
  const std::string strLongest(STO_STAT_NAME_MAX, 'a');
  const std::pair<const char *, BOOL> aNames[] = {
    {nullptr, FALSE}, {"", FALSE}, {"Tab\tName", FALSE}, {strLong.c_str(), FALSE}, {strLongest.c_str(), TRUE}};
  for (const auto &[strName, bValid] : aNames) {
    EXPECT_EQ(sus.GetAchievement(strName, bAchieved), bValid) << (strName != nullptr ? strName : "null");
    EXPECT_EQ(sus.SetAchievement(strName), bValid);
  }
  // After a stop the request is gone.
  ss.Stop();
  EXPECT_FALSE(sus.GetAchievement("GameMaster", bAchieved));
  EXPECT_FALSE(sus.StoreStats());
}

TEST_F(StoreUserStats, ADamagedFileIsReplacedWithOneErrorLine) {
  CDataStoreLog dsl;
  std::filesystem::create_directories(Folder());
  const std::string strPath = Folder() + "/" + STO_STATS_FILE_NAME;
  {
    // A file of another kind, with the right magic.
    std::ofstream ofs(strPath, std::ios::binary);
    ofs << "VSTS garbage that no checksum covers";
  }
  CStoreService ss;
  ASSERT_TRUE(dataStartService(ss, Folder(), _uwUserStatsPort));
  const INDEX ctErrorsBefore = dsl.Count(STO_LOG_ERROR);
  ASSERT_TRUE(ss.UserStats().RequestCurrentStats());
  const std::optional<SStoreEvent> ose = dataAwaitCallback(ss, SEK_USER_STATS_RECEIVED);
  ASSERT_TRUE(ose);
  EXPECT_EQ(ose->se_iResult, STO_RESULT_OK);
  EXPECT_EQ(dsl.Count(STO_LOG_ERROR), ctErrorsBefore + 1);
  BOOL bAchieved = TRUE;
  ASSERT_TRUE(ss.UserStats().GetAchievement("GameMaster", bAchieved));
  EXPECT_FALSE(bAchieved);
  // The file is a sound, empty one now.
  CStoreStatsFile ssf;
  ASSERT_TRUE(ssf.Load(Folder()));
  EXPECT_TRUE(ssf.Data().ssd_asarAchievements.empty());
  EXPECT_EQ(dsl.Count(STO_LOG_ERROR), ctErrorsBefore + 1);
}

}  // namespace
