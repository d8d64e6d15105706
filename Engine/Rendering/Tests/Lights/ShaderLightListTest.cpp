// The shader light list: records of distant, spot and omni lights (the main
// distant light in front), black and refused lights, the ambient
// accumulator and the probe record.
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <gtest/gtest.h>

namespace {

// Adds lights, shadow parameters, ambient bias and probes through the free ren functions and
// checks what they leave in the one shared list. A light that is added returns its index and a
// refused one returns -1, and that index is what renSetShaderLightShadow takes. Since the list and
// the object placement are global, the fixture clears the no-light flag and resets the list both
// before and after each test.
class ShaderLightList : public ::testing::Test {
protected:
  void SetUp() override {
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(0, 0, 0, 1, 1, 1), TRUE, FALSE);
    renResetShaderLights();
  }
  void TearDown() override {
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(0, 0, 0, 1, 1, 1), TRUE, FALSE);
    renResetShaderLights();
  }
  // The box reaches from z = -fRange to 0, so its depth, and with it the record's falloff range,
  // equals fRange. Returns the index of the new record or -1.
  static INDEX AddLight(FLOAT fRange, FLOAT fInner, FLOAT fOuter, const Color3f &col = Color3f(1, 1, 1)) {
    return renAddShaderLight(col, Quaternion::Identity(), Vector3f(0, 0, 0), Box3f(0, 0, -fRange, 1, 1, 0),
                             fInner, fOuter);
  }
};

}  // namespace

// An index is only good until the next main distant light arrives. The spot is added at 0, but two
// later insertions in front push it to 2; the omni light is then appended at 3. The distinct
// ranges identify the records.
TEST_F(ShaderLightList, MainDistantLightsGoToTheFrontAndOthersAreAppended) {
  const CObjectLightList &oll = renGetObjectLightList();
  EXPECT_EQ(AddLight(10, 0.9f, 0.7f), 0);   // spot
  EXPECT_EQ(AddLight(20, 1.0f, 1.0f), 0);   // first main distant light
  EXPECT_EQ(AddLight(30, 1.0f, 1.0f), 0);   // the second takes its place
  EXPECT_EQ(renAddShaderOmniLight(Color3f(1, 1, 1), Quaternion::Identity(), Vector3f(1, 2, 3), 40.0f), 3);
  ASSERT_EQ(oll.Count(), 4);
  EXPECT_EQ(oll[0].ol_fFalloffRange, 30.0f);
  EXPECT_EQ(oll[1].ol_fFalloffRange, 20.0f);
  EXPECT_EQ(oll[2].ol_fFalloffRange, 10.0f);
  EXPECT_EQ(oll[3].ol_fFalloffRange, 40.0f);
  EXPECT_EQ(oll[3].ol_fConeA, -1.0f);
  EXPECT_EQ(oll[3].ol_fConeB, -1.0f);
  EXPECT_EQ(oll[3].ol_vPosition, Vector3f(1, 2, 3));
  // Every record starts with default shadow parameters.
  EXPECT_EQ(oll[0].ol_spShadow.sp_iShadowTexture, 0);
  EXPECT_EQ(oll[0].ol_spShadow.sp_afCascadeNear[0], 3e38f);
}

// The rotated z axis is (0, -1, 0), and its negation (0, 1, 0) is the direction stored.
TEST_F(ShaderLightList, TheDirectionIsTheNegatedLocalZ) {
  // A quarter turn about x takes z to -y: the light shines up.
  const Quaternion q(0.70710678f, 0, 0, 0.70710678f);
  ASSERT_EQ(renAddShaderLight(Color3f(1, 1, 1), q, Vector3f(0, 0, 0), Box3f(0, 0, -5, 1, 1, 0), 0.5f, 0.2f), 0);
  const Vector3f v = renGetObjectLightList()[0].ol_vDirection;
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, 1.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

// One channel at the threshold is enough, and channels are not summed: three times 0.0009 is
// refused although the sum is well above 0.00097656. Negative colours count as black.
TEST_F(ShaderLightList, BlackLightsAreNotAdded) {
  struct SCase { Color3f col; BOOL bAdded; };
  const SCase acCases[] = {
    {Color3f(0, 0, 0), FALSE},
    {Color3f(0.0009f, 0.0009f, 0.0009f), FALSE},
    {Color3f(0.00097656f, 0, 0), TRUE},  // the threshold itself gives light
    {Color3f(0, 0, 0.5f), TRUE},
    {Color3f(-1, -1, -1), FALSE},
  };
  for (const SCase &c : acCases) {
    renResetShaderLights();
    EXPECT_EQ(AddLight(10, 0.9f, 0.7f, c.col) >= 0, c.bAdded) << c.col.r << " " << c.col.b;
    EXPECT_EQ(renAddShaderOmniLight(c.col, Quaternion::Identity(), Vector3f(0, 0, 0), 5.0f) >= 0, c.bAdded);
    // Both calls, the spot and the omni light, follow the same rule, so a case gives two records
    // or none.
    EXPECT_EQ(renGetObjectLightList().Count(), c.bAdded ? 2 : 0);
  }
}

TEST_F(ShaderLightList, TheNoLightFlagRefusesOnlyTheMainDistantLight) {
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(0, 0, 0, 1, 1, 1), TRUE, TRUE);
  EXPECT_EQ(AddLight(10, 1.0f, 1.0f), -1);
  // Only the outer cosine is one here, and a main distant light needs both, so the flag lets it
  // pass. Index 0 shows that the refused light took no place.
  EXPECT_EQ(AddLight(10, 0.3f, 1.0f), 0);  // distant, not main
  EXPECT_EQ(AddLight(10, 0.9f, 0.7f), 1);
  EXPECT_EQ(renGetObjectLightList().Count(), 2);
}

TEST_F(ShaderLightList, ShadowParametersGoToTheirRecordOnly) {
  ASSERT_EQ(AddLight(10, 0.9f, 0.7f), 0);
  CShadowParams sp;
  sp.sp_iShadowTexture = 7;
  sp.sp_afCascadeRadii[0] = 64.0f;
  // An index outside the list is ignored, so the -1 of a refused light can be passed on without a
  // check.
  renSetShaderLightShadow(-1, sp);
  renSetShaderLightShadow(5, sp);
  EXPECT_EQ(renGetObjectLightList()[0].ol_spShadow.sp_iShadowTexture, 0);
  renSetShaderLightShadow(0, sp);
  EXPECT_EQ(renGetObjectLightList()[0].ol_spShadow.sp_iShadowTexture, 7);
  EXPECT_EQ(renGetObjectLightList()[0].ol_spShadow.sp_afCascadeRadii[0], 64.0f);
}

TEST_F(ShaderLightList, AmbientBiasCountsOnceTheLuminanceIsAboveATenth) {
  CObjectLightList &oll = renGetObjectLightList();
  EXPECT_TRUE(renAddShaderAmbientBias(Color3f(0.05f, 0.05f, 0.05f)));
  EXPECT_EQ(oll.oll_ctAmbient, 0);
  EXPECT_TRUE(renAddShaderAmbientBias(Color3f(0.1f, 0.1f, 0.1f)));
  EXPECT_EQ(oll.oll_ctAmbient, 1);
  // The first bias was added although it was not counted: 0.05 + 0.1 = 0.15.
  EXPECT_NEAR(oll.oll_vAmbient.y, 0.15f, 1e-6f);
  // The reset starts again from the base ambient.
  oll.oll_vBaseAmbient = Vector3f(0.5f, 0, 0);
  renResetShaderLights();
  EXPECT_EQ(oll.oll_vAmbient, Vector3f(0.5f, 0, 0));
  EXPECT_EQ(oll.oll_vAmbientSecond, Vector3f(0.5f, 0, 0));
  EXPECT_EQ(oll.oll_ctAmbient, 0);
  EXPECT_EQ(oll.oll_iSelection, -1);
  EXPECT_TRUE(oll.oll_bLightsGiven);
  // The reset copies the base ambient but does not clear it, so it must be zeroed by hand or it
  // would colour the lists of later tests.
  oll.oll_vBaseAmbient = Vector3f(0, 0, 0);
}

TEST_F(ShaderLightList, ProbesAccumulateAndTheAmbientRecordReplacesThem) {
  CObjectLightList &oll = renGetObjectLightList();
  FLOAT afCoefficients[OLL_AMBIENT_COEFFICIENTS] = {};
  afCoefficients[0] = 2.0f;
  renAddShaderProbe(afCoefficients, reinterpret_cast<CTexture *>(0x10), 0.5f);  // never dereferenced
  renAddShaderProbe(afCoefficients, reinterpret_cast<CTexture *>(0x20), 0.25f);
  EXPECT_EQ(oll.oll_ptxReflection, reinterpret_cast<CTexture *>(0x10));  // the heavier probe's
  EXPECT_FLOAT_EQ(oll.oll_afAmbientCoefficients[0], 1.5f);
  EXPECT_FLOAT_EQ(oll.oll_fAmbientWeight, OLL_AMBIENT_WEIGHT_START + 0.75f);
  EXPECT_EQ(oll.oll_ctProbes, 2);
  afCoefficients[0] = 3.0f;
  // The record overwrites what the probes gathered: the coefficient becomes 3, not 1.5 + 3, and
  // the weight becomes exactly 1 instead of growing.
  renSetShaderAmbientRecord(afCoefficients);
  EXPECT_EQ(oll.oll_afAmbientCoefficients[0], 3.0f);
  EXPECT_EQ(oll.oll_fAmbientWeight, 1.0f);
  EXPECT_EQ(oll.oll_ctAmbient, 1);
  renResetShaderLights();
  EXPECT_EQ(oll.oll_ptxReflection, nullptr);
  EXPECT_EQ(oll.oll_afAmbientCoefficients[0], 0.0f);
  EXPECT_EQ(oll.oll_fAmbientWeight, OLL_AMBIENT_WEIGHT_START);
  EXPECT_FALSE(oll.HasAmbientData());
}
