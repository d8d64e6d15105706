// A rider mounted straight onto a ride's seat: placed there, hung from the
// ride's part, seated and sitting; refused rides leave it as it was.
#include "Game/Tests/Puppet/Rides/RideTestSupport.h"
#include "Game/Puppet/Rides/RideHulls.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <gtest/gtest.h>

namespace {

class Mounting : public RideFixture {};

// Compares the entities the handles resolve to, by identity. An empty handle would match a null
// pen, so callers pass an existing entity.
BOOL Contains(const CEntityArray &ea, CEntity *pen) {
  for (INDEX i = 0; i < ea.Count(); i++) {
    if (ea[i].Get() == pen) return TRUE;
  }
  return FALSE;
}

TEST_F(Mounting, AnEmptySeatMeansTheDefaultSeatAndTheRiderSitsThereAtOnce) {
  // The ride stands away from the origin so that the placement check below can tell the seat's
  // position in the world from its offset on the ride.
  CPuppetEntity *penRide =
    NewRide(WriteRideParams(NewRideParams({{"Driver", Vector3f(0, 1, 0)}, {"Gunner", Vector3f(0, 1, 1)}})),
            Vector3f(3, 0, 0));
  CPuppetEntity *penRider = NewRider();
  // Its brain keeps the moment until it handles moments.
  CBrainEntity *pbr = penRider->GetBrain();
  ASSERT_NE(pbr, nullptr);
  // With this ability cleared the moment stays in the brain's field, where the next check can read
  // it.
  pbr->en_ulExecutionAbilities &= ~EAF_AI_MOMENT_HANDLING;
  penRider->MountRide(IDENT(), Handle<CPuppetEntity>(penRide));
  EXPECT_EQ(pbr->en_idForceHandlingOfAIMoment, IDENT("StartRiding"));
  EXPECT_EQ(penRider->en_henRide.Get(), penRide);
  EXPECT_EQ(rtsSeatOf(penRider), "Driver");
  // NewRideParams gives each seat exactly one way in, so index 0 is the only valid one here.
  EXPECT_EQ(penRider->en_iWayToSeat, 0);
  EXPECT_EQ(penRider->en_rsRidingState, RS_RIDING);
  EXPECT_TRUE(Contains(penRide->en_eaRiders, penRider));
  EXPECT_EQ(penRide->GetRiderOnSeat(IDENT("Driver")).Get(), penRider);
  EXPECT_EQ(penRide->GetRiderOnSeat(IDENT("Gunner")).Get(), nullptr);
  // "Sit" is the animation the seat names for a ride that is not moving, and NewRider adds it to
  // the rider's model.
  EXPECT_TRUE(rtsPlays(penRider, "Sit"));
  // On the seat, hung from the ride's root part by its root hull.
  ASSERT_NE(penRider->en_pmch, nullptr);
  EXPECT_EQ(penRider->en_pmch->mch_hmchParentMechanism.Get(), penRide->en_pmch);
  // The ride at (3, 0, 0) plus the "Driver" offset (0, 1, 0) gives (3, 1, 0).
  EXPECT_NEAR(Length(penRider->GetPlacement().v - Vector3f(3, 1, 0)), 0.0f, 1e-4f);
  CHull *phu = nullptr;
  CAspect *pasRidePart = penRide->en_pmch->GetPartAspect(0);
  // The ride's own hulls may hang from the same part, so the rider's hull is picked out by the
  // mechanism it names as its own.
  for (CAspect *pas = pasRidePart->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    CHull *phuChild = dynamic_cast<CHull *>(pas);
    if (phuChild != nullptr && phuChild->hu_pmchMechanism == penRider->en_pmch) phu = phuChild;
  }
  ASSERT_NE(phu, nullptr);
  // The hull still names the rider's mechanism but now belongs to the body of the ride's part. For
  // that reason rideRootHull no longer finds one in the rider's mechanism.
  EXPECT_EQ(phu->GetBody(), penRide->en_pmch->mch_aptMechanismParts[0].mp_pboBody);
  EXPECT_EQ(rideRootHull(*penRider->en_pmch), nullptr);

  // Mounted already: another seat of that ride is not taken.
  penRider->MountRide(IDENT("Gunner"), Handle<CPuppetEntity>(penRide));
  EXPECT_EQ(rtsSeatOf(penRider), "Driver");
  EXPECT_EQ(penRide->en_eaRiders.Count(), 1);
}

// One rider goes through all the cases in turn, so a refusal that changed anything on it would
// also show up in the cases that follow.
TEST_F(Mounting, RefusedRidesLeaveTheRiderAsItWasWithTheirReasonsLogged) {
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(0, 1, 0)}}));
  penRide->en_idPuppet = IDENT("Buggy");
  CPuppetEntity *penBare = NewRide(NewRideParams({}));
  CPuppetEntity *penRider = NewRider(Vector3f(0, 0, 5));
  const QuatVect qvBefore = penRider->GetPlacement();
  const struct {
    const char *strCase;
    CPuppetEntity *penRide;
    const char *strSeat;
    BOOL bDeadRide;
    std::vector<std::string> astrLog;
  } acases[] = {
    {"no ride", nullptr, "Driver", FALSE, {"Ride provided to meta macro EnterRide() is NULL\n"}},
    // The default seat of a ride without seats: nothing, quietly.
    {"no seats", penBare, "", FALSE, {}},
    {"dead ride", penRide, "Driver", TRUE, {}},
    {"unknown seat", penRide, "Roof", FALSE, {"Can't find data for seat 'Roof' in ride 'Buggy'\n"}},
  };
  for (const auto &c : acases) {
    // A new log for each case, so the exact comparison sees only that case's lines.
    CLogLines ll;
    // The flag is cleared just for the call and set again right after it. Otherwise the unknown
    // seat would be tried on a dead ride, which is refused without its message. Setting it in the
    // other cases changes nothing.
    if (c.bDeadRide) penRide->en_pnfNetFlags &= ~PNF_ALIVE;
    penRider->MountRide(IDENT(c.strSeat), Handle<CPuppetEntity>(c.penRide));
    penRide->en_pnfNetFlags |= PNF_ALIVE;
    EXPECT_EQ(ll.Lines(), c.astrLog) << c.strCase;
    EXPECT_EQ(penRider->en_henRide.Get(), nullptr) << c.strCase;
    EXPECT_EQ(penRider->en_rsRidingState, RS_NOT_RIDING) << c.strCase;
    EXPECT_EQ(penRider->en_pmch->mch_hmchParentMechanism.Get(), nullptr) << c.strCase;
    EXPECT_NEAR(Length(penRider->GetPlacement().v - qvBefore.v), 0.0f, 1e-4f) << c.strCase;
  }
  EXPECT_EQ(penRide->en_eaRiders.Count(), 0);
  // A rider without a mechanism is not mounted either.
  penRider->DeleteCurrentMechanism(FALSE);
  penRider->MountRide(IDENT("Driver"), Handle<CPuppetEntity>(penRide));
  EXPECT_EQ(penRider->en_henRide.Get(), nullptr);
}

TEST_F(Mounting, ARiderOnAnUnknownRidePartStaysLooseButSeated) {
  Ptr<CPuppetParams> ppp = NewRideParams({{"Driver", Vector3f(0, 1, 0)}});
  // NewRideParams attaches seats to the part "Root"; this name matches no part of the ride, so
  // there is nothing to hang the rider from.
  ppp->pp_csoSeats[0].psd_idRidePartToAttachTo = IDENT("Turret");
  CPuppetEntity *penRide = NewRide(ppp);
  CPuppetEntity *penRider = NewRider();
  penRider->MountRide(IDENT("Driver"), Handle<CPuppetEntity>(penRide));
  EXPECT_EQ(penRider->en_rsRidingState, RS_RIDING);
  EXPECT_EQ(penRider->en_pmch->mch_hmchParentMechanism.Get(), nullptr);
  // The rider keeps its root hull in its own mechanism, the opposite of a rider that was attached.
  EXPECT_NE(rideRootHull(*penRider->en_pmch), nullptr);
  // Not attached, so a second mount is not stopped; the rider is listed once.
  penRider->MountRide(IDENT("Driver"), Handle<CPuppetEntity>(penRide));
  EXPECT_EQ(penRide->en_eaRiders.Count(), 1);
}

// Either mechanism may go first; each takes only its own hulls along.
TEST_F(Mounting, ARiderAndItsRideLoseTheirMechanismsInEitherOrder) {
  // Each order gets a new ride and rider, and FlushDeleted at the end of the pass removes them
  // before the next one starts.
  for (const BOOL bRideFirst : {FALSE, TRUE}) {
    CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(0, 1, 0)}}));
    CPuppetEntity *penRider = NewRider();
    penRider->MountRide(IDENT("Driver"), Handle<CPuppetEntity>(penRide));
    // Without this link the rest would prove nothing, as two unattached mechanisms can go in
    // either order anyway.
    ASSERT_EQ(penRider->en_pmch->mch_hmchParentMechanism.Get(), penRide->en_pmch);
    if (bRideFirst) {
      // Deleting the ride's mechanism must hand the rider's hull back to the rider's own body
      // instead of deleting it with the ride's part.
      penRide->DeleteCurrentMechanism(FALSE);
      ASSERT_NE(penRider->en_pmch, nullptr);
      CHull *phu = rideRootHull(*penRider->en_pmch);
      ASSERT_NE(phu, nullptr) << "the rider's hull came back";
      EXPECT_EQ(phu->GetBody(), penRider->en_pmch->mch_aptMechanismParts[0].mp_pboBody);
      penRider->Delete();
      penRide->Delete();
    } else {
      // Leaving the ride resets the rider's mechanism.
      EXPECT_TRUE(penRider->ReSetMechanism());
      EXPECT_EQ(penRider->en_pmch->mch_hmchParentMechanism.Get(), nullptr);
      for (CAspect *pas = penRide->en_pmch->GetPartAspect(0)->as_pasFirstChild; pas != nullptr;
           pas = pas->as_pasNextSibling) {
        CHull *phu = dynamic_cast<CHull *>(pas);
        // No hull of the rider may be left on the ride's part. A child passes if it is not a hull,
        // names no mechanism, or names the ride's.
        EXPECT_TRUE(phu == nullptr || phu->hu_pmchMechanism == nullptr || phu->hu_pmchMechanism == penRide->en_pmch);
      }
      penRide->Delete();
      penRider->Delete();
    }
    FlushDeleted();
  }
}

TEST_F(Mounting, TheRiderOnASeatIsARegisteredRiderBeforeADefaultOne) {
  CPuppetEntity *penRide = NewRide(NewRideParams({{"Driver", Vector3f(0, 1, 0)}, {"Gunner", Vector3f(0, 1, 1)}}));
  CPuppetEntity *penDefault = NewRider();
  CPuppetEntity *penRegistered = NewRider();
  // Seat and list entry are set by hand, without MountRide, so this rider is known to the ride
  // only as a default one.
  penDefault->en_idSeat = IDENT("Driver");
  penRide->en_eaDefaultRiders.Push() = Handle<CEntity>(penDefault);
  EXPECT_EQ(penRide->GetRiderOnSeat(IDENT("Driver")).Get(), penDefault);
  // The default rider stays in its list with the same seat name, so both now claim "Driver" and
  // the lookup order decides.
  penRegistered->MountRide(IDENT("Driver"), Handle<CPuppetEntity>(penRide));
  EXPECT_EQ(penRide->GetRiderOnSeat(IDENT("Driver")).Get(), penRegistered);
  EXPECT_EQ(penRide->GetRiderOnSeat(IDENT("Gunner")).Get(), nullptr);
  // Entries that no longer resolve are passed over.
  penRegistered->Delete();
  FlushDeleted();
  EXPECT_EQ(penRide->GetRiderOnSeat(IDENT("Driver")).Get(), penDefault);
}

}  // namespace
