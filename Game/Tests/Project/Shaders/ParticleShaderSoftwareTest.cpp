// The particle shader on the software device, which has no programs: the
// texture times the colour array, shaded and lit, through the device's
// simple shader.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"

namespace {

// The fixture draws the particle shader on the software device and checks the pixels themselves.
// SetUp switches the current API to the software one and empties the light list; TearDown undoes
// both before the base class takes its device down.
class ParticleShaderSoftware : public SoftDeviceFixture {
protected:
  GfxAPI pss_gaBefore = GFX_API_NULL;
  void SetUp() override {
    SoftDeviceFixture::SetUp();
    rttDeclareCore("Engine");
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    pss_gaBefore = gfx_gaCurrentAPI;
    gfx_gaCurrentAPI = GFX_API_SWR;
    renGetObjectLightList().Reset();
    // With black ambient light the illumination argument is the only light on the quad.
    renGetObjectLightList().oll_vAmbient = Vector3f(0, 0, 0);
  }
  void TearDown() override {
    shaResetStreams();
    renGetObjectLightList().Reset();
    gfx_gaCurrentAPI = pss_gaBefore;
    SoftDeviceFixture::TearDown();
  }
};

TEST_F(ParticleShaderSoftware, DrawsTheColourArrayShadedAndLit) {
  // The quad covers x 8 to 56 and y 8 to 40, so pixel (32, 24) is its centre and (2, 2) lies
  // outside.
  static const FLOAT afQuad[12] = {8, 8, 0.5f, 8, 40, 0.5f, 56, 40, 0.5f, 56, 8, 0.5f};
  static const COLOR acol[4] = {0xFF00FF00UL, 0xFF00FF00UL, 0xFF00FF00UL, 0xFF00FF00UL};
  shaResetStreams();
  shaSetPrimitives(GFX_QUADS, 1, 0);
  shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
  shaSetStreamFromMemory(SHA_COLOR0, acol, GFX_COLOR, sizeof(acol), 4, IDENT::FromString("Colors"));
  Ptr<CParticleShader> psh(new (mdTypeOf<CParticleShader>()) CParticleShader);
  CParticleShaderArgs *psa = memNewTypedObject<CParticleShaderArgs>(mdTypeOf<CParticleShaderArgs>());
  psa->sp_bDoubleSided.value = TRUE;
  psa->sp_colIllumination.value = Color3f(1, 1, 1);
  // The shade counts double: 2 x 128 / 255 is just over 1, so the green stays at 0xFF. Undoubled,
  // it would come out near 0x80.
  psa->sp_colShade.value = 0xFF808080UL;
  EXPECT_EQ(psh->Render(psa, 0xFFFEFFFEUL), 1);
  EXPECT_EQ(Pixel(32, 24), 0xFF00FF00UL);
  EXPECT_EQ(Pixel(2, 2), 0xFF000000UL);
  obDeleteObject(psa);
}

}  // namespace
