// A renderable's lights given to the shader: a fresh light state, then each
// light in list order.
#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include <gtest/gtest.h>

namespace {

// Gives one record with its own falloff range, so the order shows.
class CLltTestLight : public CLightSource {
public:
  FLOAT tl_fRange;
  FLOAT tl_fConeA, tl_fConeB;
  CLltTestLight(FLOAT fRange, FLOAT fConeA, FLOAT fConeB) : tl_fRange(fRange), tl_fConeA(fConeA), tl_fConeB(fConeB) {}
  // Builds the record by hand and passes it straight to the list, so the test depends on the list
  // and on renGiveLightsToShader alone, not on how a real light fills its record.
  void GiveToShader(void) override {
    CShaderLight ol;
    ol.ol_plsLight = this;
    ol.ol_fConeA = tl_fConeA;
    ol.ol_fConeB = tl_fConeB;
    ol.ol_fFalloffRange = tl_fRange;
    // Below full strength on purpose: the test draws its object with the no-light flag, which
    // refuses lights at full strength.
    ol.ol_fDiffuseFactor = 0.5f;
    renGetObjectLightList().GiveLight(ol);
  }
};

// Adds no record and only halves the ambient factor, to show that such a source takes no place
// among the lights.
class CLltTestModulator : public CLightSource {
public:
  void GiveToShader(void) override { renGetObjectLightList().MultiplyAmbient(0.5f); }
};

}  // namespace

// The shared list is first filled with leftovers: a record, an ambient factor, a current index and
// a cached flag. Each must be gone after renGiveLightsToShader, so a reset that forgets one of
// them fails here.
TEST(LightList, GivingResetsTheLightStateThenAddsTheLightsInOrder) {
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(0, 0, 0, 1, 1, 1), TRUE, TRUE);
  CObjectLightList &oll = renGetObjectLightList();
  // What the previous object left behind.
  CShaderLight olOld;
  olOld.ol_fDiffuseFactor = 0.1f;
  oll.GiveLight(olOld);
  oll.MultiplyAmbient(4.0f);
  oll.oll_iCurrent = 1;
  oll.oll_bTexelCached = TRUE;

  CLltTestLight lsOmni(10, -1, -1), lsSpot(20, 0.9f, 0.7f), lsDistant(30, 1, 1);
  CLltTestModulator lsModulator;
  CLightSource lsSilent;  // gives nothing
  CLightList ll;
  ll.ll_aplsLights.Add(&lsSpot);
  ll.ll_aplsLights.Add(&lsModulator);
  ll.ll_aplsLights.Add(&lsSilent);
  ll.ll_aplsLights.Add(&lsOmni);
  ll.ll_aplsLights.Add(&lsDistant);
  renGiveLightsToShader(ll);
  ASSERT_EQ(oll.Count(), 3);
  EXPECT_EQ(oll[0].ol_plsLight, &lsSpot);
  EXPECT_EQ(oll[1].ol_plsLight, &lsOmni);
  // Both cosines of this light are one, yet it stays last: GiveLight appends and does not move a
  // main distant light to the front.
  EXPECT_EQ(oll[2].ol_plsLight, &lsDistant);
  EXPECT_EQ(oll[2].ol_fFalloffRange, 30.0f);
  // 0.5 is the modulator alone; had the old factor of 4 survived the reset, this would be 2.
  EXPECT_EQ(oll.oll_fAmbientMultiplier, 0.5f);
  EXPECT_EQ(oll.oll_iCurrent, 0);
  EXPECT_FALSE(oll.oll_bTexelCached);

  // An empty list leaves no light at all.
  renGiveLightsToShader(CLightList());
  EXPECT_EQ(oll.Count(), 0);
  EXPECT_EQ(oll.oll_fAmbientMultiplier, 1.0f);
  // The placement is global and outlives the test, so the no-light flag is switched off again for
  // those that follow.
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(0, 0, 0, 1, 1, 1), TRUE, FALSE);
}

TEST(LightList, LightSourceDefaultsReachEverythingAndExcludeNothing) {
  CLightSource ls;
  EXPECT_TRUE(ls.IsReaching(OBox3f(Matrix34f::Identity(), Vector3f(1, 1, 1))));
  EXPECT_FALSE(ls.IsExcluding());
}

// Works on a list of its own. Coefficients are summed by weight, 2 * 0.5 + 2 * 0.25 = 1.5, and the
// weights themselves add 0.75 to the starting value. The second probe is weaker, so it adds its
// coefficients but does not take over the reflection texture.
TEST(LightList, ResetStartsTheAmbientDataAfresh) {
  CObjectLightList oll;
  FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS] = {};
  afCoefficients[0] = 2.0f;
  oll.AddProbe(afCoefficients, reinterpret_cast<CTexture *>(0x10), 0.5f);  // never dereferenced
  oll.AddProbe(afCoefficients, reinterpret_cast<CTexture *>(0x20), 0.25f);
  EXPECT_EQ(oll.oll_ptxReflection, reinterpret_cast<CTexture *>(0x10));  // the stronger probe's
  EXPECT_FLOAT_EQ(oll.oll_afAmbientCoefficients[0], 1.5f);
  EXPECT_FLOAT_EQ(oll.oll_fAmbientWeight, OLL_AMBIENT_WEIGHT_START + 0.75f);
  EXPECT_TRUE(oll.HasAmbientData());
  oll.Reset();
  EXPECT_EQ(oll.oll_ptxReflection, nullptr);
  EXPECT_EQ(oll.oll_afAmbientCoefficients[0], 0.0f);
  EXPECT_EQ(oll.oll_fAmbientWeight, OLL_AMBIENT_WEIGHT_START);
  EXPECT_FALSE(oll.HasAmbientData());
}
