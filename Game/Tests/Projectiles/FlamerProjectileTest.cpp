// A flame meeting things: its shooter passed through, an entity burnt once
// by each flame, the flame entity a burning entity keeps, projectiles that
// take the damage without burning, and only the first "solid" touch.
#include "Game/Tests/Projectiles/ProjectileHitWorld.h"
#include "Game/Projectiles/FlamerProjectile.h"
#include "Game/Environment/Flames/VQ1FlameEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <vector>

// A box that has a model, so that it can burn.
class CFptBurnable : public CPjtBox {
public:
  CModelRenderable *fb_pmr = nullptr;
  CDataType *mdGetDataType(void) const override;
  CModelRenderable *GetModelRenderable(void) override { return fb_pmr; }
  void OnDelete(void) override {
    if (fb_pmr != nullptr) fb_pmr->DeleteSubtree();
    fb_pmr = nullptr;
    CPjtBox::OnDelete();
  }
};

// A projectile that notes the damage it takes.
class CFptRocket : public CBaseProjectileEntity {
public:
  std::vector<CDamage> fr_admg;
  CDataType *mdGetDataType(void) const override;
  void OnReceiveDamage(CDamage &dmg) override { fr_admg.push_back(dmg); }
};

CDataType *CFptBurnable::mdGetDataType(void) const { return mdTypeOf<CFptBurnable>(); }
CDataType *CFptRocket::mdGetDataType(void) const { return mdTypeOf<CFptRocket>(); }

namespace {
constexpr SDeclRecord _adrFlamerProjectileTest[] = {
  mdStruct<CFptBurnable>("CFptBurnable").Base("CPjtBox"),
  mdStruct<CFptRocket>("CFptRocket").Base("CBaseProjectileEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("PuppetWorldTest", "FlamerProjectileTest", _adrFlamerProjectileTest);

namespace {

class FlamerProjectile : public ProjectileHitWorld {
protected:
  Ptr<CGenericProjectileParams> fp_pgpp;
  CPwtWalkerPuppet *fp_penShooter = nullptr;
  CPrimitiveHull *fp_phuShooter = nullptr;
  SRandomState fp_rsSaved{};
  Time fp_tmSaved{0};

  void SetUp(void) override {
    ProjectileHitWorld::SetUp();
    fp_rsSaved = mth_rsRandom;
    fp_tmSaved = tim_tmCurrentTime;
    RegisterClass("CVQ1FlameEntity", "CVQ1FlameProperties", 0x29010);
    fp_pgpp = new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams;
    fp_pgpp->bp_pmcModel = NewProjectileModel({});
    // A flame of a stream flies on through what it burns.
    fp_pgpp->bp_bExplodesOnFirstTouch = FALSE;
    fp_penShooter = NewWalker(NewWalkerProperties(Vector3f(0, 0, 20)));
    fp_phuShooter = AddHull(fp_penShooter, Vector3f(0, 1, 20), Vector3f(0.5f, 0.5f, 0.5f), "character");
  }
  void TearDown(void) override {
    for (CVQ1FlameEntity *pen : Flames()) pen->Delete();
    fp_pgpp = nullptr;
    ProjectileHitWorld::TearDown();
    mth_rsRandom = fp_rsSaved;
    timSetCurrentTime(fp_tmSaved);
  }
  // A flame the shooter fired, not booted.
  CFlamerProjectileEntity *Flame(void) {
    CBaseProjectileProperties *pbpp = NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)));
    pbpp->bpp_diInflictor.di_henInflictor = fp_penShooter;
    pbpp->bpp_idDamageInflictorWeapon = IDENT("Flamer");
    return Launch<CFlamerProjectileEntity>(fp_pgpp.Get(), pbpp, FALSE);
  }
  // A box of 1 m at the centre with a model, its hull of the category.
  CFptBurnable *NewBurnable(const Vector3f &vCenter, const char *strCategory = "character") {
    CFptBurnable *pen = new (mdTypeOf<CFptBurnable>()) CFptBurnable;
    wldAddEntity(pen);
    pen->pb_qvPlacement = QuatVect(Quaternion::Identity(), vCenter);
    pen->fb_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pen->fb_pmr->as_penOwner = pen;
    pen->fb_pmr->SetAbsolutePlacement(pen->pb_qvPlacement);
    pen->fb_pmr->Activate();
    AddHull(pen, vCenter, Vector3f(1, 1, 1), strCategory);
    return pen;
  }
  CHull *LastHull(void) const { return pwf_aphuWalls.back(); }
  // The live flame entities.
  static std::vector<CVQ1FlameEntity *> Flames(void) {
    std::vector<CVQ1FlameEntity *> apen;
    CWorld *pwo = wldGetCurrentWorld();
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      auto *pen = dynamic_cast<CVQ1FlameEntity *>(pwo->wo_cenEntities[i]);
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
  // The flame renderables among the model's children.
  static std::vector<CVQ1FlameRenderable *> FlameRenderables(CModelRenderable *pmr) {
    std::vector<CVQ1FlameRenderable *> apre;
    for (CAspect *pas = pmr->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
      if (auto *pre = dynamic_cast<CVQ1FlameRenderable *>(pas)) apre.push_back(pre);
    }
    return apre;
  }
};

}  // namespace

TEST_F(FlamerProjectile, FliesWithoutGravityAsAFlameAndPassesThroughItsShooterUnburnt) {
  fp_pgpp->bp_ulFlags |= PF_FALLING;
  CFlamerProjectileEntity *pen = Flame();
  ASSERT_NE(pen->en_pbo, nullptr);
  EXPECT_NE(pen->en_pbo->as_ulFlags & ASF_NOGRAVITY, 0u);
  EXPECT_EQ(pen->GetCollisionCategory(), IDENT("projectile_flame"));
  // Long after the owner's grace time, and though the parameters collide
  // with the owner.
  fp_pgpp->bp_bCollideWithOwner = TRUE;
  pen->en_tmSpawnTime = tim_tmCurrentTime - timFromSeconds(5.0f);
  const SContactNotification cn = ContactWith(fp_phuShooter, Vector3f(0, 0, 20));
  EXPECT_EQ(pen->OnContact(cn, 0), (ULONG)HCF_PASS);
  const SLONG slHealth = fp_penShooter->GetHealth();
  pen->OnTouch(cn);
  EXPECT_EQ(fp_penShooter->GetHealth(), slHealth);
  EXPECT_NE(pen->en_pre, nullptr);
  EXPECT_EQ(pen->en_ahenAlreadyApplied.Count(), 0);
  EXPECT_TRUE(Flames().empty());
  // Anyone else gets the default answer.
  CFptBurnable *penBox = NewBurnable(Vector3f(0, 1, -5));
  EXPECT_EQ(pen->OnContact(ContactWith(LastHull(), Vector3f(0, 0, -20)), 0), (ULONG)HCF_NOTIFY);
  (void)penBox;
}

TEST_F(FlamerProjectile, AnEnemyTouchedTwiceBurnsOnceForTenAndOneFlameEntityHangsUnderItsModel) {
  CFptBurnable *penBox = NewBurnable(Vector3f(0, 1, -5));
  CHull *phuBox = LastHull();
  CFlamerProjectileEntity *pen = Flame();
  const SContactNotification cn = ContactWith(phuBox, Vector3f(0, 0, -20), Vector3f(0, 1, -4.5f), Vector3f(0, 1, 0));
  pen->OnTouch(cn);
  pen->OnTouch(cn);
  ASSERT_EQ(penBox->pb_admg.size(), 1u);
  const CDamage &dmg = penBox->pb_admg[0];
  EXPECT_EQ(dmg.dmg_slAmount, 10);
  EXPECT_EQ(dmg.dmg_eType, DMT_BURNING);
  EXPECT_EQ(dmg.dmg_idWeapon, IDENT("Flamer"));
  EXPECT_EQ(dmg.dmg_henInflictor.Get(), fp_penShooter);
  EXPECT_EQ(dmg.dmg_vHitPosition, Vector3f(0, 1, -4.5f));
  EXPECT_EQ(dmg.dmg_vDirection, Vector3f(0, 1, 0));
  EXPECT_EQ(dmg.dmg_hasHitObject.Get(), static_cast<CAspect *>(phuBox));
  const std::vector<CVQ1FlameEntity *> apenFlames = Flames();
  ASSERT_EQ(apenFlames.size(), 1u);
  const std::vector<CVQ1FlameRenderable *> apre = FlameRenderables(penBox->fb_pmr);
  ASSERT_EQ(apre.size(), 1u);
  EXPECT_EQ(apre[0]->as_penOwner, apenFlames[0]);
  // Floor-like: the point stays where it was hit.
  ASSERT_EQ(apenFlames[0]->en_cfhdHitPoints.Count(), 1);
  EXPECT_EQ(apenFlames[0]->en_cfhdHitPoints[0].GetPosition(), Vector3f(0, 1, -4.5f));
  EXPECT_EQ(apenFlames[0]->en_diInflictor.di_henInflictor.Get(), fp_penShooter);
  // The flame entity takes its renderable along.
  apenFlames[0]->Delete();
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  EXPECT_TRUE(FlameRenderables(penBox->fb_pmr).empty());
}

TEST_F(FlamerProjectile, ABurningEntityTakesFurtherBurningPointsOnItsOwnFlameEntity) {
  CFptBurnable *penBox = NewBurnable(Vector3f(0, 1, -5));
  CHull *phuBox = LastHull();
  struct SCase {
    Vector3f vPoint, vNormal;
    INDEX ctPoints;     // burning points after the touch
    Vector3f vBurning;  // where the last new one burns
  };
  const SCase acases[] = {
    // A wall-like surface moves the point off it by 0.1.
    {Vector3f(0, 1, -4.5f), Vector3f(0, 0, -1), 1, Vector3f(0, 1, -4.4f)},
    // Within 0.25 of it: that point burns on.
    {Vector3f(0.1f, 1, -4.5f), Vector3f(0, 0, -1), 1, Vector3f(0, 1, -4.4f)},
    // Only a normal whose vertical part is below its depth part moves it.
    {Vector3f(0.5f, 1.5f, -4.5f), Vector3f(-1, 0, 0), 2, Vector3f(0.5f, 1.5f, -4.5f)},
    {Vector3f(0, 1.5f, -5), Vector3f(0, -1, 0), 3, Vector3f(0, 1.5f, -5)},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "point " << c.vPoint.x << " " << c.vPoint.y << " " << c.vPoint.z);
    timSetCurrentTime(tim_tmCurrentTime + timFromSeconds(1.0f));
    Flame()->OnTouch(ContactWith(phuBox, Vector3f(0, 0, -20), c.vPoint, c.vNormal));
    const std::vector<CVQ1FlameEntity *> apenFlames = Flames();
    ASSERT_EQ(apenFlames.size(), 1u);
    EXPECT_EQ(FlameRenderables(penBox->fb_pmr).size(), 1u);
    const CVQ1FlameEntity *penFlame = apenFlames[0];
    ASSERT_EQ(penFlame->en_cfhdHitPoints.Count(), c.ctPoints);
    const CFlameHitData &fhd = penFlame->en_cfhdHitPoints[c.ctPoints - 1];
    EXPECT_NEAR(Length(fhd.GetPosition() - c.vBurning), 0.0f, 1e-5f);
    EXPECT_EQ(penFlame->en_tmStart, tim_tmCurrentTime);
    // Every touch makes its point burn 7.5 s from now.
    EXPECT_EQ(penFlame->en_cfhdHitPoints[0].fhd_tmEndTime == tim_tmCurrentTime + timFromSeconds(7.5f),
              c.ctPoints == 1);
  }
  EXPECT_EQ(penBox->Total(DMT_BURNING), 40);
}

TEST_F(FlamerProjectile, ARocketTakesTheTenWithoutBurningAndEntitiesWithoutAModelDoNotBurn) {
  CFptRocket *penRocket = Launch<CFptRocket>(fp_pgpp.Get(), NewShot(QuatVect(Quaternion::Identity(), Vector3f(0, 1, -5))),
                                             FALSE);
  ASSERT_NE(penRocket->GetModelRenderable(), nullptr);
  CHull *phuRocket = AddHull(penRocket, Vector3f(0, 1, -5), Vector3f(0.3f, 0.3f, 0.3f), "projectile_solid");
  CFlamerProjectileEntity *pen = Flame();
  pen->OnTouch(ContactWith(phuRocket, Vector3f(0, 0, -20)));
  ASSERT_EQ(penRocket->fr_admg.size(), 1u);
  EXPECT_EQ(penRocket->fr_admg[0].dmg_slAmount, 10);
  EXPECT_EQ(penRocket->fr_admg[0].dmg_eType, DMT_BURNING);
  EXPECT_TRUE(FlameRenderables(penRocket->GetModelRenderable()).empty());
  // A box without a model takes the damage too.
  CPjtBox *penBox = NewBox(Vector3f(3, 1, -5), Vector3f(1, 1, 1));
  pen->OnTouch(ContactWith(LastHull(), Vector3f(0, 0, -20)));
  EXPECT_EQ(penBox->Total(DMT_BURNING), 10);
  EXPECT_TRUE(Flames().empty());
}

TEST_F(FlamerProjectile, OnlyTheFirstSolidTouchOfAFlameCounts) {
  CFptBurnable *penWallA = NewBurnable(Vector3f(0, 1, -5), "solid");
  CHull *phuA = LastHull();
  CFptBurnable *penWallB = NewBurnable(Vector3f(3, 1, -5), "solid");
  CHull *phuB = LastHull();
  CFptBurnable *penEnemy = NewBurnable(Vector3f(-3, 1, -5));
  CHull *phuEnemy = LastHull();
  CFlamerProjectileEntity *pen = Flame();
  pen->OnTouch(ContactWith(phuA, Vector3f(0, 0, -20)));
  pen->OnTouch(ContactWith(phuB, Vector3f(0, 0, -20)));
  pen->OnTouch(ContactWith(phuEnemy, Vector3f(0, 0, -20)));
  EXPECT_TRUE(pen->en_bAlreadyBounced);
  EXPECT_EQ(penWallA->Total(DMT_BURNING), 10);
  EXPECT_EQ(penWallB->Total(DMT_BURNING), 0);
  EXPECT_EQ(penEnemy->Total(DMT_BURNING), 10);
  EXPECT_EQ(Flames().size(), 2u);
  // Another flame meets the second wall as its first.
  Flame()->OnTouch(ContactWith(phuB, Vector3f(0, 0, -20)));
  EXPECT_EQ(penWallB->Total(DMT_BURNING), 10);
}
