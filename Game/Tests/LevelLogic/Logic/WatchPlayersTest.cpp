// The watch-players entity: its polling period, the nearest visible player
// strictly within the distance, the close and far events and who hears
// them, an owner that goes, deactivation, and values read from files.
#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Game/LevelLogic/Logic/Watching/VQ1WatchPlayersEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <limits>

// Deactivates the watcher at each event it hears.
class CWptDeactivator : public SBaseEntity {
public:
  // Filled in after the watcher exists, because the watcher's properties must name this entity
  // first.
  Handle<SBaseEntity> wd_henWatcher;
  INDEX wd_ctEvents = 0;
  CDataType *mdGetDataType(void) const override;
  INDEX HandleEvent(const CEntityEvent &) override {
    wd_ctEvents++;
    // Events are delivered at once, so the deactivate reaches the watcher while it is still inside
    // the poll that sent the event.
    SendEntityEvent(this, wd_henWatcher.Get(), EET_DEACTIVATE, nullptr);
    return 0;
  }
};
CDataType *CWptDeactivator::mdGetDataType(void) const { return mdTypeOf<CWptDeactivator>(); }

namespace {
constexpr SDeclRecord _adrWatchPlayersTest[] = {
  mdStruct<CWptDeactivator>("CWptDeactivator").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("WatchPlayersTest", "WatchPlayersTest", _adrWatchPlayersTest);

namespace {

class WatchPlayers : public VQ1TriggerFixture {
protected:
  std::vector<CEntityProperties *> wpt_apep;  // freed at the end
  CTrgRecorder *wpt_precOwner = nullptr;
  CTrgRecorder *wpt_precFar = nullptr;
  CGlobalGameJorrParams wpt_ggp;
  CGlobalGameJorrParams *wpt_pggpSaved = nullptr;
  // The saved pointer may itself be null, so this flag tells whether there is anything to put
  // back.
  BOOL wpt_bParamsSet = FALSE;

  void SetUp(void) override {
    VQ1TriggerFixture::SetUp();
    if (modFindModule("WatchPlayersTest") == nullptr) mdDeclareModule("WatchPlayersTest");
    else mdDeclareModuleBlocks("WatchPlayersTest");
    // The recorders need the world and their declared type, so they come after the base set-up.
    wpt_precOwner = NewRecorder();
    wpt_precFar = NewRecorder();
  }
  void TearDown(void) override {
    for (CEntityProperties *pep : wpt_apep) obDeleteObject(pep);
    wpt_apep.clear();
    // The global would otherwise go on pointing at wpt_ggp, which dies with the fixture.
    if (wpt_bParamsSet) prjSetGlobalGameJorrParams(wpt_pggpSaved);
    VQ1TriggerFixture::TearDown();
  }
  // A living player: the test world gives players no model, and a puppet
  // without one is shut down.
  CPlayerPuppetEntity *NewPlayer(INDEX iSlot, const char *strName, const Vector3f &vPosition) {
    // The qualified name reaches the inherited version. The bare name would call this method again
    // without end.
    CPlayerPuppetEntity *ppup = VQ1TriggerFixture::NewPlayer(iSlot, strName, vPosition);
    ppup->en_pnfNetFlags |= PNF_ALIVE;
    return ppup;
  }
  // Power-ups that last 30 s, until the end of the test.
  void UsePowerUpDurations(void) {
    wpt_pggpSaved = prjGetGlobalGameJorrParams();
    wpt_bParamsSet = TRUE;
    // The normal and the DM durations are both set, so the test does not depend on which of them
    // the game rules use.
    wpt_ggp.ggp_pudPowerUpDurations.pud_fInvisibility = 30.0f;
    wpt_ggp.ggp_pudPowerUpDurationsDM.pud_fInvisibility = 30.0f;
    prjSetGlobalGameJorrParams(&wpt_ggp);
  }
  // Properties naming the entity, for the watcher's targets.
  Handle<SBaseProperties> Naming(CEntity *pen) {
    // This object only carries ep_penEntity for a handle to point at. No watcher is made from it,
    // and the fixture keeps it until the end so that the handle stays valid.
    CVQ1WatchPlayersProperties *pep = new (mdTypeOf<CVQ1WatchPlayersProperties>()) CVQ1WatchPlayersProperties;
    pep->ep_penEntity = pen;
    wpt_apep.push_back(pep);
    return Handle<SBaseProperties>(pep);
  }
  // Properties of a range watcher at the origin with a 10 m distance whose
  // owner is the owner recorder.
  CVQ1WatchPlayersProperties *NewProperties(void) {
    CVQ1WatchPlayersProperties *pwp = new (mdTypeOf<CVQ1WatchPlayersProperties>()) CVQ1WatchPlayersProperties;
    pwp->ep_fDistance = 10.0f;
    // Only the owner is named. Tests that want a far target set ep_hepFar themselves before they
    // create the watcher.
    pwp->ep_hepOwner = Naming(wpt_precOwner);
    wpt_apep.push_back(pwp);
    return pwp;
  }
  // Created from the properties as the world creates placed entities, then
  // booted.
  CVQ1WatchPlayersEntity *NewWatcher(CVQ1WatchPlayersProperties *pwp) {
    CVQ1WatchPlayersEntity *pen = new (mdTypeOf<CVQ1WatchPlayersEntity>()) CVQ1WatchPlayersEntity;
    wldAddEntity(pen);
    // The link back to the entity is made before the creation calls, so the properties already
    // name their entity when these run.
    pwp->ep_penEntity = pen;
    pen->OnCreate(pwp);
    pen->OnUpdateProperties(pwp);
    pen->OnBoot();
    return pen;
  }
  void RunFor(FLOAT fSeconds) {
    // Adding 0.5 rounds to the nearest whole step, so a product just below a whole number loses
    // none. Half a second gives 10.5, cut to 10 steps of 0.05 s.
    const INDEX ctSteps = (INDEX)(fSeconds * 20.0f + 0.5f);
    for (INDEX i = 0; i < ctSteps; i++) StepTo(Now() + ectDelay(0.05f));
  }
  BOOL IsPolling(CVQ1WatchPlayersEntity *pen) {
    // True only if the next scheduled call of the entity is the poll itself. No pending call, or a
    // different one, counts as not polling.
    return PendingCall(pen, pen->mdGetDataType()) == &mdMethodThunk<&CVQ1WatchPlayersEntity::WatchPlayers>;
  }
};

TEST_F(WatchPlayers, AWaitTimeOfZeroPollsEveryTenthOfASecond) {
  CVQ1WatchPlayersProperties *pwp = NewProperties();
  pwp->ep_fWaitTime = 0.0f;
  CVQ1WatchPlayersEntity *pen = NewWatcher(pwp);
  EXPECT_EQ(pen->en_fWaitTime, 0.1f);
  Time tmDue;
  ASSERT_TRUE(IsPolling(pen));
  PendingCall(pen, pen->mdGetDataType(), &tmDue);
  // The delay before the first poll is not checked. Stepping to it gives the loop a poll to
  // measure from.
  StepTo(tmDue);
  for (INDEX i = 0; i < 3; i++) {
    const Time tmPolled = Now();
    ASSERT_TRUE(IsPolling(pen));
    PendingCall(pen, pen->mdGetDataType(), &tmDue);
    // Time stands exactly at the poll that has just run, so the next due time can be compared
    // without a tolerance.
    EXPECT_EQ(tmDue, tmPolled + ectDelay(0.1f));
    StepTo(tmDue);
  }
}

TEST_F(WatchPlayers, TheCloseEventGoesToTheOwnerWithThePlayerAndTheFarEventWithoutCauser) {
  struct {
    const char *strCase;
    BOOL bFarTarget;
  } aCases[] = {{"with a far target", TRUE}, {"without a far target", FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Both cases share the recorders, so what the first case noted must go before the second.
    wpt_precOwner->tr_aiEvents.clear();
    wpt_precOwner->tr_aulCausers.clear();
    wpt_precFar->tr_aiEvents.clear();
    wpt_precFar->tr_aulCausers.clear();
    CPlayerPuppetEntity *ppup = NewPlayer(0, "Ann", Vector3f(10, 0, 0));
    CVQ1WatchPlayersProperties *pwp = NewProperties();
    if (c.bFarTarget) pwp->ep_hepFar = Naming(wpt_precFar);
    CVQ1WatchPlayersEntity *pen = NewWatcher(pwp);
    // Exactly at the distance counts as far.
    RunFor(0.5f);
    EXPECT_TRUE(wpt_precOwner->tr_aiEvents.empty());
    EXPECT_EQ(pen->en_wpmCurrentWatchMode, WPM_FAR);
    // Just inside the 10 m distance, where 10 m itself was still far.
    Place(ppup, Vector3f(9.99f, 0, 0));
    RunFor(0.5f);
    EXPECT_EQ(wpt_precOwner->tr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
    EXPECT_EQ(wpt_precOwner->tr_aulCausers, std::vector<ULONG>{Handle<CEntity>(ppup).GetValue()});
    EXPECT_EQ(pen->en_henCurrentWatch.Get(), ppup);
    // Again exactly 10 m away, but along another axis, so this is far once more.
    Place(ppup, Vector3f(0, 0, 10));
    RunFor(0.5f);
    // Without a far target the owner hears the far event too.
    CTrgRecorder *precFar = c.bFarTarget ? wpt_precFar : wpt_precOwner;
    ASSERT_FALSE(precFar->tr_aiEvents.empty());
    EXPECT_EQ(precFar->tr_aiEvents.back(), EEID_ENVIRONMENTSTOP);
    EXPECT_EQ(precFar->tr_aulCausers.back(), 0u);
    // The owner hears the close event in both cases. The far event makes it two when there is no
    // far target.
    EXPECT_EQ(wpt_precOwner->tr_aiEvents.size(), c.bFarTarget ? 1u : 2u);
    EXPECT_EQ(pen->en_wpmCurrentWatchMode, WPM_FAR);
    // The nearest player stays the one watched even while out of range.
    EXPECT_EQ(pen->en_henCurrentWatch.Get(), ppup);
    // Both go, so that the next case starts with one watcher and one player in slot 0.
    pen->Delete();
    ppup->Delete();
  }
}

TEST_F(WatchPlayers, AnInvisiblePlayerIsNeverTheNearest) {
  UsePowerUpDurations();
  CPlayerPuppetEntity *ppupNear = NewPlayer(0, "Ann", Vector3f(1, 0, 0));
  CPlayerPuppetEntity *ppupFar = NewPlayer(1, "Bob", Vector3f(50, 0, 0));
  CVQ1WatchPlayersEntity *pen = NewWatcher(NewProperties());
  for (INDEX iWay = 0; iWay < 2; iWay++) {
    SCOPED_TRACE(iWay == 0 ? "power-up" : "cheat");
    if (iWay == 0) {
      // The stored time is the start of the power-up. One second ago with a duration of 30 s
      // leaves 29 s, far more than the half second that is run.
      ppupNear->en_piPlayerInventory.pi_atmPowerUp[PUI_INVISIBILITY] = Time{Now().value - TIM_ONESECOND};
      ASSERT_TRUE(ppupNear->IsPowerUpActive(PUI_INVISIBILITY));
    } else {
      // A start 100000 s back is long past the 30 s, so from here on only the cheat flag hides the
      // player.
      ppupNear->en_piPlayerInventory.pi_atmPowerUp[PUI_INVISIBILITY] = Time{Now().value - 100000LL * TIM_ONESECOND};
      ASSERT_FALSE(ppupNear->IsPowerUpActive(PUI_INVISIBILITY));
      ppupNear->en_ulCheatFlags |= PCF_INVISIBLE;
    }
    EXPECT_TRUE(ppupNear->IsInvisible());
    EXPECT_FALSE(ppupFar->IsInvisible());
    RunFor(0.5f);
    EXPECT_TRUE(wpt_precOwner->tr_aiEvents.empty());
    // The visible player farther away is the nearest one.
    EXPECT_EQ(pen->en_henCurrentWatch.Get(), ppupFar);
  }
  // Alone, too.
  ppupFar->Delete();
  RunFor(0.5f);
  EXPECT_TRUE(wpt_precOwner->tr_aiEvents.empty());
  EXPECT_EQ(pen->en_henCurrentWatch.Get(), nullptr);
  // The power-up has already run out, so clearing the flag makes Ann visible at 1 m and the close
  // event follows.
  ppupNear->en_ulCheatFlags &= ~(ULONG)PCF_INVISIBLE;
  RunFor(0.5f);
  EXPECT_EQ(wpt_precOwner->tr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
}

TEST_F(WatchPlayers, DeletingTheOwnerOfAWatcherOfItSendsTheFarEventAndStopsIt) {
  NewPlayer(0, "Ann", Vector3f(1, 0, 0));
  CVQ1WatchPlayersProperties *pwp = NewProperties();
  // With the flag off the watch is tied to the owner, so the watch cannot outlast it.
  pwp->ep_bRangeWatcher = FALSE;
  pwp->ep_hepFar = Naming(wpt_precFar);
  CVQ1WatchPlayersEntity *pen = NewWatcher(pwp);
  RunFor(0.5f);
  // The watcher must have seen the player close first, as only a change from close to far sends
  // the far event.
  ASSERT_EQ(wpt_precOwner->tr_aiEvents.size(), 1u);
  // From here on the owner recorder must not be read, so the checks use the far recorder and the
  // watcher.
  wpt_precOwner->Delete();
  RunFor(0.5f);
  // Nobody is close to what is gone.
  EXPECT_EQ(wpt_precFar->tr_aiEvents, std::vector<INDEX>{EEID_ENVIRONMENTSTOP});
  EXPECT_FALSE(pen->en_bActive);
  EXPECT_FALSE(IsPolling(pen));
}

TEST_F(WatchPlayers, ADeadPlayerIsNeverTheNearest) {
  CPlayerPuppetEntity *ppupNear = NewPlayer(0, "Ann", Vector3f(1, 0, 0));
  CPlayerPuppetEntity *ppupFar = NewPlayer(1, "Bob", Vector3f(50, 0, 0));
  // Ann is made dead before the watcher exists, so no poll ever sees her alive at 1 m.
  ppupNear->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  CVQ1WatchPlayersEntity *pen = NewWatcher(NewProperties());
  RunFor(0.5f);
  EXPECT_TRUE(wpt_precOwner->tr_aiEvents.empty());
  EXPECT_EQ(pen->en_henCurrentWatch.Get(), ppupFar);
  // The same player at the same place now counts, which shows that the flag alone kept her out.
  ppupNear->en_pnfNetFlags |= PNF_ALIVE;
  RunFor(0.5f);
  EXPECT_EQ(wpt_precOwner->tr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
}

TEST_F(WatchPlayers, DeactivatingAndReactivatingRepeatsNoEvent) {
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Ann", Vector3f(1, 0, 0));
  CVQ1WatchPlayersEntity *pen = NewWatcher(NewProperties());
  RunFor(0.5f);
  ASSERT_EQ(wpt_precOwner->tr_aiEvents.size(), 1u);
  SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
  EXPECT_FALSE(pen->en_bActive);
  EXPECT_FALSE(IsPolling(pen));
  // While off nothing is watched, even when the player leaves.
  Place(ppup, Vector3f(50, 0, 0));
  RunFor(0.5f);
  // The player is back before the activation. The watcher still holds its close state from before,
  // so it finds no change and sends nothing.
  Place(ppup, Vector3f(1, 0, 0));
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
  EXPECT_TRUE(IsPolling(pen));
  // A second activation schedules no second poll.
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
  RunFor(0.5f);
  EXPECT_EQ(wpt_precOwner->tr_aiEvents.size(), 1u);
  EXPECT_EQ(pen->en_wpmCurrentWatchMode, WPM_CLOSE);
  Place(ppup, Vector3f(50, 0, 0));
  RunFor(0.5f);
  // Over the whole test there is one close and one far event. The extra parentheses keep the comma
  // inside the braces from splitting the macro's arguments.
  EXPECT_EQ(wpt_precOwner->tr_aiEvents, (std::vector<INDEX>{EEID_TRIGGER, EEID_ENVIRONMENTSTOP}));
}

TEST_F(WatchPlayers, AnOwnerThatDeactivatesTheWatcherEndsItsPolling) {
  NewPlayer(0, "Ann", Vector3f(1, 0, 0));
  CWptDeactivator *penOwner = new (mdTypeOf<CWptDeactivator>()) CWptDeactivator;
  wldAddEntity(penOwner);
  CVQ1WatchPlayersProperties *pwp = NewProperties();
  // Replaces the owner recorder that NewProperties names by default.
  pwp->ep_hepOwner = Naming(penOwner);
  CVQ1WatchPlayersEntity *pen = NewWatcher(pwp);
  penOwner->wd_henWatcher = pen;
  RunFor(0.5f);
  // The poll sends its event and is switched off during that send, so it must not schedule the
  // next poll afterwards.
  EXPECT_EQ(penOwner->wd_ctEvents, 1);
  EXPECT_FALSE(pen->en_bActive);
  EXPECT_FALSE(IsPolling(pen));
  // Reactivated, it polls again.
  penOwner->wd_henWatcher = nullptr;
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
  RunFor(0.5f);
  Time tmDue;
  ASSERT_TRUE(IsPolling(pen));
  PendingCall(pen, pen->mdGetDataType(), &tmDue);
  StepTo(tmDue);
  PendingCall(pen, pen->mdGetDataType(), &tmDue);
  EXPECT_EQ(tmDue, Now() + ectDelay(0.1f));
  // The close state was kept through the deactivation, so polling again repeats no event.
  EXPECT_EQ(penOwner->wd_ctEvents, 1);
}

TEST_F(WatchPlayers, UnusableValuesReadFromFilesTakeSafeOnes) {
  gmForgetValueRepairReports();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // These properties are only read and repaired. The watcher below gets a fresh set, so it starts
  // from usable values.
  CVQ1WatchPlayersProperties *pwp = NewProperties();
  pwp->ep_fWaitTime = fNaN;
  pwp->ep_fDistance = std::numeric_limits<FLOAT>::infinity();
  pwp->mdPostRead();
  EXPECT_EQ(pwp->ep_fWaitTime, 0.1f);
  EXPECT_EQ(pwp->ep_fDistance, 100.0f);
  CVQ1WatchPlayersEntity *pen = NewWatcher(NewProperties());
  // Drops the poll that booting scheduled, so that none is pending on the values spoiled below.
  pen->CancelThinks();
  pen->en_fWaitTime = 0.0f;
  pen->en_fDistance = fNaN;
  pen->en_wpmCurrentWatchMode = (WatchPlayersMode)7;
  {
    CLogLines ll(LL_WARNING);
    pen->mdPostRead();
    // The scope limits the capture to the entity's own read, where the unknown mode must be
    // reported exactly once.
    EXPECT_EQ(ll.Count(LL_WARNING, "Member en_wpmCurrentWatchMode of CVQ1WatchPlayersEntity"), 1);
  }
  EXPECT_EQ(pen->en_fWaitTime, 0.1f);
  EXPECT_EQ(pen->en_fDistance, 100.0f);
  EXPECT_EQ(pen->en_wpmCurrentWatchMode, WPM_CLOSE);
  gmForgetValueRepairReports();
}

}  // namespace
