// Pictures of the GL device on llvmpipe: the default cube drawn through the
// mesh renderer with the default, the standard and the plain shader, and a
// particle section over it, each against its reference image. Set VIMO_WRITE_REFERENCE=1 (or delete the image) to make
// a reference again from this run.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Game/Project/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include "Shaders/Plain/PlainShaderService.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <gtest/gtest.h>

namespace {

#define MPO_CLEAR_COLOR 0xFF203040UL

class MeshPicturesOGL : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    prjRegisterEmbeddedFiles();
    modCreateEngineModuleFile();
    svcStartDefaultShader();
    svcStartConsole();
    mpo_bStarted = TRUE;
  }
  void TearDown() override {
    if (!mpo_bStarted) return;
    svcStopConsole();
    svcStopDefaultShader();
  }
  // The cube with the material, grabbed from a new canvas.
  std::vector<ULONG> Picture(CShaderPreset *psp) {
    return PictureOf([psp]() { cubePictureDrawCube(psp); });
  }
  // The view cleared, then the drawing.
  template<class FDraw> std::vector<ULONG> PictureOf(FDraw fDraw) {
    return gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, [&fDraw](CDrawPort *pdp) {
      renResetShaderLights();
      cubePictureDrawInView(pdp, MPO_CLEAR_COLOR, fDraw);
    });
  }

private:
  BOOL mpo_bStarted = FALSE;
};

}  // namespace

TEST_F(MeshPicturesOGL, TheCubeWithTheDefaultShader) {
  Ptr<CShaderPreset> psp = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  const std::vector<ULONG> aul = Picture(psp);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  // The same picture twice: nothing of one draw leaks into the next.
  EXPECT_EQ(Picture(psp), aul);
  CUBE_PICTURE_EXPECT_MATCH("ogl_cube_default.ppm", aul);
}

// The base texture slot keeps the device's default for the diffuse role:
// the default cube has no tangents, and the standard programs sample the
// base texture through a tangent frame.
TEST_F(MeshPicturesOGL, TheCubeWithTheStandardShaderLitByTheDefaultLight) {
  shaSetupStandardShaderPrograms();
  Ptr<CShaderPreset> psp = cubePictureNewStandardMaterial(FALSE);
  const std::vector<ULONG> aul = Picture(psp);
  shaReleaseStandardShaderPrograms();
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  // Lit from above: the top is brighter than the sides.
  EXPECT_GT(aul[18 * CUBE_PICTURE_SIZE + 32] & 0xFF, aul[40 * CUBE_PICTURE_SIZE + 32] & 0xFF);
  CUBE_PICTURE_EXPECT_MATCH("ogl_cube_standard.ppm", aul);
}

TEST_F(MeshPicturesOGL, TheCubeWithThePlainShader) {
  svcStartPlainShader();
  Ptr<CShaderPreset> psp = cubePictureNewPlainMaterial();
  const std::vector<ULONG> aul = Picture(psp);
  svcStopPlainShader();
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("ogl_cube_plain.ppm", aul);
}

TEST_F(MeshPicturesOGL, AParticleSectionOverTheCube) {
  svcStartParticleShader();
  Ptr<CShaderPreset> pspCube = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  Ptr<CShaderPreset> pspParticles = cubePictureNewParticleMaterial();
  INDEX ctDrawn = 0;
  const std::vector<ULONG> aul = PictureOf([&]() {
    cubePictureDrawCube(pspCube);
    ctDrawn = cubePictureDrawParticles(pspParticles);
  });
  svcStopParticleShader();
  EXPECT_EQ(ctDrawn, 3);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPO_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("ogl_particles.ppm", aul);
}
