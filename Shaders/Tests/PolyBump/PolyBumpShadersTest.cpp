// The poly-bump and blend-layers arguments: their former class names, their
// ranges and the upgrade of older constant colours.
#include "Shaders/PolyBump/PolyBumpShader.h"
#include "Shaders/PolyBump/BlendLayersShader.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

// Writes poly-bump and blend-layers arguments out and reads them back, checking which class
// results and how the values change on the way. A round trip takes a format number, and the colour
// upgrade depends on it. The fixture declares the shaders module first, because classes are looked
// up by name when data is read. Objects that come back from a read belong to the test, which
// deletes them.
class PolyBumpShaders : public ::testing::Test {
protected:
  void SetUp(void) override { sftDeclareShadersModule(); }
};

TEST_F(PolyBumpShaders, DataOfTheFormerClassNamesLoadsAsTheNewClasses) {
  struct SCase {
    const char *strFormer;
    CDataType *pdtNew;
  } const acases[] = {{"CPixelightShaderArgs", mdTypeOf<CPolyBumpShaderArgs>()},
                      {"CBlendShaderArgs", mdTypeOf<CBlendLayersShaderArgs>()}};
  for (const SCase &c : acases) {
    EXPECT_EQ(mdFindDataTypeByFormerName(IDENT::FromString(c.strFormer)), c.pdtNew) << c.strFormer;
  }
  // Files name the classes as older programs knew them, and read back as
  // the new ones.
  CPolyBumpShaderArgs saPolyBump;
  saPolyBump.sp_fSpecPower.value = 42.0f;
  const std::string strPolyBump = sftWriteArgs(saPolyBump);
  // Even newly written data carries the former name, so the lookup by former name is part of an
  // ordinary load. Changing that name would affect current files as well as old ones.
  EXPECT_NE(strPolyBump.find("CPixelightShaderArgs"), std::string::npos);
  CDataType *pdtRead = nullptr;
  CObject *pob = sftReadObject(strPolyBump, &pdtRead);
  ASSERT_NE(pob, nullptr);
  EXPECT_EQ(pdtRead, mdTypeOf<CPolyBumpShaderArgs>());
  EXPECT_EQ(static_cast<CPolyBumpShaderArgs *>(pob)->sp_fSpecPower.value, 42.0f);
  obDeleteObject(pob);

  CBlendLayersShaderArgs saBlend;
  saBlend.sp_bMask3.value = TRUE;
  const std::string strBlend = sftWriteArgs(saBlend);
  EXPECT_NE(strBlend.find("CBlendShaderArgs"), std::string::npos);
  pob = sftReadObject(strBlend, &pdtRead);
  ASSERT_NE(pob, nullptr);
  EXPECT_EQ(pdtRead, mdTypeOf<CBlendLayersShaderArgs>());
  EXPECT_TRUE(static_cast<CBlendLayersShaderArgs *>(pob)->sp_bMask3.value);
  obDeleteObject(pob);
}

TEST_F(PolyBumpShaders, PolyBumpRangesAndOlderConstantColour) {
  // Format 5 halves the colour channels and leaves alpha alone: 0x80, 0x40, 0x20 become 0x40,
  // 0x20, 0x10. Format 6 loads them unchanged.
  struct SCase {
    SLONG slFormat;
    COLOR colLoaded;
  } const acases[] = {{5, 0xFF402010UL}, {6, 0xFF804020UL}};
  for (const SCase &c : acases) {
    CPolyBumpShaderArgs sa;
    sa.sp_colConstant.value = 0xFF804020UL;
    sa.sp_fSpecPower.value = 200.0f;
    sa.sp_fHeightBias.value = 5.0f;
    sa.sp_fBumpStrength.value = -1.0f;
    sa.sp_fAlphaThreshold.value = 1.7f;  // left as read
    CPolyBumpShaderArgs *psa = sftRoundTrip(sa, c.slFormat);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(psa->sp_colConstant.value, c.colLoaded) << c.slFormat;
    // Loading clamps to the nearest bound in both formats: 200 falls to 127, 5 falls to 2 and -1
    // rises to 0.
    EXPECT_EQ(psa->sp_fSpecPower.value, 127.0f);
    EXPECT_EQ(psa->sp_fHeightBias.value, 2.0f);
    EXPECT_EQ(psa->sp_fBumpStrength.value, 0.0f);
    EXPECT_EQ(psa->sp_fAlphaThreshold.value, 1.7f);
    obDeleteObject(psa);
  }
}

TEST_F(PolyBumpShaders, BlendLayersHalvesOlderColoursWithoutValidating) {
  CBlendLayersShaderArgs sa;
  EXPECT_FALSE(sa.sp_bMask1.value);
  EXPECT_TRUE(sa.sp_bMask2.value);
  EXPECT_TRUE(sa.sp_bShade2.value);
  sa.sp_colConstant.value = 0xFFFFFFFFUL;
  sa.sp_fAlphaThreshold.value = 1.7f;
  CBlendLayersShaderArgs *psa = sftRoundTrip(sa, 1);
  ASSERT_NE(psa, nullptr);
  // Halving drops the remainder: 255 / 2 = 127.5 becomes 0x7F, and alpha stays 0xFF.
  EXPECT_EQ(psa->sp_colConstant.value, 0xFF7F7F7FUL);
  EXPECT_EQ(psa->sp_fAlphaThreshold.value, 1.7f);
  obDeleteObject(psa);
  // An edit runs the common rule.
  sa.Validate();
  // The same 1.7 that came through the load untouched is cut to 1 here, so for this class the
  // clamp belongs to Validate and not to reading.
  EXPECT_EQ(sa.sp_fAlphaThreshold.value, 1.0f);
}
