// An operated puppet's drive: the operator's look and relative move become
// its tempo, bounded, with the client's prediction correction taken out.

#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>

namespace {

// A puppet of 10 m/s that notes the moves its operator applies.
class COpPuppet : public CPuppetEntity {
public:
  // Chooses between taking the operator's look as given and turning it onto the point the camera
  // looks at.
  BOOL op_bThirdPerson = FALSE;
  // Tells a move applied with zero tempo from no move at all, which the vectors alone could not
  // show.
  INDEX op_ctMoves = 0;
  Vector3f op_vTempo = Vector3f(0, 0, 0);
  Vector3f op_vLook = Vector3f(0, 0, 0);
  // With the 0.05 s step this makes 0.5 m per step, the length that prediction corrections are
  // measured against.
  FLOAT GetMaxSpeed(void) override { return 10.0f; }
  // Seen from a camera 5 m behind and 1 m above the aim origin.
  BOOL UsesThirdPersonView(void) override { return op_bThirdPerson; }
  QuatVect GetThirdPersonViewPlacement(void) override { return QuatVect(Quaternion::Identity(), Vector3f(0, 2, 5)); }
  QuatVect GetAimOrigin(void) override { return QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)); }
  // The base is not called, so the puppet's own desired tempo stays out of these tests and the
  // arguments can be checked as they arrive.
  void ApplyOperatorMove(const Vector3f &vLook, const Vector3f &vDriveSteer, const Vector3f &vTempo) override {
    (void)vDriveSteer;
    op_ctMoves++;
    op_vTempo = vTempo;
    op_vLook = vLook;
  }
};

// Links one puppet and one brain both ways and keeps a second puppet to ride on. Tests write the
// operator's wishes into the brain, call ApplyOperatorControl on the puppet and read what reached
// ApplyOperatorMove.
class PuppetOperatorControl : public GameTypesFixture {
protected:
  CFixedTimeGame *oc_pgame = nullptr;
  CProjectInstance *oc_ppiSaved = nullptr;
  COpPuppet *oc_pen = nullptr;
  COpPuppet *oc_penRide = nullptr;
  CPlayerBrainEntity *oc_pbr = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    oc_ppiSaved = prjGetProjectInstance();
    oc_pgame = new CFixedTimeGame;  // 0.05 s steps
    prjSetProjectInstance(oc_pgame);
    oc_pen = memNewTypedObject<COpPuppet>(mdTypeOf<CPuppetEntity>());
    oc_penRide = memNewTypedObject<COpPuppet>(mdTypeOf<CPuppetEntity>());
    oc_pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
    oc_pbr->en_henPuppet = oc_pen;
    oc_pen->en_henOperator = oc_pbr;
  }
  void TearDown(void) override {
    obDeleteObject(oc_pen);
    obDeleteObject(oc_penRide);
    obDeleteObject(oc_pbr);
    prjSetProjectInstance(oc_ppiSaved);
    delete oc_pgame;
  }
};

// Allows for the rounding of the rotation and the square roots, which exact comparison would not.
BOOL Near(const Vector3f &vA, const Vector3f &vB) { return Length(vA - vB) < 1e-4f; }

// The relative move is turned by the heading, cut to length 1, reduced by the correction and cut
// to length 1 again. The brain's correction is used up by this unless the puppet rides.
TEST_F(PuppetOperatorControl, TheTempoIsTurnedBoundedAndCorrected) {
  const FLOAT fR = std::sqrt(0.5f);
  const struct {
    const char *strCase;
    // A quarter turn of pi / 2 takes forward (0, 0, -1) to (-1, 0, 0), so a positive heading turns
    // left.
    FLOAT fHeading;
    // The length is bounded, not each axis: (1.2, 0, -1.6) has length 2 and becomes (0.6, 0,
    // -0.8), where a clamp per axis would give (1, 0, -1).
    Vector3f vRelMove;
    // A correction of 0.5 m is 0.5 / 0.5 = 1 of full tempo, so forward becomes (-1, 0, -1) and is
    // cut to (-0.707, 0, -0.707). Its height of 7 is ignored. One of 0.04 m would give 0.08, which
    // is too small to change the tempo but is cleared all the same.
    Vector3f vCorrection;
    BOOL bRides;
    Vector3f vTempo;
    // While riding, the correction is neither applied nor cleared, so 0.5 is still there
    // afterwards.
    Vector3f vCorrectionAfter;
  } aCases[] = {
    {"forward", 0.0f, Vector3f(0, 0, -1), Vector3f(0, 0, 0), FALSE, Vector3f(0, 0, -1), Vector3f(0, 0, 0)},
    {"turned left", 3.14159265f / 2, Vector3f(0, 0, -1), Vector3f(0, 0, 0), FALSE, Vector3f(-1, 0, 0),
     Vector3f(0, 0, 0)},
    {"diagonal", 0.0f, Vector3f(1, 0, -1), Vector3f(0, 0, 0), FALSE, Vector3f(fR, 0, -fR), Vector3f(0, 0, 0)},
    {"length two", 0.0f, Vector3f(2, 0, 0), Vector3f(0, 0, 0), FALSE, Vector3f(1, 0, 0), Vector3f(0, 0, 0)},
    {"length two, both axes halved", 0.0f, Vector3f(1.2f, 0, -1.6f), Vector3f(0, 0, 0), FALSE,
     Vector3f(0.6f, 0, -0.8f), Vector3f(0, 0, 0)},
    {"up above one", 0.0f, Vector3f(0, 3, 0), Vector3f(0, 0, 0), FALSE, Vector3f(0, 1, 0), Vector3f(0, 0, 0)},
    // A step of 0.05 s at 10 m/s: the correction counts twice.
    {"small correction", 0.0f, Vector3f(0, 0, -1), Vector3f(0.04f, 0, 0), FALSE, Vector3f(0, 0, -1),
     Vector3f(0, 0, 0)},
    {"correction", 0.0f, Vector3f(0, 0, -1), Vector3f(0.5f, 7, 0), FALSE, Vector3f(-fR, 0, -fR), Vector3f(0, 0, 0)},
    {"riding", 0.0f, Vector3f(0, 0, -1), Vector3f(0.5f, 0, 0), TRUE, Vector3f(0, 0, -1), Vector3f(0.5f, 0, 0)},
  };
  for (const auto &c : aCases) {
    oc_pen->en_henRide = c.bRides ? oc_penRide : nullptr;
    // The pitch of 0.3 must reach the look but not the tempo: forward stays level at (0, 0, -1).
    oc_pbr->en_vOperatorLookDirEul = Vector3f(c.fHeading, 0.3f, 0);
    oc_pbr->en_vOperatorRelMove = c.vRelMove;
    oc_pbr->en_vPredictedVelocityCorrection = c.vCorrection;
    oc_pen->op_ctMoves = 0;
    oc_pen->ApplyOperatorControl();
    EXPECT_EQ(oc_pen->op_ctMoves, 1) << c.strCase;
    EXPECT_TRUE(Near(oc_pen->op_vTempo, c.vTempo)) << c.strCase;
    EXPECT_EQ(oc_pen->op_vLook, Vector3f(c.fHeading, 0.3f, 0)) << c.strCase;
    EXPECT_EQ(oc_pbr->en_vPredictedVelocityCorrection, c.vCorrectionAfter) << c.strCase;
  }
}

TEST_F(PuppetOperatorControl, WithoutTheMoveAbilityOnlyTheLookIsTakenAndWithoutAPuppetNothing) {
  oc_pbr->en_vOperatorLookDirEul = Vector3f(1.0f, 0.25f, 0);
  oc_pbr->en_vOperatorRelMove = Vector3f(0, 0, -1);
  // Clears this one ability and leaves the others as they were. The look then arrives through the
  // desired look direction, since ApplyOperatorMove is not called.
  oc_pen->en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_APPLY_OPERATOR_MOVE;
  oc_pen->ApplyOperatorControl();
  EXPECT_EQ(oc_pen->op_ctMoves, 0);
  EXPECT_EQ(oc_pen->GetDesiredLookDirEul().x, 1.0f);

  oc_pen->en_ulPuppetExecutionAbilities |= PEAF_APPLY_OPERATOR_MOVE;
  // The puppet still names its operator, but the brain no longer names a puppet. Nothing is
  // applied then, and the pending correction is kept.
  oc_pbr->en_henPuppet = nullptr;
  oc_pbr->en_vPredictedVelocityCorrection = Vector3f(1, 0, 0);
  oc_pen->ApplyOperatorControl();
  EXPECT_EQ(oc_pen->op_ctMoves, 0);
  EXPECT_EQ(oc_pbr->en_vPredictedVelocityCorrection, Vector3f(1, 0, 0));
}

TEST_F(PuppetOperatorControl, LookingAtNothingKeepsTheAimAsFarAsTheLastHitAndPitchesOntoIt) {
  oc_pen->op_bThirdPerson = TRUE;
  oc_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  oc_pen->en_pppPuppetParams->pp_cCameras.pp_fMinMissAimDistance = 50.0f;
  // The ray starts 1.5 times the camera's distance from the aim origin
  // ahead of the camera, and nothing is hit without a world.
  const FLOAT fStart = 5.0f - 1.5f * std::sqrt(26.0f);
  // The aim distance is the larger of the last hit and the minimum of 50. The start lies at 5 -
  // 1.5 * 5.099 = -2.65, so a last hit of 10 aims at z -52.65 and one of 80 at z -82.65.
  const struct {
    FLOAT fLastHit;
    FLOAT fAimZ;
  } aCases[] = {{10.0f, fStart - 50.0f}, {80.0f, fStart - 80.0f}};
  for (const auto &c : aCases) {
    oc_pen->en_fLast3rdPersonCameraHitDistance = c.fLastHit;
    // A zero look sends the ray straight along -z at the camera's height, which is why the aim
    // point keeps y = 2.
    oc_pbr->en_vOperatorLookDirEul = Vector3f(0, 0, 0);
    oc_pbr->en_vOperatorRelMove = Vector3f(0, 0, 0);
    oc_pen->ApplyOperatorControl();
    EXPECT_TRUE(Near(oc_pen->en_vOperatorAimPoint, Vector3f(0, 2, c.fAimZ))) << c.fLastHit;
    // The aim origin pitches onto the aim point, 1 m below it.
    const FLOAT fDistance = Length(Vector3f(0, 1, c.fAimZ));
    // For the first case the distance is about 52.66, so the pitch is asin(1 / 52.66), about 0.019
    // and upwards. The heading stays exactly 0 because both points have x = 0.
    EXPECT_NEAR(oc_pen->op_vLook.y, std::asin(1.0f / fDistance), 1e-5f) << c.fLastHit;
    EXPECT_EQ(oc_pen->op_vLook.x, 0.0f);
  }
}

}  // namespace
