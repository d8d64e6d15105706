/*
 * Tests the level list and the player model list, which jobs load in the background. The fixture
 * installs fillers that supply fixed entries, the start, restart and stop calls queue the work,
 * and the tests wait for the jobs before they count entries. The title lookup joins the loaded
 * list with the world file of the current instance's simulation, so it needs both.
 */
#include "Engine/Files/Tests/GameData/GdmTestUtil.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/GameEnv/GameEnvModule.h"
#include "Platform/Tests/TestThreads.h"

namespace {

// The count runs on across the tests, so a test compares it with a value taken earlier and not
// with a fixed number.
INDEX llt_ctFills = 0;

void FillTestLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &) {
  llt_ctFills++;
  SLevelInfo &li1 = ali.Push();
  li1.li_strWorldFileName = "Content/Levels/Test.wld";
  li1.li_strTitle = "The Test";
  // The second level gets no title on purpose: it is in the list, yet its title has to come from
  // the file name.
  SLevelInfo &li2 = ali.Push();
  li2.li_strWorldFileName = "Content/Levels/Untitled.wld";
}

void FillTestModels(CStaticStackArray<SPlayerModelInfo> &apmi) { apmi.Push().pmi_strName = "Hero"; }

class LevelList : public CGdmServiceTest {
protected:
  void SetUp() override {
    CGdmServiceTest::SetUp();
    svcStartResourceLoader();
    gdmSetLevelListFiller(FillTestLevels);
    gdmSetPlayerModelListFiller(FillTestModels);
  }
  // The base goes first: it waits for the jobs and stops their service, so no job is left to call
  // a filler when the fillers are removed. The current instance is cleared because it was a local
  // object of the test.
  void TearDown() override {
    CGdmServiceTest::TearDown();
    svcStopResourceLoader();
    gdmSetLevelListFiller(nullptr);
    gdmSetPlayerModelListFiller(nullptr);
    sysSetCurrentInstance(nullptr);
  }
};

TEST_F(LevelList, TitlesComeFromTheLoadedListAndFallBackToTheFileName) {
  // With no load started the wait answers false at once instead of blocking.
  EXPECT_FALSE(gdmWaitForLevelList());
  StartLevelListLoading();
  ASSERT_TRUE(gdmWaitForLevelList());
  EXPECT_EQ(gdmGetLevelList().Count(), 2);

  savtest::CTestInstance ti;
  sysSetCurrentInstance(&ti);
  const struct {
    const char *strWorld;
    const char *strTitle;
  } acases[] = {
    {"Content/Levels/Test.wld", "The Test"},
    {"content/levels/TEST.wld", "The Test"},
    {"Content/Levels/Untitled.wld", "Untitled"},
    {"Content/Levels/Elsewhere.wld", "Elsewhere"},
  };
  // World names match without regard to case. A listed level with an empty title and a level
  // missing from the list end alike, with the base name: "Content/Levels/Elsewhere.wld" gives
  // "Elsewhere".
  for (const auto &c : acases) {
    ti.ti_sim.ts_strWorld = c.strWorld;
    EXPECT_STREQ(GetCurrentLevelTitle(), c.strTitle) << c.strWorld;
  }
  // No running simulation: nothing to name.
  ti.ti_sim.ts_bRunning = FALSE;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_STREQ(GetCurrentLevelTitle(), "");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);

  // A restart releases the list and loads it again; a stop releases it.
  RestartLevelListLoading();
  ASSERT_TRUE(gdmWaitForLevelList());
  gdmWaitForJobs();
  EXPECT_EQ(gdmGetLevelList().Count(), 2);
  StopLevelListLoading();
  gdmWaitForJobs();
  EXPECT_EQ(gdmGetLevelList().Count(), 0);
  EXPECT_FALSE(gdmWaitForLevelList());
}

TEST_F(LevelList, AStartingGameEnvironmentHasTheListLoadedAgain) {
  StartLevelListLoading();
  ASSERT_TRUE(gdmWaitForLevelList());
  gdmWaitForJobs();
  // Taken after the jobs have drained, so the first load is already counted and the reload must
  // add exactly one.
  const INDEX ctFills = llt_ctFills;
  // The environment's module declares the event that it posts.
  CExceptionContext ec;
  GameEnv_Steam_Startup_t(ec, nullptr);
  {
    // The environment is gone before the jobs are waited for; the reload must not depend on it.
    CGameEnvInterface gei;
    EXPECT_TRUE(gei.Initialize(""));
  }
  gdmWaitForJobs();
  ASSERT_TRUE(gdmWaitForLevelList());
  EXPECT_EQ(llt_ctFills, ctFills + 1);
  EXPECT_EQ(gdmGetLevelList().Count(), 2);
  StopLevelListLoading();
  gdmWaitForJobs();
}

TEST_F(LevelList, ThePlayerModelListLoadsAndItsReleaseClearsTheInUseFlag) {
  StartPlayerModelListLoading();
  gdmWaitForJobs();
  EXPECT_TRUE(gdmGetPlayerModelListEvent().IsSet());
  ASSERT_EQ(gdmGetPlayerModelList().Count(), 1);
  EXPECT_STREQ(gdmGetPlayerModelList()[0].pmi_strName, "Hero");
  // Set by hand, so that the FALSE at the end can only come from the release.
  prj_bPlayerModelListInUse = TRUE;
  StopPlayerModelListLoading();
  gdmWaitForJobs();
  EXPECT_EQ(gdmGetPlayerModelList().Count(), 0);
  EXPECT_FALSE(gdmGetPlayerModelListEvent().IsSet());
  EXPECT_FALSE(prj_bPlayerModelListInUse);
}

}  // namespace
