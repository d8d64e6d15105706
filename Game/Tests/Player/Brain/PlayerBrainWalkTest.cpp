// A player holding a direction walks: the brain's actions of each frame
// drive the puppet it operates through the puppet's step.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>

namespace {

class PlayerBrainWalk : public PuppetWorldFixture {
protected:
  // A walker on the floor operated by a new player brain.
  CPwtWalkerPuppet *NewOperatedWalker(CPlayerBrainEntity *&pbr) {
    CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(0, 0.5f, 0)));
    pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
    wldAddEntity(pbr);
    pbr->OnCreate(nullptr);
    pen->SetBrain(pbr);
    // The walker and its brain get four ticks together before a test reads the start position.
    Ticks(4);
    return pen;
  }
};

// Forty ticks make the two seconds, so a tick is 0.05 s and five metres mean 2.5 m/s on average,
// the start from rest included.
TEST_F(PlayerBrainWalk, HeldInputMovesThePuppetAtLeastFiveMetresInTwoSecondsWhereItLooks) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // The move is relative to the look: a heading of a quarter turn makes forward, -Z, into -X. The
  // last case steps sideways without turning.
  const struct {
    FLOAT fHeading;
    Vector3f vMove;
    Vector3f vDirection;  // expected, horizontal
  } aCases[] = {
    {0.0f, Vector3f(0, 0, -1), Vector3f(0, 0, -1)},
    {MTH_PI / 2, Vector3f(0, 0, -1), Vector3f(-1, 0, 0)},
    {0.0f, Vector3f(1, 0, 0), Vector3f(1, 0, 0)},
  };
  for (const auto &c : aCases) {
    CPlayerBrainEntity *pbr = nullptr;
    CPwtWalkerPuppet *pen = NewOperatedWalker(pbr);
    ASSERT_EQ(pen->en_henOperator.Get(), pbr);
    const Vector3f vStart = pen->GetPlacement().v;
    for (INDEX iTick = 0; iTick < 40; iTick++) {
      pbr->ApplyActions(0, Vector3f(c.fHeading, 0, 0), c.vMove);
      Ticks(1);
    }
    const Vector3f vMoved = pen->GetPlacement().v - vStart;
    // The dot product gives the way along the expected direction, the cross product below the
    // drift to its side. For direction (-1, 0) these are -x and |z|.
    const FLOAT fAlong = vMoved.x * c.vDirection.x + vMoved.z * c.vDirection.z;
    EXPECT_GE(fAlong, 5.0f) << c.fHeading;
    EXPECT_LT(std::fabs(vMoved.x * c.vDirection.z - vMoved.z * c.vDirection.x), 0.2f) << c.fHeading;

    // Let go: it stops.
    for (INDEX iTick = 0; iTick < 20; iTick++) {
      pbr->ApplyActions(0, Vector3f(c.fHeading, 0, 0), Vector3f(0, 0, 0));
      Ticks(1);
    }
    const Vector3f vStop = pen->GetPlacement().v;
    // After one second without input, five more ticks may shift the puppet by less than 5 cm.
    pbr->ApplyActions(0, Vector3f(c.fHeading, 0, 0), Vector3f(0, 0, 0));
    Ticks(5);
    EXPECT_LT(Length(pen->GetPlacement().v - vStop), 0.05f) << c.fHeading;
    // The next case puts its walker on the same spot, so this one is removed and a tick passes
    // first.
    pen->OnShutDown();
    pen->Delete();
    pbr->Delete();
    Ticks(1);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(PlayerBrainWalk, TheMoverIsTheVehicleThePlayerRidesElseItsOwnPuppet) {
  CPlayerBrainEntity *pbr = nullptr;
  CPwtWalkerPuppet *pen = NewOperatedWalker(pbr);
  EXPECT_EQ(pbr->GetMover(), pen);
  CPwtWalkerPuppet *penCar = NewWalker(NewWalkerProperties(Vector3f(5, 0.5f, 0)));
  // The ride is linked by hand from both ends: the rider's ride, state and seat, and the vehicle's
  // list of riders.
  pen->en_henRide = penCar;
  pen->en_rsRidingState = RS_RIDING;
  pen->en_idSeat = IDENT("Driver");
  penCar->en_eaRiders.Push() = Handle<CEntity>(pen);
  EXPECT_EQ(pbr->GetMover(), penCar);
  // Taking the puppet over makes the brain operate the whole group.
  pbr->OnAttachedToPuppet();
  EXPECT_EQ(penCar->en_henOperator.Get(), pbr);
  EXPECT_TRUE(penCar->IsOperatedBy(pbr));
  // Only the rider's end is undone. The car still lists it, yet no longer counts as operated by
  // the brain.
  pen->en_henRide = nullptr;
  pen->en_rsRidingState = RS_NOT_RIDING;
  EXPECT_FALSE(penCar->IsOperatedBy(pbr));
  pbr->en_henPuppet = nullptr;
  EXPECT_EQ(pbr->GetMover(), nullptr);
}

}  // namespace
