// The start sequence over the first frames: the boot stage, the menus'
// simulations, the player models.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/Tests/GameData/GdmTestUtil.h"
#include "Engine/Files/Tests/FileTestRoot.h"

namespace {

// A menu simulation whose world runs after a number of steps.
class CFakeMenuSimulation : public CMenuSimulation {
public:
  // Both fakes append to this one vector, which they don't own, so it records the order of calls
  // across the two simulations.
  std::vector<std::string> *fms_pastrEvents;
  std::string fms_strName;
  // Counted down by Step(): with 2, the first call leaves 1 and IsReady() is false, the second
  // leaves 0 and it turns true.
  INDEX fms_ctStepsToRun = 2;
  BOOL fms_bFails = FALSE;
  CFakeMenuSimulation(std::vector<std::string> *pastrEvents, const char *strName)
    : fms_pastrEvents(pastrEvents), fms_strName(strName) {}
  void Start(void) override { fms_pastrEvents->push_back(fms_strName + " start"); }
  BOOL Step(void) override {
    fms_pastrEvents->push_back(fms_strName + " step");
    fms_ctStepsToRun--;
    // A failing fake never becomes ready, so from its last counted step on this flag is the only
    // sign that can end a wait for it.
    if (fms_bFails && fms_ctStepsToRun <= 0) ms_bFailedLoading = TRUE;
    return TRUE;
  }
  BOOL IsReady(void) override { return !fms_bFails && fms_ctStepsToRun <= 0; }
};

class StartSequence : public pit::InstanceFixture {
protected:
  std::vector<std::string> ss_astrEvents;
  // Read while the fixture is constructed, before a test body can change the global; TearDown()
  // puts it back.
  INDEX ss_bOldUseMenuSimulation = men_bUseMenuSimulation;
  void TearDown(void) override {
    men_bUseMenuSimulation = ss_bOldUseMenuSimulation;
    pit::InstanceFixture::TearDown();
  }
  // Makes new fakes on each call, so their step counts begin at 2 again.
  void AddMenuSimulations(void) {
    if_ppi->pi_miMenus.mi_pmsMenuSim = std::make_unique<CFakeMenuSimulation>(&ss_astrEvents, "menu");
    if_ppi->pi_miMenus.mi_pmsOrvantaSim = std::make_unique<CFakeMenuSimulation>(&ss_astrEvents, "assistant");
  }
  // Steps until the boot stage is over (the fence runs on the loader).
  void StepPastBoot(void) {
    if_ppi->StepStartSequence();
    ASSERT_EQ(if_ppi->pi_iStartSequence, SSQ_BOOTING);
    // The flag is cleared on another thread, hence the atomic acquire load. The bound of 1000
    // sleeps of a millisecond makes a stuck fence fail the test instead of hanging it.
    for (INDEX i = 0; i < 1000 && __atomic_load_n(&if_ppi->pi_bsBoot.bs_bPending, __ATOMIC_ACQUIRE); i++) {
      thrSleep(0.001f);
    }
    ASSERT_FALSE(if_ppi->pi_bsBoot.bs_bPending);
  }
};

TEST_F(StartSequence, ARunFromParametersSkipsTheMenusAndEndsInThreeFramesAfterTheBoot) {
  CLogLines ll(LL_LOG);
  // The loader has to run before the first step: without its thread the boot stage ends at once
  // and StepPastBoot() would not see SSQ_BOOTING.
  svcStartResourceLoader();
  // The fakes are installed although they should stay unused: the empty event list at the end
  // proves that neither was started.
  AddMenuSimulations();
  if_ppi->pi_bStartedFromParams = TRUE;
  StepPastBoot();
  std::vector<INDEX> aiStates;
  for (INDEX i = 0; i < 3; i++) {
    if_ppi->StepStartSequence();
    aiStates.push_back(if_ppi->pi_iStartSequence);
  }
  svcStopResourceLoader();
  EXPECT_EQ(aiStates, (std::vector<INDEX>{SSQ_MENUSIM, SSQ_ASSISTANT, SSQ_DONE}));
  EXPECT_TRUE(ss_astrEvents.empty());
  EXPECT_EQ(ll.Count(LL_LOG, "Boot stage completed in "), 1);
}

TEST_F(StartSequence, TheMenuSimulationsStartAndAreAwaitedInTurn) {
  const struct {
    INDEX bUseMenuSimulation;
    std::vector<std::string> astrEvents;
  } acases[] = {
    {1, {"menu start", "menu step", "menu step", "assistant start", "assistant step", "assistant step"}},
    // Without the menu's world the assistant is still started and awaited.
    {0, {"assistant start", "assistant step", "assistant step"}},
  };
  for (const auto &c : acases) {
    ss_astrEvents.clear();
    // The previous case left the sequence at SSQ_DONE, so it is rewound for this one.
    if_ppi->pi_iStartSequence = SSQ_BOOT;
    men_bUseMenuSimulation = c.bUseMenuSimulation;
    AddMenuSimulations();
    // Without a loader thread the boot stage ends at once.
    if_ppi->StepStartSequence();
    for (INDEX i = 0; i < 10 && if_ppi->pi_iStartSequence != SSQ_DONE; i++) if_ppi->StepStartSequence();
    EXPECT_EQ(if_ppi->pi_iStartSequence, SSQ_DONE);
    EXPECT_EQ(ss_astrEvents, c.astrEvents) << c.bUseMenuSimulation;
  }
}

TEST_F(StartSequence, AWorldThatFailsToLoadEndsItsWait) {
  AddMenuSimulations();
  static_cast<CFakeMenuSimulation *>(if_ppi->pi_miMenus.mi_pmsMenuSim.get())->fms_bFails = TRUE;
  for (INDEX i = 0; i < 10 && if_ppi->pi_iStartSequence != SSQ_DONE; i++) if_ppi->StepStartSequence();
  EXPECT_EQ(if_ppi->pi_iStartSequence, SSQ_DONE);
}

void FillModels(CStaticStackArray<SPlayerModelInfo> &apmi) {
  apmi.Push().pmi_strFileName = "Content/Missing/Hero.mdl";
}

TEST_F(StartSequence, AMissingPlayerModelIsReported) {
  CFileTestRoot ftr;
  svcStartGameDataJobs();
  svcStartResourceLoader();
  gdmSetPlayerModelListFiller(FillModels);
  StartPlayerModelListLoading();
  CLogLines ll(LL_WARNING);
  // Sleeping between steps gives the loading threads time to finish; the bound ends the loop if
  // the sequence never does.
  for (INDEX i = 0; i < 1000 && if_ppi->pi_iStartSequence != SSQ_DONE; i++) {
    if_ppi->StepStartSequence();
    thrSleep(0.001f);
  }
  EXPECT_EQ(if_ppi->pi_iStartSequence, SSQ_DONE);
  EXPECT_TRUE(ll.Has("Invalid player model \"Content/Missing/Hero.mdl\".\n"));
  StopPlayerModelListLoading();
  // Outstanding jobs are waited for before the services are stopped.
  gdmWaitForJobs();
  svcStopGameDataJobs();
  svcStopResourceLoader();
  // The filler is set outside the fixture, so the test clears it itself.
  gdmSetPlayerModelListFiller(nullptr);
}

}  // namespace
