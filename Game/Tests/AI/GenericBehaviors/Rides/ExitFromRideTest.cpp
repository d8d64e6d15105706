// Leaving a ride: the brain's exit behaviour starts the puppet's exit once,
// at its think and only where the game is decided, and its deletion leaves
// the puppet not riding.
#include "Game/Tests/AI/GenericBehaviors/Rides/RideBehaviorTestSupport.h"

namespace {

class ExitFromRide : public RideBehaviorFixture {
protected:
  // A rider sitting on the ride's seat.
  CRbtRider *NewSeatedRider(CRbtRide *penRide) {
    CRbtRider *pen = NewRider();
    pen->RegisterOnRide(penRide, IDENT("Back"), 0);
    pen->en_rsRidingState = RS_RIDING;
    penRide->en_eaRiders.Push() = Handle<CEntity>(pen);
    return pen;
  }
};

}  // namespace

TEST_F(ExitFromRide, TheExitStartsOnceAtTheThinkWhereTheGameIsDecidedAndTheEndLeavesTheRiderNotRiding) {
  for (const BOOL bAuthority : {TRUE, FALSE}) {
    SCOPED_TRACE(bAuthority);
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bServer = bAuthority;
    ns.ns_bAuthority = bAuthority;
    netSetState(ns);
    CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Back", Vector3f(0, 1, 0)}});
    CRbtRider *pen = NewSeatedRider(penRide);
    CRbtBrain *pbr = BrainOf(pen);
    pbr->ExitFromRide();
    EXPECT_EQ(pbr->en_bsState, BS_EXITING_FROM_RIDE);
    ASSERT_NE(dynamic_cast<CExitFromRideEntity *>(pbr->en_henBehavior.Get()), nullptr);
    EXPECT_EQ(pen->rr_ctExits, 0);
    Wait(0.00001f);
    EXPECT_EQ(pen->rr_ctExits, bAuthority ? 1 : 0);
    // The plain puppet's exit is over at once; elsewhere the rider sits on
    // until the behaviour goes.
    EXPECT_EQ(pen->en_henRide.Get() == penRide, !bAuthority);
    EXPECT_EQ(pbr->en_bsState, bAuthority ? BS_DEFAULT : BS_EXITING_FROM_RIDE);
    EXPECT_EQ(pen->en_rsRidingState, bAuthority ? RS_NOT_RIDING : RS_RIDING);
    if (!bAuthority) pbr->SetBehaviorEntity(nullptr);
    Wait(1.0f);
    EXPECT_EQ(pbr->en_henBehavior.Get(), nullptr);
    EXPECT_EQ(pen->rr_ctExits, bAuthority ? 1 : 0);
    EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  }
}

TEST_F(ExitFromRide, AnExitBehaviourTheBrainLetGoStartsNoExit) {
  CRbtRide *penRide = NewRide("Truck", Vector3f(10, 0, 0), {{"Back", Vector3f(0, 1, 0)}});
  CRbtRider *pen = NewSeatedRider(penRide);
  CRbtBrain *pbr = BrainOf(pen);
  pbr->ExitFromRide();
  Handle<CEntity> henExit(pbr->en_henBehavior.Get());
  ASSERT_NE(henExit.Get(), nullptr);
  pbr->SetBehaviorEntity(nullptr);
  Wait(0.00001f);
  EXPECT_EQ(henExit.Get(), nullptr);
  EXPECT_EQ(pen->rr_ctExits, 0);
  EXPECT_EQ(pen->en_henRide.Get(), penRide);
}
