// Teleporting a puppet that rides moves its ride, with the rider on it.
#include "Game/Tests/Puppet/Rides/RideTestSupport.h"
#include <gtest/gtest.h>

namespace {

using RidingTeleport = RideFixture;

TEST_F(RidingTeleport, TeleportingARiderTeleportsItsRide) {
  CPuppetEntity *penRide = NewRide(WriteRideParams(NewRideParams({{"Driver", Vector3f(0, 1, 0)}})), Vector3f(3, 0, 0));
  CPuppetEntity *penRider = NewRider();
  penRider->MountRide(IDENT(), Handle<CPuppetEntity>(penRide));
  ASSERT_EQ(penRider->en_henRide.Get(), penRide);
  penRide->en_vClientPositionError = Vector3f(1, 2, 3);
  penRide->en_fClientHeadingError = 0.5f;

  const QuatVect qvTarget(Quaternion::Identity(), Vector3f(-20, 4, 7));
  EXPECT_TRUE(penRider->Teleport(qvTarget, FALSE));
  const Vector3f vRide = penRide->GetPlacement().v;
  EXPECT_NEAR(vRide.x, -20.0f, 1e-3f);
  EXPECT_NEAR(vRide.y, 4.0f, 1e-3f);
  EXPECT_NEAR(vRide.z, 7.0f, 1e-3f);
  // The client does not smooth the ride back towards where it was.
  EXPECT_EQ(penRide->en_vClientPositionError, Vector3f(0, 0, 0));
  EXPECT_EQ(penRide->en_fClientHeadingError, 0.0f);
  EXPECT_EQ(penRide->en_fPositionErrorMeltingFactor, 0.0f);
}

}  // namespace
