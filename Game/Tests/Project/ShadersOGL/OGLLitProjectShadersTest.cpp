// The architecture and multi-layer shaders on the GL device: their
// programs compile on llvmpipe (every vertex variation and a spread of the
// pixel ones), and the cube drawn through each matches its reference
// picture.
#include "Game/Tests/Project/ShadersOGL/OGLLitProjectShaderPictures.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderService.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderService.h"
#include <gtest/gtest.h>

namespace {

class OGLLitProjectShaders : public testing::Test {
protected:
  CGfxDeviceOGL *lps_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    lps_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(lps_pgd, nullptr);
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    shaRegisterEngineSources();
    prjRegisterEmbeddedFiles();
    shaClearSourceCache();
    shaSetupArchitecturePrograms();
    shaSetupMultiLayerPrograms();
    renResetShaderLights();
    // Reports (the default cube has no tangents) go out through the console.
    svcStartConsole();
  }
  void TearDown() override {
    if (lps_pgd == nullptr) return;
    svcStopConsole();
    shaReleaseArchitecturePrograms();
    shaReleaseMultiLayerPrograms();
    renResetShaderLights();
  }
  // Compiles a declared program; the compiler's messages when it fails.
  BOOL Compiles(INDEX iProgram, std::string &strLog) {
    CLogLines ll(LL_ERROR | LL_WARNING);
    const BOOL bOK = iProgram != 0 && lps_pgd->CompileProgram(iProgram, FALSE);
    for (const std::string &str : ll.Lines()) strLog += str;
    return bOK;
  }
  void ExpectCompiles(INDEX iProgram, const char *strWhat, INDEX iIndex) {
    std::string strLog;
    EXPECT_TRUE(Compiles(iProgram, strLog)) << strWhat << " " << iIndex << "\n" << strLog;
  }
};

TEST_F(OGLLitProjectShaders, ArchitectureProgramsCompile) {
  const SArchitectureShaderPrograms &asp = prj_aspArchitecturePrograms;
  for (INDEX i = 0; i < PRJ_ARCH_VERTEX_PROGRAMS; i++) {
    if (prjIsArchitectureVertexIndexDeclared(i)) ExpectCompiles(asp.asp_aiVertex[i], "vertex", i);
  }
  // Every feature set in the ambient pass, and every light code with both
  // layers and normal maps, drawn and baked.
  for (INDEX iFeatures = 0; iFeatures < 32; iFeatures++) {
    const INDEX i = iFeatures << PRJ_ARCH_PIXEL_FEATURE_SHIFT | SHA_LIGHT_AMBIENT;
    if (prjIsArchitecturePixelIndexDeclared(i)) ExpectCompiles(asp.asp_aiPixel[i], "pixel", i);
  }
  for (INDEX iCode = 1; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
    if (!shaIsValidLightCode(iCode)) continue;
    for (INDEX iFeatures : {0x07, 0x0F}) ExpectCompiles(asp.asp_aiPixel[iFeatures << 5 | iCode], "pixel", iCode);
  }
}

TEST_F(OGLLitProjectShaders, MultiLayerProgramsCompile) {
  const SMultiLayerShaderPrograms &msp = prj_mspMultiLayerPrograms;
  for (INDEX i = 0; i < PRJ_ML_VERTEX_PROGRAMS; i++) ExpectCompiles(msp.msp_aiVertex[i], "vertex", i);
  // Every layer count in the ambient pass, drawn and baked, and every light
  // code with two and five layers.
  for (INDEX ctLayers = 2; ctLayers <= 5; ctLayers++) {
    for (BOOL bBaking : {FALSE, TRUE}) {
      const INDEX i = prjMultiLayerPixelIndex(ctLayers, SHA_LIGHT_AMBIENT, bBaking);
      ExpectCompiles(msp.msp_aiPixel[i], "pixel", i);
    }
  }
  for (INDEX iCode = 1; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
    if (!shaIsValidLightCode(iCode)) continue;
    ExpectCompiles(msp.msp_aiPixel[prjMultiLayerPixelIndex(5, iCode, FALSE)], "pixel", iCode);
    ExpectCompiles(msp.msp_aiPixel[prjMultiLayerPixelIndex(2, iCode, TRUE)], "baking pixel", iCode);
  }
}

std::vector<ULONG> DrawLitProjectCube(CShaderPreset *(*pfMaterial)(void)) {
  Ptr<CShaderPreset> psp = pfMaterial();
  return gfxTestDrawAndGrab(CUBE_PICTURE_SIZE, CUBE_PICTURE_SIZE, [&](CDrawPort *pdp) {
    cubePictureDrawInView(pdp, 0xFF102030UL, [&]() {
      renResetShaderLights();
      cubePictureDrawCube(psp);
    });
  });
}

TEST_F(OGLLitProjectShaders, ArchitectureCubeWithTwoLayersAndALightMap) {
  const std::vector<ULONG> aul = DrawLitProjectCube(lspNewArchitectureMaterial);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, 0xFF102030UL));
  CUBE_PICTURE_EXPECT_MATCH("ogl_cube_architecture.ppm", aul);
}

TEST_F(OGLLitProjectShaders, MultiLayerCube) {
  const std::vector<ULONG> aul = DrawLitProjectCube(lspNewMultiLayerMaterial);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, 0xFF102030UL));
  CUBE_PICTURE_EXPECT_MATCH("ogl_cube_multilayer.ppm", aul);
}

}  // namespace
