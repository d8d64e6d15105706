// What a prop makes when it hits something or dips into a fluid: dust of
// the surface's material after a pause, by its speed, and a splash; and
// its being taken and thrown.

#include "Game/Tests/WorldObjects/Physical/PropTestSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// Supplies a material whose scheme holds one "Dust" effect and counts the effect entities that
// appear. Contacts are reported by calling the prop's handlers directly, so speed, point and depth
// are exactly what the test states.
class PropCollisions : public PropWorldFixture {
protected:
  Ptr<CJorrMaterial> pc_pjm;
  Ptr<CEffect> pc_pefDust;
  // Read when the fixture is constructed, thus before SetUp writes 0; TearDown can then restore
  // the earlier value.
  INDEX pc_iSkin = prj_iBloodAndGoreSkin;

  void SetUp(void) override {
    PropWorldFixture::SetUp();
    prj_iBloodAndGoreSkin = 0;
    pc_pefDust = new (mdTypeOf<CEffect>()) CEffect;
    pc_pjm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
    pc_pjm->sm_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
    CPFXInScheme &pfxis = pc_pjm->sm_ppsParticleScheme->ps_apfxisPFX.Push();
    pfxis.pfxis_idName = IDENT("Dust");
    // As the sole weighted candidate this effect is the one any pick must yield, which lets the
    // tests compare pointers.
    pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = pc_pefDust;
  }
  void TearDown(void) override {
    // Effects reads ecf_pwo, so the leftovers are deleted before the base fixture is torn down.
    for (CSimpleEffectEntity *pen : Effects()) pen->Delete();
    pc_pjm = nullptr;
    prj_iBloodAndGoreSkin = pc_iSkin;
    PropWorldFixture::TearDown();
  }
  std::vector<CSimpleEffectEntity *> Effects(void) {
    std::vector<CSimpleEffectEntity *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (auto *pen = dynamic_cast<CSimpleEffectEntity *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  // A prop making collision effects, with a 0.5 m box.
  CPropEntity *NewProp(void) {
    CPropProperties *ppp = tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity());
    ppp->ep_bSpawnEffects = TRUE;
    return PlaceProp(ppp);
  }
  // How many simple effects appeared since the last call; they go (each
  // leaves by itself at the next step anyway).
  INDEX TakeEffects(void) {
    const std::vector<CSimpleEffectEntity *> apen = Effects();
    for (CSimpleEffectEntity *pen : apen) pen->Delete();
    return (INDEX)apen.size();
  }
  // Looks at the direct children of the first body and returns the first hull, or null when the
  // prop has no body or that body has no hull.
  static CHull *HullOf(CPropEntity *pen) {
    CBody *pbo = pen->GetFirstBody();
    for (CAspect *pas = pbo != nullptr ? pbo->as_pasFirstChild : nullptr; pas != nullptr; pas = pas->as_pasNextSibling) {
      if (CHull *phu = dynamic_cast<CHull *>(pas)) return phu;
    }
    return nullptr;
  }
  // The prop touches the material's surface moving at the speed.
  void Touch(CPropEntity *pen, FLOAT fSpeed) {
    // The velocity runs straight against the normal (0, 1, 0), so the whole speed counts as
    // impact. The contact point lies half of the 0.5 m edge below the origin.
    pen->GetFirstBody()->bo_vVelocity = Vector3f(0, -fSpeed, 0);
    SContactNotification cn;
    cn.cn_phuThis = HullOf(pen);
    cn.cn_pmaOther = pc_pjm.Get();
    cn.cn_vPoint = Vector3f(0, -0.25f, 0);
    cn.cn_vNormal = Vector3f(0, 1, 0);
    pen->OnTouch(cn);
  }
};

TEST_F(PropCollisions, DustComesAfterAPauseAndGrowsWithTheSpeed) {
  CPropEntity *pen = NewProp();
  ASSERT_NE(HullOf(pen), nullptr);
  Box3f box;
  HullOf(pen)->GetAbsoluteBox(box);
  // Half the box's diagonal in metres, a tenth of it added to 1. An exact 0.5 m cube has a
  // diagonal of 0.866, which gives 0.0433 + 1 = 1.0433.
  const FLOAT fFullStretch = Length(box.Size()) * 0.5f / 10.0f + 1.0f;
  const struct {
    FLOAT fSpeed;
    FLOAT fStrength;  // negative: no dust
  } aCases[] = {{2.0f, -1.0f}, {3.0f, -1.0f}, {5.5f, 0.5f}, {8.0f, 1.0f}, {20.0f, 1.0f}};
  for (const auto &c : aCases) {
    // Longer than the wait between dusts, so an earlier case cannot suppress this one.
    StepBy(0.2);
    Touch(pen, c.fSpeed);
    const std::vector<CSimpleEffectEntity *> apen = Effects();
    if (c.fStrength < 0.0f) {
      EXPECT_TRUE(apen.empty()) << c.fSpeed;
      continue;
    }
    ASSERT_EQ(apen.size(), 1u) << c.fSpeed;
    EXPECT_EQ(apen[0]->en_pfxEffect.Get(), pc_pefDust.Get());
    EXPECT_FLOAT_EQ(apen[0]->en_fEffectPower, c.fStrength);
    EXPECT_FLOAT_EQ(apen[0]->en_fEffectStretch, fFullStretch * c.fStrength);
    apen[0]->Delete();
  }
}

TEST_F(PropCollisions, TouchesCloseToEachOtherMakeNoDustBecauseEachRestartsTheWait) {
  CPropEntity *pen = NewProp();
  StepBy(0.2);
  Touch(pen, 10.0f);
  EXPECT_EQ(TakeEffects(), 1);
  // The four touches end 0.24 s after the dust, longer than the 0.11 s that suffices below. They
  // still make none, because the pause is measured from the previous touch and not from the
  // previous dust.
  for (INDEX i = 0; i < 4; i++) {
    StepBy(0.06);
    Touch(pen, 10.0f);
    EXPECT_EQ(TakeEffects(), 0) << i;
  }
  StepBy(0.11);
  Touch(pen, 10.0f);
  EXPECT_EQ(TakeEffects(), 1);
  // Two parts of one mechanism are no surface.
  StepBy(0.2);
  // The 0.2 s before this contact rules out the wait as the reason for the missing dust; both
  // hulls being the prop's own is what remains.
  SContactNotification cn;
  cn.cn_phuThis = HullOf(pen);
  cn.cn_phuOther = HullOf(pen);
  cn.cn_pmaOther = pc_pjm.Get();
  pen->OnTouch(cn);
  EXPECT_EQ(TakeEffects(), 0);
}

TEST_F(PropCollisions, APropWithoutCollisionEffectsMakesNoDust) {
  CPropEntity *pen = PlaceProp(tstNewPropProperties(tstBoxMechanismModel(0.5f), QuatVect::Identity()));
  StepBy(0.2);
  Touch(pen, 10.0f);
  EXPECT_TRUE(Effects().empty());
}

TEST_F(PropCollisions, ASplashRisesAtTheDepthOfTheHullAfterAPause) {
  CPropEntity *pen = NewProp();
  pen->en_pfxSplash = new (mdTypeOf<CEffect>()) CEffect;
  CPrimitiveHull *phuFluid = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuFluid->SetShape(CPrimitiveDesc(PRT_BOX, 10, 1, 10));
  // The tilt gives the fluid a rotation different from the prop's identity, so the rotation check
  // below can tell whose the splash took.
  phuFluid->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(1, 0, 0)), Vector3f(0, -1, 0)));
  CHull *phu = HullOf(pen);
  Box3f box;
  phu->GetAbsoluteBox(box);
  StepBy(0.3);
  pen->OnFluidContact(phu, phuFluid, 0.5f);
  std::vector<CSimpleEffectEntity *> apen = Effects();
  ASSERT_EQ(apen.size(), 1u);
  EXPECT_EQ(apen[0]->en_pfxEffect.Get(), pen->en_pfxSplash.Get());
  EXPECT_FLOAT_EQ(apen[0]->en_fEffectStretch, Length(box.Size()) * 0.5f / 10.0f + 1.0f);
  EXPECT_FLOAT_EQ(apen[0]->en_fEffectPower, 1.5f);
  const QuatVect qv = static_cast<CEntity *>(apen[0])->GetPlacement();
  // The 0.5 is a share of the box's height, not metres. For a box from -0.25 to 0.25 the splash
  // rises at 0, while half a metre above the bottom would be 0.25.
  EXPECT_NEAR(qv.v.y, box.y0 + 0.5f * (box.y1 - box.y0), 1e-5f);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::fabs(Dot(qv.q, phuFluid->GetAbsolutePlacement().q)), 1.0f, 1e-5f);
  EXPECT_EQ(TakeEffects(), 1);
  // Within 0.25 s: none, and the wait starts over.
  StepBy(0.2);
  pen->OnFluidContact(phu, phuFluid, 0.5f);
  EXPECT_EQ(TakeEffects(), 0);
  // By now 0.4 s have passed since the splash, but just 0.2 s since the refused contact, which is
  // the one that counts.
  StepBy(0.2);
  pen->OnFluidContact(phu, phuFluid, 0.5f);
  EXPECT_EQ(TakeEffects(), 0);
  StepBy(0.3);
  pen->OnFluidContact(phu, phuFluid, 0.5f);
  EXPECT_EQ(TakeEffects(), 1);
  // The fluid hull was made without an entity to own it, so the test deletes it itself.
  phuFluid->DeleteSubtree();
}

TEST_F(PropCollisions, TakenAndThrownMarkTheCarryAndTellOnlyListeningScripts) {
  CPropEntity *pen = NewProp();
  {
    // The list names the events that have a listener. Both calls are made under each recorder, so
    // the absent name shows that an event nobody listens for is not sent. The inner block ends
    // this recorder before the next one starts.
    CRecordingEvents re({"BeenThrown"});
    pen->OnTaken();
    EXPECT_NE(pen->en_pfFlags & PRF_CARRIED, 0u);
    pen->OnThrown();
    EXPECT_EQ(pen->en_pfFlags & PRF_CARRIED, 0u);
    EXPECT_EQ(re.re_astrSent, std::vector<std::string>{"BeenThrown"});
  }
  CRecordingEvents re({"BeenTaken"});
  pen->OnTaken();
  pen->OnThrown();
  EXPECT_EQ(re.re_astrSent, std::vector<std::string>{"BeenTaken"});
}

}  // namespace
