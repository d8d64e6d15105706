// A puppet's placement, boxes and aspects come from its mechanism and model
// renderable while it has them; a damage that really moves its body frees
// it from the floor.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using PuppetShapeQueries = PuppetWorldFixture;

// Compares the corners exactly, with no tolerance: the queries are expected to hand the boxes on
// unchanged.
void ExpectBox(const Box3f &box, const Box3f &boxExpected) {
  EXPECT_EQ(box.Min(), boxExpected.Min());
  EXPECT_EQ(box.Max(), boxExpected.Max());
}

TEST_F(PuppetShapeQueries, MechanismThenRenderableThenNothingAnswer) {
  CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(2, 0.6f, -3)));
  CMechanism *pmch = pen->en_pmch;
  CModelRenderable *pre = pen->en_pre;
  ASSERT_NE(pmch, nullptr);
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pen->GetMechanism(), pmch);
  EXPECT_EQ(pen->GetModelRenderable(), pre);
  // Fetched while the mechanism is still attached; the loop compares against it after detaching.
  CAspect *pasRoot = pmch->GetPartAspect(pmch->GetPartIndex(IDENT("Root")));
  ASSERT_NE(pasRoot, nullptr);
  // Tell the two placements apart.
  pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(7, 8, 9)));
  // Differs from the fallback box of -1 to 1, so the checks can tell which source answered.
  pen->en_boxCachedMechBoundingBox = Box3f(-2, 0, -2, 2, 3, 2);

  struct SCase {
    BOOL bMechanism, bRenderable;
  };
  const SCase acases[] = {{TRUE, TRUE}, {FALSE, TRUE}, {TRUE, FALSE}, {FALSE, FALSE}};
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "mechanism " << c.bMechanism << " renderable " << c.bRenderable);
    // The puppet's pointers are only switched off for the round; pmch and pre keep the originals,
    // which are put back after the loop.
    pen->en_pmch = c.bMechanism ? pmch : nullptr;
    pen->en_pre = c.bRenderable ? pre : nullptr;
    // The renderable is itself an aspect and serves as the main one; without it there is none.
    CAspect *pasMain = c.bRenderable ? pre : nullptr;

    const QuatVect qvExpected = c.bMechanism    ? pmch->GetPlacement()
                                : c.bRenderable ? pre->GetAbsolutePlacement()
                                                : QuatVect::Identity();
    EXPECT_EQ(pen->GetPlacement().v, qvExpected.v);

    // Without a renderable the model's box is a cube from -1 to 1. The mechanism's box falls back
    // on the model's, so with neither present both queries give that cube.
    const Box3f boxModel = c.bRenderable ? pre->GetBoundingBox() : Box3f(-1, -1, -1, 1, 1, 1);
    Box3f box;
    pen->GetBoundingBox(box);
    ExpectBox(box, boxModel);
    pen->GetMechanismBoundingBox(box);
    ExpectBox(box, c.bMechanism ? pen->en_boxCachedMechBoundingBox : boxModel);

    EXPECT_EQ(pen->GetAspect(IDENT()), pasMain);
    EXPECT_EQ(pen->GetAspect(IDENT("Root")), c.bMechanism ? pasRoot : pasMain);
    // A name the mechanism does not know gives the main aspect, not the root part. With a
    // mechanism but no renderable that means null.
    EXPECT_EQ(pen->GetAspect(IDENT("NoSuchPart")), pasMain);

    CDynamicContainer<CAspect> caAspects;
    pen->CollectAspects(caAspects);
    std::vector<CAspect *> apas;
    for (INDEX i = 0; i < caAspects.Count(); i++) apas.push_back(caAspects[i]);
    std::vector<CAspect *> apasExpected;
    // The order matters to the comparison: the renderable comes first, then the mechanism's part.
    if (c.bRenderable) apasExpected.push_back(pre);
    if (c.bMechanism) apasExpected.push_back(pasRoot);
    EXPECT_EQ(apas, apasExpected);
  }
  pen->en_pmch = pmch;
  pen->en_pre = pre;
}

TEST_F(PuppetShapeQueries, ThreatsAreHeardAtTheEyes) {
  CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(2, 0.6f, -3)));
  Vector3f vOrigin(0, 0, 0);
  pen->GetThreatSoundOrigin(vOrigin);
  const Vector3f vEyes = pen->GetOriginPlacement(0).v;
  // Exact equality holds because the sound origin is the origin placement 0 itself, not a separate
  // estimate.
  EXPECT_EQ(vOrigin, vEyes);
  // The default eyes are 1.5 m above the placement.
  EXPECT_NEAR(vEyes.y - pen->GetPlacement().v.y, 1.5f, 1e-4f);
}

TEST_F(PuppetShapeQueries, ADamageThatReallyMovesTheBodyFreesItFromTheFloor) {
  CPwtWalkerPuppet *pen = NewWalker(NewWalkerProperties(Vector3f(0, 0.6f, 0)));
  CBody *pbo = pen->en_pbo;
  ASSERT_NE(pbo, nullptr);
  // The multiplier lives in the fixture's parameters, not in the puppet, so it is saved here and
  // put back at the end.
  const FLOAT fMultiplierSaved = pwf_ppp->pp_pbpBody.pbp_fDamageImpulseMultiplier;
  const ULONG ulHeld = ASF_STICKTOFLOOR | ASF_FALLPROTECTION;
  struct SCase {
    EDamageType dmt;
    SLONG slAmount;
    FLOAT fSpeedChange;  // m/s that one damage point gives the body
    BOOL bFreed;
  };
  // The first two cases enclose the limit: 0.55 m/s frees the body and 0.45 m/s does not. Falling
  // damage leaves it held whatever its amount.
  const SCase acases[] = {
    {DMT_BULLET, 1, 0.55f, TRUE},
    {DMT_BULLET, 1, 0.45f, FALSE},
    {DMT_BULLET, 10, 0.0f, FALSE},      // no push at all
    {DMT_FALLING, 5000, 1.0f, FALSE},   // never pushes
  };
  // A bullet point gives an impulse of 100 x the multiplier here (the
  // game's conversion factor), at the body's centre.
  const FLOAT fMass = pbo->GetMass();
  // A mass of zero would make the multiplier zero as well, and no case could push.
  ASSERT_GT(fMass, 0.0f);
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << c.dmt << " " << c.slAmount << " at " << c.fSpeedChange << " m/s");
    // Solves speed = 100 x multiplier / mass for the multiplier. With a mass of 80, for example,
    // 0.55 m/s needs 0.44, since 100 x 0.44 / 80 = 0.55.
    pwf_ppp->pp_pbpBody.pbp_fDamageImpulseMultiplier = c.fSpeedChange * fMass / 100.0f;
    // Each case starts at rest and held again; a freed body has lost both flags in the round
    // before.
    pbo->SetLinearVelocity(Vector3f(0, 0, 0));
    pbo->as_ulFlags |= ulHeld;
    CDamage dmg;
    dmg.dmg_eType = c.dmt;
    dmg.dmg_slAmount = c.slAmount;
    dmg.dmg_vDirection = Vector3f(1, 0, 0);
    dmg.dmg_vHitPosition = pbo->GetAbsolutePlacement().v;
    dmg.dmg_hasHitObject = Handle<CAspect>(pbo);
    pen->PreprocessDamage(dmg);
    // True only when both flags are gone; losing just one does not count as freed.
    EXPECT_EQ((pbo->as_ulFlags & ulHeld) == 0, c.bFreed);
    // The damage itself keeps its amount.
    EXPECT_EQ(dmg.dmg_slAmount, c.slAmount);
  }
  pwf_ppp->pp_pbpBody.pbp_fDamageImpulseMultiplier = fMultiplierSaved;
}

}  // namespace
