// The sub-surface, stain and cube-reflection shaders on the GL device: every
// declared program compiles on llvmpipe, and each draws its picture (a lit
// sphere of skin, a stain layer over a grey surface, a sphere reflecting a
// test cube map) matching its reference image.
#include "Shaders/CubeReflection/CubeReflectionShader.h"
#include "Shaders/CubeReflection/CubeReflectionShaderArgs.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Stain/StainShader.h"
#include "Shaders/Stain/StainShaderArgs.h"
#include "Shaders/SubSurface/SubSurfaceShader.h"
#include "Shaders/SubSurface/SubSurfaceShaderArgs.h"
#include "Shaders/SubSurface/SubSurfaceShaderService.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

#define OSS_CLEAR_COLOR 0xFF203040UL
#define OSS_GREY 0xFF808080UL
#define OSS_RINGS 12
#define OSS_SEGMENTS 16
// One more ring and segment than there are cells: the last segment repeats the first one's
// positions so u can end at 1 instead of jumping back to 0. That makes 13 * 17 = 221 vertices,
// well within a UWORD index.
#define OSS_VERTICES ((OSS_RINGS + 1) * (OSS_SEGMENTS + 1))

// A sphere of radius 0.9 about the origin with normals, tangents along the
// longitude and a UV map "Texture" (u around, v from top to bottom).
struct SOssSphere {
  Vector3f os_avPositions[OSS_VERTICES];
  Vector3f os_avNormals[OSS_VERTICES];
  Vector4f os_avTangents[OSS_VERTICES];
  Vector2f os_avUVs[OSS_VERTICES];
  UWORD os_auwIndices[OSS_RINGS * OSS_SEGMENTS * 6];

  SOssSphere() {
    const FLOAT fPi = 3.14159265f;
    for (INDEX iRing = 0; iRing <= OSS_RINGS; iRing++) {
      // Rings run from the top pole (y = 1) down to the bottom one (y = -1), with ring 6 on the
      // equator. Both loops include their upper bound, which fills the extra row and column
      // counted in OSS_VERTICES.
      const FLOAT fTheta = fPi * iRing / OSS_RINGS;
      for (INDEX iSeg = 0; iSeg <= OSS_SEGMENTS; iSeg++) {
        const FLOAT fPhi = 2.0f * fPi * iSeg / OSS_SEGMENTS;
        // Rows lie one after another, 17 vertices each, so ring 1 starts at 17. The index loop
        // below relies on the same layout.
        const INDEX i = iRing * (OSS_SEGMENTS + 1) + iSeg;
        const Vector3f vN(std::sin(fTheta) * std::cos(fPhi), std::cos(fTheta), std::sin(fTheta) * std::sin(fPhi));
        os_avNormals[i] = vN;
        os_avPositions[i] = Vector3f(vN.x * 0.9f, vN.y * 0.9f, vN.z * 0.9f);
        // The direction in which the position moves as the longitude grows. It leaves out the
        // latitude, so it stays of unit length even at the poles: at longitude 0 the tangent is
        // (0, 0, 1).
        os_avTangents[i] = Vector4f(-std::sin(fPhi), 0.0f, std::cos(fPhi), 1.0f);
        os_avUVs[i] = Vector2f((FLOAT)iSeg / OSS_SEGMENTS, (FLOAT)iRing / OSS_RINGS);
      }
    }
    INDEX iIndex = 0;
    for (INDEX iRing = 0; iRing < OSS_RINGS; iRing++) {
      for (INDEX iSeg = 0; iSeg < OSS_SEGMENTS; iSeg++) {
        const UWORD uw = (UWORD)(iRing * (OSS_SEGMENTS + 1) + iSeg), uwBelow = (UWORD)(uw + OSS_SEGMENTS + 1);
        // Two triangles a cell, wound the same way: the first cell gives 0, 1, 17 and 1, 18, 17.
        // At the poles one of the two shrinks to almost nothing, because a pole ring's vertices
        // share a position.
        const UWORD auw[6] = {uw, (UWORD)(uw + 1), uwBelow, (UWORD)(uw + 1), (UWORD)(uwBelow + 1), uwBelow};
        for (UWORD uwIndex : auw) os_auwIndices[iIndex++] = uwIndex;
      }
    }
  }
  // Into the draw state at the origin.
  void Describe(void) const {
    static const IDENT idTexture("Texture");
    shaResetStreams();
    // 12 * 16 * 2 = 384 triangles, matching the 1152 indices in os_auwIndices.
    shaSetPrimitives(GFX_TRIANGLES, OSS_RINGS * OSS_SEGMENTS * 2, 0);
    shaSetStreamFromMemory(SHA_POSITION, os_avPositions, GFX_FLOAT3, sizeof(os_avPositions), 12, IDENT());
    shaSetStreamFromMemory(SHA_NORMAL, os_avNormals, GFX_FLOAT3, sizeof(os_avNormals), 12, IDENT());
    shaSetStreamFromMemory(SHA_TANGENT, os_avTangents, GFX_FLOAT4, sizeof(os_avTangents), 16, IDENT());
    shaSetStreamFromMemory(SHA_TEXCOORD0, os_avUVs, GFX_FLOAT2, sizeof(os_avUVs), 8, idTexture);
    shaSetStreamFromMemory(SHA_INDEX, os_auwIndices, GFX_UWORD, sizeof(os_auwIndices), 2, IDENT());
    // The box encloses the sphere of radius 0.9 exactly; a change of radius in the constructor has
    // to be repeated here.
    const Box3f box(Vector3f(-0.9f, -0.9f, -0.9f), Vector3f(0.9f, 0.9f, 0.9f));
    shaSetObjectPlacement(Matrix34f::Identity(), box, TRUE, FALSE);
    gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
    shaSetFadeFactor(1.0f);
  }
};

// A cube map of 8 x 8 texels a face, each face its own colour with a
// brighter cross, in RGBE with the exponent of 1.0.
Ptr<CTexture> ossNewTestCubeMap(void) {
  static const COLOR acolFaces[6] = {0x80FF4040UL, 0x8040FF40UL, 0x804040FFUL,
                                     0x80FFFF40UL, 0x8040FFFFUL, 0x80FF40FFUL};
  // Faces follow one another, 64 texels each, so row 2, column 3 of face 1 lies at 64 + 19 = 83.
  std::vector<ULONG> aul(6 * 8 * 8);
  for (INDEX iFace = 0; iFace < 6; iFace++) {
    for (INDEX i = 0; i < 64; i++) {
      // Column 3 or row 3, 15 texels a face. With eight texels a side the cross sits off centre,
      // so a mirrored face would show it at 4 and change the picture.
      const BOOL bCross = (i % 8) == 3 || (i / 8) == 3;
      aul[iFace * 64 + i] = bCross ? 0x80FFFFFFUL : acolFaces[iFace];
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(8, 8, TXF_RGBA8, TXF_CUBEMAP);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return Ptr<CTexture>(ptx);
}

// Fixture for the GL tests: SetUp prepares the device, types, sources, programs and current view,
// Picture turns a drawing callback into pixels, and TearDown releases the programs and restores
// the view.
class OGLSurfaceShaders : public testing::Test {
protected:
  // Stays null when the device cannot start. TearDown runs even after a skipped SetUp and uses
  // this to tell that there is nothing to undo.
  CGfxDeviceOGL *oss_pgd = nullptr;
  CViewRenCmd oss_vrc;
  // The view that was current before the test. It must be put back, since oss_vrc dies with the
  // fixture and the global view would otherwise point to a dead object.
  CViewRenCmd *oss_pvrcOld = nullptr;
  INDEX oss_iOldVersion = 0;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    oss_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(oss_pgd, nullptr);
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    shaSetupSubSurfaceShaderPrograms();
    shaSetupStainShaderPrograms();
    shaSetupCubeReflectionShaderPrograms();
    // The viewer of the picture scene stands 2.4 in front of the origin.
    oss_vrc.vrc_vViewerPosition = Vector3f(0, 0, 2.4f);
    oss_pvrcOld = renSetCurrentView(&oss_vrc);
  }
  void TearDown() override {
    if (oss_pgd == nullptr) return;
    renSetCurrentView(oss_pvrcOld);
    shaReleaseSubSurfaceShaderPrograms();
    shaReleaseStainShaderPrograms();
    shaReleaseCubeReflectionShaderPrograms();
    // The light list is global, so a light given by one test is cleared before the next.
    renResetShaderLights();
  }
  // Compiles a declared program; the compiler's messages when it fails.
  BOOL Compiles(INDEX iProgram, std::string &strLog) {
    CLogLines ll(LL_ERROR | LL_WARNING);
    // Program 0 counts as not declared and fails without reaching the compiler, so its log is
    // empty.
    const BOOL bOK = iProgram != 0 && oss_pgd->CompileProgram(iProgram, FALSE);
    for (const std::string &str : ll.Lines()) strLog += str;
    return bOK;
  }
  // The lights are reset inside the callback, just before fDraw runs. A test that needs a light
  // therefore has to give it within fDraw; one given before calling Picture would be wiped.
  template<class FDraw> std::vector<ULONG> Picture(COLOR colClear, FDraw fDraw) {
    return gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, [&](CDrawPort *pdp) {
      renResetShaderLights();
      cubePictureDrawInView(pdp, colClear, fDraw);
    });
  }
};

TEST_F(OGLSurfaceShaders, EveryDeclaredProgramCompiles) {
  std::vector<std::pair<std::string, INDEX>> aPrograms;
  aPrograms.emplace_back("sub-surface vertex", sha_sspSubSurfaceShader.ssp_iVertexProgram);
  INDEX ctSubSurface = 0;
  // The pixel programs are indexed by light code and only the valid codes are checked, so gaps in
  // the array are not reported as failures.
  for (INDEX iCode = 1; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
    if (!shaIsValidLightCode(iCode)) continue;
    aPrograms.emplace_back("sub-surface pixel " + std::to_string(iCode),
                           sha_sspSubSurfaceShader.ssp_aiPixelPrograms[iCode]);
    ctSubSurface++;
  }
  // Pins the number of valid codes; without it, a code dropped by shaIsValidLightCode would just
  // shorten the list and the test would still pass.
  EXPECT_EQ(ctSubSurface, 19);
  aPrograms.emplace_back("stain vertex", sha_sspStainShader.ssp_iVertexProgram);
  aPrograms.emplace_back("stain pixel", sha_sspStainShader.ssp_iPixelProgram);
  aPrograms.emplace_back("cube reflection vertex", sha_cspCubeReflectionShader.csp_iVertexProgram);
  for (INDEX i = 0; i < SHA_CUBEREFLECTION_VARIATIONS; i++) {
    aPrograms.emplace_back("cube reflection pixel " + std::to_string(i),
                           sha_cspCubeReflectionShader.csp_aiPixelPrograms[i]);
  }
  // A failed expectation does not stop the loop, so one run names all the programs that fail, with
  // their messages.
  for (const auto &program : aPrograms) {
    std::string strLog;
    EXPECT_TRUE(Compiles(program.second, strLog)) << program.first << "\n" << strLog;
  }
}

TEST_F(OGLSurfaceShaders, SkinLitByOneLight) {
  SOssSphere sphere;
  Ptr<CSubSurfaceShader> psh = memNewTypedObject<CSubSurfaceShader>(mdTypeOf<CSubSurfaceShader>());
  // A clone is changed rather than the shader's default arguments, and the test deletes it itself.
  CSubSurfaceShaderArgs *psa = static_cast<CSubSurfaceShaderArgs *>(psh->GetDefaultArgs()->Clone());
  psa->sp_colBase.value = 0xFFE0B090UL;
  psa->sp_colHemo.value = 0xFFFF3020UL;
  psa->sp_colSpecular.value = 0x00404040UL;
  psa->sp_fRoughness.value = 0.5f;
  psa->sp_fScattering.value = 0.6f;
  INDEX ctDraws = 0;
  const std::vector<ULONG> aul = Picture(OSS_CLEAR_COLOR, [&]() {
    sphere.Describe();
    CObjectLightList &oll = renGetObjectLightList();
    oll.oll_vAmbient = Vector3f(0.1f, 0.1f, 0.12f);
    CShaderLight ol;
    ol.ol_vColor = Vector3f(1.2f, 1.1f, 1.0f);
    // The direction the light travels, about 0.997 long: left, down and away from the viewer at z
    // = 2.4, so it strikes the upper right front of the sphere.
    ol.ol_vDirection = Vector3f(-0.6f, -0.5f, -0.62f);
    ol.ol_fConeA = 0.9f;
    ol.ol_fConeB = 1.0f;
    // A fatal assertion here leaves only the callback, not the test. Render is then skipped,
    // ctDraws stays 0 and the check after Picture fails as well.
    ASSERT_GE(oll.GiveLight(ol), 0);
    ctDraws = psh->Render(psa, SHA_RENDER_FLAGS_NORMAL);
  });
  // Deleted before the checks, as a failing ASSERT would return from the test and leave the clone
  // behind.
  obDeleteObject(psa);
  EXPECT_EQ(ctDraws, 1);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, OSS_CLEAR_COLOR));
  // Lit from the upper right: that side is brighter than the lower left.
  EXPECT_GT((aul[20 * CUBE_PICTURE_SIZE + 44] >> 16) & 0xFF, (aul[44 * CUBE_PICTURE_SIZE + 20] >> 16) & 0xFF);
  CUBE_PICTURE_EXPECT_MATCH("ogl_sphere_subsurface.ppm", aul);
}

TEST_F(OGLSurfaceShaders, AStainLayerOverAGreySurface) {
  SOssSphere sphere;
  Ptr<CStainShader> psh = memNewTypedObject<CStainShader>(mdTypeOf<CStainShader>());
  CStainShaderArgs *psa = static_cast<CStainShaderArgs *>(psh->GetDefaultArgs()->Clone());
  // The four-square default texture projected along Z darkens and tints the
  // grey; grazing edges catch a warm backlight.
  Ptr<CTexture> ptxStains = texCreateDefaultTexture();
  psa->sp_ptxStains.value = ptxStains;
  psa->sp_idStnUVMap.value = IDENT("Z-plane");
  psa->sp_fStnStretchU.value = 0.8f;
  psa->sp_fStnStretchV.value = 0.8f;
  psa->sp_vcolStains.value = Color3f(0.6f, 0.5f, 0.45f);
  psa->sp_vcolBacklight.value = Color3f(0.4f, 0.2f, 0.0f);
  psa->sp_iBacklitAngle.value = 45;
  INDEX ctDraws = 0;
  // No surface is drawn beneath: the grey clear colour plays that part, and the layer blends with
  // it.
  const std::vector<ULONG> aul = Picture(OSS_GREY, [&]() {
    sphere.Describe();
    ctDraws = psh->Render(psa, SHA_RENDER_FLAGS_NORMAL);
  });
  obDeleteObject(psa);
  EXPECT_EQ(ctDraws, 1);
  // Checked first because the next lines index the pixels directly by row and column.
  ASSERT_EQ(aul.size(), (size_t)CUBE_PICTURE_SIZE * CUBE_PICTURE_SIZE);
  // The corners keep the grey surface; the layer changes the middle.
  EXPECT_EQ(aul[1 * CUBE_PICTURE_SIZE + 1] & 0xFFFFFF, OSS_GREY & 0xFFFFFF);
  // The mask drops the alpha byte, so only a change of colour counts.
  EXPECT_NE(aul[32 * CUBE_PICTURE_SIZE + 32] & 0xFFFFFF, OSS_GREY & 0xFFFFFF);
  CUBE_PICTURE_EXPECT_MATCH("ogl_sphere_stain.ppm", aul);
}

TEST_F(OGLSurfaceShaders, ASphereReflectsATestCubeMap) {
  SOssSphere sphere;
  Ptr<CCubeReflectionShader> psh = memNewTypedObject<CCubeReflectionShader>(mdTypeOf<CCubeReflectionShader>());
  CCubeReflectionShaderArgs *psa = static_cast<CCubeReflectionShaderArgs *>(psh->GetDefaultArgs()->Clone());
  Ptr<CTexture> ptxCube = ossNewTestCubeMap();
  psa->sp_ptxReflection.value = ptxCube;
  psa->sp_vcolReflection.value = Color4f(0.9f, 0.9f, 0.9f, 1.0f);
  psa->sp_fFresnelTerm.value = 0.3f;
  INDEX ctDraws = 0;
  // No light is given here, so the picture does not depend on one as the skin picture does.
  const std::vector<ULONG> aul = Picture(OSS_CLEAR_COLOR, [&]() {
    sphere.Describe();
    ctDraws = psh->Render(psa, SHA_RENDER_FLAGS_NORMAL);
  });
  obDeleteObject(psa);
  EXPECT_EQ(ctDraws, 1);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, OSS_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("ogl_sphere_cubereflection.ppm", aul);
}

}  // namespace
