// The architecture shader on the recording device: the variations its
// service declares, the programs a surface selects, instancing, and bakes
// (the "Shadow" UV map, empty bakes, and no light passes onto RGBE texels).
#include "Game/Tests/Project/Shaders/LitShaderQuad.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShader.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderArgs.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderService.h"
#include "Game/Project/Shaders/LitShaderPasses.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Graphics/Shader/ShaderState.h"

namespace {

class ArchitectureShader : public testing::Test {
protected:
  CCurrentDevice as_cd;
  CLitShaderQuad as_lsq;
  Ptr<CArchitectureShader> as_psh;
  CArchitectureShaderArgs *as_psa = nullptr;
  Ptr<CTexture> as_ptxA, as_ptxB;

  void SetUp(void) override {
    as_lsq.Begin();
    shaSetupArchitecturePrograms();
    as_psh = new (mdTypeOf<CArchitectureShader>()) CArchitectureShader;
    as_psa = static_cast<CArchitectureShaderArgs *>(as_psh->GetDefaultArgs()->Clone());
    as_ptxA = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    as_ptxB = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  }
  void TearDown(void) override {
    if (as_psa != nullptr) obDeleteObject(as_psa);
    shaReleaseArchitecturePrograms();
    as_lsq.End();
  }
  // Both diffuse layers with the mask between them, on the quad's UV map.
  void UseTwoLayers(void) {
    static const IDENT idTexture("Texture");
    as_psa->sp_ptxDiffuse1.value = as_ptxA;
    as_psa->sp_idDiffuse1UVMap.value = idTexture;
    as_psa->sp_ptxMask.value = as_ptxB;
    as_psa->sp_idMaskUVMap.value = idTexture;
    as_psa->sp_ptxDiffuse2.value = as_ptxA;
    as_psa->sp_idDiffuse2UVMap.value = idTexture;
  }
  INDEX VertexIndex(void) {
    return CLitShaderQuad::IndexOf(prj_aspArchitecturePrograms.asp_aiVertex, PRJ_ARCH_VERTEX_PROGRAMS,
                                   as_cd->gd_iVertexProgram);
  }
  std::vector<INDEX> PixelIndices(void) {
    std::vector<INDEX> ai;
    for (const SRecordedDraw &rd : as_cd->rd_ardDraws) {
      ai.push_back(CLitShaderQuad::IndexOf(prj_aspArchitecturePrograms.asp_aiPixel, PRJ_ARCH_PIXEL_PROGRAMS,
                                           rd.rd_iPixelProgram));
    }
    return ai;
  }
};

TEST_F(ArchitectureShader, TheServiceDeclaresFortyVertexAndByVersionPixelVariations) {
  const SArchitectureShaderPrograms &asp = prj_aspArchitecturePrograms;
  EXPECT_EQ(CLitShaderQuad::CountDeclared(asp.asp_aiVertex, PRJ_ARCH_VERTEX_PROGRAMS), 40);
  EXPECT_EQ(CLitShaderQuad::CountDeclared(asp.asp_aiPixel, PRJ_ARCH_PIXEL_PROGRAMS), 380);
  // A second normal map alone, or without the second layer, has no program.
  EXPECT_EQ(asp.asp_aiVertex[PRJ_ARCH_NORMAL_MAP_2 | PRJ_ARCH_NORMAL_MAP_1], 0);
  EXPECT_EQ(asp.asp_aiPixel[(PRJ_ARCH_NORMAL_MAP_2 | PRJ_ARCH_DIFFUSE_2) << 5 | 4], 0);
  EXPECT_EQ(CString(prjGetArchitectureFeatureMacros(0x29)), CString("HAS_NORMAL_MAP_1=1;BAKING=1;HAS_SPHARMONICS=1;"));
  // Below pixel programs 3.0 seven light codes are valid.
  gfx_iPixelProgramVersion = 20;
  shaSetupArchitecturePrograms();
  EXPECT_EQ(CLitShaderQuad::CountDeclared(asp.asp_aiVertex, PRJ_ARCH_VERTEX_PROGRAMS), 40);
  EXPECT_EQ(CLitShaderQuad::CountDeclared(asp.asp_aiPixel, PRJ_ARCH_PIXEL_PROGRAMS), 140);
  shaReleaseArchitecturePrograms();
  EXPECT_EQ(CLitShaderQuad::CountDeclared(asp.asp_aiPixel, PRJ_ARCH_PIXEL_PROGRAMS), 0);
}

TEST_F(ArchitectureShader, TwoLayersSelectTheirPrograms) {
  UseTwoLayers();
  EXPECT_EQ(as_psh->Render(as_psa, LSQ_FLAGS_UNLIT), 1);
  EXPECT_EQ(VertexIndex(), 2);
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({68}));
  // Unlit, the vertex colour is the modulator 1.
  EXPECT_EQ(as_cd->rd_afVertexConstants[18 * 4 + 1], 1.0f);

  // Lit without a light map: spherical harmonics in the vertex program; the
  // default light takes its own pass when passes are not combined.
  as_cd->rd_ardDraws.clear();
  sha_bCombineLightPasses = FALSE;
  EXPECT_EQ(as_psh->Render(as_psa, SHA_RENDER_FLAGS_NORMAL), 2);
  EXPECT_EQ(VertexIndex(), 34);
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({68, 64 + SHA_LIGHT_DISTANT}));
  EXPECT_FALSE(as_cd->gd_bDepthWrite);

  // Combined, the first pass takes the light.
  as_cd->rd_ardDraws.clear();
  renResetShaderLights();
  sha_bCombineLightPasses = TRUE;
  EXPECT_EQ(as_psh->Render(as_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({68 | SHA_LIGHT_DISTANT}));
}

TEST_F(ArchitectureShader, ANormalMapOfStrengthZeroIsNotPresent) {
  static const IDENT idTexture("Texture");
  UseTwoLayers();
  as_psa->sp_ptxNormal1.value = as_ptxB;
  as_psa->sp_idNormal1UVMap.value = idTexture;
  as_psa->sp_ptxNormal2.value = as_ptxB;
  as_psa->sp_idNormal2UVMap.value = idTexture;
  as_psh->Render(as_psa, LSQ_FLAGS_UNLIT);
  EXPECT_EQ(VertexIndex(), PRJ_ARCH_NORMAL_MAP_1 | PRJ_ARCH_DIFFUSE_2 | PRJ_ARCH_NORMAL_MAP_2);
  as_psa->sp_fNormal2Strength.value = 0.0f;
  as_psh->Render(as_psa, LSQ_FLAGS_UNLIT);
  EXPECT_EQ(VertexIndex(), PRJ_ARCH_NORMAL_MAP_1 | PRJ_ARCH_DIFFUSE_2);
  EXPECT_EQ(PixelIndices().back(), (PRJ_ARCH_NORMAL_MAP_1 | PRJ_ARCH_DIFFUSE_2) * 32 + 4);
  // Diffuse 2 without the mask is one layer, still bound to sampler 3.
  as_psa->sp_ptxMask.value = nullptr;
  as_psh->Render(as_psa, LSQ_FLAGS_UNLIT);
  EXPECT_EQ(VertexIndex(), PRJ_ARCH_NORMAL_MAP_1);
  EXPECT_EQ(as_cd->rd_arsSamplers[3].rs_iTexture, as_ptxA->GetGfxTexture());
  EXPECT_TRUE(as_cd->rd_arsSamplers[3].rs_bSRGB);
}

TEST_F(ArchitectureShader, AnInstancedDrawSetsTheInstancingBitAndTheVertexCount) {
  UseTwoLayers();
  as_lsq.Instance();
  EXPECT_EQ(as_psh->Render(as_psa, LSQ_FLAGS_UNLIT), 1);
  EXPECT_EQ(VertexIndex(), PRJ_ARCH_DIFFUSE_2 | PRJ_ARCH_INSTANCING);
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({(PRJ_ARCH_DIFFUSE_2 | PRJ_ARCH_INSTANCING) * 32 + 4}));
  EXPECT_EQ(as_cd->rd_afVertexConstants[18 * 4 + 0], 4.0f);
  // The instance records carry the placement and the light map's mapping.
  CShaderInstanceStack asInstances;
  as_psh->SetupStreams(as_psa, Matrix34f::Identity(), asInstances);
  ASSERT_EQ(asInstances.Count(), 4);
  EXPECT_EQ(asInstances[3].x, 1.0f);
  EXPECT_EQ(asInstances[3].z, 0.0f);
}

TEST_F(ArchitectureShader, BakesNeedTheShadowUVMapAndTakeNoLightOntoRGBE) {
  UseTwoLayers();
  const ULONG ulBake = PRJ_RENDER_BAKING | PRJ_RENDER_MAPPED_TEXTURES | PRJ_RENDER_LIGHT_MAPS | 0x700UL;
  svcStartConsole();
  {
    CLogLines ll(LL_WARNING);
    EXPECT_EQ(as_psh->Render(as_psa, ulBake), -1);
    EXPECT_TRUE(ll.HasSubstring("Cannot bake (#ObjectAddress("));
    EXPECT_TRUE(ll.HasSubstring("because \"Shadow\" UV-map doesn't exist"));
  }
  svcStopConsole();
  EXPECT_TRUE(as_cd->rd_ardDraws.empty());

  // Only the light-map bit of bits 4-6: nothing to bake.
  as_lsq.AddShadowUVMap();
  EXPECT_EQ(as_psh->Render(as_psa, PRJ_RENDER_BAKING | 0x40UL), 0);
  EXPECT_TRUE(as_cd->rd_ardDraws.empty());

  // Two lights, combined: the first in the first pass, the second added...
  sha_bCombineLightPasses = TRUE;
  const Matrix44f mProjection = as_cd->gd_mProjection;
  CLitShaderQuad::AddOmniLight();
  CLitShaderQuad::AddOmniLight();
  EXPECT_EQ(as_psh->Render(as_psa, ulBake), 2);
  const INDEX iBase = (PRJ_ARCH_DIFFUSE_2 | PRJ_ARCH_BAKING) * 32;
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({iBase + 4 + SHA_LIGHT_OMNI, iBase + SHA_LIGHT_OMNI}));
  // Lit without a light map: spherical harmonics in the vertex program.
  EXPECT_EQ(VertexIndex(), PRJ_ARCH_DIFFUSE_2 | PRJ_ARCH_BAKING | PRJ_ARCH_SPHARMONICS);
  EXPECT_EQ(memcmp(&as_cd->gd_mProjection, &mProjection, sizeof(mProjection)), 0);
  // ...but not onto shared-exponent texels.
  as_cd->rd_ardDraws.clear();
  renResetShaderLights();
  CLitShaderQuad::AddOmniLight();
  CLitShaderQuad::AddOmniLight();
  EXPECT_EQ(as_psh->Render(as_psa, ulBake | PRJ_RENDER_BAKE_RGBE), 1);
  EXPECT_EQ(PixelIndices(), std::vector<INDEX>({iBase + 4 + SHA_LIGHT_OMNI}));
  EXPECT_TRUE(as_cd->rd_abPixelBools[0]);
}

TEST_F(ArchitectureShader, StateAndArguments) {
  static const IDENT idLight("Shadow");
  as_psa->sp_ptxLight.value = as_ptxA;
  as_psa->sp_idLightUVMap.value = idLight;
  as_psa->sp_fNormal2StretchU.value = 3.0f;
  SShaderState ss;
  as_psh->GetShaderState(as_psa, &ss, TMM_LIGHTMAP);
  EXPECT_EQ(ss.ptexTexture, as_ptxA.Get());
  EXPECT_EQ(ss.idUVMap, idLight);
  EXPECT_TRUE(ss.bInstancing);
  EXPECT_EQ(ss.iMaxBones, 0);
  as_psh->GetShaderState(as_psa, &ss, TMM_NORMALMAP2);
  EXPECT_EQ(ss.ptexTexture, nullptr);
  EXPECT_EQ(ss.fStretchU, 3.0f);
  // Strengths come into 0..1; a copy has the same values and shares textures.
  as_psa->sp_fNormal1Strength.value = 4.0f;
  as_psa->sp_fNormal2Strength.value = -1.0f;
  as_psa->Validate();
  EXPECT_EQ(as_psa->sp_fNormal1Strength.value, 1.0f);
  EXPECT_EQ(as_psa->sp_fNormal2Strength.value, 0.0f);
  CShaderArgs *psaCopy = as_psa->Clone();
  CArchitectureShaderArgs *paaCopy = static_cast<CArchitectureShaderArgs *>(psaCopy);
  EXPECT_EQ(paaCopy->sp_ptxLight.value.Get(), as_ptxA.Get());
  EXPECT_EQ(paaCopy->sp_fNormal2StretchU.value, 3.0f);
  EXPECT_EQ(paaCopy->sp_idLightUVMap.value, idLight);
  obDeleteObject(psaCopy);
  // Depth goes through the shared routine only with arguments.
  const FLOAT afRange[2] = {0.0f, 1.0f};
  EXPECT_EQ(as_psh->RenderDepth(nullptr, afRange, FALSE), 0);
}

}  // namespace
