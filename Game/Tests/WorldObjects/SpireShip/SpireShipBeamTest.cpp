// The spire ship's sequence: which events it takes in which state, the
// beam's thinks and timing, its rings and pulses, the damage ray at the
// Ved-Ozi, the deactivated beam that ends with closed doors and the
// fly-away path, and the repairs of a read ship.
#include "Game/Tests/WorldObjects/SpireShip/SpireShipSupport.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Events/EntityEvents.h"
#include <cmath>
#include <limits>

namespace {

// Drives the ship through its events and timed thinks and compares states, flags and moments with
// the expected sequence. OpenShip gives a ship whose doors are open; the next trigger lowers the
// machine, and stepping the ship then runs the pending thinks up to the beam and beyond.
// EDeactivate switches to another branch, which does no damage and ends with closed doors and the
// fly-away path. The times are compared with small tolerances, because things happen on whole
// steps.
class SpireShipBeam : public SpireShipFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    SpireShipFixture::TearDown();
  }
  // Returns the thunk of the call waiting on the ship, null when none waits, and its time through
  // ptm if one is passed.
  FFunctionThunk Pending(CVQ1SpireSpaceShipEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, mdTypeOf<CVQ1SpireSpaceShipEntity>(), ptm);
  }
  // The ship standing at the destination with its doors open.
  CVQ1SpireSpaceShipEntity *OpenShip(const Vector3f &v = Vector3f(0, 300, 0)) {
    CVQ1SpireSpaceShipEntity *pen = NewShip(v);
    pen->en_epssState = PSSS_REACHED_DESTINATION;
    pen->HandleEvent(ETrigger());
    return pen;
  }
};

// A pending call is recognised by comparing thunks, so these have to name the same methods that
// the ship schedules.
const FFunctionThunk _pfMachineDown = &mdMethodThunk<&CVQ1SpireSpaceShipEntity::AfterBeamMachineDown>;
const FFunctionThunk _pfClosingDoors = &mdMethodThunk<&CVQ1SpireSpaceShipEntity::AfterClosingDoors>;

}  // namespace

TEST_F(SpireShipBeam, ATriggerMovingOrIdleDoesNothingTheFirstAfterTheStopOpensTheDoorsTheSecondBeginsTheBeam) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 300, 0));
  for (PSSState ps : {PSSS_IDLE, PSSS_MOVING, PSSS_DOORS_CLOSED}) {
    pen->en_epssState = ps;
    pen->HandleEvent(ETrigger());
    EXPECT_EQ(pen->en_epssState, ps);
    EXPECT_EQ(pen->en_ulSpaceShipFlags, 0u);
    EXPECT_EQ(Pending(pen), nullptr);
  }
  pen->en_epssState = PSSS_REACHED_DESTINATION;
  pen->HandleEvent(ETrigger());
  // This state already holds once the doors open, well before a beam. Whether one is firing is
  // told by SPF_FIRING_BEAM, not by the state.
  EXPECT_EQ(pen->en_epssState, PSSS_KILLING_BEAM_FIREING);
  EXPECT_EQ(pen->en_ulSpaceShipFlags, SPF_DOORS_OPENED);
  EXPECT_EQ(Pending(pen), nullptr);
  Step(pen);
  EXPECT_EQ(NewestState(pen), std::vector<IDENT>{IDENT("OpeningDoors")});
  pen->HandleEvent(ETrigger());
  EXPECT_EQ(pen->en_ulSpaceShipFlags, SPF_DOORS_OPENED | SPF_BEAM_MACHINE_DOWN);
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfMachineDown);
  EXPECT_EQ(tm, Now() + ectDelay(3.0f));
  Step(pen);
  // The machine's animation joins the doors' in a cloned state.
  EXPECT_EQ(NewestState(pen), (std::vector<IDENT>{IDENT("OpeningDoors"), IDENT("BeamMachineGoingDown")}));
}

TEST_F(SpireShipBeam, TheBeamFiresSixAndAHalfSecondsAfterItsTriggerAndAKillingBeamLastsEightSeconds) {
  CVQ1SpireSpaceShipEntity *pen = OpenShip();
  Step(pen);
  const Time tmTrigger = Now();
  pen->HandleEvent(ETrigger());
  while (!(pen->en_ulSpaceShipFlags & SPF_FIRING_BEAM) && Now() < tmTrigger + timFromSeconds(20.0f)) Step(pen);
  const FLOAT fFired = timToSeconds(Now() - tmTrigger);
  // The sequence takes 3 + 2 + 1.5 = 6.5 s. The tolerance covers about two steps of 1/60 s, and
  // the loop above gives up after 20 s, so a ship that does not fire fails here instead of
  // hanging.
  EXPECT_NEAR(fFired, 6.5f, 0.04f);
  // The top flare and the hit flare came on one step.
  EXPECT_NE(pen->en_ulSpaceShipFlags & SPF_HIT_FLARE_APPEARS, 0u);
  EXPECT_EQ(pen->en_tmHitFlareTime, Now());
  EXPECT_EQ(pen->en_tmBeamSoundFadeOutStart, timAddTime(Now(), 8.0f));
  const Time tmFired = Now();
  // Pulses every 0.1 s, rings at least 0.49 s apart and at most 16.
  std::vector<Time> atmRing, atmPulse;
  FLOAT fRings = pen->en_iRingCounter;
  // The time of the next pulse moves on with each pulse, so a change in it marks one.
  Time tmPulse = pen->en_tmNextLightBeamDamage;
  while (pen->en_ulSpaceShipFlags & SPF_FIRING_BEAM) {
    Step(pen);
    if (pen->en_iRingCounter != fRings) atmRing.push_back(Now());
    if (pen->en_tmNextLightBeamDamage != tmPulse) atmPulse.push_back(Now());
    fRings = pen->en_iRingCounter;
    tmPulse = pen->en_tmNextLightBeamDamage;
  }
  EXPECT_NEAR(timToSeconds(Now() - tmFired), 8.0f, 0.04f);
  EXPECT_LE(pen->en_iRingCounter, 16.0f);
  // The changes seen equal the counter only if it rose by one each time and no ring was missed.
  EXPECT_EQ(atmRing.size(), (size_t)pen->en_iRingCounter);
  // Steps of 1/60 s launch a ring every 0.5 s: 15 in 8 s.
  EXPECT_GE(pen->en_iRingCounter, 15.0f);
  for (size_t i = 1; i < atmRing.size(); i++) EXPECT_GE(timToSeconds(atmRing[i] - atmRing[i - 1]), 0.49f);
  // Eight seconds of pulses 0.1 s apart make about 80; the bound leaves room for the ends.
  ASSERT_GT(atmPulse.size(), 70u);
  for (size_t i = 1; i < atmPulse.size(); i++) EXPECT_NEAR(timToSeconds(atmPulse[i] - atmPulse[i - 1]), 0.1f, 0.02f);
  // A killing beam leaves the doors open and the ship ready to fire again.
  StepFor(pen, 10.0f);
  // Only the open doors remain of the flags, so another trigger can begin the sequence again.
  EXPECT_EQ(pen->en_ulSpaceShipFlags, SPF_DOORS_OPENED);
  EXPECT_EQ(pen->en_epssState, PSSS_KILLING_BEAM_FIREING);
  EXPECT_EQ(Pending(pen), nullptr);
}

TEST_F(SpireShipBeam, TheDamageRayHitsTheVedOziWithTheScaledAmountOfBulletDamageAndTheDeactivatedBeamNever) {
  CVQ1SpireSpaceShipEntity *pen = OpenShip();
  CSstVedOzi *penBoss = NewBoss(Vector3f(0, 0, 0));
  // The marker lies below the boss and the ship 300 above, so the ray between them has to pass
  // through the boss.
  CVQ1SpireSpaceShipMarkerEntity *penHit = NewMarker(Vector3f(0, -10, 0));
  pen->en_penBeamHit = penHit;
  Step(pen);
  pen->HandleEvent(ETrigger());
  StepFor(pen, 6.6f);
  ASSERT_NE(pen->en_ulSpaceShipFlags & SPF_FIRING_BEAM, 0u);
  StepFor(pen, 1.0f);
  // Asserted, because front() on an empty list is undefined.
  ASSERT_FALSE(penBoss->sv_admg.empty());
  const CDamage &dmg = penBoss->sv_admg.front();
  // The quotient is cut to a whole number, so the expected value needs the same cast.
  EXPECT_EQ(dmg.dmg_slAmount, (SLONG)(125.0f / penBoss->GetEnemyHealthFactor()));
  EXPECT_EQ(dmg.dmg_eType, DMT_BULLET);
  EXPECT_EQ(dmg.dmg_henInflictor.Get(), pen);
  // The direction points up, against the ray that comes down from the ship.
  EXPECT_EQ(dmg.dmg_vDirection, Vector3f(0, 1, 0));
  // The ray's sphere of radius 16 stops on the box's top at 5.
  EXPECT_NEAR(dmg.dmg_vHitPosition.y, 5.0f + 16.0f, 0.01f);
  EXPECT_GT(penBoss->en_tmHitBySpaceShipBeam, Now() - timFromSeconds(0.2f));
  // The deactivated beam: 12 s, rings as well, no damage.
  StepFor(pen, 20.0f);
  // The killing beam's hits are removed after it has ended, so anything found later would come
  // from the deactivated beam.
  penBoss->sv_admg.clear();
  pen->HandleEvent(EDeactivate());
  EXPECT_EQ(pen->en_epssState, PSSS_BEAM_DEACTIVATED);
  pen->HandleEvent(ETrigger());
  EXPECT_TRUE(pen->en_bFireingDeactivatedBeam);
  StepFor(pen, 6.6f);
  ASSERT_NE(pen->en_ulSpaceShipFlags & SPF_FIRING_BEAM, 0u);
  const Time tmFired = pen->en_tmHitFlareTime;
  while (pen->en_ulSpaceShipFlags & SPF_FIRING_BEAM) Step(pen);
  EXPECT_NEAR(timToSeconds(Now() - tmFired), 12.0f, 0.04f);
  EXPECT_TRUE(penBoss->sv_admg.empty());
  // Rings every 0.5 s would make 24 in 12 s; the limit of 16 stops them.
  EXPECT_EQ(pen->en_iRingCounter, 16.0f);
}

TEST_F(SpireShipBeam, AfterTheDeactivatedBeamTheDoorsCloseAndTheFlyAwayPathStartsSixPointFourSecondsLater) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 300, 0));
  CVQ1SpireSpaceShipMarkerEntity *penA = NewMarker(Vector3f(0, 300, 0)), *penB = NewMarker(Vector3f(100, 300, 0));
  Chain({penA, penB}, TRUE);
  pen->en_penFlyAwayTarget = penA;
  // EDeactivate holds in any state; the trigger then fires without opening.
  pen->en_epssState = PSSS_MOVING;
  pen->HandleEvent(EDeactivate());
  EXPECT_EQ(pen->en_epssState, PSSS_BEAM_DEACTIVATED);
  pen->HandleEvent(ETrigger());
  EXPECT_EQ(pen->en_ulSpaceShipFlags & SPF_DOORS_OPENED, 0u);
  // 3 + 2 + 1.5 + 1 + 10 + 2 + 3 s to the machine's return.
  StepFor(pen, 22.45f);
  // The steps add up to 22.5 s, so 22.45 is just before the machine is back and 0.1 s more is just
  // after.
  EXPECT_EQ(pen->en_epssState, PSSS_BEAM_DEACTIVATED);
  StepFor(pen, 0.1f);
  EXPECT_EQ(pen->en_epssState, PSSS_DOORS_CLOSED);
  EXPECT_EQ(pen->en_ulSpaceShipFlags, 0u);
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfClosingDoors);
  // Goes exactly to the time of the pending call, which starts the path at the target set above.
  StepTo(tm);
  EXPECT_EQ(pen->en_epssState, PSSS_MOVING);
  EXPECT_TRUE(pen->en_bMoving);
  EXPECT_EQ(pen->en_penTarget.Get(), penA);
}

TEST_F(SpireShipBeam, ASecondTriggerDuringTheSequenceRestartsItFromTheMachineComingDown) {
  CVQ1SpireSpaceShipEntity *pen = OpenShip();
  Step(pen);
  const Time tmFirst = Now();
  pen->HandleEvent(ETrigger());
  StepFor(pen, 4.0f);
  pen->HandleEvent(ETrigger());
  while (!(pen->en_ulSpaceShipFlags & SPF_FIRING_BEAM) && Now() < tmFirst + timFromSeconds(20.0f)) Step(pen);
  // The second trigger comes at 4 s and the full 6.5 s run again from there, giving 10.5. The time
  // already spent is not credited.
  EXPECT_NEAR(timToSeconds(Now() - tmFirst), 10.5f, 0.05f);
}

TEST_F(SpireShipBeam, AReadShipTakesItsDefinedStatesFlagsAndFiniteNumbers) {
  CVQ1SpireSpaceShipEntity *pen = NewShip(Vector3f(0, 300, 0));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->en_epssState = (PSSState)9;
  pen->en_ulSpaceShipFlags = 0xFFu;
  pen->en_ulLastStepFlags = 0x180u;
  pen->en_fStretch = fNaN;
  pen->en_iRingCounter = std::numeric_limits<FLOAT>::infinity();
  pen->en_vPNp0 = Vector3f(fNaN, 0, 0);
  pen->en_qvServer.v.x = fNaN;
  pen->mdPostRead();
  // A value outside the defined states falls back to idle, where a trigger does nothing.
  EXPECT_EQ(pen->en_epssState, PSSS_IDLE);
  // Undefined bits are cleared and the defined ones kept: 0xFF becomes 0x7F. The step flags 0x180
  // have no defined bit, so nothing is left of them.
  EXPECT_EQ(pen->en_ulSpaceShipFlags, 0x7Fu);
  EXPECT_EQ(pen->en_ulLastStepFlags, 0u);
  EXPECT_EQ(pen->en_fStretch, 1.0f);
  EXPECT_EQ(pen->en_iRingCounter, 0.0f);
  EXPECT_EQ(pen->en_vPNp0, Vector3f(0, 0, 0));
  // Only finiteness is asked for here, not a particular position.
  EXPECT_TRUE(std::isfinite(pen->en_qvServer.v.x));
  CVQ1SpireSpaceShipMarkerProperties *pmp = NewProperties<CVQ1SpireSpaceShipMarkerProperties>(nullptr, Vector3f(0, 0, 0));
  pmp->ep_fDeltaTime = fNaN;
  pmp->ep_fRotSpeed = -fNaN;
  pmp->mdPostRead();
  EXPECT_EQ(pmp->ep_fDeltaTime, 5.0f);
  EXPECT_EQ(pmp->ep_fRotSpeed, 0.0f);
}
