// The summoner's projectile brings a copy of its template where it
// explodes and moves the template there; killed without summoning, or
// without a template, it only explodes.
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Projectiles/FirstEpisode/VQ1SummonerProjectile.h"
#include "Game/LevelLogic/Places/LocatorEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Launches summoner projectiles into a test world and checks which CLocatorEntity objects exist
// after they explode or are killed. Shot launches a projectile, with or without a handle to the
// one shared template, Explode sets it off at a chosen point, and Copies then scans the world for
// the result. The template is a properties object that the fixture keeps, so a test can read back
// from it whether and where an explosion moved it.
class SummonerProjectileSummoning : public ProjectileHitWorld {
protected:
  Ptr<CGenericProjectileParams> sps_pgpp;
  // A locator stands for the enemy: any placed class keeps its placement.
  CLocatorProperties *sps_pspTemplate = nullptr;
  // Three different non-zero angles, so a rotation reset to identity would fail the check. That
  // check takes the absolute dot product because q and -q are the same rotation.
  const Quaternion sps_qTemplate = mthAnglesToQuaternion(Vector3f(0.5f, 0.2f, 0.1f));

  void SetUp(void) override {
    ProjectileHitWorld::SetUp();
    RegisterClass("CLocatorEntity", "CLocatorProperties", 9731);
    sps_pgpp = Ptr<CGenericProjectileParams>(new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams);
    sps_pgpp->bp_pmcModel = NewProjectileModel({});
    sps_pspTemplate = new (mdTypeOf<CLocatorProperties>()) CLocatorProperties;
    sps_pspTemplate->SetPlacement(QuatVect(sps_qTemplate, Vector3f(1, 2, 3)));
  }
  void TearDown(void) override {
    // The template holds its class, which goes with the fixture.
    obDeleteObject(sps_pspTemplate);
    ProjectileHitWorld::TearDown();
    // Shot hands these parameters out as a raw pointer, so the fixture keeps its reference until
    // the base teardown is done.
    sps_pgpp = nullptr;
  }
  CVQ1SummonerProjectileEntity *Shot(BOOL bTemplate) {
    CVQ1SummonerProjectileProperties *pspp =
      new (mdTypeOf<CVQ1SummonerProjectileProperties>()) CVQ1SummonerProjectileProperties;
    pspp->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 3, -5)));
    pspp->ep_pgppProjectileParams = Ptr<CEntityParams>(sps_pgpp.Get());
    if (bTemplate) pspp->ep_hepSpawnTemplate = sps_pspTemplate;
    pwt_apbpp.push_back(pspp);
    return Launch<CVQ1SummonerProjectileEntity>(sps_pgpp.Get(), pspp, TRUE);
  }
  static std::vector<CLocatorEntity *> Copies(void) {
    std::vector<CLocatorEntity *> apen;
    CWorld *pwo = wldGetCurrentWorld();
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      auto *pen = dynamic_cast<CLocatorEntity *>(pwo->wo_cenEntities[i]);
      // An entity being deleted can still be in the world's list, so it is left out of the count.
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
  static void Explode(CVQ1SummonerProjectileEntity *pen, const Vector3f &vPoint) {
    // Calling DoExplosion directly fixes the point exactly, with no flight or collision needed.
    pen->DoExplosion(Handle<CAspect>(), Handle<CEntity>(), vPoint, Vector3f(0, 1, 0), Vector3f(0, -1, 0),
                     Vector3f(0, -1, 0));
  }
};

TEST_F(SummonerProjectileSummoning, ACopyComesAtTheExplosionPointAndTheTemplateMovesThere) {
  CVQ1SummonerProjectileEntity *pen = Shot(TRUE);
  EXPECT_STREQ(pen->GetCollisionCategory().GetName(), "projectile_summoner");
  const Vector3f vPoint(4, 0, -6);
  Explode(pen, vPoint);
  EXPECT_EQ(pen->en_pre, nullptr);
  const std::vector<CLocatorEntity *> apen = Copies();
  ASSERT_EQ(apen.size(), 1u);
  const QuatVect qvCopy = apen[0]->GetPlacement();
  EXPECT_NEAR(Length(qvCopy.v - vPoint), 0.0f, 1e-4f);
  const QuatVect qvTemplate = sps_pspTemplate->GetAbsolutePlacement();
  EXPECT_NEAR(Length(qvTemplate.v - vPoint), 0.0f, 1e-4f);
  // The rotation stays the template's.
  EXPECT_NEAR(std::fabs(Dot(qvTemplate.q, sps_qTemplate)), 1.0f, 1e-4f);
  // A later explosion of the same projectile brings no one.
  Explode(pen, Vector3f(9, 0, 9));
  // A second summoning would make this 2, with the new copy at (9, 0, 9).
  EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(SummonerProjectileSummoning, KilledWithoutSummoningOrWithoutATemplateItOnlyExplodes) {
  CVQ1SummonerProjectileEntity *penKilled = Shot(TRUE);
  CVQ1SummonerProjectileEntity *penBare = Shot(FALSE);
  penKilled->KillWithoutSummoning();
  EXPECT_EQ(penKilled->en_hepSpawnTemplate.Get(), nullptr);
  Explode(penBare, Vector3f(4, 0, -6));
  // The kill's result is checked only after two ticks, so a copy that came late would be counted
  // too.
  Ticks(2);
  EXPECT_EQ(penKilled->en_pre, nullptr);
  EXPECT_EQ(penBare->en_pre, nullptr);
  EXPECT_TRUE(Copies().empty());
  // Only penKilled held the template, so a move from (1, 2, 3) could only come from its kill.
  EXPECT_NEAR(Length(sps_pspTemplate->GetAbsolutePlacement().v - Vector3f(1, 2, 3)), 0.0f, 1e-4f);
}

}  // namespace
