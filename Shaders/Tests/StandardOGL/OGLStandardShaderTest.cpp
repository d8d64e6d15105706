// The standard shader on the GL device: its programs compile on llvmpipe in
// every light variation with and without the features, and a surface drawn
// through it shows its colour.
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>

namespace {

class OGLStandardShader : public testing::Test {
protected:
  CGfxDeviceOGL *oss_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    oss_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(oss_pgd, nullptr);
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    shaSetupStandardShaderPrograms();
  }
  void TearDown() override {
    if (oss_pgd != nullptr) shaReleaseStandardShaderPrograms();
  }

  // Compiles a declared program; the compiler's messages when it fails.
  BOOL Compiles(INDEX iProgram, std::string &strLog) {
    CLogLines ll(LL_ERROR | LL_WARNING);
    const BOOL bOK = iProgram != 0 && oss_pgd->CompileProgram(iProgram, FALSE);
    for (const std::string &str : ll.Lines()) strLog += str;
    return bOK;
  }
};

TEST_F(OGLStandardShader, ProgramsCompileInEveryLightVariation) {
  const SStandardShaderPrograms &ssp = sha_sspStandardShader;
  for (INDEX i = 0; i < SHA_STANDARD_VERTEX_PROGRAMS; i++) {
    std::string strLog;
    EXPECT_TRUE(Compiles(ssp.ssp_aiVertexPrograms[i], strLog)) << "vertex program " << i << "\n" << strLog;
  }
  // Each valid light code bare, with all features, and with the features
  // of a typical surface; then each feature alone on the ambient pass.
  static const INDEX aiFeatureSets[] = {0, 0x7E0, 0x260, 0x120};
  INDEX ctCompiled = 0;
  for (INDEX iLight = 1; iLight < SHA_LIGHT_CODE_COUNT; iLight++) {
    if (!shaIsValidLightCode(iLight)) continue;
    for (INDEX iFeatures : aiFeatureSets) {
      const INDEX iCode = iLight | iFeatures;
      ASSERT_TRUE(shaIsStandardPixelCodeDeclared(iCode));
      std::string strLog;
      EXPECT_TRUE(Compiles(ssp.ssp_aiPixelPrograms[iCode], strLog)) << "pixel code " << iCode << "\n" << strLog;
      ctCompiled++;
    }
  }
  for (INDEX iBit = 0x20; iBit <= 0x800; iBit <<= 1) {
    const INDEX iCode = SHA_LIGHT_AMBIENT | iBit | (iBit == 0x400 ? 0x200 : 0);
    std::string strLog;
    EXPECT_TRUE(Compiles(ssp.ssp_aiPixelPrograms[iCode], strLog)) << "pixel code " << iCode << "\n" << strLog;
  }
  EXPECT_EQ(ctCompiled, 19 * 4);
}

TEST_F(OGLStandardShader, VariantsWithFurtherLightsAndWithoutMapsCompile) {
  // Three further lights of each kind with the light codes of a first pass
  // and the features of plain, specular and bumped coated surfaces; every
  // map left out; one of each.
  static const ULONG aulCodes[] = {
    0x005 | 0x3F000UL | 0x7C0000UL, 0x00D | 0x3F000UL | 0x7C0000UL, 0x01E | 0x3F000UL, 0x00D | 0x260 | 0x3F000UL,
    0x00D | 0x2E0 | 0x15000UL | 0x7C0000UL, 0x004 | 0x7C0000UL, 0x003 | 0x1C0000UL, 0x00B | 0x760 | 0x40000UL,
  };
  static_assert(SHA_STANDARD_EXTRA_MASK == 0x3F000UL && (SHA_STANDARD_VARIANT_MASK & ~SHA_STANDARD_EXTRA_MASK) == 0x7C0000UL);
  for (ULONG ulCode : aulCodes) {
    const INDEX iProgram = shaGetStandardPixelProgram(ulCode);
    std::string strLog;
    EXPECT_TRUE(Compiles(iProgram, strLog)) << "pixel code 0x" << std::hex << ulCode << "\n" << strLog;
    // Asked again, the same program.
    EXPECT_EQ(shaGetStandardPixelProgram(ulCode), iProgram);
    EXPECT_EQ(shaFindStandardPixelCode(iProgram), (SQUAD)ulCode);
  }
  // A light code that holds no program has no variants either.
  EXPECT_EQ(shaGetStandardPixelProgram(0x01C | 0x3F000UL), 0);
}

// A grey quad over a dark clear: full bright in white illumination, or lit
// by the default light.
void DrawStandardQuadLitOrNot(CDrawPort *pdp, BOOL bLit, BOOL bNormalsOnly = FALSE) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  gfxTestBeginOpaqueDrawing(pgd, 0xFF000000UL);
  static const Vector3f avQuad[4] = {Vector3f(8, 8, 0), Vector3f(8, 56, 0), Vector3f(56, 56, 0), Vector3f(56, 8, 0)};
  static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, 2, 0);
  shaSetStreamFromMemory(SHA_POSITION, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f), IDENT());
  shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), sizeof(UWORD), IDENT());
  // Normals facing the viewer and no tangents: the shader reports the
  // missing tangents and must still light the surface.
  static const Vector3f avNormals[4] = {Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1)};
  if (bNormalsOnly) {
    shaSetStreamFromMemory(SHA_NORMAL, avNormals, GFX_FLOAT3, sizeof(avNormals), sizeof(Vector3f), IDENT());
  }
  Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  psa->sp_colBase.value = 0xFF808080UL;
  psa->sp_bFullBright.value = !bLit;
  psa->sp_vcolIlluminate.value = bLit ? Color3f(0, 0, 0) : Color3f(1, 1, 1);
  psa->sp_eDepthCompare.value = GFX_ALWAYS;
  renResetShaderLights();
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(Vector3f(8, 8, 0), Vector3f(56, 56, 0)), TRUE, FALSE);
  EXPECT_EQ(psh->Render(psa, SHA_RENDER_FLAGS_NORMAL), 1);
  renResetShaderLights();
  obDeleteObject(psa);
}
void DrawStandardQuad(CDrawPort *pdp) { DrawStandardQuadLitOrNot(pdp, FALSE); }

// The haze of the next hazed quad: red of this strength from the start to
// the end distance.
struct SQuadHaze {
  FLOAT qh_fStrength, qh_fStart, qh_fEnd;
};
SQuadHaze _qhQuadHaze = {1.0f, 100.0f, 200.0f};

// A full-bright grey quad reaching 1000 units past every side of the 64 x 64
// draw port, its corners far beyond the haze's end; the pixels in view are
// within 91 units of the viewer.
void DrawHugeHazedQuad(CDrawPort *pdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  gfxTestBeginOpaqueDrawing(pgd, 0xFF000000UL);
  static const Vector3f avQuad[4] = {Vector3f(-1000, -1000, 0), Vector3f(-1000, 1064, 0), Vector3f(1064, 1064, 0),
                                     Vector3f(1064, -1000, 0)};
  static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, 2, 0);
  shaSetStreamFromMemory(SHA_POSITION, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f), IDENT());
  shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), sizeof(UWORD), IDENT());
  Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  psa->sp_colBase.value = 0xFF808080UL;
  psa->sp_bFullBright.value = TRUE;
  psa->sp_vcolIlluminate.value = Color3f(1, 1, 1);
  psa->sp_eDepthCompare.value = GFX_ALWAYS;
  CViewRenCmd &vrc = renGetCurrentView();
  const BOOL bHaze = vrc.vrc_bHaze;
  const Vector4f vColor = vrc.vrc_vHazeColor;
  const FLOAT fStart = vrc.vrc_fHazeStart, fEnd = vrc.vrc_fHazeEnd;
  vrc.vrc_bHaze = TRUE;
  vrc.vrc_vHazeColor = Vector4f(1, 0, 0, _qhQuadHaze.qh_fStrength);
  vrc.vrc_fHazeStart = _qhQuadHaze.qh_fStart;
  vrc.vrc_fHazeEnd = _qhQuadHaze.qh_fEnd;
  renResetShaderLights();
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(Vector3f(-1000, -1000, 0), Vector3f(1064, 1064, 0)), TRUE, FALSE);
  EXPECT_EQ(psh->Render(psa, SHA_RENDER_FLAGS_NORMAL), 1);
  renResetShaderLights();
  vrc.vrc_bHaze = bHaze;
  vrc.vrc_vHazeColor = vColor;
  vrc.vrc_fHazeStart = fStart;
  vrc.vrc_fHazeEnd = fEnd;
  obDeleteObject(psa);
}
void DrawLitStandardQuad(CDrawPort *pdp) { DrawStandardQuadLitOrNot(pdp, TRUE); }
void DrawLitQuadWithoutTangents(CDrawPort *pdp) { DrawStandardQuadLitOrNot(pdp, TRUE, TRUE); }

TEST_F(OGLStandardShader, AQuadShowsItsColour) {
  mdDeclareModuleBlocks("Engine");
  mdDeclareModuleBlocks("Shaders");
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(64, 64, DrawStandardQuad);
  ASSERT_EQ(aul.size(), (size_t)64 * 64);
  // Grey 0x80 in linear space; the corner keeps the clear colour.
  const ULONG ulCentre = aul[32 * 64 + 32];
  EXPECT_NEAR((INDEX)((ulCentre >> 16) & 0xFF), 55, 3) << std::hex << ulCentre;
  EXPECT_NEAR((INDEX)(ulCentre & 0xFF), 55, 3) << std::hex << ulCentre;
  EXPECT_EQ(aul[2 * 64 + 2] & 0xFFFFFF, 0UL);

  // Lit by the default light (ambient and a distant light from above), the
  // same quad is neither dark nor blown out.
  const std::vector<ULONG> aulLit = gfxTestDrawAndGrab(64, 64, DrawLitStandardQuad);
  ASSERT_EQ(aulLit.size(), (size_t)64 * 64);
  const INDEX iLitRed = (INDEX)((aulLit[32 * 64 + 32] >> 16) & 0xFF);
  EXPECT_GT(iLitRed, 20) << std::hex << aulLit[32 * 64 + 32];
  EXPECT_LT(iLitRed, 250) << std::hex << aulLit[32 * 64 + 32];
}

// A grey quad facing the viewer, lit by a distant light from the front
// and two omni lights before it, red and green; light passes combined or
// one per light.
BOOL _bQuadCombinesLights = TRUE;
INDEX _ctQuadDraws = 0;
void DrawQuadUnderThreeLights(CDrawPort *pdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  gfxTestBeginOpaqueDrawing(pgd, 0xFF000000UL);
  static const Vector3f avQuad[4] = {Vector3f(8, 8, 0), Vector3f(8, 56, 0), Vector3f(56, 56, 0), Vector3f(56, 8, 0)};
  static const Vector3f avNormals[4] = {Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1)};
  static const Vector4f avTangents[4] = {Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1), Vector4f(1, 0, 0, 1),
                                         Vector4f(1, 0, 0, 1)};
  static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
  shaResetStreams();
  shaSetPrimitives(GFX_TRIANGLES, 2, 0);
  shaSetStreamFromMemory(SHA_POSITION, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f), IDENT());
  shaSetStreamFromMemory(SHA_NORMAL, avNormals, GFX_FLOAT3, sizeof(avNormals), sizeof(Vector3f), IDENT());
  shaSetStreamFromMemory(SHA_TANGENT, avTangents, GFX_FLOAT4, sizeof(avTangents), sizeof(Vector4f), IDENT());
  shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), sizeof(UWORD), IDENT());
  Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  psa->sp_colBase.value = 0xFF808080UL;
  psa->sp_vcolIlluminate.value = Color3f(0, 0, 0);
  psa->sp_eDepthCompare.value = GFX_ALWAYS;
  renResetShaderLights();
  CShaderLight olSun;
  olSun.ol_vColor = Vector3f(0.3f, 0.3f, 0.3f);
  olSun.ol_vDirection = Vector3f(0, 0, 1);
  olSun.ol_fConeA = 0.9f;
  olSun.ol_fConeB = 1.0f;
  EXPECT_GE(renGetObjectLightList().GiveLight(olSun), 0);
  for (INDEX i = 0; i < 2; i++) {
    CShaderLight ol;
    ol.ol_vColor = i == 0 ? Vector3f(1.5f, 0, 0) : Vector3f(0, 1.5f, 0);
    ol.ol_vPosition = Vector3f(i == 0 ? 16.0f : 48.0f, 32, -10);
    ol.ol_fFalloffRange = 40.0f;
    ol.ol_fConeA = -2.0f;
    ol.ol_fConeB = 0.9f;
    EXPECT_GE(renGetObjectLightList().GiveLight(ol), 0);
  }
  const BOOL bOldCombine = sha_bCombineLightPasses;
  sha_bCombineLightPasses = _bQuadCombinesLights;
  shaSetObjectPlacement(Matrix34f::Identity(), Box3f(Vector3f(8, 8, 0), Vector3f(56, 56, 0)), TRUE, FALSE);
  _ctQuadDraws = psh->Render(psa, SHA_RENDER_FLAGS_NORMAL);
  sha_bCombineLightPasses = bOldCombine;
  renResetShaderLights();
  obDeleteObject(psa);
}

TEST_F(OGLStandardShader, LightsWithoutShadowInTheFirstPassGiveThePicturesOfTheirOwnPasses) {
  mdDeclareModuleBlocks("Engine");
  mdDeclareModuleBlocks("Shaders");
  _bQuadCombinesLights = TRUE;
  const std::vector<ULONG> aulOne = gfxTestDrawAndGrab(64, 64, DrawQuadUnderThreeLights);
  EXPECT_EQ(_ctQuadDraws, 1);
  _bQuadCombinesLights = FALSE;
  const std::vector<ULONG> aulEach = gfxTestDrawAndGrab(64, 64, DrawQuadUnderThreeLights);
  EXPECT_EQ(_ctQuadDraws, 4);  // the ambient pass, then a pass per light
  _bQuadCombinesLights = TRUE;
  ASSERT_EQ(aulOne.size(), (size_t)64 * 64);
  ASSERT_EQ(aulEach.size(), aulOne.size());
  // Each pass of its own rounds to the 8-bit target: a level per pass.
  INDEX ctDiffering = 0;
  for (size_t i = 0; i < aulOne.size(); i++) {
    for (INDEX iShift : {0, 8, 16}) {
      const INDEX iOne = (INDEX)((aulOne[i] >> iShift) & 0xFF), iEach = (INDEX)((aulEach[i] >> iShift) & 0xFF);
      ctDiffering += std::abs(iOne - iEach) > 3;
    }
  }
  EXPECT_EQ(ctDiffering, 0);
  // The red light's side is red, the green one's green, the middle lit by
  // the sun and both.
  const ULONG ulLeft = aulOne[32 * 64 + 12], ulRight = aulOne[32 * 64 + 52];
  EXPECT_GT((ulLeft >> 16) & 0xFF, ((ulLeft >> 8) & 0xFF) + 20) << std::hex << ulLeft;
  EXPECT_GT((ulRight >> 8) & 0xFF, ((ulRight >> 16) & 0xFF) + 20) << std::hex << ulRight;
  EXPECT_GT(aulOne[32 * 64 + 32] & 0xFF, 10UL) << std::hex << aulOne[32 * 64 + 32];
}

TEST_F(OGLStandardShader, HazeFollowsEachPixelsDistanceUpToItsStrength) {
  mdDeclareModuleBlocks("Engine");
  mdDeclareModuleBlocks("Shaders");
  // Haze from 100 units: every pixel in view is nearer and keeps the grey
  // of the quad, though its corners' distances would give full haze
  // between them. Haze from 0 to 1 at strength 0.5 goes half way to red
  // (grey 0x80 is 0.216 in linear light).
  struct SCase {
    SQuadHaze c_qh;
    INDEX c_iRed, c_iBlue;
  };
  const SCase acCases[] = {{{1.0f, 100.0f, 200.0f}, 55, 55}, {{0.5f, 0.0f, 1.0f}, 155, 28}};
  for (const SCase &c : acCases) {
    _qhQuadHaze = c.c_qh;
    const std::vector<ULONG> aul = gfxTestDrawAndGrab(64, 64, DrawHugeHazedQuad);
    ASSERT_EQ(aul.size(), (size_t)64 * 64);
    for (INDEX i : {1 * 64 + 1, 32 * 64 + 32, 63 * 64 + 63}) {
      const ULONG ul = aul[(size_t)i];
      EXPECT_NEAR((INDEX)((ul >> 16) & 0xFF), c.c_iRed, 3) << c.c_qh.qh_fStrength << " " << i << " " << std::hex << ul;
      EXPECT_NEAR((INDEX)(ul & 0xFF), c.c_iBlue, 3) << c.c_qh.qh_fStrength << " " << i << " " << std::hex << ul;
    }
  }
  _qhQuadHaze = {1.0f, 100.0f, 200.0f};
}

TEST_F(OGLStandardShader, NormalsWithoutTangentsStillLight) {
  mdDeclareModuleBlocks("Engine");
  mdDeclareModuleBlocks("Shaders");
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(64, 64, DrawLitQuadWithoutTangents);
  ASSERT_EQ(aul.size(), (size_t)64 * 64);
  const INDEX iRed = (INDEX)((aul[32 * 64 + 32] >> 16) & 0xFF);
  EXPECT_GT(iRed, 20) << std::hex << aul[32 * 64 + 32];
  EXPECT_LT(iRed, 250) << std::hex << aul[32 * 64 + 32];
}

}  // namespace
