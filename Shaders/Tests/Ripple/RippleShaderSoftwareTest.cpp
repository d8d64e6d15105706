// The ripple shader on the software device, which has no programs: the
// surface in its reflection colour with its blending; the screen-space
// shaders, which need pixel programs 3.0, draw nothing there.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Shaders/Ripple/RippleShader.h"
#include "Shaders/ScreenSpace/ZoomShader.h"

namespace {

class RippleShaderSoftware : public SoftDeviceFixture {
protected:
  GfxAPI rss_gaBefore = GFX_API_NULL;
  void SetUp() override {
    SoftDeviceFixture::SetUp();
    rttDeclareCore("Engine");
    if (modFindModule("Shaders") == nullptr) mdDeclareModule("Shaders");
    rss_gaBefore = gfx_gaCurrentAPI;
    gfx_gaCurrentAPI = GFX_API_SWR;
  }
  void TearDown() override {
    shaResetStreams();
    gfx_gaCurrentAPI = rss_gaBefore;
    SoftDeviceFixture::TearDown();
  }
};

TEST_F(RippleShaderSoftware, DrawsItsReflectionColour) {
  static const FLOAT afQuad[12] = {8, 8, 0.5f, 8, 40, 0.5f, 56, 40, 0.5f, 56, 8, 0.5f};
  shaResetStreams();
  shaSetPrimitives(GFX_QUADS, 1, 0);
  shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
  Ptr<CRippleShader> psh(new (mdTypeOf<CRippleShader>()) CRippleShader);
  CRippleShaderArgs *psa = memNewTypedObject<CRippleShaderArgs>(mdTypeOf<CRippleShaderArgs>());
  psa->sp_colReflection.value = 0xFF3080C0UL;
  psa->sp_bDoubleSided.value = TRUE;
  EXPECT_EQ(psh->Render(psa, 0xFFFEFFFEUL), 1);
  EXPECT_EQ(Pixel(32, 24), 0xFF3080C0UL);
  EXPECT_EQ(Pixel(2, 2), 0xFF000000UL);
  obDeleteObject(psa);
  // The zoom shader leaves the frame alone.
  Ptr<CZoomShader> pshZoom(new (mdTypeOf<CZoomShader>()) CZoomShader);
  EXPECT_EQ(pshZoom->Render(pshZoom->GetDefaultArgs(), 0xFFFEFFFEUL), 0);
}

}  // namespace
