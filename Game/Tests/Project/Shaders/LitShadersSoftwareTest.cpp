// The architecture and multi-layer shaders on the software device, which
// has no programs: the first layer drawn opaque and unlit (white without a
// texture), and nothing for a bake.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShader.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShader.h"

namespace {

class LitProjectShadersSoftware : public SoftDeviceFixture {
protected:
  GfxAPI lss_gaBefore = GFX_API_NULL;
  void SetUp() override {
    SoftDeviceFixture::SetUp();
    rttDeclareCore("Engine");
    if (modFindModule("BrovikVimo_Project") == nullptr) mdDeclareModule("BrovikVimo_Project");
    lss_gaBefore = gfx_gaCurrentAPI;
    gfx_gaCurrentAPI = GFX_API_SWR;
    renResetShaderLights();
    static const FLOAT afQuad[12] = {8, 8, 0.5f, 56, 8, 0.5f, 56, 40, 0.5f, 8, 40, 0.5f};
    shaResetStreams();
    shaSetPrimitives(GFX_QUADS, 1, 0);
    shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
  }
  void TearDown() override {
    shaResetStreams();
    renResetShaderLights();
    gfx_gaCurrentAPI = lss_gaBefore;
    SoftDeviceFixture::TearDown();
  }
  void ExpectsWhiteQuad(CShader *psh, ULONG ulFlags) {
    CShaderArgs *psa = psh->GetDefaultArgs()->Clone();
    EXPECT_EQ(psh->Render(psa, 1), 0);
    EXPECT_EQ(Pixel(32, 24), 0xFF000000UL);
    EXPECT_EQ(psh->Render(psa, ulFlags), 1);
    EXPECT_EQ(Pixel(32, 24), 0xFFFFFFFFUL);
    EXPECT_EQ(Pixel(2, 2), 0xFF000000UL);
    obDeleteObject(psa);
  }
};

TEST_F(LitProjectShadersSoftware, ArchitectureDrawsItsFirstLayerUnlit) {
  Ptr<CArchitectureShader> psh(new (mdTypeOf<CArchitectureShader>()) CArchitectureShader);
  ExpectsWhiteQuad(psh, 0xFFFEFFFEUL);
}

TEST_F(LitProjectShadersSoftware, MultiLayerDrawsItsFirstLayerUnlit) {
  Ptr<CMultiLayerShader> psh(new (mdTypeOf<CMultiLayerShader>()) CMultiLayerShader);
  // Without layers it draws only while the flags switch textures off.
  ExpectsWhiteQuad(psh, 0xFFFEFFEEUL);
}

}  // namespace
