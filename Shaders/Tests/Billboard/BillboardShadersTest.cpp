// The bitmap and billboard shaders: their defaults and the states they
// report.
#include "Shaders/Billboard/BitmapShader.h"
#include "Shaders/Billboard/BillBoardShader.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

TEST(BillboardShaders, NewBillboardsFaceTheViewerWithAHalfTransparentBlend) {
  sftDeclareShadersModule();
  CBillBoardShaderArgs sa;
  EXPECT_TRUE(sa.sp_bFaceForward.value);
  EXPECT_FALSE(sa.sp_bHalfForward.value);
  // The two colours differ in the top byte alone, 0x80 against 0xFF. That byte is the half
  // transparency in the test's name.
  EXPECT_EQ(sa.sp_colBlend.value, 0x807F7F7FUL);
  EXPECT_EQ(sa.sp_colConstant.value, 0xFF7F7F7FUL);
  EXPECT_EQ(CBitmapShaderArgs().sp_colFilter.value, 0xFF7F7F7FUL);
  // The common rule alone.
  sa.sp_fAlphaThreshold.value = -0.2f;
  // The value set above stays at -0.2 until this call, which raises it to the lower bound of 0.
  sa.Validate();
  EXPECT_EQ(sa.sp_fAlphaThreshold.value, 0.0f);
}

// Both shaders get the same texture and UV map name, but only the billboard passes them on.
TEST(BillboardShaders, TheBillboardReportsItsBaseTextureAndTheBitmapNone) {
  sftDeclareShadersModule();
  Ptr<CTexture> ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  CBillBoardShader shBillboard;
  CBillBoardShaderArgs saBillboard;
  saBillboard.sp_ptxBase.value = ptex;
  saBillboard.sp_idBaseUVMap.value = IDENT::FromString("Texture");
  saBillboard.sp_fBaseStretchV.value = 4.0f;
  saBillboard.sp_bDoubleSided.value = TRUE;
  SShaderState ss;
  shBillboard.GetShaderState(&saBillboard, &ss, TMM_DIFFUSE);
  EXPECT_EQ(ss.ptexTexture, ptex.Get());
  EXPECT_EQ(ss.fStretchV, 4.0f);
  EXPECT_TRUE(ss.bDoubleSided);

  CBitmapShader shBitmap;
  CBitmapShaderArgs saBitmap;
  saBitmap.sp_ptxBitmap.value = ptex;
  saBitmap.sp_idUVMap.value = IDENT::FromString("Texture");
  SShaderState ssBitmap;
  // The arguments are filled on purpose: an empty state then shows that the bitmap shader ignores
  // them, not that there was nothing to report.
  shBitmap.GetShaderState(&saBitmap, &ssBitmap, TMM_DIFFUSE);
  EXPECT_EQ(ssBitmap.ptexTexture, nullptr);
  EXPECT_EQ(ssBitmap.idUVMap, IDENT());
  EXPECT_EQ(ssBitmap.iMaxBones, 0);
}
