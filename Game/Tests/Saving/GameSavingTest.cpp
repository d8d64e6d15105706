// Saving the running game through its states: the names and kinds, one
// saving at a time, none in network games, a create job held back until its
// state runs, and what the indicator logs when the jobs end.
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Game/Saving/GameSaving.h"
#include "Game/Saving/InitiateGameSavingState.h"
#include "Game/States/StorePreparedSavedGameState.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/MemoryGameDataManager.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Stays for its frames; notes when it ends and whether the held-back create
// job had been handed over by then.
class CStayingState : public CJorrState {
public:
  INDEX ss_ctFrames = 3;
  std::vector<std::string> *ss_pastrEvents = nullptr;
  CSavingIndicator *ss_psi = nullptr;
  BOOL Step(void) override { return --ss_ctFrames > 0; }
  void End(void) override {
    // Read at the moment the state ends: the create job must still hang on the record and not be
    // running. If it were handed over too early, the plain "ended" would be noted and the
    // comparison of the events would fail.
    ss_pastrEvents->push_back(ss_psi->sr_pcsgjWaiting != nullptr && !ss_psi->sr_jidCreate.IsPending() ? "ended, job held"
                                                                                                      : "ended");
  }
};

class GameSaving : public GameTypesFixture {
protected:
  savtest::CTestInstance *gs_pti = nullptr;
  std::unique_ptr<savtest::CSaveFolder> gs_psf;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    svcStartGameDataJobs();
    gs_psf = std::make_unique<savtest::CSaveFolder>();
    gs_pti = new savtest::CTestInstance;
    sysSetCurrentInstance(gs_pti);
  }
  void TearDown(void) override {
    // Jobs may still be using the save folder, so they are waited for before it goes. The instance
    // is taken out of use before it is deleted.
    gdmWaitForJobs();
    sysSetCurrentInstance(nullptr);
    delete gs_pti;
    gs_psf.reset();
    svcStopGameDataJobs();
    netSetNetworkInterface(nullptr);
  }
  CSavingIndicator &Indicator(void) { return gs_pti->pi_siSaving; }
  // The game's frame as far as saving goes: its states, then the poll.
  void Frame(void) {
    gs_pti->pi_jsqStates.ProcessFrame();
    Indicator().PollJobs();
  }
  void FramesUntilSaved(void) {
    // The queue is asked as well as the record, because a saving that is only queued does not make
    // the record busy yet. The 3000 rounds of 5 ms give a stuck saving at least 15 seconds, after
    // which the check below fails instead of the test hanging.
    for (INDEX i = 0; i < 3000 && (Indicator().IsBusy() || gs_pti->pi_jsqStates.Count() > 0); i++) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(Indicator().IsBusy());
  }
};

TEST_F(GameSaving, AQuickSaveIsNamedAfterItsRequestAndOfTheQuickSaveKind) {
  CLogLines ll;
  prjQueueGameSaving("A", TRUE, nullptr);
  ASSERT_EQ(gs_pti->pi_jsqStates.Count(), 1);
  auto *pigss = dynamic_cast<CInitiateGameSavingState *>(gs_pti->pi_jsqStates.GetFront());
  ASSERT_NE(pigss, nullptr);
  EXPECT_STREQ(pigss->igss_strName, "A");
  EXPECT_TRUE(pigss->igss_bQuickSave);
  // Nothing starts before the queue runs.
  EXPECT_FALSE(Indicator().IsBusy());
  FramesUntilSaved();
  EXPECT_EQ(savtest::ListSavedGameIdentifiers(), std::vector<std::string>{"0000000000_QuickSave"});
  // The file starts with the UTF-8 byte order mark. The quick save flag puts a prefix before the
  // given name, so "A" is stored as "Quick Save - A".
  EXPECT_EQ(gs_psf->Read("SavedGames/0000000000_QuickSave_Name.nfo"), "\xEF\xBB\xBFQuick Save - A");
  EXPECT_TRUE(ll.HasPrefix("Save game created in ")) << ::testing::PrintToString(ll.Lines());
  EXPECT_TRUE(ll.HasSubstring(" seconds.\n"));
  EXPECT_FALSE(ll.HasPrefix("Failed to create saved game."));
  // Shown from its start until the fades have run out.
  EXPECT_NE(Indicator().si_tmStart, TIME_NEVER);
  EXPECT_NE(Indicator().si_tmPrepareDone, TIME_NEVER);
  EXPECT_NE(Indicator().si_tmStoreDone, TIME_NEVER);
  EXPECT_TRUE(Indicator().IsActive());
}

TEST_F(GameSaving, AnOrdinarySaveKeepsItsName) {
  SSavingOptions so;
  so.so_bScreenshot = FALSE;
  prjQueueGameSaving("Before the gate", FALSE, &so);
  FramesUntilSaved();
  EXPECT_EQ(savtest::ListSavedGameIdentifiers(), std::vector<std::string>{"0000000000_Save"});
  // The literal is split because a hex escape takes in every hex digit that follows: the "Bef" of
  // "Before" would otherwise become part of \xBF. The Q of "Quick Save" is no hex digit, so that
  // literal needs no split.
  EXPECT_EQ(gs_psf->Read("SavedGames/0000000000_Save_Name.nfo"), "\xEF\xBB\xBF" "Before the gate");
  EXPECT_NE(gs_psf->Read("SavedGames/0000000000_Save_Info.nfo").find("SaveParam.DummyThumbnail;=TRUE;"),
            std::string::npos);
}

TEST_F(GameSaving, TheSaveAndTheQuickSaveSaveTheirKindUnderTheDescription) {
  struct {
    void (*pfnSave)(const char *, const SSavingOptions &);
    const char *strDescription;
    const char *strIdentifier;
  } aCases[] = {
    {prjSaveGameAs, "Before the gate", "0000000000_Save"},
    {prjQuickSave, "At the gate", "0000000001_QuickSave"},
  };
  SSavingOptions so;
  so.so_bScreenshot = FALSE;
  std::vector<std::string> astrExpected;
  for (const auto &c : aCases) {
    c.pfnSave(c.strDescription, so);
    // Both functions start the saving at once: the record is busy before any frame has run, unlike
    // after prjQueueGameSaving.
    EXPECT_TRUE(Indicator().IsBusy()) << c.strIdentifier;
    FramesUntilSaved();
    // Listed newest first.
    astrExpected.insert(astrExpected.begin(), c.strIdentifier);
    EXPECT_EQ(savtest::ListSavedGameIdentifiers(), astrExpected);
    // The description is the name as it stands: no prefix of its own.
    EXPECT_EQ(gs_psf->Read(std::string("SavedGames/") + c.strIdentifier + "_Name.nfo"),
              std::string("\xEF\xBB\xBF") + c.strDescription);
  }
}

TEST_F(GameSaving, ASecondSaveInTheSameFrameIsRefused) {
  CLogLines ll;
  prjQueueGameSaving("A", TRUE, nullptr);
  prjQueueGameSaving("B", TRUE, nullptr);
  // Both states run and end in this one frame. The first makes the record busy; the second finds
  // it so, logs the refusal and starts nothing.
  Frame();
  EXPECT_EQ(gs_pti->pi_jsqStates.Count(), 0);
  EXPECT_TRUE(ll.Has("Cannot save game when another game is being saved.\n"));
  FramesUntilSaved();
  EXPECT_EQ(savtest::ListSavedGameIdentifiers().size(), 1u);
  EXPECT_EQ(gs_psf->Read("SavedGames/0000000000_QuickSave_Name.nfo"), "\xEF\xBB\xBFQuick Save - A");
}

TEST_F(GameSaving, ANetworkGameIsNotSaved) {
  CGitNetwork rg;  // a server: no local game
  // The queue makes its game's network current.
  gs_pti->pi_pniNetwork = &rg;
  netSetNetworkInterface(&rg);
  CLogLines ll;
  prjQueueGameSaving("A", FALSE, nullptr);
  Frame();
  // The network object is local to this test and TearDown runs after it is gone, so both pointers
  // to it are cleared here.
  gs_pti->pi_pniNetwork = nullptr;
  netSetNetworkInterface(nullptr);
  EXPECT_TRUE(ll.Has("Cannot save game in multiplayer.\n"));
  EXPECT_FALSE(Indicator().IsBusy());
  EXPECT_EQ(Indicator().si_tmStart, TIME_NEVER);
  // Waiting first gives the next check its weight: no job is left that could create the folder
  // later.
  gdmWaitForJobs();
  EXPECT_FALSE(gs_psf->Exists("SavedGames"));
}

TEST_F(GameSaving, AHeldBackCreateJobWaitsForTheStatesBeforeItsStoreState) {
  SSavingOptions so;
  so.so_bStoreLater = TRUE;
  so.so_bShowIndicator = FALSE;
  prjQueueGameSaving("Later", FALSE, &so);
  std::vector<std::string> astrEvents;
  CStayingState *pss = new CStayingState;
  pss->ss_pastrEvents = &astrEvents;
  pss->ss_psi = &Indicator();
  // Appended behind the state that begins the saving and ahead of the store state, which joins the
  // queue only when that first state runs. The create job therefore has to wait for this state to
  // end.
  gs_pti->pi_jsqStates.Append(pss);

  Frame();
  // The prepare job ran; nothing is written while the state before the
  // store state stays.
  gdmWaitForJobs();
  Frame();
  // No job has to be running for the record to count as busy; a create job held back is enough.
  EXPECT_TRUE(Indicator().IsBusy());
  EXPECT_NE(Indicator().sr_pcsgjWaiting, nullptr);
  EXPECT_FALSE(Indicator().IsActive());
  EXPECT_FALSE(gs_psf->Exists("SavedGames"));
  ASSERT_NE(dynamic_cast<CStorePreparedSavedGameState *>(gs_pti->pi_jsqStates.GetNextQueued(nullptr)), nullptr);

  FramesUntilSaved();
  // End ran once, and by then the create job had not been handed over: that is left to the store
  // state behind it.
  EXPECT_EQ(astrEvents, std::vector<std::string>{"ended, job held"});
  EXPECT_TRUE(gs_psf->Exists("SavedGames/0000000000_Save.sav"));
  // The handed-over saving shows its indicator.
  EXPECT_TRUE(Indicator().si_soOptions.so_bShowIndicator);
  EXPECT_TRUE(Indicator().IsActive());
}

TEST_F(GameSaving, AFailedCreateJobIsReported) {
  CLogLines ll;
  // The record is begun by hand and given just the create job, so the failure comes from that job
  // and not from a prepare job before it.
  Indicator().Begin(SSavingOptions());
  // A create job without its game fails.
  Indicator().sr_jidCreate.Start(new CCreateSavedGameJob);
  FramesUntilSaved();
  EXPECT_TRUE(ll.Has("Failed to create saved game.\n"));
  EXPECT_FALSE(ll.HasPrefix("Save game created in "));
  // A failure has to note the end too. Left at TIME_NEVER, the message would count as not ended
  // and stay at full opacity.
  EXPECT_NE(Indicator().si_tmStoreDone, TIME_NEVER);
}

TEST_F(GameSaving, WithoutARunningGameNothingIsQueued) {
  prjSetProjectInstance(nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  dbgRearmCodeGuardSites();
  prjQueueGameSaving("A", TRUE, nullptr);
  prjStartGameSaving(SSavingOptions(), "A", "Save");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  prjSetProjectInstance(gs_pti);
  EXPECT_EQ(gs_pti->pi_jsqStates.Count(), 0);
  EXPECT_FALSE(Indicator().IsBusy());
}

TEST_F(GameSaving, ARecordThatGoesWaitsForItsJobs) {
  {
    // A record of its own in an inner scope: its destructor has to wait for the jobs, which would
    // otherwise outlive the record that started them.
    CSavingIndicator si;
    svgQueueSaveJobs(si, "Going", "Save", FALSE, FALSE);
    EXPECT_TRUE(si.IsBusy());
  }
  // The jobs ran before the record went, and none is left listed.
  EXPECT_EQ(gdmGetJobCount(), 0);
  EXPECT_TRUE(gs_psf->Exists("SavedGames/0000000000_Save.sav"));
}

TEST_F(GameSaving, DeletingAMemorySavedGameLeavesItsEntry) {
  CMemorySaveEntry *pmse = new (mdTypeOf<CMemorySaveEntry>()) CMemorySaveEntry;
  pmse->mse_strIdent = "0000000000_QuickSave";
  pmse->mse_strInfo = "Info";
  CMemorySavedGame *pmsg = new (mdTypeOf<CMemorySavedGame>()) CMemorySavedGame;
  pmsg->msg_pmsd = pmse;
  // The saved game only points at the entry. If deleting it took the entry along, the two reads
  // below would touch freed memory and the last delete would be a second one.
  obDeleteObject(pmsg);
  EXPECT_STREQ(pmse->mse_strIdent, "0000000000_QuickSave");
  EXPECT_STREQ(pmse->mse_strInfo, "Info");
  obDeleteObject(pmse);
}

}  // namespace
