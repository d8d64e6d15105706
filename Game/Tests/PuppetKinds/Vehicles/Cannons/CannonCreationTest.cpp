// A cannon made from its placed record: the values it takes (angles in
// radians), its health, its brain, its barrel bones and the barrel its
// ball leaves from.
#include "Game/Tests/PuppetKinds/Vehicles/Cannons/CannonWorld.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonShared.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>

namespace {
class CannonCreation : public CannonWorldFixture {};

// Degrees as the cannons turn them into radians.
FLOAT Radians(FLOAT f) { return f * 3.1415927f * 0.0055555557f; }

// The adjuster is the one spine adjuster on the cannon's model, with the bones.
void ExpectBones(CPuppetEntity *pen, const CSpineAdjuster *psa, std::initializer_list<SCannonBone> acb) {
  ASSERT_NE(psa, nullptr);
  CModelRenderable *pmr = pen->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  const CDynamicContainer<CMotionHandler> &amh = pmr->GetModelInstance()->GetAnimQueue()->aq_paqi->aq_amhMotionHandlers;
  INDEX ctAdjusters = 0;
  BOOL bListed = FALSE;
  for (INDEX i = 0; i < amh.Count(); i++) {
    if (dynamic_cast<const CSpineAdjuster *>(amh[i]) != nullptr) ctAdjusters++;
    if (amh[i] == psa) bListed = TRUE;
  }
  EXPECT_EQ(ctAdjusters, 1);
  EXPECT_TRUE(bListed);
  ASSERT_EQ(psa->sa_abarBones.Count(), (INDEX)acb.size());
  INDEX i = 0;
  for (const SCannonBone &cb : acb) {
    EXPECT_EQ(psa->sa_abarBones[i].bar_idBone, IDENT(cb.cb_strBone));
    EXPECT_EQ(psa->sa_abarBones[i].bar_mTransform, cb.cb_mTransform) << cb.cb_strBone;
    i++;
  }
}
}  // namespace

TEST_F(CannonCreation, TheRotatingCannonTakesItsPlacedValuesAndIsReadyToSweepAndFire) {
  CVQ1CannonRotatingProperties *pcp = NewRotatingProperties(Vector3f(0, 1, 0));
  pcp->ep_fHealth = 250.0f;
  pcp->ep_fFiringRangeClose = 30.0f;
  pcp->ep_fFiringRangeFar = 90.0f;
  pcp->ep_fWaitAfterFire = 4.0f;
  pcp->ep_fMaxPitch = 15.0f;
  pcp->ep_fViewAngle = 5.0f;
  pcp->ep_fScanAngle = 90.0f;
  pcp->ep_fRotationSpeed = 30.0f;
  CVQ1CannonRotatingEntity *pen = NewRotating(pcp);
  EXPECT_EQ(pen->en_fFiringRangeClose, 30.0f);
  EXPECT_EQ(pen->en_fFiringRangeFar, 90.0f);
  EXPECT_EQ(pen->en_fWaitAfterFire, 4.0f);
  EXPECT_EQ(pen->en_fMaxPitch, Radians(15.0f));
  EXPECT_EQ(pen->en_fViewAngle, Radians(5.0f));
  EXPECT_EQ(pen->en_fScanAngle, Radians(90.0f));
  EXPECT_EQ(pen->en_fRotationSpeed, Radians(30.0f));
  EXPECT_TRUE(pen->en_bActive);
  // The first sweep goes towards positive heading, at once.
  EXPECT_EQ(pen->en_fHeadingAngularVelocity, pen->en_fRotationSpeed);
  EXPECT_EQ(pen->en_fCurrentHeading, 0.0f);
  EXPECT_EQ(pen->en_fCurrentPitch, 0.0f);
  EXPECT_EQ(pen->en_fPitchAngularVelocity, 0.0f);
  EXPECT_EQ(pen->en_tmNextFire, Time{0});
  EXPECT_EQ(pen->en_tmScaningStart, Time{0});
  // The boot keeps the placed health.
  EXPECT_EQ(pen->GetHealth(), 250);
  EXPECT_EQ(pen->GetMaxHealth(), 250);
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(pen->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  EXPECT_EQ(pbr->en_ulExecutionAbilities, (ULONG)EAF_NONE);
  ExpectBones(pen, pen->en_psaSpineAdjuster, {{"GunLR", Matrix33f(1, 0, 0, 0, 0, 0, 0, 0, 0)},
                                         {"GunUD", Matrix33f(0, 0, 0, 0, 1, 0, 0, 0, 0)}});
  EXPECT_EQ(pen->GetCurrentBlastAttachment(), IDENT("Barrel01"));
  pen->Delete();
}

TEST_F(CannonCreation, TheStaticCannonTakesItsPlacedValuesAndTurnsItsCannonBone) {
  CVQ1CannonStaticProperties *pcp = NewStaticProperties(Vector3f(0, 1, 0));
  pcp->ep_fHealth = 1e12f;
  pcp->ep_fShootingPeriod = 7.0f;
  pcp->ep_fMaxPitch = 25.0f;
  pcp->ep_fViewAngle = 3.0f;
  pcp->ep_bActive = FALSE;
  CVQ1CannonStaticEntity *pen = NewStatic(pcp);
  EXPECT_EQ(pen->en_fFiringRangeClose, 50.0f);
  EXPECT_EQ(pen->en_fFiringRangeFar, 150.0f);
  EXPECT_EQ(pen->en_fShootingPeriod, 7.0f);
  EXPECT_EQ(pen->en_fMaxPitch, Radians(25.0f));
  EXPECT_EQ(pen->en_fViewAngle, Radians(3.0f));
  EXPECT_FALSE(pen->en_bActive);
  // A health beyond the counter's range is its largest value.
  EXPECT_EQ(pen->GetMaxHealth(), 2147483647);
  ExpectBones(pen, pen->en_psaSpineAdjuster, {{"Cannon", Matrix33f(0, 0, 0, 0, 1, 0, 0, 0, 0)}});
  EXPECT_EQ(pen->GetCurrentBlastAttachment(), IDENT("Barrel01"));
  // A second creation replaces the adjuster.
  pen->OnCreate(pcp);
  ExpectBones(pen, pen->en_psaSpineAdjuster, {{"Cannon", Matrix33f(0, 0, 0, 0, 1, 0, 0, 0, 0)}});
  pen->Delete();
}
