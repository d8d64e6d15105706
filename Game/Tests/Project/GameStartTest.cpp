// Starting the game the menus set up: the parameters filled from the
// game-setting variables, the start that stores the difficulty and the level
// in the profile (saving it unless it is the temporary one), and the start
// without a profile.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Project/GameStart.h"
#include "Game/Project/GameConstants.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <memory>

using namespace pit;

namespace {

// Every game-setting and difficulty variable as it was, put back at the end.
class CKeptGameSettings {
public:
  CProjectParams kgs_pp;
  // The object's lifetime is the guard: making it copies the variables into kgs_pp, and destroying
  // it writes them back.
  CKeptGameSettings() { Sync(CVAR_SYNC_TOSTRUCT); }
  ~CKeptGameSettings() { Sync(CVAR_SYNC_FROMSTRUCT); }
  // Two passes, because the difficulty options are a structure of their own inside the parameters
  // and their variables carry another hint.
  void Sync(INDEX iDirection) {
    cvarSyncHintedCvars(mdTypeOf<CProjectParams>(), &kgs_pp, CVAR_HINT_GAMEOPTION, iDirection);
    cvarSyncHintedCvars(mdTypeOf<CDifficultyOptions>(), &kgs_pp.sgp_doDifficulty, CVAR_HINT_DIFFICULTYOPTION,
                        iDirection);
  }
};

class GameStart : public InstanceFixture {
protected:
  // A pointer, so that the values are taken and put back at chosen points of SetUp and TearDown
  // and not when the fixture itself is made and destroyed.
  std::unique_ptr<CKeptGameSettings> gs_pkgs;
  CPlayerProfile gs_ppSignedIn;
  CPlayerProfile *gs_pppBefore = nullptr;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    // A profile's options and bytes hold its bindings.
    mdDeclareModuleBlocks("Input");
    // Has to come before the gam_ variables are set below, or the test's values would be the ones
    // put back.
    gs_pkgs = std::make_unique<CKeptGameSettings>();
    gs_pppBefore = prjGetPlayerProfile();
    gs_ppSignedIn.pp_strName = "GameStartTester";
    prjSetPlayerProfile(&gs_ppSignedIn);
    // Nothing heavier than the menus starts.
    gam_esgaStartAs = START_MAINMENU;
    gam_strLevel = "Content/Tests/GameStart/Chosen.wld";
    gam_gdDifficulty = GD_HARD;
  }
  void TearDown(void) override {
    InstanceFixture::TearDown();
    // The installed profile is a member of this fixture, so the earlier one is put back before the
    // fixture goes.
    prjSetPlayerProfile(gs_pppBefore);
    gs_pkgs.reset();
  }
};

TEST_F(GameStart, TheParametersComeFromTheGameSettingVariablesWithoutComplaint) {
  gam_gtGameType = GT_COOPERATIVE;
  gam_esgaStartAs = START_SERVER;
  gam_ctMaxPlayers = 7;
  gam_ctPrivateSlots = 2;
  gam_strConnectToIP = "10.0.0.7";
  gam_bCustomizedDifficulty = TRUE;
  gam_iRespawnCredits = 3;
  gam_bFriendlyFire = TRUE;
  CProjectParams pp;
  {
    // Collects only while the parameters are filled. An empty list means that no variable drew a
    // warning or an error.
    CLogLines ll(LL_WARNING | LL_ERROR);
    prjFillParamsFromCvars(pp);
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{});
  }
  EXPECT_EQ(pp.sgp_gtGameType, GT_COOPERATIVE);
  EXPECT_EQ(pp.sgp_esgaStartAs, START_SERVER);
  EXPECT_STREQ(pp.sgp_strLevel.ConstData(), "Content/Tests/GameStart/Chosen.wld");
  EXPECT_STREQ(pp.sgp_strConnectToIP.ConstData(), "10.0.0.7");
  EXPECT_EQ(pp.sgp_ctMaxPlayers, 7);
  EXPECT_EQ(pp.sgp_ctPrivateSlots, 2);
  EXPECT_EQ(pp.sgp_doDifficulty.do_gdDifficulty, GD_HARD);
  EXPECT_EQ(pp.sgp_doDifficulty.do_iRespawnCredits, 3);
  EXPECT_TRUE(pp.sgp_doDifficulty.do_bFriendlyFire);

  // Single player normalises the cooperative options away; values from a
  // configuration file are clamped.
  gam_gtGameType = GT_SINGLEPLAYER;
  // Far above the limit: 9000 has to arrive as 500.
  gam_iExtraEnemyStrength = 9000;
  // A fresh record, so nothing from the first filling can show through.
  CProjectParams ppSingle;
  prjFillParamsFromCvars(ppSingle);
  // The variables still hold 3 credits and friendly fire from above, so -1 and false can only come
  // from the single-player rule.
  EXPECT_EQ(ppSingle.sgp_doDifficulty.do_iRespawnCredits, -1);
  EXPECT_FALSE(ppSingle.sgp_doDifficulty.do_bFriendlyFire);
  EXPECT_EQ(ppSingle.sgp_doDifficulty.do_iExtraEnemyStrength, 500);
}

TEST_F(GameStart, StoresTheDifficultyAndTheLevelAndSavesOnlyASignedInProfile) {
  // Saving a profile is a game data job, so the jobs' service has to run while the cases do.
  svcStartGameDataJobs();
  savtest::CSaveFolder sf;
  const struct {
    const char *c_strProfile;
    // The number of jobs the start should add: one save for the named profile, none for the
    // temporary one.
    INDEX c_ctSaves;
  } acase[] = {{"GameStartTester", 1}, {PRJ_TEMPORARY_PROFILE_NAME, 0}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.c_strProfile);
    CPlayerProfile pp;
    pp.pp_strName = c.c_strProfile;
    // The installed profile lives only as long as this pass of the loop, so it is replaced again
    // before the pass ends.
    prjSetPlayerProfile(&pp);
    // Emptied for each case, since the check below expects exactly one queued state.
    if_ppi->pi_jsqStates.Clear();
    // Counted from here, so jobs of the case before do not matter.
    const INDEX ctJobs = gdmGetJobCount();
    gamStart();
    EXPECT_EQ(gdmGetJobCount(), ctJobs + c.c_ctSaves);
    EXPECT_EQ(pp.pp_gdDifficulty, GD_HARD);
    // Both bounds are checked before the index is used on the level statistics.
    ASSERT_GE(pp.pp_iLastLevel, 0);
    ASSERT_LT(pp.pp_iLastLevel, pp.pp_aplsLevelsStats.Count());
    EXPECT_STREQ(pp.pp_aplsLevelsStats[pp.pp_iLastLevel].pls_strLevelPath.ConstData(),
                 "Content/Tests/GameStart/Chosen.wld");
    // Started as asked: the menus, after half a second's fade.
    EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"});
    // The save may still be working on pp, so it has to finish before pp goes out of scope.
    gdmWaitForJobs();
    prjSetPlayerProfile(&gs_ppSignedIn);
  }
  svcStopGameDataJobs();
}

TEST_F(GameStart, WithoutAProfileItSaysSoAndStartsAllTheSame) {
  prjSetPlayerProfile(nullptr);
  {
    CLogLines ll(LL_ERROR);
    gamStart();
    EXPECT_EQ(ll.Count(LL_ERROR, "Could not store selected difficulty to player profile.\n"), 1);
  }
  EXPECT_EQ(QueuedStates(), std::vector<std::string>{"menu  0.500000"});
  // The difficulty still reaches the instance's parameters, because these are filled from the
  // variables and not from the profile.
  EXPECT_EQ(if_ppi->pi_pppParams->sgp_doDifficulty.do_gdDifficulty, GD_HARD);
}

TEST_F(GameStart, IsForTheConsoleAndTheMenusNotForLevelContent) {
  const CDeclaredGlobal *pdg = mdFindGlobal("gamStart");
  // The function has to be declared as a global at all. Only then does the refusal below say
  // something about level content.
  ASSERT_NE(pdg, nullptr);
  EXPECT_FALSE(mdIsCallableFromLevelContent(pdg));
}

}  // namespace
