// The wind on machine particles: the wind hulls of the current world near an
// effect's box, the sum of those whose box holds a particle, and the push a
// particle of an effect that feels the wind takes from it.
#include "Engine/Effects/Particles/ParticleWind.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Game/Environment/Wind/WindTypes.h"
#include <gtest/gtest.h>

namespace {

class ParticleWind : public testing::Test {
protected:
  CWorld *pw_pwo = nullptr;
  CWindPoint *pw_pwp = nullptr;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    pfcResetFrameContext();
    pw_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(pw_pwo, FALSE);
    // A point of wind 8 strong, two units around (10, 0, 0).
    pw_pwp = new (mdTypeOf<CWindPoint>()) CWindPoint;
    pw_pwp->wp_fRadius = 2.0f;
    pw_pwp->wt_fWindSpeed = 8.0f;
  }
  void TearDown() override {
    prtClearWindHulls();
    CCollisionDomain *pcd = pw_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    // Releasing the world deletes it.
    wldSetCurrentWorld(nullptr, FALSE);
    mdDeleteObject(pw_pwp->mdGetDataType(), pw_pwp);
    pfcResetFrameContext();
  }
  template<class T> T *Place(const Vector3f &v) {
    T *phu = new (mdTypeOf<T>()) T;
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    phu->Activate();
    return phu;
  }
  CWindHull *PlaceWind(const Vector3f &v) {
    CWindHull *phu = new (mdTypeOf<CWindHull>()) CWindHull;
    phu->wh_pwtWind = pw_pwp;
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    phu->Activate();
    return phu;
  }
};

TEST_F(ParticleWind, TheWindHullsNearTheBoxPushWhereTheirBoxesHoldThePoint) {
  // Boxes from 8 to 12 and from 9 to 13 along x; each blows outwards.
  PlaceWind(Vector3f(10, 0, 0));
  PlaceWind(Vector3f(11, 0, 0));
  // Another kind of hull at the same place adds nothing.
  Place<CDummyHull>(Vector3f(10, 0, 0));
  prtCollectWindHulls(Box3f(8, -1, -1, 13, 1, 1));
  struct SCase {
    Vector3f vPoint, vWind;
  };
  const SCase acs[] = {
    {Vector3f(12, 0, 0), Vector3f(16, 0, 0)},   // inside both, on the first's border
    {Vector3f(8.5f, 0, 0), Vector3f(-8, 0, 0)}, // only the first
    {Vector3f(12.5f, 0, 0), Vector3f(8, 0, 0)}, // only the second
    {Vector3f(20, 0, 0), Vector3f(0, 0, 0)},    // neither
  };
  for (const SCase &c : acs) {
    const Vector3f v = prtGetWindAt(c.vPoint);
    EXPECT_NEAR(Length(v - c.vWind), 0.0f, 1e-4f) << c.vPoint.x;
  }
  // Far from the hulls nothing is collected.
  prtCollectWindHulls(Box3f(-101, -1, -1, -99, 1, 1));
  EXPECT_EQ(prtGetWindAt(Vector3f(11, 0, 0)), Vector3f(0, 0, 0));
}

TEST_F(ParticleWind, AParticleOfAnEffectThatFeelsTheWindTakesItOncePerStep) {
  PlaceWind(Vector3f(10, 0, 0));
  prtCollectWindHulls(Box3f(9, -1, -1, 11, 1, 1));
  CMachineParticleEffect mpe;
  mpe.mpe_plParticleLife.pl_ghWeightMin.gh_fValue = mpe.mpe_plParticleLife.pl_ghWeightMax.gh_fValue = 0.0f;
  CParticleInstance pi;
  pi.pi_vPosition = Vector3f(11, 0, 0);
  pi.pi_vFrontDir = Vector3f(0, 0, -1);
  pi.pi_vUpDir = Vector3f(0, 1, 0);
  pi.pi_fLifeTime = -1.0f;
  pi.pi_tmBirthTime = tim_tmCurrentTime;
  pfc_fDeltaTime = 0.1f;
  ASSERT_TRUE(mpe.StepParticle(pi, 1.0f));
  EXPECT_EQ(pi.pi_fVelocity, 0.0f);
  mpe.mpe_bWindInfulence = TRUE;
  ASSERT_TRUE(mpe.StepParticle(pi, 1.0f));
  // Not scaled by the step's length.
  EXPECT_NEAR(pi.pi_fVelocity, 8.0f, 1e-4f);
  EXPECT_NEAR(pi.pi_vFrontDir.x, 1.0f, 1e-5f);
}

}  // namespace
