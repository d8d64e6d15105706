// The water shader's arguments stay in range, and its state reports no
// texture.
#include "Shaders/Water/WaterShader.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include <cmath>

TEST(WaterShader, ValidateKeepsWavesAndFactorsInRange) {
  sftDeclareShadersModule();
  CWaterShaderArgs sa;
  // The three wave lengths cover zero, a negative value and NaN, all of which must land on the
  // lower limit. A plain comparison with NaN is false, so that case needs its own check.
  sa.sp_fWaveLen1.value = 0.0f;
  sa.sp_fWaveLen2.value = -4.0f;
  sa.sp_fWaveLen3.value = NAN;
  sa.sp_fWaveHeight4.value = -1.0f;
  sa.sp_fFlatDistance.value = 0.5f;
  sa.sp_fRippleBias.value = 3.0f;
  sa.sp_fWaveStrength.value = -1.0f;
  sa.sp_fFresnelTerm.value = 1.5f;
  sa.sp_fBumpScatter.value = -0.5f;
  sa.sp_fAlphaThreshold.value = 1.7f;  // left as read
  sa.Validate();
  EXPECT_EQ(sa.sp_fWaveLen1.value, 0.01f);
  EXPECT_EQ(sa.sp_fWaveLen2.value, 0.01f);
  EXPECT_EQ(sa.sp_fWaveLen3.value, 0.01f);
  // Not set above: the default already lies in range and must pass through unchanged.
  EXPECT_EQ(sa.sp_fWaveLen4.value, 0.5f);
  EXPECT_EQ(sa.sp_fWaveHeight4.value, 0.0f);
  EXPECT_EQ(sa.sp_fFlatDistance.value, 1.0f);
  EXPECT_EQ(sa.sp_fRippleBias.value, 2.0f);
  EXPECT_EQ(sa.sp_fWaveStrength.value, 0.0f);
  EXPECT_EQ(sa.sp_fFresnelTerm.value, 1.0f);
  EXPECT_EQ(sa.sp_fBumpScatter.value, 0.0f);
  EXPECT_EQ(sa.sp_fAlphaThreshold.value, 1.7f);
  EXPECT_EQ(CWaterShaderArgs().sp_colReflection.value, 0xFF7F7F7FUL);
}

TEST(WaterShader, ReportsTheCommonStateWithoutTexture) {
  sftDeclareShadersModule();
  CWaterShader sh;
  CWaterShaderArgs sa;
  sa.sp_eBlendType.value = GFU_BT_ADD;
  sa.sp_bAlphaTest.value = TRUE;
  sa.sp_idBumpUVMap.value = IDENT::FromString("Texture");
  SShaderState ss;
  // bInstancing and bOccluding get opposite values that must survive the call, whereas the 12
  // bones must be overwritten with 0.
  ss.bInstancing = TRUE;
  ss.bOccluding = FALSE;
  ss.iMaxBones = 12;
  sh.GetShaderState(&sa, &ss, TMM_DIFFUSE);
  EXPECT_FALSE(ss.bOpaque);
  EXPECT_EQ(ss.eBlendType, GFU_BT_ADD);
  // The test sets no threshold, so 0.5 comes from the common parameters once the alpha test is on.
  EXPECT_EQ(ss.fAlphaThreshold, 0.5f);
  EXPECT_EQ(ss.ptexTexture, nullptr);
  // The bump map's UV name is set above but must not appear as the state's UV map.
  EXPECT_EQ(ss.idUVMap, IDENT());
  EXPECT_EQ(ss.iMaxBones, 0);
  // Left as they were.
  EXPECT_TRUE(ss.bInstancing);
  EXPECT_FALSE(ss.bOccluding);
}
