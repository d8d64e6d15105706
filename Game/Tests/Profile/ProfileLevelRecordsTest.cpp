// The profile's level records as the menus read them: found by world file
// name with case, the reached flag, copies of the statistics blocks, the
// remembered level and the Frantic unlock; no profile trips the code guard
// once per site and answers with the empty value.
#include "Game/Profile/ProfileLevelRecords.h"
#include "Engine/Input/Tests/ReflectedGraph.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>

namespace {

// Fixture whose tests fill a profile on the stack and pass its address straight to the readers, so
// neither sign-in nor storage takes part. The types are declared once per process, while the guard
// sites are rearmed before each test: a site that reported in an earlier test can report again,
// and the counts taken below stay exact.
class ProfileLevelRecords : public ::testing::Test {
protected:
  void SetUp() override {
    static bool bDeclared = false;
    if (!bDeclared) {
      bDeclared = true;
      rgr::DeclareTypes({"Input", "BrovikVimo_Project"});
      cvarTakeDefaultCopies();
    }
    dbgRearmCodeGuardSites();
  }
  // Pushes at the end, so the first call makes record 0 and the second record 1. The reference
  // points into the profile's own array, so writing through it changes the profile.
  static CProfileLevelStats &AddRecord(CPlayerProfile &pp, const char *strWorld) {
    CProfileLevelStats &pls = pp.pp_aplsLevelsStats.Push();
    pls.pls_strLevelPath = strWorld;
    return pls;
  }
};

TEST_F(ProfileLevelRecords, RecordsAreFoundWithCaseAndTellWhetherReached) {
  CPlayerProfile pp;
  AddRecord(pp, "Levels/A.wld");
  AddRecord(pp, "Levels/B.wld").pls_ulLevelStatsFlags = PLSF_UNLOCKED;
  const struct {
    const char *strWorld;
    INDEX iRecord;
    BOOL bReached;
  } aCases[] = {
    {"Levels/A.wld", 0, FALSE},
    {"Levels/B.wld", 1, TRUE},
    {"levels/b.wld", -1, FALSE},
    {"Levels/C.wld", -1, FALSE},
    {"", -1, FALSE},
  };
  // A record alone does not make a level reached: A.wld is found at 0 but lacks PLSF_UNLOCKED and
  // answers FALSE. A name that differs only in case is as unknown as C.wld.
  for (const auto &c : aCases) {
    EXPECT_EQ(prjFindProfileLevel(&pp, c.strWorld), c.iRecord) << c.strWorld;
    EXPECT_EQ(prjIsLevelReached(&pp, c.strWorld), c.bReached) << c.strWorld;
  }
  EXPECT_EQ(prjFindProfileLevel(&pp, nullptr), -1);
}

TEST_F(ProfileLevelRecords, StatisticsAreCopiesOfTheAskedBlockOrEmpty) {
  CPlayerProfile pp;
  CProfileLevelStats &pls = AddRecord(pp, "Levels/A.wld");
  // The two blocks get different values, so a reader that mixed them up would fail on the
  // difficulty alone.
  pls.pls_gtlsSingle.gtls_uqScore = CSyncedSQUAD(1234567);
  pls.pls_gtlsSingle.gtls_gdDifficulty = GD_HARD;
  pls.pls_gtlsSingle.gtls_ulScoreMultiplier = 40;
  pls.pls_gtlsCoop.gtls_ulEnemiesKIA = 7;
  pls.pls_gtlsCoop.gtls_gdDifficulty = GD_EASY;

  // The last argument picks the block: FALSE the single-player one, TRUE the cooperative one.
  const CGameTypeLevelStats gtlsSingle = prjGetProfileLevelStats(&pp, "Levels/A.wld", FALSE);
  EXPECT_EQ(gtlsSingle.gtls_uqScore.Get(), 1234567);
  EXPECT_EQ(gtlsSingle.gtls_gdDifficulty, GD_HARD);
  EXPECT_EQ(gtlsSingle.gtls_ulScoreMultiplier, 40u);
  const CGameTypeLevelStats gtlsCoop = prjGetProfileLevelStats(&pp, "Levels/A.wld", TRUE);
  EXPECT_EQ(gtlsCoop.gtls_ulEnemiesKIA, 7u);
  EXPECT_EQ(gtlsCoop.gtls_gdDifficulty, GD_EASY);

  for (const char *strWorld : {"Levels/Missing.wld", "levels/a.wld"}) {
    const CGameTypeLevelStats gtls = prjGetProfileLevelStats(&pp, strWorld, FALSE);
    EXPECT_EQ(gtls.gtls_gdDifficulty, GD_NONE) << strWorld;
    EXPECT_EQ(gtls.gtls_slPlayTime, 0) << strWorld;
    // The empty block is not all zeros: its multiplier has every bit set, while its play time is
    // 0.
    EXPECT_EQ(gtls.gtls_ulScoreMultiplier, (ULONG)-1) << strWorld;
  }
}

// A copy whose score is edited in memory (its check word left as it was)
// marks the game as tampered when it is let go, even if nobody read it.
TEST_F(ProfileLevelRecords, ACopyEditedInMemoryMarksTheGameWhenItIsLetGo) {
  CPlayerProfile pp;
  AddRecord(pp, "Levels/A.wld").pls_gtlsSingle.gtls_uqScore = CSyncedSQUAD(500);
  // Exchange clears the mark and keeps the old one in a single step; it is put back at the end.
  const ULONG ulTamperedSaved = syn_ulTampered.exchange(0);
  {
    // The inner scope matters: the copy is checked when it is destroyed at the closing brace, so
    // the mark is tested before the edit and again after the scope.
    CGameTypeLevelStats gtls = prjGetProfileLevelStats(&pp, "Levels/A.wld", FALSE);
    EXPECT_FALSE(synIsTampered());
    gtls.gtls_uqScore.sq_ssLow.ss_slValue = 999999;
  }
  EXPECT_TRUE(synIsTampered());
  // With the mark cleared, a second copy is taken and dropped unedited. No mark follows, so the
  // edit touched only the first copy and the profile's own score still matches its check word.
  syn_ulTampered.store(0);
  { const CGameTypeLevelStats gtls = prjGetProfileLevelStats(&pp, "Levels/A.wld", FALSE); }
  EXPECT_FALSE(synIsTampered());
  syn_ulTampered.store(ulTamperedSaved);
}

TEST_F(ProfileLevelRecords, TheRememberedLevelIsAnIndexIntoTheRecords) {
  CPlayerProfile pp;
  AddRecord(pp, "Levels/A.wld");
  AddRecord(pp, "Levels/Custom/X.wld");
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  const struct {
    INDEX iLast;
    const char *strWorld;
  } aCases[] = {{1, "Levels/Custom/X.wld"}, {0, "Levels/A.wld"}, {-1, ""}, {2, ""}, {99, ""}};
  // With two records the valid indices are 0 and 1, so 2 is the first one past the end. Any index
  // without a record gives an empty string.
  for (const auto &c : aCases) {
    pp.pp_iLastLevel = c.iLast;
    EXPECT_STREQ(prjGetProfileLastCustomLevel(&pp), c.strWorld) << c.iLast;
  }
  // The two indices out of range report at one site, once.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_STREQ(prjGetProfileLastCustomLevel(nullptr), "");
}

TEST_F(ProfileLevelRecords, FranticIsUnlockedByTheBrovikFlagOfTheHighSpire) {
  CPlayerProfile pp;
  EXPECT_FALSE(prjHasFranticUnlock(&pp));
  CProfileLevelStats &plsOther = AddRecord(pp, "Content/BrovikVimo/Levels/00_Sunlands/0_01_Other.wld");
  // The right flag on another level must not unlock anything.
  plsOther.pls_ulDifficultyFlags = GDF_BROVIK;
  CProfileLevelStats &pls = AddRecord(pp, PRJ_FRANTIC_UNLOCK_LEVEL);
  pls.pls_ulDifficultyFlags = GDF_HARD | GDF_FRANTIC;
  pls.pls_ulLevelStatsFlags = PLSF_UNLOCKED;
  EXPECT_FALSE(prjHasFranticUnlock(&pp));
  // Only this bit is added, on record 1, the one pushed for PRJ_FRANTIC_UNLOCK_LEVEL. The rest is
  // as in the check above, so the bit alone turns the answer.
  pp.pp_aplsLevelsStats[1].pls_ulDifficultyFlags |= 0x20;
  EXPECT_TRUE(prjHasFranticUnlock(&pp));
}

TEST_F(ProfileLevelRecords, WithoutAProfileEachReaderTripsTheGuardOnceAndAnswersEmpty) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CLogLines ll(LL_ERROR);
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    EXPECT_FALSE(prjIsLevelReached(nullptr, "Levels/A.wld"));
    EXPECT_EQ(prjGetProfileLevelStats(nullptr, "Levels/A.wld", TRUE).gtls_gdDifficulty, GD_NONE);
    EXPECT_EQ(prjGetProfileDifficulty(nullptr), 0);
    EXPECT_FALSE(prjHasFranticUnlock(nullptr));
  }
  // Two rounds of four readers make eight calls, but each site reports once until it is rearmed,
  // hence 4.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 4);
  CPlayerProfile pp;
  pp.pp_gdDifficulty = GD_HARD;
  EXPECT_EQ(prjGetProfileDifficulty(&pp), GD_HARD);
}

}  // namespace
