// The specular, shade and reflection arguments: ranges, and the upgrade of
// colours older formats stored at twice their strength.
#include "Shaders/Reflective/SpecularShader.h"
#include "Shaders/Reflective/ShadeShader.h"
#include "Shaders/Reflective/ReflectionShader.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <cmath>

// Checks how specular, shade and reflection arguments change when they are loaded from older
// formats or edited, and which texture details the specular and shade shaders report. Loads go
// through sftRoundTrip, which takes the format number and gives back a new object for the test to
// delete. An edit is imitated by calling mdPostChange on a local object. The fixture declares the
// shaders module before any of this.
class SpecularShaders : public ::testing::Test {
protected:
  void SetUp(void) override { sftDeclareShadersModule(); }
};

TEST_F(SpecularShaders, SpecularOlderDiffuseLoadsAtHalfStrength) {
  struct SCase {
    // Format 9 halves red, green and blue, 200, 100, 50 to 100, 50, 25, and keeps alpha at 255.
    // Format 10 loads the colour as stored.
    SLONG slFormat;
    COLOR colLoaded;
  } const acases[] = {{9, colFromRGBA(100, 50, 25, 255)}, {10, colFromRGBA(200, 100, 50, 255)}};
  for (const SCase &c : acases) {
    CSpecularShaderArgs sa;
    sa.sp_colDiffuse.value = colFromRGBA(200, 100, 50, 255);
    CSpecularShaderArgs *psa = sftRoundTrip(sa, c.slFormat);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(psa->sp_colDiffuse.value, c.colLoaded) << c.slFormat;
    obDeleteObject(psa);
  }
}

TEST_F(SpecularShaders, SpecularPowerAndGlossinessStayInRange) {
  // Power is held to 1..127 and glossiness to 0..1. A NaN power falls to its lower bound of 1, not
  // to 0.
  struct SCase {
    FLOAT fPower, fPowerHeld, fGloss, fGlossHeld;
  } const acases[] = {{0.5f, 1.0f, -1.0f, 0.0f}, {200.0f, 127.0f, 2.0f, 1.0f}, {NAN, 1.0f, 0.3f, 0.3f}};
  for (const SCase &c : acases) {
    CSpecularShaderArgs sa;
    sa.sp_fSpecPower.value = c.fPower;
    sa.sp_fGlossiness.value = c.fGloss;
    sa.sp_fAlphaThreshold.value = 1.7f;  // left as read
    sa.mdPostChange();
    EXPECT_EQ(sa.sp_fSpecPower.value, c.fPowerHeld) << c.fPower;
    EXPECT_EQ(sa.sp_fGlossiness.value, c.fGlossHeld) << c.fGloss;
    EXPECT_EQ(sa.sp_fAlphaThreshold.value, 1.7f);
  }
}

TEST_F(SpecularShaders, ShadeUpgradesByTheStoredFormat) {
  // The test sets neither colour, so the rows start from the defaults 0xFF7F7F7F and 0x00FFFFFF.
  // Format 1 halves the constant, 127 / 2 = 63 = 0x3F. Format 5 moves the separate alpha into the
  // top byte of the illumination colour, where 51 is 0x33.
  struct SCase {
    SLONG slFormat;
    FLOAT fAddAlphaLast;
    COLOR colConstant, colIlluminate;
  } const acases[] = {
    {5, 0.2f, 0xFF7F7F7FUL, 0x33FFFFFFUL},   // the alpha kept apart: 0.2 x 255 = 51
    {5, 1.5f, 0xFF7F7F7FUL, 0xFFFFFFFFUL},   // beyond the byte: full alpha
    {6, 0.2f, 0xFF7F7F7FUL, 0x00FFFFFFUL},   // kept
    {1, 0.0f, 0xFF3F3F3FUL, 0x00FFFFFFUL},   // constant at half strength
    {2, 0.0f, 0xFF7F7F7FUL, 0x00FFFFFFUL},
  };
  for (const SCase &c : acases) {
    CShadeShaderArgs sa;
    sa.sp_fAddAlphaLast.value = c.fAddAlphaLast;
    sa.sp_fAlphaThreshold.value = 1.7f;  // nothing is clamped
    CShadeShaderArgs *psa = sftRoundTrip(sa, c.slFormat);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(psa->sp_colConstant.value, c.colConstant) << c.slFormat;
    EXPECT_EQ(psa->sp_colIlluminate.value, c.colIlluminate) << c.slFormat << " " << c.fAddAlphaLast;
    EXPECT_EQ(psa->sp_fAlphaThreshold.value, 1.7f);
    obDeleteObject(psa);
  }
}

TEST_F(SpecularShaders, ReflectionRangesAndOlderColour) {
  CReflectionShaderArgs sa;
  sa.sp_fShadeAlpha.value = 2.0f;
  sa.sp_fBumpStrength.value = 3.0f;
  sa.sp_fFresnelTerm.value = -2.0f;
  sa.sp_fFresnelAngle.value = 120.0f;
  sa.sp_fHeightBias.value = -1.0f;
  sa.sp_colReflection.value = 0xFFFFFFFFUL;
  // In format 3 the load does both jobs at once: it halves the reflection colour, 0xFF to 0x7F,
  // and clamps the ranges.
  CReflectionShaderArgs *psa = sftRoundTrip(sa, 3);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(psa->sp_fShadeAlpha.value, 1.0f);
  EXPECT_EQ(psa->sp_fBumpStrength.value, 2.0f);
  // The Fresnel term has a lower bound below zero, so -2 is held at -1, whereas the height bias of
  // -1 rises to 0.
  EXPECT_EQ(psa->sp_fFresnelTerm.value, -1.0f);
  EXPECT_EQ(psa->sp_fFresnelAngle.value, 90.0f);
  EXPECT_EQ(psa->sp_fHeightBias.value, 0.0f);
  EXPECT_EQ(psa->sp_colReflection.value, 0xFF7F7F7FUL);
  obDeleteObject(psa);
}

TEST_F(SpecularShaders, SpecularAndShadeReportTheirTextureOnlyWithAUVMap) {
  Ptr<CTexture> ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  CSpecularShader shSpecular;
  CSpecularShaderArgs saSpecular;
  saSpecular.sp_ptxDiffuse.value = ptex;
  saSpecular.sp_fDiffStretchU.value = 2.0f;
  // One state serves both specular queries, so the second has to replace the null texture that the
  // first reported.
  SShaderState ss;
  shSpecular.GetShaderState(&saSpecular, &ss, TMM_DIFFUSE);
  EXPECT_EQ(ss.ptexTexture, nullptr);
  saSpecular.sp_idDiffUVMap.value = IDENT::FromString("Texture");
  shSpecular.GetShaderState(&saSpecular, &ss, TMM_DIFFUSE);
  EXPECT_EQ(ss.ptexTexture, ptex.Get());
  EXPECT_EQ(ss.idUVMap, IDENT::FromString("Texture"));
  EXPECT_EQ(ss.fStretchU, 2.0f);

  CShadeShader shShade;
  CShadeShaderArgs saShade;
  saShade.sp_ptxBase.value = ptex;
  saShade.sp_idBaseUVMap.value = IDENT::FromString("Texture");
  saShade.sp_fBaseOffsetV.value = 0.5f;
  SShaderState ssShade;
  shShade.GetShaderState(&saShade, &ssShade, TMM_DIFFUSE);
  EXPECT_EQ(ssShade.ptexTexture, ptex.Get());
  EXPECT_EQ(ssShade.fOffsetV, 0.5f);
}
