// The plain shader on the software device, which has no programs: the
// ambient pass through the device's simple shader, the diffuse colour lit by
// the vertex light.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Shaders/Plain/PlainShader.h"
#include "Shaders/Plain/PlainShaderArgs.h"

namespace {

// Draws one quad with the plain shader while the current API is switched to the software one, then
// reads single pixels back. Set-up brings up the device, declares the modules whose types the test
// creates, and changes the global API value last. Teardown resets the streams and puts the API
// back before the base fixture closes.
class PlainShaderSoftware : public SoftDeviceFixture {
protected:
  GfxAPI pss_gaBefore = GFX_API_NULL;
  void SetUp() override {
    SoftDeviceFixture::SetUp();
    rttDeclareCore("Engine");
    if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
    pss_gaBefore = gfx_gaCurrentAPI;
    gfx_gaCurrentAPI = GFX_API_SWR;
  }
  void TearDown() override {
    shaResetStreams();
    gfx_gaCurrentAPI = pss_gaBefore;
    SoftDeviceFixture::TearDown();
  }
};

TEST_F(PlainShaderSoftware, DrawsTheColourLitByItsIllumination) {
  static const FLOAT afQuad[12] = {8, 8, 0.5f, 8, 40, 0.5f, 56, 40, 0.5f, 56, 8, 0.5f};
  shaResetStreams();
  shaSetPrimitives(GFX_QUADS, 1, 0);
  shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
  Ptr<CPlainShader> psh(new (mdTypeOf<CPlainShader>()) CPlainShader);
  CPlainShaderArgs *psa = memNewTypedObject<CPlainShaderArgs>(mdTypeOf<CPlainShaderArgs>());
  psa->sp_colBase.value = 0xFFFF8000UL;
  psa->sp_bFullBright.value = TRUE;
  psa->sp_bDoubleSided.value = TRUE;
  psa->sp_vcolIlluminate.value = Color3f(1, 1, 1);
  EXPECT_EQ(psh->Render(psa, 0xFFFEFFFEUL), 1);
  EXPECT_EQ(Pixel(32, 24), 0xFFFF8000UL);
  // The quad spans 8 to 56 across and 8 to 40 down, so (2, 2) lies outside it and keeps the black
  // background.
  EXPECT_EQ(Pixel(2, 2), 0xFF000000UL);
  // Half the light, half the colour.
  psa->sp_vcolIlluminate.value = Color3f(0.5f, 0.5f, 0.5f);
  EXPECT_EQ(psh->Render(psa, 0xFFFEFFFEUL), 1);
  // The mask keeps red and green alone. Half of 0xFF is 127.5, expected as 0x80, and half of 0x80
  // is 0x40.
  EXPECT_EQ(Pixel(32, 24) & 0xFFFF00UL, 0x804000UL);
  obDeleteObject(psa);
}

}  // namespace
