// Pushing a body by an energy: the energy joins the body's kinetic-energy
// vector, split between moving and turning by the lever of the push.

#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>
#include <limits>

class BodyEnergyTest : public BodyFixture {
protected:
  // An activated body of the kind, asleep at the position.
  template<class T> T *SleepingBody(const Vector3f &vPosition, FLOAT fMass) {
    T *pbo = NewBodyOf<T>();
    pbo->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pbo->Activate();
    pbo->Sleep();
    pbo->bo_fMass = fMass;
    return pbo;
  }
  static BOOL IsAwake(const CBody *pbo) { return (pbo->as_ulFlags & ASF_ACTIVE) != 0; }
  static void ExpectVector(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-5f) {
    EXPECT_NEAR(v.x, vExpected.x, fTolerance);
    EXPECT_NEAR(v.y, vExpected.y, fTolerance);
    EXPECT_NEAR(v.z, vExpected.z, fTolerance);
  }
};

TEST_F(BodyEnergyTest, AnEnergyAtTheCentreGivesTheSpeedOfThatEnergyAndWakes) {
  const Vector3f vPos(1, 2, 3);
  struct SCase {
    FLOAT fMass;
    Vector3f vVelocity;   // before
    Vector3f vEnergy;
    Vector3f vResult;     // velocity after
  } acase[] = {
    // At rest: sqrt(2 |E| / m) along E.
    {4.0f, Vector3f(0, 0, 0), Vector3f(8, 0, 0), Vector3f(2, 0, 0)},
    {2.0f, Vector3f(0, 0, 0), Vector3f(0, -1, 0), Vector3f(0, -1, 0)},
    // Moving: the energy 1/2 m |v| v grows by E (1 + 3 = 4 at m = 2).
    {2.0f, Vector3f(1, 0, 0), Vector3f(3, 0, 0), Vector3f(2, 0, 0)},
    // An energy that takes all of it away stops the body.
    {2.0f, Vector3f(2, 0, 0), Vector3f(-4, 0, 0), Vector3f(0, 0, 0)},
  };
  for (const SCase &c : acase) {
    CDynamicBody *pbo = SleepingBody<CDynamicBody>(vPos, c.fMass);
    pbo->bo_vVelocity = c.vVelocity;
    // Within 0.01 of the centre counts as the centre.
    pbo->ApplyEnergy(vPos + Vector3f(0.005f, 0, 0), c.vEnergy);
    ExpectVector(pbo->bo_vVelocity, c.vResult);
    ExpectVector(pbo->bo_vAngVelocity, Vector3f(0, 0, 0));
    EXPECT_TRUE(IsAwake(pbo));
  }
}

TEST_F(BodyEnergyTest, ASmallEnergyOrABodyThatCannotTakeItChangesNothing) {
  // |E|^2 below 0.01.
  CDynamicBody *pbo = SleepingBody<CDynamicBody>(Vector3f(0, 0, 0), 1.0f);
  pbo->ApplyEnergy(Vector3f(0, 1, 0), Vector3f(0.09f, 0, 0));
  EXPECT_EQ(pbo->bo_vVelocity, Vector3f(0, 0, 0));
  EXPECT_EQ(pbo->bo_vAngVelocity, Vector3f(0, 0, 0));
  EXPECT_FALSE(IsAwake(pbo));
  // A kinematic body, and masses that are not finite and above 0.
  CKinematicBody *pboK = SleepingBody<CKinematicBody>(Vector3f(0, 0, 0), 1.0f);
  pboK->ApplyEnergy(Vector3f(0, 0, 0), Vector3f(10, 0, 0));
  EXPECT_EQ(pboK->bo_vVelocity, Vector3f(0, 0, 0));
  EXPECT_FALSE(IsAwake(pboK));
  for (FLOAT fMass : {0.0f, -1.0f, std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    CDynamicBody *pboM = SleepingBody<CDynamicBody>(Vector3f(0, 0, 0), fMass);
    pboM->ApplyEnergy(Vector3f(0, 0, 0), Vector3f(10, 0, 0));
    EXPECT_EQ(pboM->bo_vVelocity, Vector3f(0, 0, 0)) << fMass;
    EXPECT_FALSE(IsAwake(pboM)) << fMass;
  }
}

TEST_F(BodyEnergyTest, AnEnergyOffTheCentreTurnsABodyThatTurns) {
  // Lever (0, 1, 0), energy 2 along x, mass 1, inertia (1, 1, 1): c = r x n
  // = (0, 0, -1); f = 1 / (1 + m |c|^2 / |I|).
  const FLOAT fF = 1.0f / (1.0f + 1.0f / std::sqrt(3.0f));
  CDynamicBody *pbo = SleepingBody<CDynamicBody>(Vector3f(0, 0, 0), 1.0f);
  pbo->ApplyEnergy(Vector3f(0, 1, 0), Vector3f(2, 0, 0));
  ExpectVector(pbo->bo_vVelocity, Vector3f(std::sqrt(2.0f * fF * 2.0f), 0, 0));
  ExpectVector(pbo->bo_vAngVelocity, Vector3f(0, 0, -std::sqrt(2.0f * (1.0f - fF) * 2.0f)));
  EXPECT_TRUE(IsAwake(pbo));
  // A body with three degrees of freedom takes it all as motion.
  CHybridBody *pboH = SleepingBody<CHybridBody>(Vector3f(0, 0, 0), 1.0f);
  pboH->ApplyEnergy(Vector3f(0, 1, 0), Vector3f(2, 0, 0));
  ExpectVector(pboH->bo_vVelocity, Vector3f(2, 0, 0));
  ExpectVector(pboH->bo_vAngVelocity, Vector3f(0, 0, 0));
  // A lever along the push has no turning direction: all of it moves.
  CDynamicBody *pboAlong = SleepingBody<CDynamicBody>(Vector3f(0, 0, 0), 1.0f);
  pboAlong->ApplyEnergy(Vector3f(-3, 0, 0), Vector3f(2, 0, 0));
  ExpectVector(pboAlong->bo_vVelocity, Vector3f(2, 0, 0));
  ExpectVector(pboAlong->bo_vAngVelocity, Vector3f(0, 0, 0));
  // The world inertia follows the body's rotation: a quarter turn about z
  // swaps the x and y moments, so a push turning about z sees the same.
  CDynamicBody *pboTurned = SleepingBody<CDynamicBody>(Vector3f(0, 0, 0), 1.0f);
  pboTurned->bo_vI = Vector3f(1, 4, 2);
  pboTurned->as_qvAbsPlacement.q = mthAxisAngleToQuaternion(0, 0, 1, 1.5707964f);
  pboTurned->ApplyEnergy(Vector3f(0, 0, 1), Vector3f(2, 0, 0));
  // Turning about y, whose world moment is the body's x moment (1).
  const FLOAT fFTurned = 1.0f / (1.0f + 1.0f / Length(Vector3f(1, 4, 2)));
  ExpectVector(pboTurned->bo_vAngVelocity, Vector3f(0, std::sqrt(2.0f * (1.0f - fFTurned) * 2.0f / 1.0f), 0), 1e-4f);
}
