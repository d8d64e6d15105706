// The zoom and refraction shaders on the GL device: their programs compile
// on llvmpipe, and the default cube drawn through each over a textured
// background matches its reference image (VIMO_WRITE_REFERENCE=1, or a
// deleted image, makes it again from this run).
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Shaders/ScreenSpace/RefractionShader.h"
#include "Shaders/ScreenSpace/ZoomShader.h"
#include "Shaders/ShaderSourcesModule.h"
#include <gtest/gtest.h>

namespace {

// Renders the two shaders for real and compares whole pictures. Picture draws a wall first and
// then, if it is given a material, the cube over it, because both shaders work on a copy of what
// the draw port already holds. Each picture test takes one with the material and one of the bare
// wall, and the difference between them is the shader's effect. The fixture starts the programs
// and the canvas pool that the copies are leased from, and skips where GL does not start.
#define SSO_CLEAR_COLOR 0xFF203040UL

class OGLScreenSpaceShaders : public testing::Test {
protected:
  CGfxDeviceOGL *sso_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    sso_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(sso_pgd, nullptr);
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    svcStartZoomShader();
    svcStartRefractionShader();
    texStartTextureCanvasPool();
  }
  void TearDown() override {
    // Null means that SetUp stopped before it started the pool and the shaders, so there is
    // nothing to stop.
    if (sso_pgd == nullptr) return;
    texStopTextureCanvasPool();
    svcStopZoomShader();
    svcStopRefractionShader();
  }
  BOOL Compiles(INDEX iProgram, std::string &strLog) {
    CLogLines ll(LL_ERROR | LL_WARNING);
    // A program that was not declared has index 0 and fails here without reaching the device.
    const BOOL bOK = iProgram != 0 && sso_pgd->CompileProgram(iProgram, FALSE);
    for (const std::string &str : ll.Lines()) strLog += str;
    return bOK;
  }
  // The cube with the material over the default texture repeated on a wall
  // behind it; the wall alone without a material.
  std::vector<ULONG> Picture(CShaderPreset *psp) {
    return gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, [psp](CDrawPort *pdp) {
      renResetShaderLights();
      cubePictureDrawInView(pdp, SSO_CLEAR_COLOR, [psp]() {
        // Has to come before the cube, or the shader would copy an empty background.
        ScreenSpaceDrawWall();
        // The fade scales both effects and at 0 nothing is drawn, so a value left by other code
        // must not reach the cube.
        shaSetFadeFactor(1.0f);
        if (psp != nullptr) cubePictureDrawCube(psp);
      });
    });
  }
  // Static, so that the closures in Picture can call it while capturing only the material.
  static void ScreenSpaceDrawWall(void) {
    CGfxDevice *pgd = gfx_pGfxDevice;
    Ptr<CTexture> ptx = texCreateDefaultTexture();
    pgd->SetObjectPlacement(Matrix34f::Identity());
    static const Vector3f avWall[4] = {Vector3f(-3, 3, -3), Vector3f(-3, -3, -3), Vector3f(3, -3, -3),
                                       Vector3f(3, 3, -3)};
    // Coordinates run to 4, so the wall shows the texture four times each way; this relies on the
    // repeat wrapping set below.
    static const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 4), Vector2f(4, 4), Vector2f(4, 0)};
    gfuSetSimpleShader(GFU_SHD_POS_TEX);
    gfuSetSimpleColor(0xFFFFFFFFUL);
    shaSetTexture(0, ptx, FALSE, 0);
    // Nearest sampling without mips keeps the texel edges hard, so that a blur or a shift shows
    // clearly against them.
    pgd->SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
    pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(GFU_SSI_POS, avWall, GFX_FLOAT3, sizeof(avWall), sizeof(Vector3f));
    pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
    pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  }
};

TEST_F(OGLScreenSpaceShaders, ProgramsCompile) {
  const INDEX aiPrograms[4] = {sha_zspZoomPrograms.zsp_iVertex, sha_zspZoomPrograms.zsp_iPixel,
                               sha_rspRefractionPrograms.rsp_iVertex, sha_rspRefractionPrograms.rsp_iPixel};
  for (INDEX iProgram : aiPrograms) {
    std::string strLog;
    EXPECT_TRUE(Compiles(iProgram, strLog)) << iProgram << "\n" << strLog;
  }
}

TEST_F(OGLScreenSpaceShaders, ZoomOverATexturedBackground) {
  Ptr<CZoomShader> psh = new (mdTypeOf<CZoomShader>()) CZoomShader;
  CZoomShaderArgs sa;
  sa.sp_fRaysLen.value = 1.0f;
  Ptr<CShaderPreset> psp = cubePictureNewMaterial(psh, &sa);
  const INDEX iMipBefore = sha_iZoomBlurMip;
  // No shift, so the copy keeps the draw port's size as far as the limit allows.
  sha_iZoomBlurMip = 0;
  CLogLines ll(LL_ERROR | LL_WARNING);
  const std::vector<ULONG> aul = Picture(psp);
  // Put back before the assertion below, which leaves the test when it fails.
  sha_iZoomBlurMip = iMipBefore;
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  ASSERT_EQ(aul.size(), (size_t)CUBE_PICTURE_SIZE * CUBE_PICTURE_SIZE);
  // The blur changes the wall behind the cube, and leaves its corner.
  const std::vector<ULONG> aulWall = Picture(nullptr);
  // Pixel (1, 1), near the corner and outside the cube, must be identical in both pictures.
  EXPECT_EQ(aul[1 * CUBE_PICTURE_SIZE + 1], aulWall[1 * CUBE_PICTURE_SIZE + 1]);
  EXPECT_NE(aul, aulWall);
  CUBE_PICTURE_EXPECT_MATCH("ogl_zoom_over_wall.ppm", aul);
}

TEST_F(OGLScreenSpaceShaders, RefractionOverATexturedBackground) {
  Ptr<CRefractionShader> psh = new (mdTypeOf<CRefractionShader>()) CRefractionShader;
  CRefractionShaderArgs sa;
  sa.sp_fDistortion.value = 1.0f;
  // Softness 0 gives the program the neutral values 0, 1 and 0.
  sa.sp_fEdgeSoftness.value = 0.0f;
  Ptr<CShaderPreset> psp = cubePictureNewMaterial(psh, &sa);
  const INDEX iMipBefore = sha_iRefractionMip;
  sha_iRefractionMip = 0;
  CLogLines ll(LL_ERROR | LL_WARNING);
  const std::vector<ULONG> aul = Picture(psp);
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
  ASSERT_EQ(aul.size(), (size_t)CUBE_PICTURE_SIZE * CUBE_PICTURE_SIZE);
  const std::vector<ULONG> aulWall = Picture(nullptr);
  EXPECT_NE(aul, aulWall);
  // Without distortion and bumps nothing moves and the surface is fully
  // transparent: the wall shows unchanged.
  sa.sp_fDistortion.value = 0.0f;
  // A second material for the changed arguments; the first one's picture has been taken by now.
  Ptr<CShaderPreset> pspStill = cubePictureNewMaterial(psh, &sa);
  // Every pixel has to be equal here, so even a small shift or tint from the idle shader fails.
  EXPECT_EQ(Picture(pspStill), aulWall);
  // Kept at 0 until the still picture is drawn, so that both materials render with the same copy
  // size.
  sha_iRefractionMip = iMipBefore;
  CUBE_PICTURE_EXPECT_MATCH("ogl_refraction_over_wall.ppm", aul);
}

}  // namespace
