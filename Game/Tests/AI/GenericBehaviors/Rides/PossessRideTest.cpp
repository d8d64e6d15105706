// Possessing a ride: the rider walks to the approach point of each seat on
// the way, waits there for the seat's owner to stand still and climbs on,
// through approach seats and rides of rides, until it sits on its seat; a
// teleporting brain's rider goes straight to entering; an owner that dies
// or goes, a missing seat and an endless chain of seats end it.
#include "Game/Tests/AI/GenericBehaviors/Rides/RideBehaviorTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Tests/LogLines.h"
#include <string>
#include <vector>

namespace {

using VS = std::vector<std::string>;

class PossessRide : public RideBehaviorFixture {};

// The rider's goal point and the heading it is to stop with.
void ExpectWalkingTo(CRbtRider *pen, const Vector3f &vPoint) {
  EXPECT_EQ(pen->en_mtMoveType, MT_GOAL_POINT);
  // Compared exactly, which works because the tests put rides and seats at whole metres and the
  // sums carry no rounding.
  EXPECT_EQ(pen->en_vGoalPoint, vPoint);
  EXPECT_TRUE(pen->en_bShouldRotateOnGP);
  EXPECT_NEAR(pen->en_vGoalPointRotationEul.x, RBT_APPROACH_HEADING, 1e-5f);
}

}  // namespace

// Approach points here lie 2 m along x from the seat, plus one metre of z for each way number. The
// Gunner seat at (10, 2, 0) by way 1 gives (12, 2, 1); the Step seat at (10, 1, -1) by way 0 gives
// (12, 1, -1).
TEST_F(PossessRide, ADestinationSeatApproachedFromAnotherSeatIsReachedInTwoSteps) {
  CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Gunner", Vector3f(0, 2, 0), "Step"},
                                                            {"Step", Vector3f(0, 1, -1)}});
  // Not idle, so that the wait at the approach point can be seen; with an idle ride the rider
  // would start entering as soon as it arrives, as it does on the second leg.
  penRide->en_psState = PS_DEFAULT;
  CRbtRider *pen = NewRider();
  CRbtBrain *pbr = BrainOf(pen);
  // The way number given here holds for the destination seat alone; the seat on the way to it is
  // approached by way 0.
  CPossessRideEntity *penPossess = Possess(pen, penRide, "Gunner", 1);
  ASSERT_NE(penPossess, nullptr);
  EXPECT_EQ(penPossess->en_idDestSeat, IDENT("Gunner"));
  EXPECT_EQ(penPossess->en_iWayToDestSeat, 1);
  // First the approach seat, by its first way.
  EXPECT_EQ(penPossess->en_prsState, PRS_REACH_WAYPOINT_SEAT);
  EXPECT_EQ(penPossess->en_idSeatToReach, IDENT("Step"));
  EXPECT_EQ(pen->en_rsRidingState, RS_APPROACHING);
  ExpectWalkingTo(pen, Vector3f(12, 1, -1));
  Arrive(pen);
  EXPECT_EQ(penPossess->en_prsState, PRS_WAIT_RIDE_IDLE);
  EXPECT_EQ(penRide->en_fDesiredIdlePeriod, 2.0f);
  // Approaching ends with the walk: while it waits, the rider counts as not riding.
  EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  // Not while the ride still moves.
  Wait(0.25f);
  EXPECT_TRUE(pen->rr_astrEnterings.empty());
  penRide->en_psState = PS_IDLE;
  Wait(0.25f);
  EXPECT_EQ(penPossess->en_prsState, PRS_ENTER_ONTO_SEAT);
  EXPECT_EQ(pen->rr_astrEnterings, VS{"Truck/Truck/Step/0"});
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  // Ends the entering that the rider has begun, which puts it on the seat itself, at (10, 1, -1),
  // and makes the behaviour choose its next seat.
  FinishEntering(pen);
  EXPECT_EQ(penPossess->en_idReachedSeat, IDENT("Step"));
  EXPECT_EQ(penPossess->en_henReachedSeatOwner.Get(), penRide);
  EXPECT_EQ(pen->ap_qvPlacement.v, Vector3f(10, 1, -1));
  // Then the destination, by its own way; the ride stands still by now.
  EXPECT_EQ(penPossess->en_idSeatToReach, IDENT("Gunner"));
  ExpectWalkingTo(pen, Vector3f(12, 2, 1));
  Arrive(pen);
  EXPECT_EQ(pen->rr_astrEnterings, VS({"Truck/Truck/Step/0", "Truck/Truck/Gunner/0"}));
  FinishEntering(pen);
  // Seated: the brain has its ride.
  EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
  EXPECT_TRUE(pbr->en_bSuccessfullyEnteredRide);
  EXPECT_EQ(pen->en_rsRidingState, RS_RIDING);
  // The behaviour has already gone from the brain, but the brain's return to its default state and
  // its note of the started ride are looked for only after one more tick.
  Wait(0.00001f);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_EQ(pbr->rb_ctStartedRiding, 1);
  EXPECT_EQ(pen->en_henRide.Get(), penRide);
  // Two seats were entered on the way, yet the ride lists its rider once.
  ASSERT_EQ(penRide->en_eaRiders.Count(), 1);
  EXPECT_EQ(penRide->en_eaRiders[0].Get(), pen);
}

TEST_F(PossessRide, ARideThatRidesAnotherIsEnteredThroughTheSeatItSitsOn) {
  CRbtRide *penTruck = NewRide("Truck", Vector3f(0, 0, -20), {{"Bed", Vector3f(0, 1, 0)}});
  CRbtRide *penTurret = NewRide("Turret", Vector3f(0, 1, -20), {{"Gun", Vector3f(0, 1, 0)}});
  // Seats the turret on the truck by hand. The behaviour follows this link from the wanted ride to
  // the one that carries it, and so starts with the truck's bed.
  penTurret->en_henRide = penTruck;
  penTurret->en_idSeat = IDENT("Bed");
  CRbtRider *pen = NewRider();
  CPossessRideEntity *penPossess = Possess(pen, penTurret, "Gun", 2);
  ASSERT_NE(penPossess, nullptr);
  EXPECT_EQ(penPossess->en_idSeatToReach, IDENT("Bed"));
  EXPECT_EQ(penPossess->en_henSeatToReachOwner.Get(), penTruck);
  ExpectWalkingTo(pen, Vector3f(2, 1, -20));
  Arrive(pen);
  // The entry names the owner of the seat first and the ride finally wanted second, so on this leg
  // the two differ; on the next both are the turret.
  EXPECT_EQ(pen->rr_astrEnterings, VS{"Truck/Turret/Bed/0"});
  FinishEntering(pen);
  EXPECT_EQ(pen->ap_qvPlacement.v, Vector3f(0, 1, -20));
  // On the truck's bed the turret's seat is next.
  EXPECT_EQ(penPossess->en_idSeatToReach, IDENT("Gun"));
  EXPECT_EQ(penPossess->en_henSeatToReachOwner.Get(), penTurret);
  // The gun is at (0, 2, -20), the turret's place plus 1 m, and way 2 adds (2, 0, 2).
  ExpectWalkingTo(pen, Vector3f(2, 2, -18));
  Arrive(pen);
  EXPECT_EQ(pen->rr_astrEnterings, VS({"Truck/Turret/Bed/0", "Turret/Turret/Gun/0"}));
  FinishEntering(pen);
  EXPECT_TRUE(BrainOf(pen)->en_bSuccessfullyEnteredRide);
  EXPECT_EQ(BrainOf(pen)->en_henBehavior.Get(), nullptr);
}

TEST_F(PossessRide, ATeleportingRiderIsPutAtTheApproachPointOfItsSeatAndGoesStraightToEntering) {
  CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Gunner", Vector3f(0, 2, 0), "Step"},
                                                            {"Step", Vector3f(0, 1, -1)}});
  CRbtRider *pen = NewRider(Vector3f(0, 0, 10));
  // Has to be set before the possession is requested, since the behaviour takes the flag over from
  // the brain.
  BrainOf(pen)->rb_bTeleport = TRUE;
  CPossessRideEntity *penPossess = Possess(pen, penRide, "Gunner", 1);
  ASSERT_NE(penPossess, nullptr);
  EXPECT_TRUE(penPossess->en_bTeleport);
  // The ride heard where the rider came from.
  EXPECT_EQ(penRide->rr_avRidersComingFrom, std::vector<Vector3f>{Vector3f(0, 0, 10)});
  // The approach point of the Gunner seat by way 1. The Step seat is passed over, although the
  // Gunner seat is approached from it, and the one entering noted below confirms that.
  EXPECT_EQ(pen->ap_qvPlacement.v, Vector3f(12, 2, 1));
  EXPECT_NEAR(mthQuaternionToAngles(pen->ap_qvPlacement.q).x, RBT_APPROACH_HEADING, 1e-5f);
  EXPECT_EQ(penPossess->en_prsState, PRS_ENTER_ONTO_SEAT);
  EXPECT_EQ(pen->rr_astrEnterings, VS{"Truck/Truck/Gunner/0"});
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  FinishEntering(pen);
  EXPECT_TRUE(BrainOf(pen)->en_bSuccessfullyEnteredRide);
  EXPECT_EQ(pen->ap_qvPlacement.v, Vector3f(10, 2, 0));
}

TEST_F(PossessRide, TheWalkingRiderFollowsTheApproachPointOfASeatThatMoves) {
  CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Back", Vector3f(0, 1, 0)}});
  CRbtRider *pen = NewRider();
  ASSERT_NE(Possess(pen, penRide, "Back"), nullptr);
  ExpectWalkingTo(pen, Vector3f(12, 1, 0));
  penRide->ap_qvPlacement.v = Vector3f(10, 0, -6);
  Wait(0.25f);
  // The goal is renewed at intervals and not at each tick: 0.25 s after the ride moved it is still
  // the old one, and by 0.5 s it has become (10, 1, -6) plus 2 m along x.
  EXPECT_EQ(pen->en_vGoalPoint, Vector3f(12, 1, 0));
  Wait(0.25f);
  ExpectWalkingTo(pen, Vector3f(12, 1, -6));
}

TEST_F(PossessRide, AWaitingRiderClimbsInOnlyOnceTheRideOrItsBrainStandsStill) {
  // In the rows with a brain the ride itself is not idle, so that the state of the brain alone
  // decides whether the rider climbs.
  const struct {
    const char *strCase;
    PuppetState psRide;
    BOOL bBrain;
    BrainState bsBrain;
    BOOL bClimbs;
  } aCases[] = {
    {"the ride idles", PS_IDLE, FALSE, BS_DEFAULT, TRUE},
    {"its brain idles", PS_DEFAULT, TRUE, BS_IDLE, TRUE},
    {"its brain waits for riders", PS_DEFAULT, TRUE, BS_WAITING_RIDERS_TO_CLIMB, TRUE},
    {"its brain goes on as usual", PS_DEFAULT, TRUE, BS_DEFAULT, FALSE},
    {"it moves without a brain", PS_DEFAULT, FALSE, BS_DEFAULT, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Back", Vector3f(0, 1, 0)}});
    penRide->en_psState = c.psRide;
    CAicBrain *pbrRide = nullptr;
    if (c.bBrain) {
      pbrRide = new (mdTypeOf<CAicBrain>()) CAicBrain;
      wldAddEntity(pbrRide);
      // Ride and brain are linked in both directions by hand, as no helper does it here.
      pbrRide->en_henPuppet = penRide;
      penRide->en_henBrain = pbrRide;
    }
    CRbtRider *pen = NewRider();
    CPossessRideEntity *penPossess = Possess(pen, penRide, "Back");
    ASSERT_NE(penPossess, nullptr);
    // The rider's request made the ride's brain wait for its riders; what
    // it is in while the rider waits decides.
    if (pbrRide != nullptr) {
      EXPECT_EQ(pbrRide->en_bsState, BS_WAITING_RIDERS_TO_CLIMB);
      // Set after the request, which would overwrite an earlier value, and before the rider
      // arrives and begins to look at it.
      pbrRide->en_bsState = c.bsBrain;
    }
    // At the approach point, and a few rounds of the wait.
    Arrive(pen);
    // Long enough that a rider still waiting afterwards has been refused several times and was not
    // just slow to notice.
    Wait(1.0f);
    EXPECT_EQ(penPossess->en_prsState, c.bClimbs ? PRS_ENTER_ONTO_SEAT : PRS_WAIT_RIDE_IDLE);
    EXPECT_EQ(pen->rr_astrEnterings, c.bClimbs ? VS{"Truck/Truck/Back/0"} : VS{});
    // The ride was asked to stand still for the rider.
    EXPECT_EQ(penRide->en_fDesiredIdlePeriod, 2.0f);
  }
}

TEST_F(PossessRide, ASeatOwnerThatDiesOrGoesAbortsTheBehaviour) {
  const struct {
    const char *strCase;
    BOOL bWaiting;
    BOOL bGoes;
  } aCases[] = {
    {"dies while the rider walks", FALSE, FALSE},
    {"goes while the rider walks", FALSE, TRUE},
    {"dies while the rider waits", TRUE, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Back", Vector3f(0, 1, 0)}});
    penRide->en_psState = PS_DEFAULT;
    CRbtRider *pen = NewRider();
    CRbtBrain *pbr = BrainOf(pen);
    CPossessRideEntity *penPossess = Possess(pen, penRide, "Back");
    ASSERT_NE(penPossess, nullptr);
    if (c.bWaiting) {
      Arrive(pen);
      ASSERT_EQ(penPossess->en_prsState, PRS_WAIT_RIDE_IDLE);
    }
    if (c.bGoes) {
      penRide->Delete();
    } else {
      // A dead ride is still there and its handle still leads to it, so the behaviour has to look
      // at the flag; a deleted one leaves the handle empty. Both must end the same way.
      penRide->en_pnfNetFlags &= ~PNF_ALIVE;
    }
    // Covers the interval between two checks of the behaviour, so the end is expected by then and
    // not at once.
    Wait(0.5f);
    EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
    // The brain falls back to its default state a tick after the behaviour has gone.
    Wait(0.00001f);
    EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
    EXPECT_EQ(pen->en_henRide.Get(), nullptr);
    EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
    EXPECT_EQ(pbr->rb_ctStartedRiding, 0);
    // Holds for the waiting rider too: the ride's death must not pass for standing still and let
    // it climb on.
    EXPECT_TRUE(pen->rr_astrEnterings.empty());
  }
}

TEST_F(PossessRide, ARideThatIsGoneWhenTheBehaviourStartsFinishesItAndSeatsNoOne) {
  CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Back", Vector3f(0, 1, 0)}});
  CRbtRider *pen = NewRider();
  CRbtBrain *pbr = BrainOf(pen);
  // Asks the brain directly so that the test can step in between. The first tick creates the
  // behaviour, the ride is then deleted, and the second tick starts the behaviour with nothing to
  // reach.
  pbr->PossessRide(penRide, IDENT("Back"), 0, TRUE);
  Wait(0.00001f);
  ASSERT_NE(PossessionOf(pen), nullptr);
  penRide->Delete();
  Wait(0.00001f);
  EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  Wait(0.00001f);
  EXPECT_EQ(pbr->en_bsState, BS_DEFAULT);
  EXPECT_EQ(pbr->rb_ctStartedRiding, 0);
  // The end of the behaviour alone must not count as success: the brain sees the same empty handle
  // after a completed ride.
  EXPECT_FALSE(pbr->en_bSuccessfullyEnteredRide);
  EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
}

TEST_F(PossessRide, AnApproachSeatTheRideLacksIsNamedAndEndsTheBehaviour) {
  CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Gunner", Vector3f(0, 2, 0), "Ladder"}});
  CRbtRider *pen = NewRider();
  // Has to be listening before the request, because the missing seat is reported while the
  // behaviour starts.
  CLogLines ll(LL_ERROR);
  Possess(pen, penRide, "Gunner");
  // All the error lines are compared, so the seat must be reported once, and by the name of the
  // missing approach seat and not of the destination.
  EXPECT_EQ(ll.Lines(), VS{"Can't find data for seat 'Ladder' in ride 'Truck'\n"});
  EXPECT_EQ(BrainOf(pen)->en_henBehavior.Get(), nullptr);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
}

TEST_F(PossessRide, AChainOfApproachSeatsIsFollowedSixteenSeatsDeepAndALongerOneOrALoopIsReported) {
  const struct {
    const char *strCase;
    INDEX ctBefore;  // seats before the destination
    BOOL bLoop;      // the first seat is approached from the destination
    BOOL bReported;
  } aCases[] = {
    {"sixteen seats", 16, FALSE, FALSE},
    {"seventeen seats", 17, FALSE, TRUE},
    {"a loop of two", 1, TRUE, TRUE},
  };
  // Rounds of their own, so that the site reports whatever ran before.
  const ULONG ulRound = dbg_ulCodeGuardRound.load();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    std::vector<std::string> astrNames;
    // All names are stored before the first c_str() is taken: a later push_back could move the
    // strings and leave the earlier pointers dangling.
    for (INDEX i = 0; i <= c.ctBefore; i++) astrNames.push_back("S" + std::to_string(i));
    std::vector<SRbtSeat> aSeats;
    for (INDEX i = 0; i <= c.ctBefore; i++) {
      // Each seat is approached from the one before it, so the search runs from the last name back
      // to S0. In the loop S0 points to S1 and S1 to S0, so no seat without an approach seat is
      // ever found and only the limit on depth stops the search.
      const char *strFrom = i > 0 ? astrNames[i - 1].c_str() : (c.bLoop ? astrNames.back().c_str() : "");
      aSeats.push_back({astrNames[i].c_str(), Vector3f(0, 0, (FLOAT)-i), strFrom});
    }
    CRbtRide *penRide = NewRide("Tower", Vector3f(0, 0, 0), aSeats);
    CRbtRider *pen = NewRider();
    // A new round for each case, or the guard would stay silent after its first report and the
    // loop would seem to pass unnoticed.
    dbg_ulCodeGuardRound.fetch_add(1);
    const INDEX ctGuards = dbgGetCodeGuardReportCount();
    CPossessRideEntity *penPossess = Possess(pen, penRide, astrNames.back().c_str());
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + (c.bReported ? 1 : 0));
    // Non-null also for a reported chain: the behaviour was created and ended itself, so from here
    // on it is the brain's empty handle that tells.
    ASSERT_NE(penPossess, nullptr);
    if (c.bReported) {
      EXPECT_EQ(BrainOf(pen)->en_henBehavior.Get(), nullptr);
      EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
    } else {
      // With sixteen seats before it, S16 leads back in sixteen steps to S0, which is the first to
      // be walked to.
      EXPECT_EQ(penPossess->en_idSeatToReach, IDENT("S0"));
      ExpectWalkingTo(pen, Vector3f(2, 0, 0));
    }
  }
  // Puts the shared round number back, so that tests run later find it as it was.
  dbg_ulCodeGuardRound.store(ulRound);
}

TEST_F(PossessRide, AStoredStateOutsideItsValuesWaitsForTheRide) {
  const struct {
    SLONG slStored;
    PossesRideState prsRead;
  } aCases[] = {{9, PRS_WAIT_RIDE_IDLE}, {-1, PRS_WAIT_RIDE_IDLE}, {PRS_ENTER_ONTO_SEAT, PRS_ENTER_ONTO_SEAT}};
  CPossessRideEntity *pen = new (mdTypeOf<CPossessRideEntity>()) CPossessRideEntity;
  wldAddEntity(pen);
  EXPECT_EQ(pen->en_prsState, PRS_WAIT_RIDE_IDLE);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.slStored);
    CLogLines ll(LL_WARNING);
    // The cast forces in numbers that the enumeration lacks, as a damaged save could hold;
    // mdPostRead is the step that puts them right.
    pen->en_prsState = (PossesRideState)c.slStored;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_prsState, c.prsRead);
    // 9 and -1 are replaced with one warning each, while a valid state is kept without any. The
    // log is new for each case, so the counts do not add up.
    EXPECT_EQ(ll.Lines().size(), c.prsRead == c.slStored ? 0u : 1u);
  }
  pen->Delete();
}
