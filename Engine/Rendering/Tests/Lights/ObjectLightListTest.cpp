// An object drawn with the no-light flag takes only lights scaled for it.
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include <gtest/gtest.h>

// Gives records of chosen strength to a local list while switching the global no-light flag
// through shaSetObjectPlacement, and checks which of them GiveLight accepts.
static CShaderLight ollMakeTestLight(FLOAT fDiffuse, FLOAT fShadow) {
  CShaderLight ol;
  ol.ol_fDiffuseFactor = fDiffuse;
  ol.ol_fShadowFactor = fShadow;
  ol.ol_vColor = Vector3f(1, 1, 1);
  return ol;
}

TEST(ObjectLightList, NoLightFlagRefusesLightsAtFullStrength) {
  CObjectLightList oll;
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(0, 0, 0, 1, 1, 1), TRUE, TRUE);
  EXPECT_FALSE(oll.GiveLight(ollMakeTestLight(1.0f, 1.0f)));
  EXPECT_TRUE(oll.GiveLight(ollMakeTestLight(0.5f, 1.0f)));
  // The flag is read when a light is given, so the same full-strength record now passes. The
  // refused one left nothing behind, hence two records from three calls.
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(0, 0, 0, 1, 1, 1), TRUE, FALSE);
  EXPECT_TRUE(oll.GiveLight(ollMakeTestLight(1.0f, 1.0f)));
  ASSERT_EQ(oll.Count(), 2);
  EXPECT_EQ(oll[0].ol_fDiffuseFactor, 0.5f);
  oll.Reset();
  EXPECT_EQ(oll.Count(), 0);
}
