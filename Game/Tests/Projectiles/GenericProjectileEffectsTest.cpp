// The generic projectile's bump and roll effects: their strength from the
// speed into the surface and along it, the pause after each, and nothing
// on surfaces that are not solid, without a material or when slow.
#include "Game/Tests/Projectiles/GenericProjectileSupport.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <vector>

namespace {

class GenericProjectileEffects : public GenericProjectileFixture {
protected:
  Ptr<CJorrMaterial> gpe_pjm;
  Ptr<CEffect> gpe_pefBump, gpe_pefRoll;
  Time gpe_tmSaved = Time{0};  // the clock the bumps move
  CPrimitiveHull *gpe_phuGround = nullptr;
  CPrimitiveHull *gpe_phuCharacter = nullptr;

  void SetUp(void) override {
    GenericProjectileFixture::SetUp();
    RegisterClass("CSimpleEffectEntity", "CSimpleEffectProperties", 0x1F301);
    gpe_tmSaved = tim_tmCurrentTime;
    gpe_pefBump = new (mdTypeOf<CEffect>()) CEffect;
    gpe_pefRoll = new (mdTypeOf<CEffect>()) CEffect;
    gpe_pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
    gpe_pjm->sm_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
    for (const auto &[strTerm, pef] : {std::pair{"Bump", gpe_pefBump}, std::pair{"Roll", gpe_pefRoll}}) {
      CPFXInScheme &pfxis = gpe_pjm->sm_ppsParticleScheme->ps_apfxisPFX.Push();
      pfxis.pfxis_idName = IDENT(strTerm);
      pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = pef;
    }
    gpe_phuGround = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    gpe_phuGround->SetCollisionType(CCollisionCategory("solid"));
    gpe_phuCharacter = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    gpe_phuCharacter->SetCollisionType(CCollisionCategory("character"));
    gpf_pgpp->gpp_idHitEffectTerm = IDENT("Bump");
    gpf_pgpp->gpp_idRollEffectTerm = IDENT("Roll");
  }
  void TearDown(void) override {
    timSetCurrentTime(gpe_tmSaved);
    for (CSimpleEffectEntity *pen : Effects()) pen->Delete();
    gpe_phuGround->DeleteSubtree();
    gpe_phuCharacter->DeleteSubtree();
    gpe_pjm = nullptr;
    gpe_pefBump = nullptr;
    gpe_pefRoll = nullptr;
    GenericProjectileFixture::TearDown();
  }
  std::vector<CSimpleEffectEntity *> Effects(void) const {
    std::vector<CSimpleEffectEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      auto *pen = dynamic_cast<CSimpleEffectEntity *>(ecf_pwo->wo_cenEntities[i]);
      if (pen != nullptr && !pen->IsBeingDeleted()) apen.push_back(pen);
    }
    return apen;
  }
  // The strengths of the effects of that particle effect made since the
  // last call for it.
  std::vector<FLOAT> Take(const Ptr<CEffect> &pef) {
    std::vector<FLOAT> af;
    for (CSimpleEffectEntity *pen : Effects()) {
      if (pen->en_pfxEffect.Get() != pef.Get()) continue;
      EXPECT_EQ(pen->en_fEffectStretch, pen->en_fEffectPower);
      EXPECT_EQ(pen->en_qvInitialPlacement.v, Vector3f(1, 0, 2));
      af.push_back(pen->en_fEffectPower);
      pen->Delete();
    }
    return af;
  }
  // A touch at the time (seconds after the set-up's) moving at the velocity
  // against a surface whose normal is vUp, as the physics reports it (the
  // surfaces belong to no entity, so the touch ends after the effects).
  void Touch(CGenericProjectileEntity *pen, FLOAT fSeconds, const Vector3f &vVelocity, const Vector3f &vUp,
             CHull *phu = nullptr, CMaterialAttributes *pma = nullptr) {
    timSetCurrentTime(Time{100 * TIM_ONESECOND} + timFromSeconds(fSeconds));
    SContactNotification cn;
    cn.cn_phuOther = phu != nullptr ? phu : gpe_phuGround;
    cn.cn_pmaOther = pma != nullptr ? pma : gpe_pjm.Get();
    cn.cn_vVelocityThis = vVelocity;
    cn.cn_vPoint = Vector3f(1, 0, 2);
    // The normal points from the projectile into the surface.
    cn.cn_vNormal = -vUp;
    EXPECT_NE(pen->en_pbo, nullptr);
    pen->OnTouch(cn);
  }
};

const Vector3f UP(0, 1, 0);

}  // namespace

TEST_F(GenericProjectileEffects, RollingAtFiveMetresASecondMakesHalfStrengthRollsEveryFourTenthsOfASecond) {
  CGenericProjectileEntity *pen = NewProjectile();
  const Vector3f vRoll(3, 0, 4);
  Touch(pen, 0.0f, vRoll, UP);
  EXPECT_EQ(Take(gpe_pefRoll), std::vector<FLOAT>{0.5f});
  // Along the surface: no bump.
  EXPECT_TRUE(Take(gpe_pefBump).empty());
  for (const FLOAT f : {0.1f, 0.2f, 0.39f}) Touch(pen, f, vRoll, UP);
  EXPECT_TRUE(Take(gpe_pefRoll).empty());
  Touch(pen, 0.41f, vRoll, UP);
  EXPECT_EQ(Take(gpe_pefRoll), std::vector<FLOAT>{0.5f});
  // Faster rolls repeat sooner, and never grow past full strength.
  Touch(pen, 0.82f, Vector3f(20, 0, 0), UP);
  EXPECT_EQ(Take(gpe_pefRoll), std::vector<FLOAT>{1.0f});
  Touch(pen, 1.03f, Vector3f(20, 0, 0), UP);
  EXPECT_EQ(Take(gpe_pefRoll), std::vector<FLOAT>{1.0f});

  // At 1 m/s (strength 0.1) nothing at all, and nothing is held back.
  CGenericProjectileEntity *penSlow = NewProjectile();
  Touch(penSlow, 5.0f, Vector3f(1, 0, 0), UP);
  EXPECT_TRUE(Take(gpe_pefRoll).empty());
  Touch(penSlow, 5.01f, vRoll, UP);
  EXPECT_EQ(Take(gpe_pefRoll), std::vector<FLOAT>{0.5f});
}

TEST_F(GenericProjectileEffects, ABumpAtTwoAndAHalfMetresASecondMakesAHalfStrengthHitAndNoneWithinHalfASecond) {
  gpf_pgpp->gpp_idRollEffectTerm = IDENT();
  CGenericProjectileEntity *pen = NewProjectile();
  const Vector3f vWall(0, 0, 1);
  const Vector3f vIntoWall(0, 0, -2.5f);
  Touch(pen, 0.0f, vIntoWall, vWall);
  EXPECT_EQ(Take(gpe_pefBump), std::vector<FLOAT>{0.5f});
  Touch(pen, 0.2f, vIntoWall, vWall);
  Touch(pen, 0.49f, vIntoWall * 4.0f, vWall);
  EXPECT_TRUE(Take(gpe_pefBump).empty());
  Touch(pen, 0.51f, vIntoWall * 4.0f, vWall);
  EXPECT_EQ(Take(gpe_pefBump), std::vector<FLOAT>{1.0f});
  // A glancing bump (0.2 or less into the wall) shows nothing and keeps no
  // pause.
  Touch(pen, 2.0f, Vector3f(3, 0, -1), vWall);
  EXPECT_TRUE(Take(gpe_pefBump).empty());
  Touch(pen, 2.01f, vIntoWall, vWall);
  EXPECT_EQ(Take(gpe_pefBump), std::vector<FLOAT>{0.5f});
}

TEST_F(GenericProjectileEffects, NoEffectOffSolidGroundWithoutAMaterialWhenSlowOrWithoutTerms) {
  CGenericProjectileEntity *pen = NewProjectile();
  Ptr<CMaterialAttributes> pmaPlain = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  const Vector3f vFast(0, -5, 5);
  Touch(pen, 0.0f, vFast, UP, gpe_phuCharacter);
  Touch(pen, 0.0f, Vector3f(0.3f, -0.3f, 0.2f), UP);
  {
    SContactNotification cn;
    cn.cn_phuOther = gpe_phuGround;
    cn.cn_vVelocityThis = vFast;
    cn.cn_vNormal = -UP;
    pen->SpawnContactEffects(cn);
  }
  EXPECT_TRUE(Effects().empty());
  // A material that is not the game's shows nothing.
  Touch(pen, 0.0f, vFast, UP, nullptr, pmaPlain.Get());
  EXPECT_TRUE(Effects().empty());
  gpf_pgpp->gpp_idHitEffectTerm = IDENT();
  gpf_pgpp->gpp_idRollEffectTerm = IDENT();
  CGenericProjectileEntity *penNoTerms = NewProjectile();
  Touch(penNoTerms, 1.0f, vFast, UP);
  EXPECT_TRUE(Effects().empty());
  gpf_pgpp->gpp_idHitEffectTerm = IDENT("Bump");
  gpf_pgpp->gpp_idRollEffectTerm = IDENT("Roll");
  CGenericProjectileEntity *penBoth = NewProjectile();
  Touch(penBoth, 1.0f, vFast, UP);
  EXPECT_EQ(Take(gpe_pefBump), std::vector<FLOAT>{1.0f});
  const std::vector<FLOAT> afRoll = Take(gpe_pefRoll);
  ASSERT_EQ(afRoll.size(), 1u);
  EXPECT_NEAR(afRoll[0], 0.7071f, 1e-4f);
}
