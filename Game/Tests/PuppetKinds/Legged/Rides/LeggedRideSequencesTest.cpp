// The entering and exiting sequences of legged riders: empty ways, the lerp
// onto the seat that ends with the rider animation, a step of length 0,
// the riding state after each, the way-point seat, and the requests and
// sequence records that no seat can answer.
#include "Game/Tests/PuppetKinds/Legged/Rides/LeggedRidesWorld.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using LeggedRideSequences = LeggedRidesFixture;

// Seats a legged rider on a ride in a stepped world, takes it off again, and checks its state,
// mechanism and place on the way. PlayEnteringIntoRideSequence and PlayExitingFromRideSequence put
// the puppet into LPS_RIDING_IO, and the world steps that follow carry the sequence on until the
// puppet is back in PS_DEFAULT. A sequence may therefore be started and still end without its
// seat, while some requests are refused before that state is entered. The distances between rider
// and seat show how far the lerp has come.
FLOAT Distance(const Vector3f &a, const Vector3f &b) { return Length(a - b); }

// Reads the seat's matrix anew on each call, so a ride that moves is followed. The point is that
// of Driver even in the tests of Instant and Post, which therefore need those seats at the same
// place.
Vector3f SeatPoint(CLrtRide *penRide) { return penRide->GetSeatMatrix(IDENT("Driver")).Translation(); }

}  // namespace

TEST_F(LeggedRideSequences, AnEmptyEnteringListMountsTheRiderAndEndsAtOnce) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  CBrainEntity *pbr = pen->GetBrain();
  ASSERT_NE(pbr, nullptr);
  // Zeroed so that the last check can tell that the end of the sequence wrote a new time.
  pbr->en_tmLastActionEnd = Time{0};
  EXPECT_LE(EnterSeat(pen, penRide, "Bench"), 2);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_rsRidingState, RS_RIDING);
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Sitting"));
  ASSERT_NE(pen->GetMechanism(), nullptr);
  // The parent link is what attaches the rider: its mechanism hangs on the ride's own.
  EXPECT_EQ(pen->GetMechanism()->mch_hmchParentMechanism.Get(), penRide->GetMechanism());
  EXPECT_NE(pbr->en_tmLastActionEnd.value, 0);
}

TEST_F(LeggedRideSequences, MountingSwitchesToTheSeatsMechanismOnceAndOnlyOntoAKnownSeat) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  // The ride has no such seat, so the rider keeps its Default mechanism and can still be mounted
  // by the next call.
  pen->MountRideMechanism(penRide, IDENT("Roof"));
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Default"));
  pen->MountRideMechanism(penRide, IDENT("Bench"));
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Sitting"));
  EXPECT_EQ(pen->en_ppPuppetPose, PP_RIDDING);
  CMechanism *pmch = pen->GetMechanism();
  ASSERT_NE(pmch, nullptr);
  EXPECT_EQ(pmch->mch_hmchParentMechanism.Get(), penRide->GetMechanism());
  // Attached already: a second mount builds nothing new.
  Seat("Stiff")->psd_idRiderMechanism = IDENT("Default");
  pen->MountRideMechanism(penRide, IDENT("Stiff"));
  EXPECT_EQ(pen->GetMechanism(), pmch);
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Sitting"));
}

TEST_F(LeggedRideSequences, AnEmptyExitingListDropsTheRiderWhereItStands) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  EnterSeat(pen, penRide, "Bench");
  Steps(2);
  ASSERT_EQ(pen->en_rsRidingState, RS_RIDING);
  // Taken before the exit starts, to show that a way without steps does not move the rider.
  const Vector3f vSeated = PlacementOf(pen).v;
  pen->PlayExitingFromRideSequence(penRide, penRide, IDENT("Bench"), 0);
  EXPECT_EQ(pen->en_psState, LPS_RIDING_IO);
  EXPECT_LE(TicksIn(pen, LPS_RIDING_IO, 10), 2);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Default"));
  // The rider is left falling, not standing, even though it has hardly moved from the seat.
  EXPECT_EQ(pen->en_ppPuppetPose, PP_FALL);
  EXPECT_LT(Distance(PlacementOf(pen).v, vSeated), 0.1f);
}

TEST_F(LeggedRideSequences, TheRiderReachesTheSeatExactlyWhenItsAnimationEnds) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  // Kept from before the lerp, as the whole way is the measure for the halfway check.
  const Vector3f vStart = PlacementOf(pen).v;
  pen->StartEnteringRide(penRide, IDENT("Driver"), 0);
  pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT("Driver"), 0);
  EXPECT_EQ(pen->en_rrsRideAndRiderSequence, RRS_ENTERING);
  // The first step (ClimbIn, 1 s) starts in the next scripting step.
  Steps(1);
  EXPECT_EQ(pen->en_rsRidingState, RS_ENTERING);
  ASSERT_TRUE(pen->en_bLerpRiderPlacement);
  EXPECT_FLOAT_EQ(pen->en_fRiderAnimLength, 1.0f);
  const Time tmStart = pen->en_tmRiderAnimStart;
  // -1 means not seen yet. Each value is taken once, at the first tick that meets its condition,
  // and one that is never met stays -1 and fails the checks after the loop.
  FLOAT fHalfway = -1.0f, fReached = -1.0f;
  // The loop ends when the sequence goes on to its second step; the 150 ticks just keep a stuck
  // sequence from looping for ever.
  for (INDEX i = 0; i < 150 && pen->en_iCurrRideAndRiderAnimPair == 0; i++) {
    Steps(1);
    // Time is a whole number of units, so the difference is divided as DOUBLE to get seconds with
    // their fraction.
    const FLOAT fSince = (FLOAT)((DOUBLE)(prjGetCurrentTime().value - tmStart.value) / (DOUBLE)TIM_ONESECOND);
    const FLOAT fLeft = Distance(PlacementOf(pen).v, SeatPoint(penRide));
    // The share of the way still to go. An even lerp of 1 s has half of it left at 0.5 s.
    if (fHalfway < 0.0f && fSince >= 0.5f) fHalfway = fLeft / Distance(vStart, SeatPoint(penRide));
    if (fReached < 0.0f && fLeft < 0.02f) fReached = fSince;
  }
  EXPECT_NEAR(fHalfway, 0.5f, 0.05f);
  // Being near the seat much earlier would fail as well: the arrival has to fall within 0.03 s of
  // the animation's end.
  EXPECT_NEAR(fReached, 1.0f, 0.03f);
  // Then the ride's Shake alone: half a second more, the rider on the seat.
  EXPECT_EQ(pen->en_iCurrRideAndRiderAnimPair, 1);
  EXPECT_FALSE(pen->en_bLerpRiderPlacement);
  EXPECT_LT(Distance(PlacementOf(pen).v, SeatPoint(penRide)), 0.02f);
  const INDEX ctShake = TicksIn(pen, LPS_RIDING_IO, 200);
  // TicksIn counts the ticks spent in the state, and times the tick's length that gives seconds.
  EXPECT_NEAR(ctShake * LWW_TICK, 0.5f, 0.03f);
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_rsRidingState, RS_RIDING);
  EXPECT_LT(Distance(PlacementOf(pen).v, SeatPoint(penRide)), 0.05f);
  // The final seat was lerped onto: the ride turned it to its rider once.
  EXPECT_EQ(penRide->lr_ctAligned, 1);

  // Out again: ClimbIn backwards, lerped to the approach point.
  Steps(5);
  pen->PlayExitingFromRideSequence(penRide, penRide, IDENT("Driver"), 0);
  EXPECT_EQ(pen->en_rrsRideAndRiderSequence, RRS_EXITING);
  const INDEX ctOut = TicksIn(pen, LPS_RIDING_IO, 300);
  EXPECT_NEAR(ctOut * LWW_TICK, 1.0f, 0.05f);
  EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Default"));
  EXPECT_EQ(penRide->lr_ctLookTaken, 1);
  // The same way index, 0, as in the exit call, so this is the point the exit lerps to.
  const Vector3f vApproach = penRide->GetWayToSeatPlacement(IDENT("Driver"), 0).v;
  EXPECT_LT(Distance(PlacementOf(pen).v, vApproach), 0.1f);
}

TEST_F(LeggedRideSequences, ALerpingStepWithoutARiderAnimationPutsTheRiderOnTheSeatAtOnce) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  pen->StartEnteringRide(penRide, IDENT("Instant"), 0);
  pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT("Instant"), 0);
  Steps(1);
  ASSERT_TRUE(pen->en_bLerpRiderPlacement);
  // With no length there is no time to spread the way over, so the one step below has to bring the
  // rider all the way.
  EXPECT_EQ(pen->en_fRiderAnimLength, 0.0f);
  Steps(1);
  EXPECT_LT(Distance(PlacementOf(pen).v, SeatPoint(penRide)), 0.02f);
  // The step lasts the ride's animation.
  EXPECT_NEAR((TicksIn(pen, LPS_RIDING_IO, 200) + 1) * LWW_TICK, 0.5f, 0.03f);
  EXPECT_EQ(pen->en_rsRidingState, RS_RIDING);
}

TEST_F(LeggedRideSequences, AWayPointSeatLeavesTheRiderStandingWhereTheStepsEnded) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  EnterSeat(pen, penRide, "Post");
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  // On its own feet on the point, no longer attached.
  EXPECT_EQ(pen->en_idLastSetMechanism, IDENT("Default"));
  EXPECT_EQ(pen->GetMechanism()->mch_hmchParentMechanism.Get(), nullptr);
  EXPECT_LT(Distance(PlacementOf(pen).v, SeatPoint(penRide)), 0.1f);
}

TEST_F(LeggedRideSequences, SeatsWaysAndStepsOutsideTheirListsEndTheSequenceInTheDefaultState) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  const struct {
    const char *strCase;
    const char *strSeat;
    INDEX iWay;
    // As -1 marks a row that leaves the counter alone, a step below the list is tried with -5.
    INDEX iPair;  // -1: as the sequence starts it
  } aCases[] = {
    {"unknown seat", "Roof", 0, -1},
    {"way beyond the list", "Driver", 3, -1},
    {"no way", "Driver", -1, -1},
    {"step beyond the list", "Driver", 0, 7},
    {"step below the list", "Driver", 0, -5},
  };
  for (const auto &c : aCases) {
    CLogLines ll;
    pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT(c.strSeat), c.iWay);
    // The sequence starts even for an unknown seat or a missing way; the seat, way and step are
    // looked up when RidingIOAnimations runs.
    ASSERT_EQ(pen->en_psState, LPS_RIDING_IO) << c.strCase;
    // Set after the start and before the direct call, so that this call is the one that meets the
    // bad step.
    if (c.iPair != -1) pen->en_iCurrRideAndRiderAnimPair = c.iPair;
    pen->RidingIOAnimations();
    EXPECT_EQ(pen->en_psState, PS_DEFAULT) << c.strCase;
    EXPECT_FALSE(pen->en_bLerpRiderPlacement) << c.strCase;
    // The pending first step finds nothing left to do.
    Steps(1);
    EXPECT_EQ(pen->en_psState, PS_DEFAULT) << c.strCase;
  }
}

TEST_F(LeggedRideSequences, ASeatNameTooLongOrAWayBelowNoneIsRefusedWithOneWarning) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  // One byte more than the longest name accepted, which the end of the test tries with 255.
  const std::string strLong(256, 'x');
  const struct {
    const char *strCase;
    std::string strSeat;
    INDEX iWay;
    BOOL bEntering;
  } aCases[] = {
    {"long name entering", strLong, 0, TRUE},
    {"long name exiting", strLong, 0, FALSE},
    {"way -2 entering", "Driver", -2, TRUE},
    {"way -2 exiting", "Driver", -2, FALSE},
  };
  for (const auto &c : aCases) {
    // A new collector for each row, so the count below is that of a single request.
    CLogLines ll(LL_WARNING);
    if (c.bEntering) {
      pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT(c.strSeat.c_str()), c.iWay);
    } else {
      pen->PlayExitingFromRideSequence(penRide, penRide, IDENT(c.strSeat.c_str()), c.iWay);
    }
    EXPECT_EQ(ll.Lines().size(), 1u) << c.strCase;
    // Unlike an unknown seat or way -1, which start and then end by themselves, these requests do
    // not get as far as the riding state.
    EXPECT_NE(pen->en_psState, LPS_RIDING_IO) << c.strCase;
  }
  // A name of 255 bytes is a name like any other.
  pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT(std::string(255, 'x').c_str()), 0);
  // No seat has this name either, but it is short enough for the sequence to start.
  EXPECT_EQ(pen->en_psState, LPS_RIDING_IO);
}

TEST_F(LeggedRideSequences, OnAClientASequenceRunsOnlyWhenTheServerSentIt) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  SNetworkState nsClient;
  nsClient.ns_bInterface = TRUE;
  nsClient.ns_bConnectedClient = TRUE;
  // From here on the process counts as a connected client, so a call made locally is expected to
  // do nothing.
  netSetState(nsClient);
  pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT("Bench"), 0);
  EXPECT_NE(pen->en_psState, LPS_RIDING_IO);
  // Marks the next call as one received over the network. Its arguments are the same as before, so
  // this flag alone makes the difference.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT("Bench"), 0);
  EXPECT_EQ(pen->en_psState, LPS_RIDING_IO);
}
