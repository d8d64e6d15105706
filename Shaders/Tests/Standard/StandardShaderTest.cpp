// The standard shader on the recording device: the pixel program each pass
// picks, how many draws the lights and sides make, the depth pass of
// translucent surfaces, the texture its state reports, and the service's
// program table.
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include <gtest/gtest.h>

namespace {

// The variant bits of the quad's draws: it has no blend mask, height map,
// gloss map, light map nor fast-light buffer; the added passes read
// neither of the last two anyway.
constexpr INDEX SSQ_FIRST = SHA_STANDARD_NO_BLEND_MASK | SHA_STANDARD_NO_HEIGHT_MAP | SHA_STANDARD_NO_GLOSS_MAP |
                            SHA_STANDARD_NO_LIGHT_MAP | SHA_STANDARD_NO_FAST_LIGHT;
constexpr INDEX SSQ_ADDED = SHA_STANDARD_NO_BLEND_MASK | SHA_STANDARD_NO_HEIGHT_MAP | SHA_STANDARD_NO_GLOSS_MAP;
// The counts of further distant, spot and omni lights in the first pass.
constexpr INDEX Extra(INDEX ctDistant, INDEX ctSpot, INDEX ctOmni) {
  return (ctDistant | ctSpot << 2 | ctOmni << 4) << SHA_STANDARD_EXTRA_SHIFT;
}

// A quad with normals, tangents and one UV map named "Texture".
struct SStdQuad {
  Vector3f sq_avPositions[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
  Vector3f sq_avNormals[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
  Vector4f sq_avTangents[4] = {Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1)};
  Vector2f sq_avUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  UWORD sq_auwIndices[6] = {0, 1, 2, 0, 2, 3};
};

class StandardShader : public testing::Test {
protected:
  CCurrentDevice ss_cd;
  INDEX ss_iOldPixelVersion = 0;
  BOOL ss_bOldCombine = TRUE;
  SStdQuad ss_sq;
  Ptr<CStandardShader> ss_psh;
  CStandardShaderArgs *ss_psa = nullptr;
  Ptr<CTexture> ss_ptxBase, ss_ptxNormal, ss_ptxHeight;

  void SetUp(void) override {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    ss_iOldPixelVersion = gfx_iPixelProgramVersion;
    ss_bOldCombine = sha_bCombineLightPasses;
    gfx_iPixelProgramVersion = 30;
    shaSetupStandardShaderPrograms();
    ss_psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
    ss_psa = static_cast<CStandardShaderArgs *>(ss_psh->GetDefaultArgs()->Clone());
    ss_ptxBase = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ss_ptxNormal = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ss_ptxHeight = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    renResetShaderLights();

    static const IDENT idTexture("Texture");
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 2, 0);
    shaSetStreamFromMemory(SHA_POSITION, ss_sq.sq_avPositions, GFX_FLOAT3, sizeof(ss_sq.sq_avPositions), 12, IDENT());
    shaSetStreamFromMemory(SHA_NORMAL, ss_sq.sq_avNormals, GFX_FLOAT3, sizeof(ss_sq.sq_avNormals), 12, IDENT());
    shaSetStreamFromMemory(SHA_TANGENT, ss_sq.sq_avTangents, GFX_FLOAT4, sizeof(ss_sq.sq_avTangents), 16, IDENT());
    shaSetStreamFromMemory(SHA_TEXCOORD0, ss_sq.sq_avUVs, GFX_FLOAT2, sizeof(ss_sq.sq_avUVs), 8, idTexture);
    shaSetStreamFromMemory(SHA_INDEX, ss_sq.sq_auwIndices, GFX_UWORD, sizeof(ss_sq.sq_auwIndices), 2, IDENT());
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(Vector3f(0, 0, 0), Vector3f(1, 1, 0.1f)), TRUE, FALSE);
    shaSetFadeFactor(1.0f);
  }
  void TearDown(void) override {
    renResetShaderLights();
    shaResetStreams();
    if (ss_psa != nullptr) obDeleteObject(ss_psa);
    shaReleaseStandardShaderPrograms();
    gfx_iPixelProgramVersion = ss_iOldPixelVersion;
    sha_bCombineLightPasses = ss_bOldCombine;
  }

  // Base texture and normal map on the quad's UV map.
  void UseBaseAndNormalMap(void) {
    static const IDENT idTexture("Texture");
    ss_psa->sp_ptxBase.value = ss_ptxBase;
    ss_psa->sp_idBaseUVMap.value = idTexture;
    ss_psa->sp_ptxNormal.value = ss_ptxNormal;
    ss_psa->sp_idNormalUVMap.value = idTexture;
  }
  static void AddLight(INDEX iKind, INDEX iShadowBuffer, FLOAT fRed = 1.0f) {
    CShaderLight ol;
    ol.ol_vColor = Vector3f(fRed, 1, 1);
    ol.ol_fFalloffRange = 10.0f;
    // The cone values tell the kind: distant (b = 1), omni (a <= -1), spot.
    ol.ol_fConeA = iKind == SHA_LIGHT_OMNI ? -2.0f : (iKind == SHA_LIGHT_SPOT ? 0.5f : 0.9f);
    ol.ol_fConeB = iKind == SHA_LIGHT_DISTANT ? 1.0f : 0.9f;
    ol.ol_spShadow.sp_iShadowTexture = iShadowBuffer;
    ol.ol_spShadow.sp_pixShadowSize = iShadowBuffer != 0 ? 256 : 0;
    ASSERT_GE(renGetObjectLightList().GiveLight(ol), 0);
  }
  // The pixel codes of the recorded draws.
  std::vector<INDEX> DrawnCodes(void) {
    std::vector<INDEX> aiCodes;
    for (const SRecordedDraw &rd : ss_cd->rd_ardDraws) {
      aiCodes.push_back((INDEX)shaFindStandardPixelCode(rd.rd_iPixelProgram));
    }
    return aiCodes;
  }
};

TEST_F(StandardShader, OneDistantShadowLightCombinesIntoTheAmbientPass) {
  UseBaseAndNormalMap();
  AddLight(SHA_LIGHT_DISTANT, 7);
  sha_bCombineLightPasses = TRUE;
  EXPECT_EQ(ss_psh->Render(ss_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  // Shadow without a projector: no projector bit.
  EXPECT_EQ(DrawnCodes(), std::vector<INDEX>({0x200 | 0x4 | 0x1 | 0x08 | SSQ_FIRST}));
  // The shadow buffer went to sampler 14 and the normal/tangent mask says
  // the streams are there.
  EXPECT_EQ(ss_cd->rd_arsSamplers[14].rs_iTexture, 7);
  EXPECT_EQ(ss_cd->rd_afVertexConstants[26 * 4 + 3], 1.0f);
}

TEST_F(StandardShader, EachLightPassAddsDraws) {
  UseBaseAndNormalMap();
  sha_bCombineLightPasses = FALSE;
  for (INDEX i = 0; i < 3; i++) AddLight(SHA_LIGHT_OMNI, 0);
  EXPECT_EQ(ss_psh->Render(ss_psa, SHA_RENDER_FLAGS_NORMAL), 4);
  EXPECT_EQ(DrawnCodes(), std::vector<INDEX>({0x204 | SSQ_FIRST, 0x203 | SSQ_ADDED, 0x203 | SSQ_ADDED, 0x203 | SSQ_ADDED}));
  // The added passes blend additively without writing depth.
  EXPECT_FALSE(ss_cd->gd_bDepthWrite);

  // A blended double-sided surface draws each pass twice, back faces first.
  ss_cd->rd_ardDraws.clear();
  renResetShaderLights();
  for (INDEX i = 0; i < 2; i++) AddLight(SHA_LIGHT_OMNI, 0);
  ss_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  ss_psa->sp_bDoubleSided.value = TRUE;
  EXPECT_EQ(ss_psh->Render(ss_psa, SHA_RENDER_FLAGS_NORMAL), 6);
  ASSERT_EQ(ss_cd->rd_ardDraws.size(), 6u);
  EXPECT_EQ(ss_cd->rd_ardDraws[0].rd_gpfCull, GFX_FRONT);
  EXPECT_EQ(ss_cd->rd_ardDraws[1].rd_gpfCull, GFX_BACK);

  // Lights the flags leave out are not drawn.
  ss_cd->rd_ardDraws.clear();
  renResetShaderLights();
  AddLight(SHA_LIGHT_OMNI, 0);
  ss_psa->sp_eBlendType.value = GFU_BT_OPAQUE;
  ss_psa->sp_bDoubleSided.value = FALSE;
  EXPECT_EQ(ss_psh->Render(ss_psa, SHA_RENDER_FLAGS_NORMAL & ~SHA_RENDER_OMNI_LIGHTS), 1);
}

TEST_F(StandardShader, FurtherLightsWithoutShadowJoinTheFirstPass) {
  UseBaseAndNormalMap();
  sha_bCombineLightPasses = TRUE;
  struct SCase {
    GfuBlendType gbt;
    std::vector<INDEX> aiCodes;
  };
  // A shadowed sun, then omni lights 2 and 3 and spot 4 without shadow, a
  // shadowed spot and a fourth omni light past the three a pass takes.
  const SCase acCases[] = {
    {GFU_BT_OPAQUE, {0x20D | Extra(0, 1, 3) | SSQ_FIRST, 0x20A | SSQ_ADDED, 0x203 | SSQ_ADDED}},
    {GFU_BT_TRANSLUCENT, {0x20D | Extra(0, 1, 3) | SSQ_FIRST, 0x20A | SSQ_ADDED, 0x203 | SSQ_ADDED}},
    // A blend that multiplies the frame adds every light in a pass of its own.
    {GFU_BT_MULTIPLY, {0x20D | SSQ_FIRST, 0x203 | SSQ_ADDED, 0x203 | SSQ_ADDED, 0x202 | SSQ_ADDED, 0x20A | SSQ_ADDED,
                       0x203 | SSQ_ADDED, 0x203 | SSQ_ADDED}},
  };
  for (const SCase &c : acCases) {
    ss_cd->rd_ardDraws.clear();
    renResetShaderLights();
    AddLight(SHA_LIGHT_DISTANT, 7, 1.0f);
    AddLight(SHA_LIGHT_OMNI, 0, 2.0f);
    AddLight(SHA_LIGHT_OMNI, 0, 3.0f);
    AddLight(SHA_LIGHT_SPOT, 0, 4.0f);
    AddLight(SHA_LIGHT_SPOT, 8, 5.0f);
    AddLight(SHA_LIGHT_OMNI, 0, 6.0f);
    AddLight(SHA_LIGHT_OMNI, 0, 7.0f);
    ss_psa->sp_eBlendType.value = c.gbt;
    ss_psh->Render(ss_psa, SHA_RENDER_FLAGS_NORMAL);
    EXPECT_EQ(DrawnCodes(), c.aiCodes) << c.gbt;
    if (c.gbt == GFU_BT_MULTIPLY) continue;
    // The first pass took the spot's block at c59 and the omni lights' from
    // c68 (colours 2, 3, 6: the list's order); the added passes set only
    // the registers below them.
    EXPECT_EQ(ss_cd->PixelConstant(59, 0), 4.0f);
    EXPECT_EQ(ss_cd->PixelConstant(68, 0), 2.0f);
    EXPECT_EQ(ss_cd->PixelConstant(71, 0), 3.0f);
    EXPECT_EQ(ss_cd->PixelConstant(74, 0), 6.0f);
  }
}

TEST_F(StandardShader, BakingNeedsTheShadowUVMap) {
  // Reports go out once per text through the console's output.
  svcStartConsole();
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(ss_psh->Render(ss_psa, SHA_RENDER_FLAGS_NORMAL | SHA_RENDER_BAKING), -1);
  BOOL bReported = FALSE;
  for (const std::string &str : ll.Lines()) bReported |= str.find("because \"Shadow\" UV-map doesn't exist") != std::string::npos;
  EXPECT_TRUE(bReported);
  EXPECT_TRUE(ss_cd->rd_ardDraws.empty());
  svcStopConsole();

  // With it the bake draws with the baking programs and gives the
  // projection back.
  static const IDENT idShadow("Shadow");
  shaSetStreamFromMemory(SHA_TEXCOORD1, ss_sq.sq_avUVs, GFX_FLOAT2, sizeof(ss_sq.sq_avUVs), 8, idShadow);
  const Matrix44f mProjection = ss_cd->gd_mProjection;
  EXPECT_EQ(ss_psh->Render(ss_psa, SHA_RENDER_BAKING | SHA_RENDER_MAPPED_TEXTURES), 1);
  EXPECT_EQ(DrawnCodes(), std::vector<INDEX>({0x800 | 0x4 | SSQ_FIRST}));
  EXPECT_EQ(ss_cd->gd_iVertexProgram, sha_sspStandardShader.ssp_aiVertexPrograms[SHA_STANDARD_VS_BAKING]);
  EXPECT_EQ(memcmp(&ss_cd->gd_mProjection, &mProjection, sizeof(mProjection)), 0);
}

TEST_F(StandardShader, TranslucentSurfacesCastShadowsOnlyWhenNearlyOpaque) {
  ss_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  ss_psa->sp_colBase.value = 0xF0FFFFFFUL;
  const FLOAT afRange[2] = {0.0f, 1.0f};
  EXPECT_EQ(ss_psh->RenderDepth(ss_psa, afRange, TRUE), 0);
  // Not in a regular depth pass either, nor with null arguments.
  EXPECT_EQ(ss_psh->RenderDepth(ss_psa, afRange, FALSE), 0);
  EXPECT_EQ(ss_psh->RenderDepth(nullptr, afRange, TRUE), 0);
  // Nearly opaque, it casts one alpha tested at 0.95.
  ss_psa->sp_colBase.value = 0xF8FFFFFFUL;
  ss_psh->RenderDepth(ss_psa, afRange, TRUE);
  EXPECT_FLOAT_EQ(ss_cd->gd_fAlphaRef, 0.95f);
}

TEST_F(StandardShader, StateReportsTheHeightMapWithTheNormalMapping) {
  static const IDENT idNormalUV("Normal"), idDetailUV("Detail");
  ss_psa->sp_ptxHeight.value = ss_ptxHeight;
  ss_psa->sp_idNormalUVMap.value = idNormalUV;
  ss_psa->sp_idDetailUVMap.value = idDetailUV;
  ss_psa->sp_fNormStretchU.value = 2.0f;
  ss_psa->sp_fNormStretchV.value = 3.0f;
  ss_psa->sp_fNormOffsetU.value = 0.25f;
  ss_psa->sp_fNormOffsetV.value = 0.5f;
  const INDEX ctOldRegisters = gfx_ctVertexConstantsF;
  gfx_ctVertexConstantsF = 256;
  SShaderState ss;
  ss_psh->GetShaderState(ss_psa, &ss, TMM_HEIGHTMAP);
  gfx_ctVertexConstantsF = ctOldRegisters;
  EXPECT_EQ(ss.ptexTexture, ss_ptxHeight.Get());
  EXPECT_EQ(ss.idUVMap, idNormalUV);
  EXPECT_EQ(ss.fStretchU, 2.0f);
  EXPECT_EQ(ss.fStretchV, 3.0f);
  EXPECT_EQ(ss.fOffsetU, 0.25f);
  EXPECT_EQ(ss.fOffsetV, 0.5f);
  EXPECT_TRUE(ss.bInstancing);
  EXPECT_EQ(ss.iMaxBones, (256 - 41) / 3);
  // A kind the shader has no texture for reports none.
  ss_psh->GetShaderState(ss_psa, &ss, TMM_SHADE);
  EXPECT_EQ(ss.ptexTexture, nullptr);
  EXPECT_EQ(ss.idUVMap, IDENT());
  EXPECT_EQ(ss.fStretchU, 0.0f);
}

TEST_F(StandardShader, TheServiceDeclaresEveryValidSlotAndReleasesAll) {
  const SStandardShaderPrograms &ssp = sha_sspStandardShader;
  INDEX ctDeclared = 0;
  for (INDEX i = 0; i < SHA_STANDARD_PIXEL_SLOTS; i++) {
    EXPECT_EQ(ssp.ssp_aiPixelPrograms[i] != 0, shaIsStandardPixelCodeDeclared(i)) << i;
    ctDeclared += ssp.ssp_aiPixelPrograms[i] != 0;
  }
  // 19 valid light codes times the 96 feature sets with no lone detail map.
  EXPECT_EQ(ctDeclared, 19 * 96);
  EXPECT_FALSE(shaIsStandardPixelCodeDeclared(0x1C));
  EXPECT_FALSE(shaIsStandardPixelCodeDeclared(0x404));
  for (INDEX i = 0; i < SHA_STANDARD_VERTEX_PROGRAMS; i++) EXPECT_NE(ssp.ssp_aiVertexPrograms[i], 0);
  // The slot's macros: common, light code, then features upward.
  EXPECT_EQ(CString(shaGetStandardPixelMacros("C;", 0x621)),
            CString("C;HAS_DISTANT_LIGHT=1;HAS_SPECULARITY=1;HAS_NORMAL_MAP=1;HAS_DETAIL_MAP=1;"));
  shaReleaseStandardShaderPrograms();
  for (INDEX i = 0; i < SHA_STANDARD_PIXEL_SLOTS; i++) EXPECT_EQ(ssp.ssp_aiPixelPrograms[i], 0);
  for (INDEX i = 0; i < SHA_STANDARD_VERTEX_PROGRAMS; i++) EXPECT_EQ(ssp.ssp_aiVertexPrograms[i], 0);
}

}  // namespace
