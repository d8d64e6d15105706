// The multi-layer shader on the recording device: the programs it
// declares, which layer sets draw (and with which programs), its light
// passes, and the light passes of a bake.
#include "Game/Tests/Project/Shaders/LitShaderQuad.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShader.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderArgs.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderService.h"
#include "Game/Project/Shaders/LitShaderPasses.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include <limits>

namespace {

// The fixture draws one quad with the multi-layer shader on a recording device and reads back
// which programs, samplers and states were set. SetUp readies the quad and sources first, then the
// programs, then the shader and its arguments. The recorded handles are turned into places in
// prj_mspMultiLayerPrograms, so that the tests can name programs by layer block and light code.
class MultiLayerShader : public testing::Test {
protected:
  CCurrentDevice ms_cd;
  CLitShaderQuad ms_lsq;
  Ptr<CMultiLayerShader> ms_psh;
  CMultiLayerShaderArgs *ms_psa = nullptr;
  Ptr<CTexture> ms_ptx;

  void SetUp(void) override {
    ms_lsq.Begin();
    // This must follow Begin, which registers the program sources and sets the pixel program
    // version to 30; the version decides how many programs are declared.
    shaSetupMultiLayerPrograms();
    ms_psh = new (mdTypeOf<CMultiLayerShader>()) CMultiLayerShader;
    // A clone, so that a test may change the arguments without touching the shader's defaults. The
    // fixture owns it and deletes it in TearDown.
    ms_psa = static_cast<CMultiLayerShaderArgs *>(ms_psh->GetDefaultArgs()->Clone());
    ms_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  }
  void TearDown(void) override {
    if (ms_psa != nullptr) obDeleteObject(ms_psa);
    shaReleaseMultiLayerPrograms();
    ms_lsq.End();
  }
  // Layer k (from 1) on the quad's UV map.
  void UseLayer(INDEX iLayer) {
    static const IDENT idTexture("Texture");
    // GetLayer counts from 0. It returns pointers into the arguments, so writing through this
    // local copy changes ms_psa itself.
    const CMultiLayerShaderArgs::SLayer l = ms_psa->GetLayer(iLayer - 1);
    l.l_ptxDiffuse->value = ms_ptx;
    l.l_pidUVMap->value = idTexture;
  }
  void UseMask(void) {
    static const IDENT idTexture("Texture");
    ms_psa->sp_ptxMask.value = ms_ptx;
    ms_psa->sp_idMaskUVMap.value = idTexture;
  }
  // This looks at the vertex program set last on the device, while PixelIndices has one entry for
  // each draw recorded since the list was last cleared. In both, -1 marks a handle that is zero or
  // not in the table.
  INDEX VertexIndex(void) {
    return CLitShaderQuad::IndexOf(prj_mspMultiLayerPrograms.msp_aiVertex, PRJ_ML_VERTEX_PROGRAMS,
                                   ms_cd->gd_iVertexProgram);
  }
  std::vector<INDEX> PixelIndices(void) {
    std::vector<INDEX> ai;
    for (const SRecordedDraw &rd : ms_cd->rd_ardDraws) {
      ai.push_back(CLitShaderQuad::IndexOf(prj_mspMultiLayerPrograms.msp_aiPixel, PRJ_ML_PIXEL_PROGRAMS,
                                           rd.rd_iPixelProgram));
    }
    return ai;
  }
};

TEST_F(MultiLayerShader, TheServiceDeclaresEveryLayerCountAndLightCodeTwice) {
  const SMultiLayerShaderPrograms &msp = prj_mspMultiLayerPrograms;
  const INDEX ctVertex = CLitShaderQuad::CountDeclared(msp.msp_aiVertex, PRJ_ML_VERTEX_PROGRAMS);
  EXPECT_EQ(ctVertex + CLitShaderQuad::CountDeclared(msp.msp_aiPixel, PRJ_ML_PIXEL_PROGRAMS), 160);
  EXPECT_EQ(ctVertex, 8);
  // The first set is still declared here, so the fall from 160 to 64 also shows that a new setup
  // leaves no old handles in the table. End puts the version back.
  gfx_iPixelProgramVersion = 20;
  shaSetupMultiLayerPrograms();
  EXPECT_EQ(CLitShaderQuad::CountDeclared(msp.msp_aiVertex, PRJ_ML_VERTEX_PROGRAMS) +
              CLitShaderQuad::CountDeclared(msp.msp_aiPixel, PRJ_ML_PIXEL_PROGRAMS),
            64);
  // No shadow or projector variation exists then.
  EXPECT_EQ(msp.msp_aiPixel[prjMultiLayerPixelIndex(2, SHA_LIGHT_DISTANT | SHA_LIGHT_SHADOW, FALSE)], 0);
}

TEST_F(MultiLayerShader, LayerSetsAndTheirPrograms) {
  // One layer without a mask: the two-layer programs, the default texture
  // in place of layer 2.
  UseLayer(1);
  EXPECT_EQ(ms_psh->Render(ms_psa, LSQ_FLAGS_UNLIT), 1);
  // Index 0 is the two-layer vertex program and index 1, expected below, the three-layer one.
  EXPECT_EQ(VertexIndex(), 0);
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({SHA_LIGHT_AMBIENT}));
  EXPECT_EQ(ms_cd->rd_arsSamplers[4].rs_iTexture, gfxGetDefaultTexture(GFX_ROLE_DIFFUSE));
  // Layers 1 and 3 without 2, or two layers without the mask, cannot draw.
  UseLayer(3);
  EXPECT_EQ(ms_psh->Render(ms_psa, LSQ_FLAGS_UNLIT), -1);
  // Layers add up over the calls: from here 1, 2 and 3 are all set, and only the mask is missing.
  UseLayer(2);
  EXPECT_EQ(ms_psh->Render(ms_psa, LSQ_FLAGS_UNLIT), -1);
  UseMask();
  // The draw of the first case is still in the list; without clearing it PixelIndices would return
  // two entries.
  ms_cd->rd_ardDraws.clear();
  EXPECT_EQ(ms_psh->Render(ms_psa, LSQ_FLAGS_UNLIT), 1);
  EXPECT_EQ(VertexIndex(), 1);
  // The pixel table goes in blocks of 32 light codes: the two-layer programs start at 0, the
  // three-layer ones at 32.
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({32 + SHA_LIGHT_AMBIENT}));
  // Flags without mapped textures draw the defaults rather than fail.
  EXPECT_EQ(ms_psh->Render(ms_psa, LSQ_FLAGS_UNLIT & ~PRJ_RENDER_MAPPED_TEXTURES), 1);
  // Three layers and a mask are still set, yet without the mapped-texture flags the two-layer
  // program draws.
  EXPECT_EQ(VertexIndex(), 0);
}

TEST_F(MultiLayerShader, TwoLightsUncombinedTakeThreePasses) {
  UseLayer(1);
  sha_bCombineLightPasses = FALSE;
  CLitShaderQuad::AddOmniLight();
  CLitShaderQuad::AddOmniLight();
  EXPECT_EQ(ms_psh->Render(ms_psa, SHA_RENDER_FLAGS_NORMAL), 3);
  // The ambient pass comes first and lays down the base; each light then adds its own pass over
  // it, which is why the blend left on the device is one plus one.
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({SHA_LIGHT_AMBIENT, SHA_LIGHT_OMNI, SHA_LIGHT_OMNI}));
  EXPECT_EQ(ms_cd->gd_gbBlendSrc, GFX_ONE);
  EXPECT_EQ(ms_cd->gd_gbBlendDst, GFX_ONE);
  EXPECT_EQ(ms_cd->gd_gcDepthFunc, GFX_LESS_EQUAL);  // reset after the passes
}

TEST_F(MultiLayerShader, BakesDrawTheirLightPassesWithTheBakingSet) {
  UseLayer(1);
  const ULONG ulBake = PRJ_RENDER_BAKING | PRJ_RENDER_MAPPED_TEXTURES | PRJ_RENDER_LIGHT_MAPS | 0x700UL;
  // A bake that asks for none of the light passes returns 0, nothing to draw. That differs from
  // the -1 below, where a wanted bake cannot be done.
  EXPECT_EQ(ms_psh->Render(ms_psa, PRJ_RENDER_BAKING | 0x40UL), 0);
  svcStartConsole();
  {
    CLogLines ll(LL_WARNING);
    EXPECT_EQ(ms_psh->Render(ms_psa, ulBake), -1);
    EXPECT_TRUE(ll.HasSubstring("MultiLayer shader"));
    EXPECT_TRUE(ll.HasSubstring("because \"Shadow\" UV-map doesn't exist"));
  }
  svcStopConsole();
  EXPECT_TRUE(ms_cd->rd_ardDraws.empty());

  ms_lsq.AddShadowUVMap();
  sha_bCombineLightPasses = FALSE;
  CLitShaderQuad::AddOmniLight();
  EXPECT_EQ(ms_psh->Render(ms_psa, ulBake), 2);
  // The bake has its own vertex program, and its pixel programs lie at PRJ_ML_PIXEL_BAKING plus
  // the light code.
  EXPECT_EQ(VertexIndex(), PRJ_ML_VERTEX_BAKING);
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({PRJ_ML_PIXEL_BAKING + SHA_LIGHT_AMBIENT,
                                                PRJ_ML_PIXEL_BAKING + SHA_LIGHT_OMNI}));
  // A bake into shared-exponent texels takes no added light.
  ms_cd->rd_ardDraws.clear();
  // The list is filled anew with one light, as in the bake before, so only the extra flag can take
  // the count from 2 to 1: the ambient pass alone.
  renResetShaderLights();
  CLitShaderQuad::AddOmniLight();
  EXPECT_EQ(ms_psh->Render(ms_psa, ulBake | PRJ_RENDER_BAKE_RGBE), 1);
}

TEST_F(MultiLayerShader, ArgumentsComeIntoRangeAndTheStateReportsLayers) {
  ms_psa->sp_fDetailPower.value = 3.0f;
  ms_psa->sp_slFadeRatio.value = 250;
  ms_psa->sp_fLayer2BumpBias.value = -1.0f;
  ms_psa->sp_fLayer5MaxDist.value = 0.25f;
  // Comparisons with NaN are false, so a plain range check could let it through; it has to end at
  // the lower limit of 1, as the 0.25 above does.
  ms_psa->sp_fLayer3MaxDist.value = std::numeric_limits<FLOAT>::quiet_NaN();
  ms_psa->Validate();
  EXPECT_EQ(ms_psa->sp_fDetailPower.value, 1.0f);
  EXPECT_EQ(ms_psa->sp_slFadeRatio.value, 100);
  EXPECT_EQ(ms_psa->sp_fLayer2BumpBias.value, 0.0f);
  EXPECT_EQ(ms_psa->sp_fLayer5MaxDist.value, 1.0f);
  EXPECT_EQ(ms_psa->sp_fLayer3MaxDist.value, 1.0f);
  UseLayer(4);
  ms_psa->sp_fLayer4StretchU.value = 2.0f;
  SShaderState ss;
  // TMM_DIFFUSE4 reports the fourth layer's texture and stretch. A kind the shader has no texture
  // for gives a null texture and a stretch of 0.
  ms_psh->GetShaderState(ms_psa, &ss, TMM_DIFFUSE4);
  EXPECT_EQ(ss.ptexTexture, ms_ptx.Get());
  EXPECT_EQ(ss.fStretchU, 2.0f);
  EXPECT_FALSE(ss.bInstancing);
  ms_psh->GetShaderState(ms_psa, &ss, TMM_NORMALMAP);
  EXPECT_EQ(ss.ptexTexture, nullptr);
  EXPECT_EQ(ss.fStretchU, 0.0f);
}

}  // namespace
