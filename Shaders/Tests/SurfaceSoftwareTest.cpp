// The sub-surface, stain and cube-reflection shaders on the software device,
// which has no programs: the first and the last draw a textured colour with
// their blending; the stain, which needs a multiplying blend, draws nothing.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Shaders/CubeReflection/CubeReflectionShader.h"
#include "Shaders/CubeReflection/CubeReflectionShaderArgs.h"
#include "Shaders/Stain/StainShader.h"
#include "Shaders/Stain/StainShaderArgs.h"
#include "Shaders/SubSurface/SubSurfaceShader.h"
#include "Shaders/SubSurface/SubSurfaceShaderArgs.h"

namespace {

class SurfaceShadersSoftware : public SoftDeviceFixture {
protected:
  GfxAPI sss_gaBefore = GFX_API_NULL;
  void SetUp() override {
    SoftDeviceFixture::SetUp();
    rttDeclareCore("Engine");
    if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
    sss_gaBefore = gfx_gaCurrentAPI;
    gfx_gaCurrentAPI = GFX_API_SWR;
    static const FLOAT afQuad[12] = {8, 8, 0.5f, 8, 40, 0.5f, 56, 40, 0.5f, 56, 8, 0.5f};
    shaResetStreams();
    shaSetPrimitives(GFX_QUADS, 1, 0);
    shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
    shaSetFadeFactor(1.0f);
  }
  void TearDown() override {
    shaResetStreams();
    gfx_gaCurrentAPI = sss_gaBefore;
    SoftDeviceFixture::TearDown();
  }
};

TEST_F(SurfaceShadersSoftware, EachDrawsItsColour) {
  Ptr<CSubSurfaceShader> pshSkin(new (mdTypeOf<CSubSurfaceShader>()) CSubSurfaceShader);
  CSubSurfaceShaderArgs *psaSkin = memNewTypedObject<CSubSurfaceShaderArgs>(mdTypeOf<CSubSurfaceShaderArgs>());
  psaSkin->sp_colBase.value = 0xFFFF8000UL;
  psaSkin->sp_bDoubleSided.value = TRUE;
  EXPECT_EQ(pshSkin->Render(psaSkin, 0xFFFEFFFEUL), 1);
  EXPECT_EQ(Pixel(32, 24), 0xFFFF8000UL);
  EXPECT_EQ(Pixel(2, 2), 0xFF000000UL);
  obDeleteObject(psaSkin);

  // The device blends by alpha only: the stain layer, which must multiply
  // what lies beneath, leaves it as it is.
  Ptr<CStainShader> pshStain(new (mdTypeOf<CStainShader>()) CStainShader);
  CStainShaderArgs *psaStain = memNewTypedObject<CStainShaderArgs>(mdTypeOf<CStainShaderArgs>());
  psaStain->sp_vcolStains.value = Color3f(0.25f, 1.0f, 0.5f);
  EXPECT_EQ(pshStain->Render(psaStain, 0xFFFEFFFEUL), 0);
  EXPECT_EQ(Pixel(32, 24), 0xFFFF8000UL);
  obDeleteObject(psaStain);

  Ptr<CCubeReflectionShader> pshCube(new (mdTypeOf<CCubeReflectionShader>()) CCubeReflectionShader);
  CCubeReflectionShaderArgs *psaCube =
    memNewTypedObject<CCubeReflectionShaderArgs>(mdTypeOf<CCubeReflectionShaderArgs>());
  psaCube->sp_vcolReflection.value = Color4f(0.0f, 1.0f, 0.0f, 1.0f);
  psaCube->sp_bDoubleSided.value = TRUE;
  EXPECT_EQ(pshCube->Render(psaCube, 0xFFFEFFFEUL), 1);
  EXPECT_EQ(Pixel(32, 24), 0xFF00FF00UL);
  obDeleteObject(psaCube);
}

}  // namespace
