// The pictures of the mesh renderer on the software device: the default cube
// drawn through shaRenderPrecachedModel with the default, the standard and
// the plain shader, and a particle section over it, each against the
// software device's own reference image.
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// The corner check in cubePictureShowsTheCube compares only the low 24 bits, 203040, so the alpha
// byte here plays no part in it.
#define MPS_CLEAR_COLOR 0xFF203040UL

// Each test runs on a software device of its own: SetUp starts it, a material is built, Picture or
// PictureOf returns the pixels, and TearDown takes the device down again. Materials have to be
// made after SetUp, as they need the declared types and the started default shader.
class MeshPicturesSoft : public testing::Test {
protected:
  void SetUp() override {
    gfxStartDummyDevice();
    // Has to come before gfxStartup, because SDL reads the variable when its video part starts.
    // The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    wnd_bWindowlessMode = FALSE;
    CExceptionContext ec;
    gfxStartup(ec, 0, 0, GFX_API_SWR, 0);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    ASSERT_EQ(gfx_gaCurrentAPI, GFX_API_SWR);
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    modCreateEngineModuleFile();
    svcStartConsole();
    svcStartDefaultShader();
    // A failed ASSERT above leaves SetUp early, yet gtest still runs TearDown. This flag then
    // stays FALSE, and the console and default shader, which were never started, are not stopped.
    mps_bStarted = TRUE;
  }
  void TearDown() override {
    if (mps_bStarted) {
      // Stopped in the reverse of the starting order, and before the graphics API goes down.
      svcStopDefaultShader();
      svcStopConsole();
    }
    gfxShutdownAPI();
    GfxTestForgetTables();
    gfxStopDummyDevice();
    unsetenv("SDL_VIDEODRIVER");
  }
  // The cube with the material drawn into canvas memory of the test's own.
  std::vector<ULONG> Picture(CShaderPreset *psp) {
    return PictureOf([psp]() { cubePictureDrawCube(psp); });
  }
  // The view cleared, then the drawing.
  template<class FDraw> std::vector<ULONG> PictureOf(FDraw fDraw) {
    const PIX pixSize = CUBE_PICTURE_SIZE;
    std::vector<ULONG> aulColor((size_t)pixSize * pixSize, 0), aulDepth((size_t)pixSize * pixSize, 0);
    CGfxDevice *pgd = gfx_pGfxDevice;
    CRenderCanvas *pcv = pgd->CreateRenderCanvas(pixSize, pixSize, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
    // An empty vector fails the size check in cubePictureShowsTheCube, so a missing canvas fails
    // the test instead of reaching the comparison.
    if (pcv == nullptr) return {};
    // The canvas draws straight into the two vectors, 64 x 64 = 4096 values each, so they must
    // outlive it; the canvas is deleted below before either goes out of scope.
    gfxBindSoftwareCanvasMemory(pgd, pcv, aulColor.data(), aulDepth.data(), pixSize, pixSize);
    renResetShaderLights();
    cubePictureDrawInView(pcv->cv_pdpDrawPort, MPS_CLEAR_COLOR, fDraw);
    pgd->DeleteCanvas(pcv);
    // PPM images store no alpha, so whatever blending left in that byte is replaced with a fixed
    // FF.
    for (ULONG &ul : aulColor) ul |= 0xFF000000UL;
    return aulColor;
  }

private:
  BOOL mps_bStarted = FALSE;
};

}  // namespace

TEST_F(MeshPicturesSoft, TheCubeWithTheDefaultShader) {
  // Without arguments the material gets a clone of the shader's own defaults.
  Ptr<CShaderPreset> psp = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  const std::vector<ULONG> aul = Picture(psp);
  // Checked before the comparison, so that a blank picture cannot be written as a new reference.
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPS_CLEAR_COLOR));
  // Passes when at most 16 of the 4096 pixels differ by more than 4 in a channel.
  CUBE_PICTURE_EXPECT_MATCH("soft_cube_default.ppm", aul);
}

TEST_F(MeshPicturesSoft, TheCubeWithTheStandardShader) {
  Ptr<CShaderPreset> psp = cubePictureNewStandardMaterial(TRUE);
  const std::vector<ULONG> aul = Picture(psp);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPS_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("soft_cube_standard.ppm", aul);
}

TEST_F(MeshPicturesSoft, TheCubeWithThePlainShader) {
  Ptr<CShaderPreset> psp = cubePictureNewPlainMaterial();
  const std::vector<ULONG> aul = Picture(psp);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPS_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("soft_cube_plain.ppm", aul);
}

TEST_F(MeshPicturesSoft, AParticleSectionOverTheCube) {
  Ptr<CShaderPreset> pspCube = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  Ptr<CShaderPreset> pspParticles = cubePictureNewParticleMaterial();
  INDEX ctDrawn = 0;
  // Capturing by reference works because PictureOf runs the drawing before it returns. The cube
  // goes first, so the translucent quads blend over its colours and are tested against its depth.
  const std::vector<ULONG> aul = PictureOf([&]() {
    cubePictureDrawCube(pspCube);
    ctDrawn = cubePictureDrawParticles(pspParticles);
  });
  EXPECT_EQ(ctDrawn, 3);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPS_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("soft_particles.ppm", aul);
}
