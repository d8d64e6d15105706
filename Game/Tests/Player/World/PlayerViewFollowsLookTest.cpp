// A standing player's view turns with the look its brain applies: within
// a step, whether the look stays inside the head's range (the legs stay)
// or leaves it (the legs turn after it), and up and down as well.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include <gtest/gtest.h>

namespace {

class PlayerViewFollowsLook : public PlayerWorldFixture {};

}  // namespace

TEST_F(PlayerViewFollowsLook, AfterOneStepTheViewLooksWhereTheAppliedLookPointsAndTheViewRayAgrees) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  CPlayerBrainEntity *pbr = piw_pgie->GetPlayerBrain(PLAYER_INDEX_LOCAL);
  ASSERT_NE(pbr, nullptr);
  Ticks(10);
  ASSERT_TRUE(ppup->IsAlive());
  // In sequence from heading 0: small turns both ways inside the head's
  // range, one beyond it, one back across it, pitches up and down, and
  // pitches beyond the head's range.
  const Vector3f avLooks[] = {
    Vector3f(-0.29f, 0.0f, 0.0f), Vector3f(0.44f, 0.0f, 0.0f),   Vector3f(-0.44f, 0.0f, 0.0f),
    Vector3f(-2.0f, 0.0f, 0.0f),  Vector3f(-1.2f, 0.3f, 0.0f),   Vector3f(0.5f, -0.35f, 0.0f),
    Vector3f(0.1f, -1.1f, 0.0f),  Vector3f(-0.6f, 1.2f, 0.0f),   Vector3f(0.3f, -0.2f, 0.0f),
  };
  for (const Vector3f &vLook : avLooks) {
    pbr->ApplyActions(0, vLook, Vector3f(0, 0, 0));
    Ticks(1);
    const Vector3f vExpected = mthAnglesToDirection(vLook);
    const QuatVect qvView = ppup->GetOriginPlacement(0);
    const Vector3f vForward = -qvView.q.Rotate(Vector3f(0, 0, 1));
    EXPECT_NEAR(vForward.x, vExpected.x, 1e-3f) << vLook.x << " " << vLook.y;
    EXPECT_NEAR(vForward.y, vExpected.y, 1e-3f) << vLook.x << " " << vLook.y;
    EXPECT_NEAR(vForward.z, vExpected.z, 1e-3f) << vLook.x << " " << vLook.y;
    // The camera is the same eye, and the brain reports the same look.
    const Vector3f vCamera = -ppup->GetCameraPlacement().q.Rotate(Vector3f(0, 0, 1));
    EXPECT_LT(Length(vCamera - vExpected), 1e-3f) << vLook.x << " " << vLook.y;
    EXPECT_LT(Length(pbr->GetLookAngles() - vLook), 1e-5f) << vLook.x << " " << vLook.y;
  }
  // Held there, the view stays while the legs catch up.
  const Vector3f vLast = avLooks[8];
  for (INDEX iTick = 0; iTick < 10; iTick++) {
    pbr->ApplyActions(0, vLast, Vector3f(0, 0, 0));
    Ticks(1);
    const Vector3f vForward = -ppup->GetOriginPlacement(0).q.Rotate(Vector3f(0, 0, 1));
    EXPECT_LT(Length(vForward - mthAnglesToDirection(vLast)), 1e-3f) << iTick;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}
