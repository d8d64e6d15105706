// The local player on the plain walking body of the sample content (a
// capsule on a linear motion joint) in a world on a floor: it walks into a
// wall and, pressed against it, is struck at head height by a flying box.
// Its body never rolls or pitches, and its view stays level: only the
// heading turns, by the player's look.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace {

class PlayerUpright : public PlayerWorldFixture {
protected:
  Ptr<CModelConfiguration> NewPlayerModel(void) override { return tstLeggedCapsuleModel(); }
};

// The angle between the direction's rotated up axis and the world's, in
// degrees.
FLOAT TiltDegrees(const Quaternion &q) {
  const Vector3f vUp = q.Rotate(Vector3f(0, 1, 0));
  return std::acos(std::clamp(vUp.y, -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace

TEST_F(PlayerUpright, AWalkingPlayerPressedAgainstAWallAndHitByABoxNeitherRollsNorPitches) {
  CPlayerPuppetEntity *ppup = AddLocalPlayer();
  ASSERT_NE(ppup, nullptr);
  CPlayerBrainEntity *pbr = piw_pgie->GetPlayerBrain(PLAYER_INDEX_LOCAL);
  ASSERT_NE(pbr, nullptr);
  ASSERT_NE(ppup->en_pbo, nullptr);
  // The walk's own banking of the view is another matter: off.
  ppup->en_bViewBobbing = FALSE;
  Ticks(4);
  const Vector3f vStart = ppup->GetPlacement().v;
  // A wall 3 m ahead (forward is -z), across the player's way.
  NewWall(Vector3f(vStart.x, 1.5f, vStart.z - 3.25f), Vector3f(10.0f, 3.0f, 0.5f));
  const Vector3f vLook = pbr->GetLookAngles();

  CDynamicBody *pboBox = nullptr;
  FLOAT fWorstBodyTilt = 0.0f, fWorstViewBank = 0.0f;
  FLOAT fBoxSpeedLeft = 0.0f;
  // Forward held for 6 s: 2 s to the wall, then pressing against it.
  for (INDEX iTick = 0; iTick < 120; iTick++) {
    if (iTick == 60) {
      // A 20 kg box flying in from the right at head height, without
      // gravity, straight at the player.
      const Vector3f vHead = ppup->GetPlacement().v + Vector3f(0, 1.6f, 0);
      CPwtEventTarget *penOwner = NewWall(Vector3f(vHead.x, -50.0f, vHead.z), Vector3f(0.1f, 0.1f, 0.1f));
      pboBox = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
      const CPrimitiveDesc pdBox(PRT_BOX, 0.4f, 0.4f, 0.4f);
      const QuatVect qvBox(Quaternion::Identity(), vHead + Vector3f(3.0f, 0, 0));
      pboBox->SetAbsolutePlacement(qvBox);
      pboBox->Activate();
      pboBox->SetMass(pdBox, 20.0f);
      pboBox->as_ulFlags |= ASF_NOGRAVITY;
      CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
      phu->SetShape(pdBox);
      phu->SetCollisionType(CCollisionCategory("solid"));
      phu->SetAbsolutePlacement(qvBox);
      phu->SetParent(pboBox);
      phu->SetBody(pboBox);
      phu->as_penOwner = penOwner;
      phu->Activate();
      phu->WakeUp();
      pboBox->SetLinearVelocity(Vector3f(-15.0f, 0, 0));
    }
    pbr->ApplyActions(0, vLook, Vector3f(0, 0, -1));
    Ticks(1);
    if (pboBox != nullptr) fBoxSpeedLeft = pboBox->GetLinearVelocity().x;
    fWorstBodyTilt = std::max(fWorstBodyTilt, TiltDegrees(ppup->en_pbo->as_qvAbsPlacement.q));
    // The view's right axis stays level: no banking of the horizon.
    const Vector3f vRight = ppup->GetViewPlacement().q.Rotate(Vector3f(1, 0, 0));
    fWorstViewBank = std::max(fWorstViewBank, std::fabs(std::asin(std::clamp(vRight.y, -1.0f, 1.0f))) * 57.29578f);
  }
  ASSERT_NE(pboBox, nullptr);
  // The box struck: only a contact slows it.
  EXPECT_GT(fBoxSpeedLeft, -14.0f);
  // The player reached the wall and stays in front of it, on the floor.
  const Vector3f vEnd = ppup->GetPlacement().v;
  EXPECT_LT(vEnd.z, vStart.z - 2.0f);
  EXPECT_GT(vEnd.z, vStart.z - 3.0f);
  EXPECT_NEAR(vEnd.y, vStart.y, 0.05f);
  EXPECT_EQ(fWorstBodyTilt, 0.0f);
  EXPECT_LT(fWorstViewBank, 0.01f);
  pboBox->DeleteSubtree();
}
