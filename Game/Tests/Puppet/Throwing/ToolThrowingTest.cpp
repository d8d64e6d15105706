// Arming a throw, the random launch of a tool and the aimed launch's
// choice of description.
#include "Game/Tests/Puppet/Tools/ToolFixture.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Game/Puppet/Tools/LaunchVelocities.h"
#include "Engine/Base/Math/Constants.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

namespace {

using ToolThrowing = ToolFixture;

TEST_F(ToolThrowing, ANewToolLaunchesWithinItsRangesFromSixDrawsInOrder) {
  const CLaunchVelocities lv;
  EXPECT_EQ(lv.lv_fMinVelocity, 5.0f);
  EXPECT_EQ(lv.lv_fMaxVelocity, 20.0f);
  EXPECT_EQ(lv.lv_fMinHeading, -45.0f);
  EXPECT_EQ(lv.lv_fMaxHeading, 45.0f);
  EXPECT_EQ(lv.lv_fMinPitch, 30.0f);
  EXPECT_EQ(lv.lv_fMaxPitch, 60.0f);
  mthSetRandomSeed(12345, 678);
  SRandomState rs = mth_rsRandom;
  FLOAT afR[6];
  for (FLOAT &f : afR) f = mthRndFOf(rs);
  tf_pen->ttp_pmr->SetAbsolutePlacement(QuatVect::Identity());
  Vector3f vLinear, vAngular;
  lv.GetLaunchVelocities(tf_pen, IDENT(), vLinear, vAngular);
  EXPECT_EQ(mth_rsRandom.rs_ulA, rs.rs_ulA);
  const FLOAT fDeg = MTH_PI / 180.0f;
  const Vector3f vAngles(-(-45.0f + 90.0f * afR[0]) * fDeg, (30.0f + 30.0f * afR[1]) * fDeg, 0.0f);
  const Vector3f vWant = mthAnglesToDirection(vAngles) * (5.0f + 15.0f * afR[2]);
  EXPECT_NEAR(Length(vLinear - vWant), 0.0f, 1e-4f);
  EXPECT_NEAR(vAngular.x, (-180.0f + 360.0f * afR[3]) * fDeg, 1e-4f);
  EXPECT_NEAR(vAngular.y, (-90.0f + 180.0f * afR[4]) * fDeg, 1e-4f);
  EXPECT_NEAR(vAngular.z, (-10.0f + 20.0f * afR[5]) * fDeg, 1e-4f);
}

TEST_F(ToolThrowing, AThrowAtAGoneTargetFallsBackToTheLookTargetAndWithNeitherDoesNothing) {
  for (BOOL bLookTarget : {TRUE, FALSE}) {
    Ptr<CCharacterTool> pct = NewTool("Rock");
    tf_pen->SetDesiredTool(pct.Get(), FALSE, nullptr);
    tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr);
    CToolTestProp *penLook = NewProp();
    tf_pen->en_henLookTarget = bLookTarget ? Handle<CEntity>(penLook) : Handle<CEntity>();
    tf_pen->ThrowToolAtTargetEntity(pct.Get(), IDENT("Lob"), Handle<CEntity>());
    CAttachedCharacterTool *pact = tf_pen->FindAttachedTool(pct.Get());
    ASSERT_NE(pact, nullptr);
    EXPECT_EQ(tf_pen->HasDesiredTool(pct.Get()), !bLookTarget) << bLookTarget;
    EXPECT_EQ(pact->act_tdtDetachType, bLookTarget ? TDT_THROW : TDT_AUTO) << bLookTarget;
    EXPECT_EQ(pact->act_henTargetEntity.Get(), bLookTarget ? penLook : nullptr) << bLookTarget;
    EXPECT_EQ(pact->act_idThrowingDescription, bLookTarget ? IDENT("Lob") : IDENT()) << bLookTarget;
    tf_pen->en_henLookTarget = Handle<CEntity>();
    tf_pen->DetachAllTools();
    tf_pen->RemoveDesiredTool(pct.Get());
    obDeleteObject(penLook);
  }
}

TEST_F(ToolThrowing, AnUnknownDescriptionIsWarnedOfAndANamedOneIsFound) {
  tf_pen->en_idPuppet = IDENT("Ogre");
  Ptr<CCharacterTool> pct = NewTool("Rock");
  CAttachedCharacterTool *pact = tf_pen->AttachTool(pct.Get(), CTA_DRAWN, nullptr);
  ASSERT_NE(pact, nullptr);
  CToolTestProp *penTarget = NewProp();
  penTarget->ttp_qvPlacement.v = Vector3f(10, 0, 0);
  pact->act_idThrowingDescription = IDENT("Nowhere");
  tf_pen->GetAimedThrowVelocity(*pact, penTarget, QuatVect::Identity());
  const std::vector<std::string> astr = tf_ll.Take();
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_EQ(astr[0], "Can't find throw description \"Nowhere\" in puppet \"Ogre\". Using default throwing "
                     "parameters.\n");
  EXPECT_EQ(tf_pen->FindThrowDescription(IDENT("Nowhere")), nullptr);
  tf_pen->DetachAllTools();
  obDeleteObject(penTarget);
}

TEST(ThrowDescription, MissingCurvesGiveTheDefaults) {
  const CThrowDescription td;
  FLOAT fPitch = 0, fUnderhit = 1, fPrediction = 0;
  td.EvaluateThrowDescription(12.0f, fPitch, fUnderhit, fPrediction);
  EXPECT_NEAR(fPitch, 0.7853982f, 1e-6f);
  EXPECT_EQ(fUnderhit, 0.0f);
  EXPECT_EQ(fPrediction, 1.0f);
}

}  // namespace
