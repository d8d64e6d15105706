// The pictures of the mesh renderer on the software device: the default cube
// drawn through shaRenderPrecachedModel with the default and the standard
// shader, each against the software device's own reference image.
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

#define MPS_CLEAR_COLOR 0xFF203040UL

class MeshPicturesSoft : public testing::Test {
protected:
  void SetUp() override {
    gfxStartDummyDevice();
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
    mps_bStarted = TRUE;
  }
  void TearDown() override {
    if (mps_bStarted) {
      svcStopDefaultShader();
      svcStopConsole();
    }
    gfxShutdownAPI();
    GfxTestForgetTables();
    gfxStopDummyDevice();
    unsetenv("SDL_VIDEODRIVER");
  }
  // The scene drawn into canvas memory of the test's own.
  std::vector<ULONG> Picture(CShaderPreset *psp) {
    const PIX pixSize = CUBE_PICTURE_SIZE;
    std::vector<ULONG> aulColor((size_t)pixSize * pixSize, 0), aulDepth((size_t)pixSize * pixSize, 0);
    CGfxDevice *pgd = gfx_pGfxDevice;
    CRenderCanvas *pcv = pgd->CreateRenderCanvas(pixSize, pixSize, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
    if (pcv == nullptr) return {};
    gfxBindSoftwareCanvasMemory(pgd, pcv, aulColor.data(), aulDepth.data(), pixSize, pixSize);
    renResetShaderLights();
    cubePictureDrawScene(pcv->cv_pdpDrawPort, psp, MPS_CLEAR_COLOR);
    pgd->DeleteCanvas(pcv);
    for (ULONG &ul : aulColor) ul |= 0xFF000000UL;
    return aulColor;
  }

private:
  BOOL mps_bStarted = FALSE;
};

}  // namespace

TEST_F(MeshPicturesSoft, TheCubeWithTheDefaultShader) {
  Ptr<CShaderPreset> psp = cubePictureNewMaterial(sha_dssDefaultShader.dss_pshShader, nullptr);
  const std::vector<ULONG> aul = Picture(psp);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPS_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("soft_cube_default.ppm", aul);
}

TEST_F(MeshPicturesSoft, TheCubeWithTheStandardShader) {
  Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  Ptr<CTexture> ptxDefault = texCreateDefaultTexture();
  psa->sp_ptxBase.value = ptxDefault;
  psa->sp_idBaseUVMap.value = IDENT("Default");
  Ptr<CShaderPreset> psp = cubePictureNewMaterial(psh, psa);
  obDeleteObject(psa);
  const std::vector<ULONG> aul = Picture(psp);
  ASSERT_TRUE(cubePictureShowsTheCube(aul, MPS_CLEAR_COLOR));
  CUBE_PICTURE_EXPECT_MATCH("soft_cube_standard.ppm", aul);
}
