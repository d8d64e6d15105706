#pragma once
// For the tests of the first-episode steering: the projectile world with a
// game information, generic parameters of the test's own (a small box
// model, targets found within 500 m ahead, exploding at the first touch),
// evil targets that stand where the test puts them, and shots of a kind
// fired by a good shooter. The engine generator is restored.

#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include <gtest/gtest.h>

class VQ1SteeringFixture : public ProjectileHitWorld {
protected:
  static constexpr FLOAT SF_TICK = 0.05f;
  Ptr<CGenericProjectileParams> sf_pgpp;
  SRandomState sf_rsSaved = {0, 0};

  void SetUp(void) override {
    ProjectileHitWorld::SetUp();
    sf_rsSaved = mth_rsRandom;
    sf_pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
    sf_pgpp->bp_pmcModel = NewProjectileModel({});
    sf_pgpp->bp_fSeekingMaxDistance = 500.0f;
    sf_pgpp->bp_fSeekingAngularVelocity = 0.0f;
    sf_pgpp->bp_bExplodesOnFirstTouch = TRUE;
    // One tick: the step's duration is known.
    Ticks(1);
    ASSERT_FLOAT_EQ(prjGetTimeStep(), SF_TICK);
  }
  void TearDown(void) override {
    sf_pgpp = nullptr;
    ProjectileHitWorld::TearDown();
    mth_rsRandom = sf_rsSaved;
  }
  // A registered, living evil target standing at the position.
  CWitFoePuppet *Target(const Vector3f &v) {
    CWitFoePuppet *pen = new (mdTypeOf<CWitFoePuppet>()) CWitFoePuppet;
    wldAddEntity(pen);
    pen->en_baAlignment = BA_EVIL;
    pen->en_pnfNetFlags |= PNF_ALIVE;
    pen->wfp_qvPlacement = QuatVect(Quaternion::Identity(), v);
    plf_pwie->AddPuppetInExisting(pen);
    return pen;
  }
  // A good shooter's shot of the kind from the placement at the speed.
  CGenericProjectileEntity *Fire(INDEX iType, const QuatVect &qv, FLOAT fSpeed = 20.0f) {
    sf_pgpp->gpp_sprtProjectileType = (VQ1ProjectileType)iType;
    CBaseProjectileProperties *pbpp = NewShot(qv);
    pbpp->bpp_diInflictor.di_iAlignment = BA_GOOD;
    pbpp->bpp_fLaunchVelocity = fSpeed;
    return Launch<CGenericProjectileEntity>(sf_pgpp.Get(), pbpp);
  }
  // Deleted as a dead target is when its removal comes.
  void Remove(CEntity *pen) {
    pen->Delete();
    wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  }
  static Vector3f Angles(CBaseProjectileEntity *pen) { return mthQuaternionToAngles(pen->GetPlacement().q); }
};

inline void sftExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance, const char *strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, fTolerance) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, fTolerance) << strWhat;
}
