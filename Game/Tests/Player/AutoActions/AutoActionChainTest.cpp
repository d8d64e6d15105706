// A chain of player action markers drives the local player: runs, waits and
// the moves on from marker to marker, the start by a trigger, and the bound
// on the markers one step follows.

#include "Engine/World/Properties/WorldProperties.h"
#include "Game/Tests/Player/AutoActions/AutoActionSupport.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Properties/EntityProperties.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Every test starts with a living local player and its handler at rest. Markers are started with
// Trigger, which runs the first step at once, so many checks follow it without a tick between.
class PlayerAutoActions : public PlayerAutoActionFixture {
protected:
  CPlayerPuppetEntity *pa_ppup = nullptr;
  CVQ1PlayerAutoActionHandler *pa_ppah = nullptr;

  void SetUp(void) override {
    PlayerAutoActionFixture::SetUp();
    pa_ppup = AddLocalPlayer();
    ASSERT_NE(pa_ppup, nullptr);
    pa_ppah = pa_ppup->en_ppahAutoActionHandler;
    ASSERT_NE(pa_ppah, nullptr);
    Ticks(4);
  }
  // Read anew at each call, so a test that needs the starting point after the player has moved
  // must keep a copy, as vStart does.
  Vector3f Here(void) const { return pa_ppup->GetPlacement().v; }
};

// Counts lines, not occurrences: a line that holds the text twice adds one.
INDEX CountLines(const std::vector<std::string> &astr, const char *strPart) {
  INDEX ct = 0;
  for (const std::string &str : astr) ct += str.find(strPart) != std::string::npos;
  return ct;
}

TEST_F(PlayerAutoActions, ThePlayerOwnsAnIdleHandler) {
  EXPECT_EQ(pa_ppah->pah_penOwner, pa_ppup);
  EXPECT_FALSE(pa_ppah->IsActive());
  EXPECT_FALSE(pa_ppup->AreAutoActionsActive());
  // Time{-1} means that no wait is running; a timed wait replaces it and the handler returns to it
  // when the wait ends.
  EXPECT_EQ(pa_ppah->pah_tmWaitEnd, Time{-1});
  EXPECT_EQ(pa_ppah->en_tmUsedItemAppearTime, Time{-1});
  EXPECT_EQ(pa_ppah->pah_qvDesiredUsedItemPlacement, QuatVect::Identity());
}

// Each marker has a trigger target that counts its completion. The loop stops at the first tick on
// which the run's counter moves, and no tick follows before the others are read, so counts of 1
// there prove that all three completed in the same step.
TEST_F(PlayerAutoActions, ARunThatArrivesRunsAZeroWaitAndTheDrawInTheSameStep) {
  const Vector3f vStart = Here();
  CVQ1PlayerActionMarkerEntity *penRun = NewMarker(PAA_RUN, vStart + Vector3f(0, 0, -4));
  penRun->en_fSpeed = 0.5f;  // 5 m/s, arrived within 0.5 m
  CVQ1PlayerActionMarkerEntity *penWait = NewMarker(PAA_WAIT, vStart);
  penWait->en_fWait = 0.0f;
  CVQ1PlayerActionMarkerEntity *penDraw = NewMarker(PAA_DRAWWEAPON, vStart);
  penRun->en_henTarget = penWait;
  penWait->en_henTarget = penDraw;
  CPwtEventTarget *ptRun = NewTriggerOf(penRun);
  CPwtEventTarget *ptWait = NewTriggerOf(penWait);
  CPwtEventTarget *ptDraw = NewTriggerOf(penDraw);

  Trigger(penRun, pa_ppup);
  ASSERT_TRUE(pa_ppup->AreAutoActionsActive());
  EXPECT_FLOAT_EQ(pa_ppup->GetAutoActionSpeed(), 5.0f);
  EXPECT_FLOAT_EQ(pa_ppup->GetDesiredSpeed(), 5.0f);
  INDEX ctTicks = 0;
  // The run covers about 3.5 m at 5 m/s, some 14 ticks at 20 a second. The limit of 100 only keeps
  // a run that never arrives from hanging the test.
  while (CountTriggers(ptRun) == 0 && ctTicks < 100) {
    EXPECT_EQ(CountTriggers(ptWait), 0);
    EXPECT_EQ(CountTriggers(ptDraw), 0);
    Ticks(1);
    ctTicks++;
  }
  ASSERT_LT(ctTicks, 100) << "the run never arrived";
  EXPECT_GT(ctTicks, 5);
  EXPECT_EQ(CountTriggers(ptWait), 1);
  EXPECT_EQ(CountTriggers(ptDraw), 1);
  EXPECT_FALSE(pa_ppah->IsActive());
  EXPECT_FLOAT_EQ(pa_ppah->pah_fVelocityOverride, 0.0f);
  Vector3f vLeft = penRun->GetPlacement().v - Here();
  vLeft.y = 0.0f;
  EXPECT_LT(Length(vLeft), 0.5f);
}

// The marker's speed serves twice: times ten it is the velocity, and as it stands it is the
// arrival distance in metres. The offset (0.3, 2, 0.4) is 0.5 m away on the level, under 1.0, so
// it arrives; (-3, 5, 4) is 5 m away, giving the direction (-0.6, 0, 0.8) at 5 m/s.
TEST_F(PlayerAutoActions, RunningSetsTheTempoTowardsTheMarkerAndOnlyRunAndStopZeroesItOnArrival) {
  const struct {
    PlayerAutoAction paa;
    Vector3f vOffset;
    FLOAT fSpeed;
    BOOL bArrives;
    Vector3f vTempo;
    FLOAT fOverride;
  } aCases[] = {
    // Arriving: nearer than the marker's speed.
    {PAA_RUN, Vector3f(0.3f, 2.0f, 0.4f), 1.0f, TRUE, Vector3f(0.6f, 0, 0.8f), 0.0f},
    {PAA_RUNANDSTOP, Vector3f(0.3f, 2.0f, 0.4f), 1.0f, TRUE, Vector3f(0, 0, 0), 0.0f},
    // On the way: height makes no distance.
    {PAA_RUN, Vector3f(-3.0f, 5.0f, 4.0f), 0.5f, FALSE, Vector3f(-0.6f, 0, 0.8f), 5.0f},
    {PAA_RUNANDSTOP, Vector3f(0.0f, 0.0f, -8.0f), 0.25f, FALSE, Vector3f(0, 0, -1), 2.5f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "action " << c.paa << " offset " << c.vOffset.x << "," << c.vOffset.z);
    // No row expects this tempo, so both the zero and the unit directions must have been written
    // by the step.
    pa_ppup->en_vDesiredTempoAbs = Vector3f(1, 1, 1);
    CVQ1PlayerActionMarkerEntity *pen = NewMarker(c.paa, Here() + c.vOffset);
    pen->en_fSpeed = c.fSpeed;
    Trigger(pen, pa_ppup);
    EXPECT_EQ(pa_ppah->IsActive(), !c.bArrives);
    EXPECT_NEAR(Length(pa_ppup->en_vDesiredTempoAbs - c.vTempo), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pa_ppah->pah_fVelocityOverride, c.fOverride);
    if (!c.bArrives) {
      // Turned to the marker, level.
      const Vector3f vLook = mthDirectionToAngles(c.vTempo);
      EXPECT_NEAR(pa_ppup->en_vDesiredLookDirEul.x, vLook.x, 1e-4f);
      EXPECT_NEAR(pa_ppup->en_vDesiredLookDirEul.y, 0.0f, 1e-4f);
    }
    // A row still on its way leaves the handler holding the marker. The action is finished and the
    // marker let go before it is deleted, so the next row starts from an idle handler.
    pa_ppah->FinishCurrentAction();
    pa_ppah->SetCurrentMarker(nullptr);
    pen->Delete();
  }
}

TEST_F(PlayerAutoActions, WaitingForeverHoldsTheChainUntilAnotherMarkerStarts) {
  CVQ1PlayerActionMarkerEntity *penForever = NewMarker(PAA_WAITFOREVER, Here());
  CVQ1PlayerActionMarkerEntity *penNext = NewMarker(PAA_TURNONGRAVITY, Here());
  penForever->en_henTarget = penNext;
  CPwtEventTarget *ptForever = NewTriggerOf(penForever);
  CPwtEventTarget *ptNext = NewTriggerOf(penNext);
  Trigger(penForever, pa_ppup);
  // Three seconds at 20 ticks a second, with neither the marker's trigger fired nor its target
  // started.
  Ticks(60);
  EXPECT_TRUE(pa_ppah->IsActive());
  EXPECT_EQ(pa_ppah->pah_penCurrentMarker, penForever);
  EXPECT_EQ(CountTriggers(ptForever), 0);
  EXPECT_EQ(CountTriggers(ptNext), 0);

  CVQ1PlayerActionMarkerEntity *penOther = NewMarker(PAA_NOGRAVITY, Here());
  CPwtEventTarget *ptOther = NewTriggerOf(penOther);
  // The new marker takes over at once. The old one counts as dropped, not completed: its trigger
  // stays silent and its target is never run. The new one completes immediately and has no target,
  // so the handler is idle again.
  Trigger(penOther, pa_ppup);
  EXPECT_EQ(CountTriggers(ptOther), 1);
  EXPECT_EQ(CountTriggers(ptForever), 0);
  EXPECT_EQ(CountTriggers(ptNext), 0);
  EXPECT_FALSE(pa_ppah->IsActive());
  // The chain never reached the PAA_TURNONGRAVITY marker, so the flying ability is taken away by
  // hand.
  pa_ppup->en_maMoveAbilities &= ~(ULONG)MA_FLY;
}

// Each wait is checked from both sides: for 0.5 s, 10 ticks, it must still run after 9 and be over
// after 11. The tick of slack allows for rounding. The animation's 322 ticks are 16.1 s.
TEST_F(PlayerAutoActions, TimedWaitsEndOnTime) {
  const struct {
    PlayerAutoAction paa;
    FLOAT fWait;
    INDEX ctTicks;  // 20 ticks a second
  } aCases[] = {
    {PAA_WAIT, 0.5f, 10},
    {PAA_STOPANDWAIT, 1.0f, 20},
    {PAA_STOREWEAPON, 3.0f, 20},  // a second, whatever the marker says
    {PAA_LOOKAROUND, 0.0f, 322},  // as long as the animation
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "action " << c.paa);
    CVQ1PlayerActionMarkerEntity *pen = NewMarker(c.paa, Here());
    pen->en_fWait = c.fWait;
    CPwtEventTarget *pt = NewTriggerOf(pen);
    Trigger(pen, pa_ppup);
    EXPECT_NE(pa_ppah->pah_tmWaitEnd, Time{-1});
    Ticks(c.ctTicks - 1);
    EXPECT_EQ(CountTriggers(pt), 0);
    EXPECT_TRUE(pa_ppah->IsActive());
    Ticks(2);
    EXPECT_EQ(CountTriggers(pt), 1);
    EXPECT_FALSE(pa_ppah->IsActive());
    EXPECT_EQ(pa_ppah->pah_tmWaitEnd, Time{-1});
  }
}

// In the circle by targets every marker completed fires its counter, so a step adds 256 to the sum
// of both, and the second step brings it to 512. In the circle by triggers the trigger fields hold
// the markers themselves, which leaves no room for counters; there the warning and the depth are
// checked.
TEST_F(PlayerAutoActions, AStepFollowsAtMost256MarkersOfALoop) {
  // Two markers whose actions complete at once: linked in a circle by their
  // targets, or each triggering the other.
  for (BOOL bByTriggers : {FALSE, TRUE}) {
    SCOPED_TRACE(bByTriggers ? "triggers" : "targets");
    CVQ1PlayerActionMarkerEntity *penA = NewMarker(PAA_NOGRAVITY, Here());
    CVQ1PlayerActionMarkerEntity *penB = NewMarker(PAA_TURNONGRAVITY, Here());
    CPwtEventTarget *ptA = nullptr;
    CPwtEventTarget *ptB = nullptr;
    if (bByTriggers) {
      penA->en_henTrigger = penB;
      penB->en_henTrigger = penA;
    } else {
      penA->en_henTarget = penB;
      penB->en_henTarget = penA;
      ptA = NewTriggerOf(penA);
      ptB = NewTriggerOf(penB);
    }
    CLogLines ll(LL_WARNING);
    Trigger(penA, pa_ppup);
    EXPECT_EQ(CountLines(ll.Take(), "Player action markers are circulary linked! Aborting..."), 1);
    // Markers that trigger each other step the handler from within its own step. The depth must be
    // back at 0 when the outermost returns, or the next step would start with part of its bound
    // used up.
    EXPECT_EQ(pa_ppah->pah_iStepDepth, 0);
    if (!bByTriggers) {
      EXPECT_EQ(CountTriggers(ptA) + CountTriggers(ptB), PAH_MAX_MARKERS_PER_STEP);
      // The loop goes on a bounded piece each step.
      EXPECT_TRUE(pa_ppah->IsActive());
      pa_ppah->Step();
      EXPECT_EQ(CountTriggers(ptA) + CountTriggers(ptB), 2 * PAH_MAX_MARKERS_PER_STEP);
      // Take hands over the lines gathered since the last call, so this counts the second step's
      // warning alone.
      EXPECT_EQ(CountLines(ll.Take(), "circulary linked"), 1);
    }
    pa_ppah->FinishCurrentAction();
    // The loop by targets never ends by itself, so the handler must let go of its marker before
    // both are deleted.
    pa_ppah->SetCurrentMarker(nullptr);
    penA->Delete();
    penB->Delete();
  }
  pa_ppup->en_maMoveAbilities &= ~(ULONG)MA_FLY;
}

// Death stops the start in single player only; the same dead player starts in a cooperative game.
// When the cause is no player, the closest one is taken however far off: the marker at (5000, 0,
// 5000) is some 7 km away.
TEST_F(PlayerAutoActions, ATriggerStartsTheCausingOrClosestPlayerUnlessDeadInSinglePlayer) {
  const struct {
    EGameType gt;
    BOOL bAlive;
    BOOL bCausedByPlayer;
    BOOL bStarts;
  } aCases[] = {
    {GT_SINGLEPLAYER, TRUE, TRUE, TRUE},
    {GT_SINGLEPLAYER, TRUE, FALSE, TRUE},
    {GT_SINGLEPLAYER, FALSE, TRUE, FALSE},
    {GT_COOPERATIVE, FALSE, TRUE, TRUE},
  };
  CPwtEventTarget *penStranger = new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget;
  wldAddEntity(penStranger);
  penStranger->OnCreate(nullptr);
  // Every row builds its flags from this copy and not from the row before, so a dead row doesn't
  // affect the next.
  const ULONG ulFlags = pa_ppup->en_pnfNetFlags;
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.gt << " alive " << c.bAlive << " by player " << c.bCausedByPlayer);
    SetGameType(c.gt);
    pa_ppup->en_pnfNetFlags = c.bAlive ? (ulFlags | PNF_ALIVE) : (ulFlags & ~(ULONG)PNF_ALIVE);
    // Far away: the player is the closest one at any distance.
    CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_WAITFOREVER, Vector3f(5000, 0, 5000));
    // The two pointers have different types and neither converts to the other, so both are cast to
    // their common base for the conditional.
    Trigger(pen, c.bCausedByPlayer ? (CEntity *)pa_ppup : (CEntity *)penStranger);
    EXPECT_EQ(pa_ppah->IsActive(), c.bStarts);
    EXPECT_EQ(pa_ppah->pah_penCurrentMarker, c.bStarts ? pen : nullptr);
    // This action never ends by itself; without the release the handler would still be active when
    // the next row starts.
    pa_ppah->SetCurrentMarker(nullptr);
    pen->Delete();
  }
  pa_ppup->en_pnfNetFlags = ulFlags;
  SetGameType(GT_SINGLEPLAYER);
}

TEST_F(PlayerAutoActions, ADeletedMarkerEndsTheChain) {
  CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_WAITFOREVER, Here());
  Trigger(pen, pa_ppup);
  ASSERT_TRUE(pa_ppah->IsActive());
  pen->Delete();
  // The test doesn't tell the handler about the deletion. One tick is enough for it to find its
  // marker gone and become idle.
  Ticks(1);
  EXPECT_FALSE(pa_ppah->IsActive());
}

TEST_F(PlayerAutoActions, AMarkerStandsWhereItWasPlaced) {
  auto *pep = new (mdTypeOf<CVQ1PlayerActionMarkerProperties>()) CVQ1PlayerActionMarkerProperties;
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.5f, 0, 0)), Vector3f(4, 1, -7));
  // The placement goes into the properties and reaches the entity through OnCreate, so it must be
  // set before that call.
  pep->ep_qvPlacement = qv;
  auto *pen = new (mdTypeOf<CVQ1PlayerActionMarkerEntity>()) CVQ1PlayerActionMarkerEntity;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  EXPECT_NEAR(Length(pen->GetPlacement().v - qv.v), 0.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, so the dot product may be near 1 or near
  // -1; the absolute value accepts both.
  EXPECT_NEAR(std::abs(Dot(pen->GetPlacement().q, qv.q)), 1.0f, 1e-5f);
  pen->Delete();
  // The test made the properties object and deletes it itself, after the entity that was created
  // from it.
  obDeleteObject(pep);
}

}  // namespace
