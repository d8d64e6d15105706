// The vegetation and grass shaders on the software device, which has no
// programs: the diffuse colour through the device's simple shader.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Game/Project/Shaders/Grass/GrassShader.h"
#include "Game/Project/Shaders/Grass/GrassShaderArgs.h"
#include "Game/Project/Shaders/Vegetation/VegetationShader.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderArgs.h"

namespace {

// Readies one quad, the SWR API value and fresh lights before each test, so a test only fills in
// shader arguments, renders and reads pixels back.
class VegetationGrassSoftware : public SoftDeviceFixture {
protected:
  GfxAPI vgs_gaBefore = GFX_API_NULL;
  void SetUp() override {
    SoftDeviceFixture::SetUp();
    rttDeclareCore("Engine");
    // The module outlives a single test in the process, so a later SetUp finds it and must not
    // declare it again.
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    vgs_gaBefore = gfx_gaCurrentAPI;
    gfx_gaCurrentAPI = GFX_API_SWR;
    // Static, so the corners still exist when the test body draws after SetUp has returned. The
    // quad spans x 8 to 56 and y 8 to 40.
    static const FLOAT afQuad[12] = {8, 8, 0.5f, 8, 40, 0.5f, 56, 40, 0.5f, 56, 8, 0.5f};
    shaResetStreams();
    shaSetPrimitives(GFX_QUADS, 1, 0);
    shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
    renResetShaderLights();
  }
  void TearDown() override {
    shaResetStreams();
    renResetShaderLights();
    gfx_gaCurrentAPI = vgs_gaBefore;
    SoftDeviceFixture::TearDown();
  }
};

TEST_F(VegetationGrassSoftware, LeavesInTheirDiffuseColour) {
  Ptr<CVegetationShader> psh(new (mdTypeOf<CVegetationShader>()) CVegetationShader);
  CVegetationShaderArgs *psa = memNewTypedObject<CVegetationShaderArgs>(mdTypeOf<CVegetationShaderArgs>());
  psa->sp_colDiffuse.value = 0xFF40C020UL;
  psa->sp_bDoubleSided.value = TRUE;
  EXPECT_EQ(psh->Render(psa, 0xFFFEFFFEUL), 1);
  // (32, 24) is the quad's centre; (2, 2) lies outside it and must keep the black background.
  EXPECT_EQ(Pixel(32, 24), 0xFF40C020UL);
  EXPECT_EQ(Pixel(2, 2), 0xFF000000UL);
  obDeleteObject(psa);
}

TEST_F(VegetationGrassSoftware, BladesInTheGreyOfTheAmbientLight) {
  Ptr<CGrassShader> psh(new (mdTypeOf<CGrassShader>()) CGrassShader);
  CGrassShaderArgs *psa = memNewTypedObject<CGrassShaderArgs>(mdTypeOf<CGrassShaderArgs>());
  psa->sp_bDoubleSided.value = TRUE;
  renGetObjectLightList().MultiplyAmbient(0.5f);
  EXPECT_EQ(psh->Render(psa, 0xFFFEFFFEUL), 1);
  // Half of 255 is 127.5, which rounds to 128, or 0x80, in each channel. The mask leaves alpha out
  // of the comparison.
  EXPECT_EQ(Pixel(32, 24) & 0xFFFFFFUL, 0x808080UL);
  obDeleteObject(psa);
}

}  // namespace
