// The stain shader on the recording device: the states and constants of its
// one pass, when it draws nothing, its planar mapping, and its arguments'
// ranges and texture check.
#include "Shaders/Stain/StainShader.h"
#include "Shaders/Stain/StainShaderArgs.h"
#include "Shaders/Tests/LitQuadScene.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <gtest/gtest.h>

namespace {

// Draws one quad with the stain shader on a recording device, then reads back what reached it:
// draws, blend and depth state, samplers and shader constants. The fixture sets up the programs
// before it makes the shader, and the tests change a clone of the default arguments, which the
// fixture owns and deletes. A second, smaller fixture needs only the declared module: it sends
// arguments through a metadata file to see their ranges applied, and captures the log to see a
// wrong texture reported.
class StainShader : public testing::Test {
protected:
  // Declared first, so it is constructed before the scene and the shader pointer and destroyed
  // after them.
  CCurrentDevice sts_cd;
  CLitQuadScene sts_lqs;
  Ptr<CStainShader> sts_psh;
  CStainShaderArgs *sts_psa = nullptr;

  void SetUp(void) override {
    shaSetupStainShaderPrograms();
    sts_psh = memNewTypedObject<CStainShader>(mdTypeOf<CStainShader>());
    sts_psa = static_cast<CStainShaderArgs *>(sts_psh->GetDefaultArgs()->Clone());
  }
  void TearDown(void) override {
    if (sts_psa != nullptr) obDeleteObject(sts_psa);
    shaReleaseStainShaderPrograms();
  }
  // A register is four floats, so register 2 starts at float 8 and PixelRegister(2)[1] is float 9.
  const FLOAT *PixelRegister(INDEX i) { return sts_cd->rd_afPixelConstants + i * 4; }
  const FLOAT *VertexRegister(INDEX i) { return sts_cd->rd_afVertexConstants + i * 4; }
};

TEST_F(StainShader, OnePassUnderTheShadeBlend) {
  EXPECT_NE(sha_sspStainShader.ssp_iVertexProgram, 0);
  EXPECT_NE(sha_sspStainShader.ssp_iPixelProgram, 0);
  // Switched on beforehand, so that finding depth writes off after the draw proves Render did it.
  sts_cd->EnableDepthWrite();
  EXPECT_EQ(sts_psh->Render(sts_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  ASSERT_EQ(sts_cd->rd_ardDraws.size(), (size_t)1);
  EXPECT_EQ(sts_cd->rd_ardDraws[0].rd_iPixelProgram, sha_sspStainShader.ssp_iPixelProgram);
  EXPECT_TRUE(sts_cd->gd_bDepthTest);
  EXPECT_FALSE(sts_cd->gd_bDepthWrite);
  // These factors add source times destination twice, giving 2 * s * d. A source of 0.5 therefore
  // leaves the frame as it was, which is why grey is the neutral default.
  EXPECT_EQ(sts_cd->gd_gbBlendSrc, GFX_DST_COLOR);
  EXPECT_EQ(sts_cd->gd_gbBlendDst, GFX_SRC_COLOR);
  // The default stains colour is neutral grey.
  EXPECT_EQ(PixelRegister(0)[0], 0.5f);
  // Baking and depth passes draw nothing.
  EXPECT_EQ(sts_psh->Render(sts_psa, 1), 0);
  const FLOAT afRange[2] = {0.0f, 1.0f};
  EXPECT_EQ(sts_psh->RenderDepth(sts_psa, afRange, FALSE), 0);
}

TEST_F(StainShader, BacklightAngleAndDetailStrength) {
  struct SCase {
    SLONG slAngle;
    FLOAT fDrawn;
  } const acases[] = {{120, 1.0f}, {-5, 0.0f}, {45, 0.5f}};
  for (const SCase &c : acases) {
    sts_psa->sp_iBacklitAngle.value = c.slAngle;
    EXPECT_EQ(sts_psh->Render(sts_psa, SHA_RENDER_FLAGS_NORMAL), 1);
    EXPECT_FLOAT_EQ(PixelRegister(2)[2], c.fDrawn) << c.slAngle;
  }
  // A detail strength of 0.001 leaves the detail map unbound: the white
  // default and the unit mapping.
  Ptr<CTexture> ptxDetail = lqsTexture(TXF_RGBA8);
  sts_psa->sp_ptxDetail.value = ptxDetail;
  sts_psa->sp_idDetUVMap.value = IDENT("Texture");
  sts_psa->sp_fDetStretchU.value = 4.0f;
  sts_psa->sp_fDetStrength.value = 0.001f;
  sts_psh->Render(sts_psa, SHA_RENDER_FLAGS_NORMAL);
  // The strength is still uploaded as set; only the texture and its mapping fall back.
  EXPECT_FLOAT_EQ(PixelRegister(2)[0], 0.001f);
  EXPECT_EQ(sts_cd->rd_arsSamplers[2].rs_iTexture, gfxGetDefaultTexture(GFX_ROLE_DIFFUSE));
  EXPECT_EQ(VertexRegister(14)[0], 1.0f);
  // Only the strength changes here, so the stretch of 4 coming back shows that the strength alone
  // decided.
  sts_psa->sp_fDetStrength.value = 0.5f;
  sts_psh->Render(sts_psa, SHA_RENDER_FLAGS_NORMAL);
  EXPECT_EQ(VertexRegister(14)[0], 4.0f);
}

TEST_F(StainShader, FadeAndTheLightMapViewDecideWhetherItDraws) {
  shaSetFadeFactor(0.5f);
  EXPECT_EQ(sts_psh->Render(sts_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  EXPECT_EQ(PixelRegister(2)[1], 0.5f);
  shaSetFadeFactor(0.0f);
  EXPECT_EQ(sts_psh->Render(sts_psa, SHA_RENDER_FLAGS_NORMAL), 0);
  // Back to full before the light map check, since a factor of 0 would already give no draws, and
  // the factor outlives this test.
  shaSetFadeFactor(1.0f);
  CViewRenCmd vrc;
  vrc.vrc_eRenderingMode = RSM_LIGHTMAPS;
  CViewRenCmd *pvrcOld = renSetCurrentView(&vrc);
  EXPECT_EQ(sts_psh->Render(sts_psa, SHA_RENDER_FLAGS_NORMAL), 0);
  // The view is a local object, so the old one must be current again before it goes out of scope.
  renSetCurrentView(pvrcOld);
}

TEST_F(StainShader, PlanarMapsProjectFromTheAbsolutePosition) {
  Ptr<CTexture> ptxStains = lqsTexture(TXF_RGBA8);
  sts_psa->sp_ptxStains.value = ptxStains;
  sts_psa->sp_idStnUVMap.value = IDENT("Y-plane");
  sts_psa->sp_idMaskUVMap.value = IDENT("Texture");
  EXPECT_EQ(sts_psh->Render(sts_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  // Stains from the Y plane; the mask's name is a stream's.
  EXPECT_EQ(Vector4f(VertexRegister(16)[0], VertexRegister(16)[1], VertexRegister(16)[2], VertexRegister(16)[3]),
            Vector4f(0, 0, 1, 0));
  EXPECT_EQ(VertexRegister(15)[3], 1.0f);
  EXPECT_EQ(sts_cd->rd_arsSamplers[1].rs_bSRGB, TRUE);
}

TEST_F(StainShader, StateIsUnlitShadeBlending) {
  Ptr<CTexture> ptxMask = lqsTexture(TXF_RGBA8);
  sts_psa->sp_ptxBlendMask.value = ptxMask;
  sts_psa->sp_idMaskUVMap.value = IDENT("Texture");
  sts_psa->sp_fMaskStretchV.value = 3.0f;
  SShaderState ss;
  sts_psh->GetShaderState(sts_psa, &ss, TMM_SHADE);
  EXPECT_FALSE(ss.bOpaque);
  EXPECT_TRUE(ss.bFullBright);
  EXPECT_FALSE(ss.bOccluding);
  EXPECT_EQ(ss.eBlendType, GFU_BT_SHADE);
  EXPECT_EQ(ss.ptexTexture, ptxMask.Get());
  EXPECT_EQ(ss.fStretchV, 3.0f);
  // The same structure is passed again, so the null also shows that the mask from the first call
  // does not linger.
  sts_psh->GetShaderState(sts_psa, &ss, TMM_NORMALMAP);
  EXPECT_EQ(ss.ptexTexture, nullptr);
}

class StainShaderArgs : public ::testing::Test {
protected:
  void SetUp(void) override { sftDeclareShadersModule(); }
};

TEST_F(StainShaderArgs, RangesAndTheDetailMapCheck) {
  CStainShaderArgs sa;
  EXPECT_EQ(sa.sp_iBacklitAngle.value, 60);
  EXPECT_EQ(sa.sp_vcolStains.value, Color3f(0.5f, 0.5f, 0.5f));
  // All three are out of range and come back corrected: 120 stops at 90, 1.5 stops at 1, and 725
  // loses two full turns of 360 to become 5.
  sa.sp_iBacklitAngle.value = 120;
  sa.sp_fDetStrength.value = 1.5f;
  sa.sp_fStnRotation.value = 725.0f;
  CStainShaderArgs *psa = sftRoundTrip(sa);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(psa->sp_iBacklitAngle.value, 90);
  EXPECT_EQ(psa->sp_fDetStrength.value, 1.0f);
  EXPECT_EQ(psa->sp_fStnRotation.value, 5.0f);
  obDeleteObject(psa);

  // Reports go out once per text through the console's output.
  svcStartConsole();
  // Reports name their object by its handle: made on the engine heap.
  CLogLines ll(LL_INFO);
  CStainShaderArgs *psaHeap = memNewTypedObject<CStainShaderArgs>(mdTypeOf<CStainShaderArgs>());
  psaHeap->sp_ptxDetail.value = lqsTexture(TXF_RGBA8, TXF_NORMAP);
  psaHeap->mdVerify();
  obDeleteObject(psaHeap);
  // The run of spaces before the quote belongs to the expected text; without it the substring no
  // longer matches.
  EXPECT_TRUE(ll.HasSubstring("has normal-map texture set for 'detail map' param             \", while it should be "
                              "simple diffuse texture!\n"));
  svcStopConsole();
}

}  // namespace
