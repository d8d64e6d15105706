// Which texture a sampler gets under the view's texture debug modes, and the
// HDR output scale.
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include <gtest/gtest.h>

namespace {

// Remembers the last texture bound and its wrapping.
class CStxDevice : public CRecordingDevice {
public:
  // -1 means that nothing has been bound since the test last reset it.
  INDEX sd_iBound = -1;
  GfxTexWrap sd_gtwU = GFX_REPEAT;
  COLOR sd_colUploaded = 0;
  BOOL sd_bBorderSet = FALSE;
  BOOL sd_bHighPrecision = FALSE;
  void SetTexture(INDEX, INDEX iTexture, BOOL) override { sd_iBound = iTexture; }
  void SetTextureWrapping(INDEX, GfxTexWrap gtwU, GfxTexWrap, GfxTexWrap) override { sd_gtwU = gtwU; }
  void SetTextureBorderColor(INDEX, COLOR) override { sd_bBorderSet = TRUE; }
  void UploadTexture(INDEX, const void *pv, GfxColorFormat, INDEX, INDEX, INDEX, INDEX) override {
    // Only the first texel of the latest upload is kept, which is enough to check the size colour.
    sd_colUploaded = *(const COLOR *)pv;
  }
};

}  // namespace

TEST(ShaderTextures, DebugModesReplaceTexturesByKind) {
  CRtkScene rs;
  CStxDevice sd;
  // The scene has already made its own recording device current; this test replaces it and puts it
  // back at the end.
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  gfx_pGfxDevice = &sd;
  // Three different handles let the bound number tell which choice was made: 42 is the texture's
  // own, 7 the substitute, 9 the spare debug texture.
  const INDEX iOwn = 42, iSubstitute = 7, iDebug = 9;
  const INDEX iSpareBefore = gfx_aiDefaultTextures[GFX_TEX_SPARE];
  gfx_aiDefaultTextures[GFX_TEX_SPARE] = iDebug;
  struct SCase {
    RenderingSettingsModes eMode;
    ULONG ulFlags;
    BOOL bNoNormalMaps;
    INDEX iSubstituteGiven;
    INDEX iExpected;
  };
  // Normal maps give way to the substitute when they are switched off, here in three different
  // modes. Full bright replaces light maps and keeps plain textures, while the light map mode
  // replaces plain ones and keeps flagged ones. A substitute of 0 leaves the texture's own in
  // place, and the size mode binds the spare texture.
  const SCase acases[] = {
    {RSM_NORMAL, TXF_NORMAP, FALSE, iSubstitute, iOwn},
    {RSM_NORMAL, TXF_NORMAP, TRUE, iSubstitute, iSubstitute},
    {RSM_NORMAL, 0, TRUE, iSubstitute, iOwn},
    {RSM_FULLBRIGHT, TXF_LIGHTMAP, FALSE, iSubstitute, iSubstitute},
    {RSM_FULLBRIGHT, 0, FALSE, iSubstitute, iOwn},
    {RSM_LIGHTMAPS, TXF_CUBEMAP, FALSE, iSubstitute, iOwn},
    {RSM_LIGHTMAPS, 0, FALSE, iSubstitute, iSubstitute},
    {RSM_LIGHTMAPS, TXF_LIGHTMAP, FALSE, iSubstitute, iOwn},
    {RSM_LIGHTMAPS, TXF_NORMAP, FALSE, iSubstitute, iOwn},
    {RSM_LIGHTMAPS, TXF_NORMAP, TRUE, iSubstitute, iSubstitute},
    {RSM_LIGHTMAPS, TXF_CONSTANT, FALSE, iSubstitute, iOwn},
    {RSM_LIGHTMAPS, 0, FALSE, 0, iOwn},
    {RSM_LMAPSIZE, TXF_LIGHTMAP, FALSE, iSubstitute, iDebug},
    {RSM_FLAT, TXF_NORMAP, TRUE, iSubstitute, iSubstitute},
  };
  for (const SCase &c : acases) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->tx_ulFlags = c.ulFlags | TXF_ATLASINGCHECKED;
    // The size matters to the RSM_LMAPSIZE row, whose uploaded colour is checked after the loop.
    ptx->tx_pixWidth = ptx->tx_pixHeight = 64;
    ptx->tx_iGfxTexture = iOwn;
    rs.rs_vrc.vrc_eRenderingMode = c.eMode;
    tex_bNoNormalMaps = c.bNoNormalMaps;
    // Without this reset, a case that bound nothing could pass on the previous case's handle.
    sd.sd_iBound = -1;
    shaSetTexture(0, ptx, FALSE, c.iSubstituteGiven);
    EXPECT_EQ(sd.sd_iBound, c.iExpected) << c.eMode << " " << c.ulFlags << " " << c.bNoNormalMaps;
    // The Ptr lets go of the texture at the end of this pass, so the made-up handle has to be
    // cleared before then.
    ptx->tx_iGfxTexture = 0;  // not the device's: never released
  }
  tex_bNoNormalMaps = FALSE;
  // The size colour runs from hue 96 at 64 x 64 down to hue 0 (red) at
  // 2048 x 2048 and above.
  EXPECT_EQ(sd.sd_colUploaded, colHSVToRGB(96, 255, 255) | 0xFF000000UL);
  Ptr<CStaticTexture> ptxLarge = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxLarge->tx_ulFlags = TXF_LIGHTMAP | TXF_ATLASINGCHECKED;
  // Twice the size at which the hue reaches 0, so this checks that the hue stops there: the result
  // is still pure red.
  ptxLarge->tx_pixWidth = ptxLarge->tx_pixHeight = 4096;
  ptxLarge->tx_iGfxTexture = iOwn;
  rs.rs_vrc.vrc_eRenderingMode = RSM_LMAPSIZE;
  shaSetTexture(0, ptxLarge, FALSE, iSubstitute);
  EXPECT_EQ(sd.sd_colUploaded, 0xFFFF0000UL);
  ptxLarge->tx_iGfxTexture = 0;
  sd.sd_iBound = -1;
  // A null texture binds nothing, even though a substitute is given, so the -1 stays.
  shaSetTexture(0, nullptr, FALSE, iSubstitute);
  EXPECT_EQ(sd.sd_iBound, -1);

  // Bordered textures get their border colour.
  rs.rs_vrc.vrc_eRenderingMode = RSM_NORMAL;
  Ptr<CStaticTexture> ptxBorder = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxBorder->tx_ulFlags = TXF_ATLASINGCHECKED;
  ptxBorder->tx_eWrapU = GFX_BORDER;
  ptxBorder->tx_iGfxTexture = iOwn;
  shaSetTexture(1, ptxBorder, TRUE, 0);
  EXPECT_EQ(sd.sd_gtwU, GFX_BORDER);
  EXPECT_TRUE(sd.sd_bBorderSet);
  ptxBorder->tx_iGfxTexture = 0;

  // Both globals outlive the test, and sd is a local, so the device pointer must not be left aimed
  // at it.
  gfx_aiDefaultTextures[GFX_TEX_SPARE] = iSpareBefore;
  gfx_pGfxDevice = pgdPrevious;
}

TEST(ShaderTextures, ATexturesTwoWrapSettersReachTheSamplerItIsBoundTo) {
  CRtkScene rs;
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_ulFlags = TXF_ATLASINGCHECKED;
  ptx->tx_iGfxTexture = 42;
  EXPECT_EQ(ptx->GetWrapU(), GFX_REPEAT);
  ptx->SetWrapU(GFX_CLAMP);
  ptx->SetWrapV(GFX_CLAMP);
  EXPECT_EQ(ptx->GetWrapU(), 81);
  EXPECT_EQ(ptx->GetWrapV(), 81);
  shaSetTexture(3, ptx, FALSE, 0);
  // This is a reference into the device's sampler array, so it also shows the result of the second
  // bind below.
  const SRecordedSampler &rsm = rs.rs_cd->rd_arsSamplers[3];
  EXPECT_EQ(rsm.rs_iTexture, 42);
  EXPECT_EQ(rsm.rs_gtwU, GFX_CLAMP);
  EXPECT_EQ(rsm.rs_gtwV, GFX_CLAMP);
  // Each setter changes its own direction only.
  ptx->SetWrapV(GFX_REPEAT);
  // Binding again brings the changed wrapping to the sampler; U must still be clamped from before.
  shaSetTexture(3, ptx, FALSE, 0);
  EXPECT_EQ(rsm.rs_gtwU, GFX_CLAMP);
  EXPECT_EQ(rsm.rs_gtwV, GFX_REPEAT);
  ptx->tx_iGfxTexture = 0;  // not the device's: never released
}

TEST(ShaderTextures, HDROutputScaleSparesBlendsThatMultiplyTheFrame) {
  CRtkScene rs;
  // Any value other than 1 would do, so that a scaled result differs from an unscaled one.
  rs.rs_vrc.vrc_fHDROutputScale = 4.0f;
  // Without a high-precision canvas nothing scales.
  EXPECT_EQ(shaGetHDROutputScale(GFU_BT_OPAQUE), 1.0f);
  CRenderCanvas *pcv = rs.rs_cd->CreateRenderCanvas(8, 8, FALSE, GFX_RGBA16F, GFX_D24, 1);
  ASSERT_NE(pcv, nullptr);
  // The canvas is made current by setting the field directly; its GFX_RGBA16F format is what turns
  // the scaling on.
  rs.rs_cd->gd_pcvCurrent = pcv;
  EXPECT_EQ(shaGetHDROutputScale(GFU_BT_OPAQUE), 4.0f);
  EXPECT_EQ(shaGetHDROutputScale(GFU_BT_ADD), 4.0f);
  // These blends multiply what is already in the frame, which was scaled when it was drawn.
  // Scaling the factor too would apply 4 twice and give 16.
  EXPECT_EQ(shaGetHDROutputScale(GFU_BT_SHADE), 1.0f);
  EXPECT_EQ(shaGetHDROutputScale(GFU_BT_MULTIPLY), 1.0f);
  EXPECT_EQ(shaGetHDROutputScale(GFU_BT_INVMULTIPLY), 1.0f);
  // Cleared before the canvas is deleted, so the device does not keep a pointer to it.
  rs.rs_cd->gd_pcvCurrent = nullptr;
  rs.rs_cd->DeleteCanvas(pcv);
  EXPECT_EQ(renMakeHDROutputScale(300.0f, 0.5f), 128.0f);
  // Zero and negative inputs fall back to 1, the scale that leaves colours unchanged.
  EXPECT_EQ(renMakeHDROutputScale(0.0f, 0.5f), 1.0f);
  EXPECT_EQ(renMakeHDROutputScale(-3.0f, 0.5f), 1.0f);
}
